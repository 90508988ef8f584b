#include "widgets/Inputs.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <cmath>
#include <functional>

#include "scene/private/QtImages.h"
#include "widgets/private/Peer.h"

namespace {

constexpr int kFieldHeight = 28;
constexpr double kLargestNumber = 1e9;
/// As many decimals as a double is sure to keep.
constexpr int kKeptDecimals = 15;

/// A field that takes the wheel only once it was clicked, so that scrolling a panel edits nothing on the way.
template <class Field>
class FocusedWheel : public Field {
public:
    FocusedWheel() { this->setFocusPolicy(Qt::StrongFocus); }

protected:
    void wheelEvent(QWheelEvent* event) override {
        if (this->window()->focusWidget() != this) return event->ignore();
        Field::wheelEvent(event);
    }
};

class SpinBoxNative final : public FocusedWheel<QDoubleSpinBox> {
public:
    explicit SpinBoxNative(bool whole) : shownDecimals(whole ? 0 : 2) {
        setDecimals(whole ? 0 : kKeptDecimals);
        setRange(-kLargestNumber, kLargestNumber);
        setKeyboardTracking(false);
        setAlignment(Qt::AlignRight);
        QLocale numbers = locale();
        numbers.setNumberOptions(QLocale::OmitGroupSeparator);
        setLocale(numbers);
        setCorrectionMode(CorrectToNearestValue);  // A number typed out of range becomes the bound, not the last one.
    }

    /// Once a number is entered, Undo and Redo are the document's again, not the typing's.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool entered = lineEdit()->text() == prefix() + textFromValue(value()) + suffix();
            if (entered && (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))) return false;
        }
        return QDoubleSpinBox::event(event);
    }

    QSize sizeHint() const override { return {84 + fontMetrics().horizontalAdvance(suffix()), kFieldHeight}; }
    QSize minimumSizeHint() const override { return {56, kFieldHeight}; }

    QString textFromValue(double number) const override { return locale().toString(number, 'f', shownDecimals); }
    /// A text that was not edited stands for the exact value.
    double valueFromText(const QString& typed) const override {
        const bool untouched = typed == prefix() + textFromValue(value()) + suffix();
        return untouched ? value() : QDoubleSpinBox::valueFromText(typed);
    }

    int shownDecimals;
    std::function<void()> arrowReleased;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        const QStyle::SubControl control =
            style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, event->position().toPoint(), this);
        QDoubleSpinBox::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && (control == QStyle::SC_SpinBoxUp || control == QStyle::SC_SpinBoxDown))
            arrowReleased();
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        QDoubleSpinBox::keyReleaseEvent(event);
        const bool step = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                          event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
        if (step && !event->isAutoRepeat()) arrowReleased();
    }
};

class LineEditorNative final : public QLineEdit {
public:
    QSize sizeHint() const override { return {160, std::max(kFieldHeight, QLineEdit::sizeHint().height())}; }

protected:
    void focusInEvent(QFocusEvent* event) override {
        _textAtFocus = text();
        QLineEdit::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason) selectAll();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) setText(_textAtFocus);
        QLineEdit::keyPressEvent(event);
    }

private:
    QString _textAtFocus;
};

class EditorNative final : public QPlainTextEdit {
public:
    EditorNative() { setTabChangesFocus(true); }
    QSize sizeHint() const override { return {240, 72}; }
    QSize minimumSizeHint() const override { return {60, kFieldHeight}; }
};

class ComboNative final : public FocusedWheel<QComboBox> {
public:
    ComboNative() {
        setView(new QListView);  // The default one ignores the style sheet's rules for items.
        setSizeAdjustPolicy(AdjustToContents);
        setMaxVisibleItems(16);
    }
    QSize sizeHint() const override { return QComboBox::sizeHint().expandedTo({80, kFieldHeight}); }
    QSize minimumSizeHint() const override { return {60, sizeHint().height()}; }
};

double Bound(double number) {
    return std::isnan(number) ? 0 : std::clamp(number, -kLargestNumber, kLargestNumber);
}

/// The Qt widget of a field, which raises nothing while code changes it.
template <class Native>
struct Quietly {
    explicit Quietly(const ZYRVidWidget& widget) : native(NativeOf<Native>(widget)), blocker(native) {}
    Native* operator->() const { return &native; }

    Native& native;
    const QSignalBlocker blocker;
};

}  // namespace

ZYRVidCtlAbstractSpinBox::ZYRVidCtlAbstractSpinBox(ZYRCommand* father, const ZYRString& name, bool whole)
    : ZYRVidCtl(father, name, {new SpinBoxNative(whole)}) {
    GetPeer().painter = ZYRVidPeer::Painter::StyleSheet;
    QObject::connect(&NativeOf<SpinBoxNative>(*this), &QDoubleSpinBox::valueChanged, &GetPeer(), [this] {
        DispatchModifyProperty("Value");
        Raise(ValueChanged());
    });
    QObject::connect(&NativeOf<SpinBoxNative>(*this), &QAbstractSpinBox::editingFinished, &GetPeer(),
                     [this] { Raise(EditingFinished()); });
    NativeOf<SpinBoxNative>(*this).arrowReleased = [this] { Raise(UpOrDownButtonReleased()); };
}

void ZYRVidCtlAbstractSpinBox::SetMinimumValue(double minimum) {
    Quietly<SpinBoxNative>(*this)->setMinimum(Bound(minimum));
}

void ZYRVidCtlAbstractSpinBox::SetMaximumValue(double maximum) {
    Quietly<SpinBoxNative>(*this)->setMaximum(Bound(maximum));
}

void ZYRVidCtlAbstractSpinBox::SetSingleStepValue(double step) {
    Quietly<SpinBoxNative>(*this)->setSingleStep(Bound(step));
}

void ZYRVidCtlAbstractSpinBox::SetSuffix(const ZYRUnicodeString& suffix) {
    Quietly<SpinBoxNative>(*this)->setSuffix(ToQString(suffix));
}

void ZYRVidCtlAbstractSpinBox::SetNumber(double value) {
    Quietly<SpinBoxNative>(*this)->setValue(Bound(value));
}

double ZYRVidCtlAbstractSpinBox::GetMinimumValue() const {
    return NativeOf<SpinBoxNative>(*this).minimum();
}

double ZYRVidCtlAbstractSpinBox::GetNumber() const {
    return NativeOf<SpinBoxNative>(*this).value();
}

ZYR_INTROSPECT(ZYRVidCtlAbstractSpinBox) {
    meta.Property("Minimum", nullptr, &Self::SetMinimumValue);
    meta.Property("Maximum", nullptr, &Self::SetMaximumValue);
    meta.Property("Step", nullptr, &Self::SetSingleStepValue);
    meta.Property("Suffix", nullptr, &Self::SetSuffix);
    for (const auto* event : {&Self::ValueChanged(), &Self::EditingFinished(), &Self::UpOrDownButtonReleased()})
        meta.Event(*event);
}

ZYRVidCtlSpinBox::ZYRVidCtlSpinBox(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtlAbstractSpinBox(father, name, true) {}

ZYR_INTROSPECT(ZYRVidCtlSpinBox) {
    meta.Tag("SpinBox");
    meta.Property("Value", &Self::GetValue, &Self::SetValue);
}

ZYRVidCtlDoubleSpinBox::ZYRVidCtlDoubleSpinBox(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtlAbstractSpinBox(father, name, false) {
    SetNumber(0);
}

void ZYRVidCtlDoubleSpinBox::SetDecimals(int decimals) {
    NativeOf<SpinBoxNative>(*this).shownDecimals = std::clamp(decimals, 0, kKeptDecimals);
    SetNumber(GetNumber());
}

ZYR_INTROSPECT(ZYRVidCtlDoubleSpinBox) {
    meta.Tag("DoubleSpinBox");
    meta.Property("Value", &Self::GetValue, &Self::SetValue);
    meta.Property("Decimals", nullptr, &Self::SetDecimals);
}

ZYRVidCtlLineEditor::ZYRVidCtlLineEditor(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new LineEditorNative}) {
    GetPeer().painter = ZYRVidPeer::Painter::StyleSheet;
    QObject::connect(&NativeOf<QLineEdit>(*this), &QLineEdit::textChanged, &GetPeer(),
                     [this] { DispatchModifyProperty("Text"); });
}

void ZYRVidCtlLineEditor::SetText(const ZYRUnicodeString& text) {
    if (text != GetText()) NativeOf<QLineEdit>(*this).setText(ToQString(text));
}

ZYRUnicodeString ZYRVidCtlLineEditor::GetText() const {
    return NativeOf<QLineEdit>(*this).text().toStdString();
}

ZYR_INTROSPECT(ZYRVidCtlLineEditor) {
    meta.Tag("LineEditor");
    meta.Property("Text", &Self::GetText, &Self::SetText);
}

ZYRVidCtlEditor::ZYRVidCtlEditor(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new EditorNative}) {
    GetPeer().painter = ZYRVidPeer::Painter::StyleSheet;
}

void ZYRVidCtlEditor::SetText(const ZYRUnicodeString& text) {
    NativeOf<QPlainTextEdit>(*this).setPlainText(ToQString(text));
}

ZYRUnicodeString ZYRVidCtlEditor::GetText() const {
    return NativeOf<QPlainTextEdit>(*this).toPlainText().toStdString();
}

ZYRVidCtlBaseCombo::ZYRVidCtlBaseCombo(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new ComboNative}) {
    GetPeer().painter = ZYRVidPeer::Painter::StyleSheet;
    QObject::connect(&NativeOf<QComboBox>(*this), &QComboBox::activated, &GetPeer(), [this] { Raise(ComboSelect()); });
}

int ZYRVidCtlBaseCombo::SetLine(const ZYRUnicodeString& text, ZYRPixelImage* image, int index) {
    auto& combo = NativeOf<QComboBox>(*this);
    if (index < 0 || index >= combo.count()) {
        const int selected = combo.currentIndex();
        index = combo.count();
        combo.addItem({});
        combo.setCurrentIndex(selected);  // Qt selects the first line that it gets.
    }
    combo.setItemText(index, ToQString(text));
    combo.setItemIcon(index, image ? QIcon(QPixmap::fromImage(ToQImage(*image))) : QIcon());
    return index;
}

void ZYRVidCtlBaseCombo::SetLineIcon(int index, const ZYRUnicodeString& iconName) {
    NativeOf<QComboBox>(*this).setItemIcon(index, LoadIcon(iconName));
}

ZYRUnicodeString ZYRVidCtlBaseCombo::GetLine(int index) const {
    return NativeOf<QComboBox>(*this).itemText(index).toStdString();
}

int ZYRVidCtlBaseCombo::GetLineCount() const {
    return NativeOf<QComboBox>(*this).count();
}

void ZYRVidCtlBaseCombo::Clear() {
    NativeOf<QComboBox>(*this).clear();
}

void ZYRVidCtlBaseCombo::SetSelectedIndex(int index) {
    NativeOf<QComboBox>(*this).setCurrentIndex(index);
}

int ZYRVidCtlBaseCombo::GetSelectedIndex() const {
    return NativeOf<QComboBox>(*this).currentIndex();
}

void ZYRVidCtlBaseCombo::SetImageDimension(const ZYRMathPoint2Df& size) {
    NativeOf<QComboBox>(*this).setIconSize(ToQSize(size));
}

ZYR_INTROSPECT(ZYRVidCtlSimpleCombo) {
    meta.Tag("Combo");
    meta.Event(Self::ComboSelect());
}

ZYRVidCtlProgressBar::ZYRVidCtlProgressBar(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new QProgressBar}) {
    GetPeer().painter = ZYRVidPeer::Painter::StyleSheet;
    Refresh();
}

void ZYRVidCtlProgressBar::SetMinimumValue(int minimum) {
    _minimum = minimum;
    Refresh();
}

void ZYRVidCtlProgressBar::SetMaximumValue(int maximum) {
    _maximum = maximum;
    Refresh();
}

void ZYRVidCtlProgressBar::SetValue(int value) {
    _value = value;
    Refresh();
}

void ZYRVidCtlProgressBar::SetInfiniteFlag(bool infinite) {
    _infinite = infinite;
    Refresh();
}

void ZYRVidCtlProgressBar::Refresh() {
    auto& bar = NativeOf<QProgressBar>(*this);
    bar.setRange(_infinite ? 0 : _minimum, _infinite ? 0 : _maximum);
    bar.setValue(std::clamp(_value, bar.minimum(), bar.maximum()));
}
