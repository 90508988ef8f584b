/*
 * Builds the input widgets (spin boxes, line and text editors, combo boxes, a progress bar) as
 * thin platform classes over Qt widgets that are made in their constructors and reached again
 * through NativeOf. Qt's signals are connected with the peer as context and turned into the
 * platform's events and property changes. Setters that could make Qt report a change go through
 * Quietly where code must not look like the user. In the spin box, the exact value lives in Qt
 * while the text is made and judged here; anything that alters how a number is shown must
 * therefore be stored first and followed by SetNumber, which writes the text again.
 */
#include "widgets/Inputs.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/Catalogues.h"
#include "scene/private/QtImages.h"
#include "widgets/private/Peer.h"

namespace {

constexpr int kFieldHeight = 28;
// Both the initial range of a spin box and the limit that Bound puts on numbers, bounds and steps
// that come from code.
constexpr double kLargestNumber = 1e9;
/// As many decimals as a double is sure to keep.
constexpr int kKeptDecimals = 15;
constexpr const char* kCatalogue = "ZYRVidWidget";

/// A field that takes the wheel only once it was clicked, so that scrolling a panel edits nothing on the way.
template <class Field>
class FocusedWheel : public Field {
public:
    // StrongFocus takes focus by Tab and click but not by the wheel; Qt's default for these fields
    // would let the wheel focus them.
    FocusedWheel() { this->setFocusPolicy(Qt::StrongFocus); }

protected:
    void wheelEvent(QWheelEvent* event) override {
        // An ignored wheel event goes on to the parent, so the panel around the field scrolls
        // instead.
        if (this->window()->focusWidget() != this) return event->ignore();
        Field::wheelEvent(event);
    }
};

// A number box that separates what it holds from what it shows. Qt keeps the value with up to 15
// decimals, and textFromValue writes it with shownDecimals. On commit Qt calls validate, then
// fixup if the text was not acceptable, then valueFromText; all three read the text through Read,
// so they agree on what a number is.
class SpinBoxNative final : public FocusedWheel<QDoubleSpinBox> {
public:
    explicit SpinBoxNative(bool whole) : shownDecimals(whole ? 0 : 2), whole(whole) {
        // Qt rounds the value and the bounds to its own number of decimals, so it gets the full 15
        // here and the rounding for display is left to textFromValue.
        setDecimals(whole ? 0 : kKeptDecimals);
        setRange(-kLargestNumber, kLargestNumber);
        // The value changes when the text is committed, by Enter, by leaving the field or by a
        // step, and not at each key.
        setKeyboardTracking(false);
        setAlignment(Qt::AlignRight);
        // Without group separators in either direction, a text that the box writes can be read
        // back, and one like "1,000" is not taken for a number by guesswork.
        QLocale numbers = locale();
        numbers.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        setLocale(numbers);
        // The box judges what was typed itself (fixup); Qt only ever keeps the former value.
        setCorrectionMode(CorrectToPreviousValue);
        // Qt's style sheet forgets what it learnt of a widget, once the widget goes, only if it may style the widget;
        // it may not style a spin box's inner field, nor a combo box's pop-up, unless that has a style sheet of its
        // own. This one keeps the field drawing nothing but its text, as it drew without one.
        lineEdit()->setStyleSheet(
            QStringLiteral("QLineEdit { border: none; padding: 0; margin: 0; background: transparent; }"));
        lineEdit()->ensurePolished();
    }

    /// Once a number is entered, Undo and Redo are the document's again, not the typing's.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The text equals that of the current value when no edit is pending. Returning false
            // leaves the key unclaimed, so it can act as a shortcut of the window; during an edit,
            // the inner field keeps its own undo.
            const bool entered = lineEdit()->text() == prefix() + textFromValue(value()) + suffix();
            if (entered && (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))) return false;
        }
        return QDoubleSpinBox::event(event);
    }

    QSize sizeHint() const override { return {84 + fontMetrics().horizontalAdvance(suffix()), kFieldHeight}; }
    QSize minimumSizeHint() const override { return {56, kFieldHeight}; }

    // An exponent of 0 turns its side of the scientific form off. With highExponent 6, 1500000 is
    // written in scientific form and 999999 is not; with lowExponent 3, 0.0005 is and 0.001 is
    // not. Zero itself stays in plain form.
    QString textFromValue(double number) const override {
        if (undefined) return {};
        const double size = std::abs(number);
        const bool scientific = (highExponent > 0 && size >= std::pow(10.0, highExponent)) ||
                                (lowExponent > 0 && size > 0 && size < std::pow(10.0, -lowExponent));
        QString text = locale().toString(number, scientific ? 'e' : 'f', shownDecimals);
        // Zeros are cut only behind a decimal point, so "100" stays whole, "2.50" becomes "2.5"
        // and "3.00" becomes "3". Scientific texts are left alone, as their last zeros belong to
        // the exponent.
        if (!trailingZeros && !scientific && text.contains(locale().decimalPoint())) {
            while (text.endsWith('0')) text.chop(1);
            if (text.endsWith(locale().decimalPoint())) text.chop(locale().decimalPoint().size());
        }
        return text;
    }
    /// A text that was not edited stands for the exact value.
    double valueFromText(const QString& typed) const override {
        // With two decimals shown, 1.23456 appears as "1.23". Leaving the field without an edit
        // gives 1.23456 back here; reading the text would cut the value to 1.23.
        if (typed == prefix() + textFromValue(value()) + suffix()) return value();
        return Read(typed).value_or(value());
    }
    /// No key is ever dropped while typing: what was typed is judged whole once it is committed.
    QValidator::State validate(QString& input, int&) const override {
        // This comes before the range check because the shown text is rounded: a value and maximum
        // of 0.996 appear as "1.00", which would be refused if it were read.
        if (input == prefix() + textFromValue(value()) + suffix()) return QValidator::Acceptable;
        const std::optional<double> number = Read(input);
        return number && *number >= minimum() && *number <= maximum() ? QValidator::Acceptable
                                                                      : QValidator::Intermediate;
    }
    /// A text that is not a number within the range: the box either brings a number to the bound that its correction
    /// mode allows, or shows its former value again and says why.
    void fixup(QString& input) const override {
        // Taken before `input` is overwritten, since the message quotes what the user typed.
        const QString typed = Typed(input);
        const std::optional<double> number = Read(input);
        const bool belowMinimum = number && *number < minimum();
        // In a box from 0 to 10, a typed 12 becomes 10 under CorrectToNearestValue, but is refused
        // under CorrectToMinimum, which corrects only numbers that are too low: -3 becomes 0.
        if (number && (correction == ZYRVidCtlAbstractSpinBox::CorrectToNearestValue ||
                       (correction == ZYRVidCtlAbstractSpinBox::CorrectToMinimum && belowMinimum))) {
            input = prefix() + textFromValue(std::clamp(*number, minimum(), maximum())) + suffix();
            return;
        }
        input = prefix() + textFromValue(value()) + suffix();
        // Leaving an undefined box empty is no mistake, so it passes without a message. A text too
        // large for a double, such as 1e400, is reported as out of range rather than as not a
        // number.
        if (!typed.isEmpty() || !undefined) Refuse(typed, number.has_value() || Overflows(typed));
    }

    /// The number that a text stands for in the box's unit: finite, written with the box's decimal point and without
    /// group separators, whole in a box of whole numbers; the prefix and suffix may be left out.
    std::optional<double> Read(const QString& input) const {
        const QString text = Typed(input);
        bool read = false;
        const double number = locale().toDouble(text, &read);
        // Qt can read "inf" and "nan" as numbers, hence the check for finite ones. A box of whole
        // numbers accepts "3.0", whose value is whole, and refuses "3.5".
        if (!read || !std::isfinite(number) || (whole && number != std::trunc(number))) return std::nullopt;
        return number;
    }
    /// The text that the user typed between the prefix and the suffix, which the box keeps; a unit typed again is
    /// left out too.
    QString Typed(const QString& input) const {
        QString text = input;
        for (const QString& shown : {prefix(), prefix().trimmed()})
            if (!shown.isEmpty() && text.startsWith(shown)) text.remove(0, shown.size());
        // The full suffix goes first, then its trimmed form, which also catches a unit that was
        // typed again. With the suffix " mm", "5 mm mm" loses " mm", then "mm", and leaves "5";
        // "5mm" gives "5" too.
        for (const QString& shown : {suffix(), suffix().trimmed()}) {
            if (!shown.isEmpty() && text.endsWith(shown)) text.chop(shown.size());
            text = text.trimmed();
        }
        return text.trimmed();
    }
    /// Whether a text has the form of a number but none that a double can hold, such as 1e400.
    static bool Overflows(const QString& text) {
        const QByteArray bytes = text.toLatin1();
        char* end = nullptr;
        const double number = std::strtod(bytes.constData(), &end);
        // The whole text must be used up and give infinity. The word "inf" does the same in strtod
        // without being a number too large, so it is excluded by name.
        return !bytes.isEmpty() && end == bytes.constData() + bytes.size() && std::isinf(number) &&
               !text.contains(QLatin1String("inf"), Qt::CaseInsensitive);
    }
    /// The range in the unit shown, such as "0.10 to 5.00" or "0 mm to 3000 mm".
    QString Range() const {
        const auto shown = [this](double bound) { return textFromValue(bound) + suffix(); };
        return shown(minimum()) + QStringLiteral(" to ") + shown(maximum());
    }
    // Stores the message in `refusal`, where GetRefusal finds it, and shows it as a tooltip below
    // the box. The arguments are the typed text and then the range; the default text uses the
    // second.
    void Refuse(const QString& typed, bool isNumber) const {
        // The order matters: a number out of range is told first, and an empty text comes before
        // the two messages about texts that cannot be read.
        const char* key = isNumber          ? "SpinBox.OutOfRange"
                          : typed.isEmpty() ? "SpinBox.Empty"
                          : whole           ? "SpinBox.NotAWholeNumber"
                                            : "SpinBox.NotANumber";
        const ZYRUnicodeString range = Range().toStdString();
        refusal = ToQString(
            ZYRMsgCatalog::BuildMessage(kCatalogue, key, {typed.toStdString(), range}, "Type a number from {2}."));
        // Shown once the commit is over, so that the press or key that committed it does not hide it at once.
        QTimer::singleShot(0, const_cast<SpinBoxNative*>(this), [box = const_cast<SpinBoxNative*>(this)] {
            // The box may have been hidden, or a key may have cleared the message, before the
            // timer fires.
            if (box->isVisible() && !box->refusal.isEmpty())
                QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), box->refusal, box);
        });
    }

    // The inner field's text includes the prefix and suffix, so callers that write to it must
    // supply them.
    QLineEdit& Editor() const { return *lineEdit(); }
    /// Which button a point of the box lies on, if any.
    bool OnButtons(QPoint point) const {
        // The buttons are parts that the style draws, not widgets of their own, so the style is
        // asked where they lie.
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        const auto part = style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, point, this);
        return part == QStyle::SC_SpinBoxUp || part == QStyle::SC_SpinBoxDown;
    }

    // Used for display only. Lowering Qt's own decimals instead would round the stored value.
    int shownDecimals;
    // Powers of ten at which the scientific form begins, upwards and downwards; 0 means that it
    // does not.
    int highExponent = 0, lowExponent = 0;
    bool trailingZeros = true;
    // While set, the box shows no number although value() still returns the last one. A change of
    // value reported by Qt clears it.
    bool undefined = false;
    bool whole;
    // Read by fixup. Qt's own correction mode stays as the constructor set it.
    ZYRVidCtlAbstractSpinBox::CorrectionMode correction = ZYRVidCtlAbstractSpinBox::CorrectToPreviousValue;
    /// What the box said of the last text that it refused; empty once a number is taken.
    mutable QString refusal;
    // The style to return to when hidden buttons are shown again.
    ButtonSymbols buttonStyle = UpDownArrows;
    std::function<void(const QMouseEvent&)> onButtonPressed, onButtonReleased;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Cleared before Qt handles the key, because that key may be the Enter that commits a text
        // and stores a new refusal.
        refusal.clear();
        FocusedWheel::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        _onButton = event->button() == Qt::LeftButton && OnButtons(event->position().toPoint());
        // Raised before Qt handles the press, so a listener still sees the value from before the
        // step.
        if (_onButton && onButtonPressed) onButtonPressed(*event);
        FocusedWheel::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        FocusedWheel::mouseReleaseEvent(event);
        // The release follows Qt's handling and depends on where the press began, so it is raised
        // even if the mouse has left the button. Releasing another mouse button leaves the flag as
        // it is.
        if (event->button() == Qt::LeftButton && std::exchange(_onButton, false) && onButtonReleased) {
            onButtonReleased(*event);
        }
    }

private:
    bool _onButton = false;
};

// A line field that gives back, on Escape, the text it had when it gained focus.
class LineEditorNative final : public QLineEdit {
public:
    QSize sizeHint() const override { return {160, std::max(kFieldHeight, QLineEdit::sizeHint().height())}; }

    // A QPointer turns null when its action is deleted, which lets the owner delete or test it
    // without further bookkeeping.
    QPointer<QAction> iconButton;

protected:
    void focusInEvent(QFocusEvent* event) override {
        _textAtFocus = text();
        QLineEdit::focusInEvent(event);
        // Arriving by keyboard selects the text so that typing replaces it; a click keeps the
        // cursor where the user put it.
        if (event->reason() != Qt::MouseFocusReason) selectAll();
    }

    void keyPressEvent(QKeyEvent* event) override {
        // setText does not emit textEdited, so the restored text raises a change of the "Text"
        // property but no TextEdited event. The key still goes on to QLineEdit.
        if (event->key() == Qt::Key_Escape) setText(_textAtFocus);
        QLineEdit::keyPressEvent(event);
    }

private:
    QString _textAtFocus;
};

class EditorNative final : public QPlainTextEdit {
public:
    // Tab moves to the next field instead of inserting a tab character.
    EditorNative() { setTabChangesFocus(true); }
    QSize sizeHint() const override { return {240, 72}; }
    QSize minimumSizeHint() const override { return {60, kFieldHeight}; }
};

class TextEditorNative final : public QTextEdit {
public:
    TextEditorNative() { setTabChangesFocus(true); }
    QSize sizeHint() const override { return {240, 96}; }
    QSize minimumSizeHint() const override { return {60, kFieldHeight}; }
};

class ComboNative final : public FocusedWheel<QComboBox> {
public:
    ComboNative() {
        setView(new QListView);  // The default one ignores the style sheet's rules for items.
        // Like the spin box's inner field, the pop-up needs a style sheet of its own to be forgotten: one with no
        // rules.
        QWidget* popup = view()->parentWidget();
        // This must follow setView, since the pop-up is found as the parent of the view in use.
        popup->setStyleSheet(QStringLiteral(" "));
        popup->ensurePolished();
        setSizeAdjustPolicy(AdjustToContents);
        setMaxVisibleItems(16);
    }
    QSize sizeHint() const override { return QComboBox::sizeHint().expandedTo({80, kFieldHeight}); }
    // The height cannot shrink below the preferred one; only the width gives way in a tight
    // layout.
    QSize minimumSizeHint() const override { return {60, sizeHint().height()}; }
};

// Makes any double usable by a spin box. NaN is handled first because std::clamp would pass it
// through; infinity becomes 1e9.
double Bound(double number) {
    return std::isnan(number) ? 0 : std::clamp(number, -kLargestNumber, kLargestNumber);
}

/// The Qt widget of a field, which raises nothing while code changes it.
template <class Native>
struct Quietly {
    // The signals stay blocked for the life of the object: a temporary covers one statement, a
    // named one the rest of its scope. `native` must stay declared before `blocker`, which is
    // initialised from it.
    explicit Quietly(const ZYRVidWidget& widget) : native(NativeOf<Native>(widget)), blocker(native) {}
    Native* operator->() const { return &native; }

    Native& native;
    const QSignalBlocker blocker;
};

}  // namespace

// `whole` settles for good whether the box takes decimals. The base class receives the new Qt
// widget, and all later access goes through NativeOf.
ZYRVidCtlAbstractSpinBox::ZYRVidCtlAbstractSpinBox(ZYRCommand* father, const ZYRString& name, bool whole)
    : ZYRVidCtl(father, name, {new SpinBoxNative(whole)}) {
    GetPeer().painter = ZYRVidPeer::Painter::StyleSheet;
    SpinBoxNative& native = NativeOf<SpinBoxNative>(*this);
    QObject::connect(&native, &QDoubleSpinBox::valueChanged, &GetPeer(), [this] {
        // The text for the new value was made while the box was still undefined, and so is empty.
        // Once the flag is cleared, SetNumber writes it again; it blocks signals, so this handler
        // is not entered twice.
        if (std::exchange(NativeOf<SpinBoxNative>(*this).undefined, false)) SetNumber(GetNumber());
        DispatchModifyProperty("Value");
        Raise(ValueChanged());
    });
    QObject::connect(&native, &QAbstractSpinBox::editingFinished, &GetPeer(), [this] { Raise(EditingFinished()); });
    // The returned handler keeps a reference to the event object, not a copy, so that object must
    // outlive the box. The position passed on is global, in screen coordinates.
    const auto raising = [this](const ZYRSYPEventOf<ZYRVidMouseEventArgs>& event) {
        return [this, &event](const QMouseEvent& mouse) {
            Raise(event, ZYRMathPoint2Df(mouse.globalPosition().x(), mouse.globalPosition().y()));
        };
    };
    native.onButtonPressed = raising(UpOrDownButtonPressed());
    native.onButtonReleased = raising(UpOrDownButtonReleased());
}

void ZYRVidCtlAbstractSpinBox::SetPrefix(const ZYRUnicodeString& prefix) {
    Quietly<SpinBoxNative>(*this)->setPrefix(ToQString(prefix));
}

// Hidden buttons stay hidden: the style is then only stored, and SetButtonsVisibleFlag(true)
// applies it. The cast relies on this enum and Qt's having the same values, and the clamp keeps a
// stray number within them.
void ZYRVidCtlAbstractSpinBox::SetSpinBoxButtonStyle(SpinBoxButtonStyle style) {
    SpinBoxNative& native = NativeOf<SpinBoxNative>(*this);
    native.buttonStyle = static_cast<QAbstractSpinBox::ButtonSymbols>(std::clamp<int>(style, UpDownArrows, NoButtons));
    if (native.buttonSymbols() != QAbstractSpinBox::NoButtons) native.setButtonSymbols(native.buttonStyle);
}

void ZYRVidCtlAbstractSpinBox::SetButtonsVisibleFlag(bool visible) {
    SpinBoxNative& native = NativeOf<SpinBoxNative>(*this);
    native.setButtonSymbols(visible ? native.buttonStyle : QAbstractSpinBox::NoButtons);
}

void ZYRVidCtlAbstractSpinBox::SetAlignment(ZYRVidAlignment alignment) {
    NativeOf<SpinBoxNative>(*this).setAlignment(ToHorizontal(alignment) | Qt::AlignVCenter);
}

// Takes effect at the next commit, in fixup. A mode outside the enum is brought to its nearest
// end.
void ZYRVidCtlAbstractSpinBox::SetCorrectionMode(CorrectionMode mode) {
    NativeOf<SpinBoxNative>(*this).correction = std::clamp(mode, CorrectToPreviousValue, CorrectToMinimum);
}

ZYRVidCtlAbstractSpinBox::CorrectionMode ZYRVidCtlAbstractSpinBox::GetCorrectionMode() const {
    return NativeOf<SpinBoxNative>(*this).correction;
}

// The message of the last refused text, until the next key press in the box empties it.
ZYRUnicodeString ZYRVidCtlAbstractSpinBox::GetRefusal() const {
    return NativeOf<SpinBoxNative>(*this).refusal.toStdString();
}

void ZYRVidCtlAbstractSpinBox::SetReadOnlyFlag(bool readOnly) {
    NativeOf<SpinBoxNative>(*this).setReadOnly(readOnly);
}

void ZYRVidCtlAbstractSpinBox::SetWrappingFlag(bool wraps) {
    NativeOf<SpinBoxNative>(*this).setWrapping(wraps);
}

// The limit applies to the inner field, so the prefix and suffix count: with the suffix " mm", a
// limit of 6 leaves three characters for the number. Anything below 1 becomes 1.
void ZYRVidCtlAbstractSpinBox::SetMaxLength(int characters) {
    NativeOf<SpinBoxNative>(*this).Editor().setMaxLength(std::max(characters, 1));
}

void ZYRVidCtlAbstractSpinBox::SetItalicFlag(bool italic) {
    QWidget& native = NativeOf<SpinBoxNative>(*this);
    // The current font is copied and set back with one change, so family, size and the other
    // attributes survive. The next two setters do the same.
    QFont font = native.font();
    font.setItalic(italic);
    native.setFont(font);
}

void ZYRVidCtlAbstractSpinBox::SetUnderlineFlag(bool underline) {
    QWidget& native = NativeOf<SpinBoxNative>(*this);
    QFont font = native.font();
    font.setUnderline(underline);
    native.setFont(font);
}

void ZYRVidCtlAbstractSpinBox::SetFontName(const ZYRUnicodeString& family) {
    QWidget& native = NativeOf<SpinBoxNative>(*this);
    QFont font = native.font();
    font.setFamily(ToQString(family));
    native.setFont(font);
}

// Qt shows this text in place of the number while the value is at the minimum; an empty text turns
// that off.
void ZYRVidCtlAbstractSpinBox::SetSpecialValueText(const ZYRUnicodeString& text) {
    Quietly<SpinBoxNative>(*this)->setSpecialValueText(ToQString(text));
}

// Changes the text alone. The value stays until a commit, which judges this text as if it had been
// typed.
void ZYRVidCtlAbstractSpinBox::SetEditorText(const ZYRUnicodeString& text) {
    NativeOf<SpinBoxNative>(*this).Editor().setText(ToQString(text));
}

// GetNumber is unaffected and still gives the last number. The flag is set first because SetNumber
// reads it to choose the text.
void ZYRVidCtlAbstractSpinBox::SetUndefinedFlag(bool undefined) {
    NativeOf<SpinBoxNative>(*this).undefined = undefined;
    SetNumber(GetNumber());
}

bool ZYRVidCtlAbstractSpinBox::GetUndefinedFlag() const {
    return NativeOf<SpinBoxNative>(*this).undefined;
}

void ZYRVidCtlAbstractSpinBox::SetShowTrailingZerosFlag(bool shown) {
    NativeOf<SpinBoxNative>(*this).trailingZeros = shown;
    SetNumber(GetNumber());
}

// If the new minimum lies above the maximum, Qt raises the maximum with it, and a value left
// outside the range moves into it. Signals are blocked, so a value moved this way raises no
// ValueChanged. SetMaximumValue mirrors this.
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

// Sets the value without raising ValueChanged or clearing the undefined flag, and then writes the
// text in any case. That is why the display setters call it with the unchanged number: at 1.5,
// going from two to three decimals must turn "1.50" into "1.500", though setValue(1.5) does
// nothing. Qt also brings the number into the box's range.
void ZYRVidCtlAbstractSpinBox::SetNumber(double value) {
    const Quietly<SpinBoxNative> native(*this);
    native->setValue(Bound(value));
    // Qt shows a text anew only when the value changes.
    const bool special = !native->specialValueText().isEmpty() && native->value() == native->minimum();
    const bool undefined = native.native.undefined;
    // The special text wins over the undefined state, and both appear without prefix or suffix.
    native.native.Editor().setText(special ? native->specialValueText()
                                   : undefined
                                       ? QString()
                                       : native->prefix() + native->textFromValue(native->value()) + native->suffix());
}

double ZYRVidCtlAbstractSpinBox::GetMinimumValue() const {
    return NativeOf<SpinBoxNative>(*this).minimum();
}

double ZYRVidCtlAbstractSpinBox::GetNumber() const {
    return NativeOf<SpinBoxNative>(*this).value();
}

// Properties with a null first accessor can be set by name but have no getter.
ZYR_INTROSPECT(ZYRVidCtlAbstractSpinBox) {
    meta.Property("Minimum", nullptr, &Self::SetMinimumValue);
    meta.Property("Maximum", nullptr, &Self::SetMaximumValue);
    meta.Property("Step", nullptr, &Self::SetSingleStepValue);
    meta.Property("Suffix", nullptr, &Self::SetSuffix);
    meta.Property("Prefix", nullptr, &Self::SetPrefix);
    meta.Property("ReadOnly", nullptr, &Self::SetReadOnlyFlag);
    meta.Property("CorrectionMode", nullptr, &Self::SetCorrectionModeNumber);
    meta.Event(Self::ValueChanged());
    meta.Event(Self::EditingFinished());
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

// Affects the text only: with 0 decimals, 2.7 shows as "3" and GetNumber still returns 2.7.
void ZYRVidCtlDoubleSpinBox::SetDecimals(int decimals) {
    NativeOf<SpinBoxNative>(*this).shownDecimals = std::clamp(decimals, 0, kKeptDecimals);
    SetNumber(GetNumber());
}

// 0 turns the scientific form off for large numbers. The limit of 300 keeps the power of ten
// within a double; as the box holds nothing beyond 1e9, an exponent above 9 has no effect.
void ZYRVidCtlDoubleSpinBox::SetHighExponentProperty(int exponent) {
    NativeOf<SpinBoxNative>(*this).highExponent = std::clamp(exponent, 0, 300);
    SetNumber(GetNumber());
}

// With 3, numbers other than zero whose size is below 0.001 appear in scientific form; 0 turns
// this off.
void ZYRVidCtlDoubleSpinBox::SetLowExponentProperty(int exponent) {
    NativeOf<SpinBoxNative>(*this).lowExponent = std::clamp(exponent, 0, 300);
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
    auto& native = NativeOf<LineEditorNative>(*this);
    // textChanged also fires when code sets the text, while textEdited, on the next line, fires
    // only for the user's edits. Listeners to TextEdited are thus not called back by their own
    // SetText.
    QObject::connect(&native, &QLineEdit::textChanged, &GetPeer(), [this] { DispatchModifyProperty("Text"); });
    QObject::connect(&native, &QLineEdit::textEdited, &GetPeer(), [this] { Raise(TextEdited()); });
    QObject::connect(&native, &QLineEdit::editingFinished, &GetPeer(), [this] { Raise(EditingFinished()); });
    QObject::connect(&native, &QLineEdit::returnPressed, &GetPeer(), [this] { Raise(ReturnPressed()); });
}

void ZYRVidCtlLineEditor::SetPlaceholderText(const ZYRUnicodeString& text) {
    NativeOf<QLineEdit>(*this).setPlaceholderText(ToQString(text));
}

// Replaces the button altogether. The new one starts visible, so a former
// SetFontIconButtonVisibleFlag(false) must be repeated, and None leaves the field without a
// button.
void ZYRVidCtlLineEditor::SetFontIconName(ZYRVidGPFontIcon::IconName icon) {
    auto& native = NativeOf<LineEditorNative>(*this);
    _icon = icon;
    // Deleting the action takes it out of the field and sets the pointer to null, so returning
    // early for None leaves nothing behind.
    delete native.iconButton;
    if (icon == ZYRVidGPFontIcon::None) return;
    native.iconButton = native.addAction(LoadIcon(ZYRVidGPFontIcon::DrawingOf(icon)), QLineEdit::TrailingPosition);
    native.iconButton->setObjectName(native.objectName() + "FontIcon");
    QObject::connect(native.iconButton, &QAction::triggered, &GetPeer(), [this] { Raise(FontIconButtonPressed()); });
}

void ZYRVidCtlLineEditor::SetFontIconButtonVisibleFlag(bool visible) {
    if (QAction* button = NativeOf<LineEditorNative>(*this).iconButton) button->setVisible(visible);
}

void ZYRVidCtlLineEditor::SetText(const ZYRUnicodeString& text) {
    // Setting an equal text would still move the cursor and drop the selection and undo history,
    // which hurts when a listener writes back what the user is typing.
    if (text != GetText()) NativeOf<QLineEdit>(*this).setText(ToQString(text));
}

ZYRUnicodeString ZYRVidCtlLineEditor::GetText() const {
    return NativeOf<QLineEdit>(*this).text().toStdString();
}

ZYR_INTROSPECT(ZYRVidCtlLineEditor) {
    meta.Tag("LineEditor");
    meta.Property("Text", &Self::GetText, &Self::SetText);
    meta.Property("Placeholder", nullptr, &Self::SetPlaceholderText);
    for (const auto* event : {&Self::TextEdited(), &Self::EditingFinished(), &Self::ReturnPressed()})
        meta.Event(*event);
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

// Replaces the line at `index`, or appends when there is none: on two lines, index 1 replaces the
// second, while 7 or -1 adds a third. The whole text is set again, which resets the cursor and the
// undo history.
void ZYRVidCtlEditor::SetLine(const ZYRUnicodeString& text, int index) {
    QStringList lines = NativeOf<QPlainTextEdit>(*this).toPlainText().split('\n');
    // Splitting an empty text gives one empty line; without this, the first line added would
    // follow a blank one.
    if (GetText().empty()) lines.clear();
    if (index >= 0 && index < lines.size()) {
        lines[index] = ToQString(text);
    } else {
        lines.append(ToQString(text));
    }
    NativeOf<QPlainTextEdit>(*this).setPlainText(lines.join('\n'));
}

void ZYRVidCtlEditor::SetWordWrapFlag(bool wrap) {
    NativeOf<QPlainTextEdit>(*this).setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool ZYRVidCtlEditor::GetWordWrapFlag() const {
    return NativeOf<QPlainTextEdit>(*this).lineWrapMode() == QPlainTextEdit::WidgetWidth;
}

ZYRVidCtlTextEditor::ZYRVidCtlTextEditor(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new TextEditorNative}) {
    GetPeer().painter = ZYRVidPeer::Painter::StyleSheet;
}

void ZYRVidCtlTextEditor::SetText(const ZYRUnicodeString& text) {
    // Set as plain text, so markup in it appears literally instead of being interpreted.
    NativeOf<QTextEdit>(*this).setPlainText(ToQString(text));
}

ZYRUnicodeString ZYRVidCtlTextEditor::GetText() const {
    return NativeOf<QTextEdit>(*this).toPlainText().toStdString();
}

void ZYRVidCtlTextEditor::SetReadOnlyFlag(bool readOnly) {
    NativeOf<QTextEdit>(*this).setReadOnly(readOnly);
}

ZYR_INTROSPECT(ZYRVidCtlTextEditor) {
    meta.Tag("TextEditor");
    meta.Property("Text", &Self::GetText, &Self::SetText);
    meta.Property("ReadOnly", nullptr, &Self::SetReadOnlyFlag);
}

ZYRVidCtlBaseCombo::ZYRVidCtlBaseCombo(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new ComboNative}) {
    GetPeer().painter = ZYRVidPeer::Painter::StyleSheet;
    // Qt emits `activated` when the user picks a line, even the one already selected, and not when
    // code changes the selection.
    QObject::connect(&NativeOf<QComboBox>(*this), &QComboBox::activated, &GetPeer(), [this] { Raise(ComboSelect()); });
}

// Returns the line that was written, which differs from `index` when that was out of range and a
// line was appended. A null image removes the line's icon.
int ZYRVidCtlBaseCombo::SetLine(const ZYRUnicodeString& text, ZYRPixelImage* image, int index) {
    auto& combo = NativeOf<QComboBox>(*this);
    if (index < 0 || index >= combo.count()) {
        // In an empty box this is -1, so adding the first line leaves nothing selected.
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

// An index of -1 leaves no line selected. ComboSelect is not raised.
void ZYRVidCtlBaseCombo::SetSelectedIndex(int index) {
    NativeOf<QComboBox>(*this).setCurrentIndex(index);
}

int ZYRVidCtlBaseCombo::GetSelectedIndex() const {
    return NativeOf<QComboBox>(*this).currentIndex();
}

void ZYRVidCtlBaseCombo::SetImageDimension(const ZYRMathPoint2Df& size) {
    NativeOf<QComboBox>(*this).setIconSize(ToQSize(size));
}

// Changes the icon shared by the lines that have none of their own. Lines with an individual icon
// keep it, and lines added later through the overload that takes an icon name use this one by
// default.
void ZYRVidCtlBaseCombo::SetIcon(const ZYRUnicodeString& name) {
    auto& combo = NativeOf<QComboBox>(*this);
    // Loaded before `_icon` is overwritten. Lines showing the former shared icon are recognised by
    // its cache key, so this relies on LoadIcon giving the same key for the same name.
    const QIcon previous = _icon.empty() ? QIcon() : LoadIcon(_icon);
    _icon = name;
    const QIcon icon = name.empty() ? QIcon() : LoadIcon(name);
    for (int line = 0; line < combo.count(); ++line) {
        if (combo.itemIcon(line).isNull() || combo.itemIcon(line).cacheKey() == previous.cacheKey()) {
            combo.setItemIcon(line, icon);
        }
    }
    combo.setProperty("comboIcon", ToQString(name));
}

void ZYRVidCtlBaseCombo::SetSizeAdjustPolicy(SizeAdjustPolicy policy) {
    auto& combo = NativeOf<QComboBox>(*this);
    combo.setSizeAdjustPolicy(policy == AdjustToContentsOnFirstShow ? QComboBox::AdjustToContentsOnFirstShow
                              : policy == AdjustToMinimumContentsLength
                                  ? QComboBox::AdjustToMinimumContentsLengthWithIcon
                                  : QComboBox::AdjustToContents);
    GetPeer().Invalidate();
}

ZYRUnicodeString ZYRVidCtlBaseCombo::GetText() const {
    return NativeOf<QComboBox>(*this).currentText().toStdString();
}

// Selects the first line with exactly this text. Failing that, it renames the selected line, or
// appends and selects a new one if none is selected: with "A" and "B" and "B" selected, setting
// "C" leaves "A" and "C".
void ZYRVidCtlBaseCombo::SetText(const ZYRUnicodeString& text) {
    const Quietly<QComboBox> combo(*this);
    if (const int line = combo->findText(ToQString(text)); line >= 0) return combo->setCurrentIndex(line);
    if (combo->currentIndex() >= 0) return combo->setItemText(combo->currentIndex(), ToQString(text));
    combo->addItem(ToQString(text));
    combo->setCurrentIndex(combo->count() - 1);
}

HRESULT ZYRVidCtlBaseCombo::SetLine(const ZYRUnicodeString& text, const ZYRUnicodeString& icon, int index,
                                    bool selected, const ZYRUnicodeString& tooltip) {
    // The line may have been appended, so the returned number is used from here on, not `index`.
    // This call also clears the line's icon, which is then set below.
    const int line = SetLine(text, nullptr, index);
    auto& combo = NativeOf<QComboBox>(*this);
    const ZYRUnicodeString& shown = icon.empty() ? _icon : icon;
    combo.setItemIcon(line, shown.empty() ? QIcon() : LoadIcon(shown));
    combo.setItemData(line, ToQString(tooltip), Qt::ToolTipRole);
    // False does not deselect the line; it leaves the selection as it is.
    if (selected) Quietly<QComboBox>(*this)->setCurrentIndex(line);
    return S_OK;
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

// The setters store their number as given and leave all adjusting to Refresh, so they may be
// called in any order.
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

// Derives Qt's state from the stored fields, which stay untouched. With a maximum of 10, a value
// of 25 shows as 10, and raising the maximum to 100 later shows 25.
void ZYRVidCtlProgressBar::Refresh() {
    auto& bar = NativeOf<QProgressBar>(*this);
    // Qt shows a busy indicator when both bounds are 0. The real bounds stay in the fields and
    // return once the flag is cleared.
    bar.setRange(_infinite ? 0 : _minimum, _infinite ? 0 : _maximum);
    // Clamped to the bounds that Qt accepted, which are in order even if the stored ones are not.
    // Qt ignores a value outside its range, so without this the bar would keep its former
    // position.
    bar.setValue(std::clamp(_value, bar.minimum(), bar.maximum()));
}

ZYR_INTROSPECT(ZYRVidCtlEditor) {
    meta.Tag("Editor");
    meta.Property("Text", &Self::GetText, &Self::SetText);
}

ZYR_INTROSPECT(ZYRVidCtlBaseCombo) {
    meta.Event(Self::ComboSelect());
}

ZYR_INTROSPECT(ZYRVidCtlImageAndLabelCombo) {
    meta.Tag("ImageAndLabelCombo");
}

ZYR_INTROSPECT(ZYRVidCtlProgressBar) {
    meta.Tag("ProgressBar");
    meta.Property("Value", &Self::GetValue, &Self::SetValue);
}
