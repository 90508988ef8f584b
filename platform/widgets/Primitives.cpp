/*
 * Builds the basic visible widgets: a plain area, a picture, a one-line label and a block of
 * paragraphs. A widget hands a native Qt widget to its base constructor, and its setters write to
 * that native widget, then ask for a new measure or a repaint where one is needed. The native
 * widgets work out their own size hints and paint themselves, reading colour, corner radius and
 * dimension from the owner's peer at that moment. Text is kept in the QLabel itself, so getters
 * read it back from there.
 */
#include "widgets/Primitives.h"

#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "scene/ZYRPixelImage.h"
#include "widgets/private/LineMeasure.h"
#include "widgets/private/Peer.h"
#include "widgets/private/Picture.h"

namespace {

constexpr int kDrawingSide = 24;
constexpr int kWidestParagraph = 520;
constexpr int kNarrowestParagraph = 60;
constexpr int kMaxTextMargin = 1000;
constexpr double kDisabledOpacity = 0.4;
/// Pixels: a label that shrinks to fit gets no smaller.
constexpr int kSmallestShrunkText = 9;

// Paints a picture inside its margins. The owner writes the public fields directly, so it has to
// call Refresh afterwards for a change to show.
class SquareNative final : public QWidget {
public:
    // Only binds the reference: the owner is still under construction at this point, so its peer
    // may be read only in later calls.
    explicit SquareNative(const ZYRVidWidget& owner) : _owner(owner) {}

    QSize sizeHint() const override {
        // The margins are added to the picture's own size, and QWidget's hint is the lower bound.
        // A picture of 24 by 24 with margins of 4 on each side asks for 32 by 32.
        return picture.NaturalSize(kDrawingSide).grownBy(margins).expandedTo(QWidget::sizeHint());
    }
    bool hasHeightForWidth() const override { return false; }

    void Refresh() {
        // The layout is asked to measure again only while the peer's dimension is empty; the
        // repaint is needed in both cases.
        if (_owner.GetPeer().dimension.isEmpty()) updateGeometry();
        update();
    }

    VidPicture picture;
    ZYRUnicodeString texture;
    QMargins margins;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!isEnabled()) painter.setOpacity(kDisabledOpacity);
        picture.Paint(painter, rect().marginsRemoved(margins), _owner.GetPeer().radius);
    }

private:
    const ZYRVidWidget& _owner;
};

/// A QLabel for the sake of screen readers; it measures and draws its text by itself.
class TextNative : public QLabel {
public:
    // Plain text stops QLabel from guessing at markup, so angle brackets in a text are shown as
    // typed.
    explicit TextNative(const ZYRVidWidget& owner) : _owner(owner) { setTextFormat(Qt::PlainText); }

protected:
    // Both subclasses call this first in their paintEvent, since opacity and pen apply only to
    // what is drawn after they are set.
    void SetUp(QPainter& painter) const {
        if (!isEnabled()) painter.setOpacity(kDisabledOpacity);
        painter.setPen(ToQColor(_owner.GetPeer().foreground, ThemeColor(ZYRVidColorRole::WindowForeground)));
    }

private:
    const ZYRVidWidget& _owner;
};

class LabelNative final : public TextNative {
public:
    using TextNative::TextNative;

    QSize sizeHint() const override { return _size.Of(text(), font()).grownBy(contentsMargins()); }
    // With eliding on, the width may shrink to nothing and the text is cut to suit; otherwise the
    // whole text is the minimum. The height never gives way.
    QSize minimumSizeHint() const override { return {elides ? 0 : sizeHint().width(), sizeHint().height()}; }

    bool elides = false;
    bool shrinks = false;

protected:
    /// A label that is cut shows itself whole in a tooltip, unless it has one of its own.
    bool event(QEvent* event) override {
        // Everything but the tooltip of a cut label without its own goes on to QLabel. The test of
        // the width is the one paintEvent uses, so the tooltip appears just when the text does not
        // fit.
        if (event->type() != QEvent::ToolTip || !toolTip().isEmpty() || sizeHint().width() <= width())
            return TextNative::event(event);
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        SetUp(painter);
        const QRect area = contentsRect();
        const bool fits = sizeHint().width() <= width();
        if (!fits && shrinks) {
            QFont smaller = font();
            const int needed = std::max(fontMetrics().horizontalAdvance(text()), 1);
            // Scales the font by the room over the width that the text takes now. A 20 pixel font
            // whose text is 200 wide gets 10 pixels in an area of 100; in an area of 50 the result
            // would be 5, so the lower bound of 9 applies. The width is kept at 1 or more above,
            // as it is the divisor.
            smaller.setPixelSize(std::max(kSmallestShrunkText, QFontInfo(font()).pixelSize() * area.width() / needed));
            painter.setFont(smaller);
        }
        // Taken from the painter, not the widget, so that the text is cut by the measure of the
        // shrunk font when there is one. A text still too wide at the smallest size thus ends in
        // an ellipsis.
        const QFontMetrics metrics = painter.fontMetrics();
        painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine,
                         fits ? text() : metrics.elidedText(text(), Qt::ElideRight, area.width()));
    }

private:
    LineMeasure _size;
};

class ParagraphsNative final : public TextNative {
public:
    using TextNative::TextNative;

    // Elided text asks for its unwrapped width and the height of one line. Otherwise the hint is
    // measured at the widest paragraph, and shorter text asks only for the width it uses.
    QSize sizeHint() const override {
        return elides
                   ? QSize(Measure(QWIDGETSIZE_MAX).width(), fontMetrics().height() + margins.top() + margins.bottom())
                   : Measure(kWidestParagraph);
    }
    QSize minimumSizeHint() const override {
        if (elides) return {0, sizeHint().height()};
        // Wrapping text may be squeezed to 60 pixels, or to its own width if that is less: a text
        // 40 wide keeps a minimum of 40. Without wrapping, the full hint is the minimum.
        return wraps ? QSize(std::min(kNarrowestParagraph, sizeHint().width()), sizeHint().height()) : sizeHint();
    }
    // The height depends on the width only while lines wrap; an elided text is one line high at
    // any width.
    bool hasHeightForWidth() const override { return wraps && !elides; }
    int heightForWidth(int width) const override { return Measure(width).height(); }

    // Takes the QMargins setter of one side, so the four public margin setters share the clamping
    // and the new layout request. The sizes in Measure need no reset here, since the margins are
    // part of what it compares.
    void SetMargin(void (QMargins::*setSide)(int), int pixels) {
        (margins.*setSide)(std::clamp(pixels, 0, kMaxTextMargin));
        updateGeometry();
    }

    bool wraps = true;
    bool elides = false;
    Qt::Alignment verticalAlignment = Qt::AlignTop;
    int interline = 2;
    QMargins margins;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        SetUp(painter);
        if (elides) {
            const QRect area = rect().marginsRemoved(margins);
            // Only the text before the first line break is shown, so "a\nb" is drawn as "a",
            // without an ellipsis if it has room.
            const QString line = text().section('\n', 0, 0);
            return painter.drawText(area, Qt::AlignLeft | verticalAlignment | Qt::TextSingleLine,
                                    fontMetrics().elidedText(line, Qt::ElideRight, area.width()));
        }
        QTextLayout layout;
        // Laid out afresh rather than taken from Measure, because drawing needs the lines
        // themselves. The size that comes back leaves out the margins.
        const QSize needed = LayOut(layout, width());
        // Height left over once text and margins have theirs. With a height of 100, text of 60 and
        // margins of 10 above and below, 20 is free, so centred text starts 10 lower. Text that is
        // too tall gives 0 and runs over at the bottom, keeping its first line in view.
        const int free = std::max(0, height() - needed.height() - margins.top() - margins.bottom());
        const int top = verticalAlignment == Qt::AlignBottom    ? free
                        : verticalAlignment == Qt::AlignVCenter ? free / 2
                                                                : 0;
        layout.draw(&painter, QPointF(margins.left(), margins.top() + top));
    }

private:
    // Gives the size with margins for a width, laying the text out only when that width is not yet
    // remembered. Layouts may ask for the same widths repeatedly, and shaping text is the costly
    // part.
    QSize Measure(int width) const {
        const Shaping shaping{text(), font(), wraps, interline, margins};
        // The exchange stands first so that it runs on every call and the stored shaping is always
        // the current one. A change in any of its members makes the remembered sizes stale.
        // Anything new that affects the layout has to join the tuple, or old sizes will be
        // returned.
        if (std::exchange(_measuredAs, shaping) != shaping || _sizes.size() > kRememberedWidths) _sizes.clear();
        const auto [known, isNew] = _sizes.try_emplace(width);
        if (isNew) {
            QTextLayout layout;
            known->second = LayOut(layout, width).grownBy(margins);
        }
        return known->second;
    }

    // Fills the layout with positioned lines and returns the size of the text without margins.
    // Both measuring and painting go through here, so the two agree on where lines break.
    QSize LayOut(QTextLayout& layout, int width) const {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // QTextLayout handles a single paragraph and breaks at the line separator character, not
        // at a newline. The replacement works on a copy, so the label's text keeps its newlines.
        layout.setText(text().replace('\n', QChar::LineSeparator));
        layout.setFont(font());
        layout.setTextOption(option);
        layout.beginLayout();
        double widest = 0, y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The margins come off the given width here, which is why callers pass the full width
            // of the widget. Without wrapping, a huge width leaves only the explicit breaks.
            line.setLineWidth(wraps ? width - margins.left() - margins.right() : QWIDGETSIZE_MAX);
            line.setPosition({0, y});
            widest = std::max(widest, line.naturalTextWidth());
            y += line.height() + interline;
        }
        layout.endLayout();
        // The loop adds the gap after the last line too, so it is taken off again: three lines of
        // 15 with a gap of 2 reach 51 and give 49. The extra pixel of width keeps rounding from
        // wrapping text that gets exactly the width it asked for.
        return {static_cast<int>(std::ceil(widest)) + 1, static_cast<int>(std::ceil(y)) - interline};
    }

    using Shaping = std::tuple<QString, QFont, bool, int, QMargins>;
    static constexpr std::size_t kRememberedWidths = 16;

    mutable Shaping _measuredAs;
    mutable std::map<int, QSize> _sizes;  ///< By width.
};

// Shared by label and paragraphs. The accessible name is set along with the text, so that a screen
// reader does not go on reading an earlier one.
void ShowText(QLabel& label, const ZYRUnicodeString& text) {
    label.setText(ToQString(text));
    label.setAccessibleName(label.text());
}

}  // namespace

ZYRVidGP::ZYRVidGP(ZYRCommand* father, const ZYRString& name) : ZYRVidGP(father, name, {new QWidget}) {}

ZYRVidGP::ZYRVidGP(ZYRCommand* father, const ZYRString& name, const ZYRVidNative& native)
    : ZYRVidContainer(father, name, native) {
    // Built once, when the first widget of this kind is created, and used for all later ones.
    static const ZYRVidHoverEvents kEvents{Entry(), Leave(), MoveOver(), &Wheel()};
    GetPeer().TrackHover(kEvents);
}

ZYR_INTROSPECT(ZYRVidGP) {
    meta.Tag("Area");
    meta.Event(Self::Wheel());
    for (const auto* event : {&Self::Entry(), &Self::Leave(), &Self::MoveOver()}) meta.Event(*event);
}

// The native widget is created before the base class is constructed. That works because its
// constructor does no more than store the reference.
ZYRVidGPTexturedWidget::ZYRVidGPTexturedWidget(ZYRCommand* father, const ZYRString& name)
    : ZYRVidGP(father, name, {new SquareNative(*this)}) {}

void ZYRVidGPTexturedWidget::SetTexture(const ZYRUnicodeString& name) {
    auto& native = NativeOf<SquareNative>(*this);
    native.texture = name;
    native.picture.SetIcon(name);
    native.Refresh();
}

ZYRUnicodeString ZYRVidGPTexturedWidget::GetTexture() const {
    return NativeOf<SquareNative>(*this).texture;
}

void ZYRVidGPTexturedWidget::SetPixelImage(ZYRPixelImage* image) {
    auto& native = NativeOf<SquareNative>(*this);
    // The repaint and new measure are skipped when the picture reports false. The stored texture
    // name is not touched, so GetTexture goes on returning the last name set.
    if (native.picture.SetImage(image)) native.Refresh();
}

void ZYRVidGPTexturedWidget::SetContentsMargins(const ZYRVidBorder& margins) {
    // Rounds to whole pixels and keeps each side from 0 to 1000: 2.6 becomes 3, and a negative
    // margin becomes 0.
    const auto side = [](float pixels) { return std::clamp(qRound(pixels), 0, kMaxTextMargin); };
    auto& native = NativeOf<SquareNative>(*this);
    native.margins = {side(margins.left), side(margins.top), side(margins.right), side(margins.bottom)};
    native.Refresh();
}

ZYRVidBorder ZYRVidGPTexturedWidget::GetContentsMargins() const {
    const QMargins& margins = NativeOf<SquareNative>(*this).margins;
    return ZYRVidBorder(margins.left(), margins.top(), margins.right(), margins.bottom());
}

ZYR_INTROSPECT(ZYRVidGPTexturedWidget) {
    meta.Property("Texture", &Self::GetTexture, &Self::SetTexture);
    meta.Property("Image", nullptr, &Self::SetPixelImage);
}

ZYR_INTROSPECT(ZYRVidGPSquare) {
    meta.Tag("Square");
}

ZYRVidGPLabel::ZYRVidGPLabel(ZYRCommand* father, const ZYRString& name)
    : ZYRVidGP(father, name, {new LabelNative(*this)}) {}

ZYRVidColor ZYRVidGPLabel::GetTextColor() const {
    return GetPeer().foreground;
}

void ZYRVidGPLabel::SetText(const ZYRUnicodeString& text) {
    ShowText(NativeOf<QLabel>(*this), text);
}

ZYRUnicodeString ZYRVidGPLabel::GetText() const {
    return NativeOf<QLabel>(*this).text().toStdString();
}

void ZYRVidGPLabel::SetCropPolicy(ZYRVidCropPolicy policy) {
    auto& label = NativeOf<LabelNative>(*this);
    // Shrinking also counts as eliding, because text that is too wide at the smallest font is
    // still cut. None keeps the full text width as the label's minimum.
    label.elides = policy != ZYRVidCropPolicy::None;
    label.shrinks = policy == ZYRVidCropPolicy::Shrink;
    GetPeer().Invalidate();
}

void ZYRVidGPLabel::SetHorizontalAlignment(ZYRVidAlignment alignment) {
    auto& label = NativeOf<QLabel>(*this);
    // Qt holds both directions in one value, so the vertical part is kept while the horizontal one
    // is replaced.
    label.setAlignment((label.alignment() & Qt::AlignVertical_Mask) | ToHorizontal(alignment));
}

void ZYRVidGPLabel::SetVerticalAlignment(ZYRVidAlignment alignment) {
    auto& label = NativeOf<QLabel>(*this);
    label.setAlignment((label.alignment() & Qt::AlignHorizontal_Mask) | ToVertical(alignment));
    label.update();
}

void ZYRVidGPLabel::SetFontSize(int pixels) {
    SetFontHeight(pixels);
    GetPeer().Invalidate();
}

int ZYRVidGPLabel::GetFontSize() const {
    // QFontInfo gives pixels even for a font that was set in points, where QFont::pixelSize would
    // return -1.
    return QFontInfo(NativeWidget(this)->font()).pixelSize();
}

void ZYRVidGPLabel::SetContentsMargins(const ZYRVidBorder& margins) {
    const auto side = [](float pixels) { return std::clamp(qRound(pixels), 0, kMaxTextMargin); };
    NativeWidget(this)->setContentsMargins(side(margins.left), side(margins.top), side(margins.right),
                                           side(margins.bottom));
    GetPeer().Invalidate();
}

float ZYRVidGPLabel::GetPreferredWidth() const {
    // The hint counts the contents margins as well as the text.
    return ToPoint(NativeWidget(this)->sizeHint()).x;
}

float ZYRVidGPLabel::GetTextHeight() const {
    return ToPoint(NativeWidget(this)->sizeHint()).y;
}

ZYR_INTROSPECT(ZYRVidGPLabel) {
    meta.Tag("Label");
    meta.Property("Text", &Self::GetText, &Self::SetText);
    meta.Property("Align", nullptr, &Self::SetHorizontalAlignment, {"Start", "Center", "End"});
    meta.Property("Crop", nullptr, &Self::SetCropPolicy, {"None", "Ellipsis", "Shrink"});
}

ZYRVidGPText::ZYRVidGPText(ZYRCommand* father, const ZYRString& name)
    : ZYRVidGP(father, name, {new ParagraphsNative(*this)}) {}

void ZYRVidGPText::SetText(const ZYRUnicodeString& text) {
    ShowText(NativeOf<QLabel>(*this), text);
}

ZYRUnicodeString ZYRVidGPText::GetText() const {
    return NativeOf<QLabel>(*this).text().toStdString();
}

void ZYRVidGPText::SetFontFamily(const ZYRUnicodeString& family) {
    QFont font = NativeWidget(this)->font();
    font.setFamilies({ToQString(family)});
    NativeWidget(this)->setFont(font);
}

void ZYRVidGPText::SetUnderline(bool underline) {
    QFont font = NativeWidget(this)->font();
    font.setUnderline(underline);
    NativeWidget(this)->setFont(font);
}

void ZYRVidGPText::SetWordWrapFlag(bool wrap) {
    // The flag is a plain field that Qt does not watch, so the peer has to be told that the size
    // may differ.
    NativeOf<ParagraphsNative>(*this).wraps = wrap;
    GetPeer().Invalidate();
}

bool ZYRVidGPText::GetWordWrapFlag() const {
    return NativeOf<ParagraphsNative>(*this).wraps;
}

void ZYRVidGPText::SetCropPolicy(ZYRVidCropPolicy policy) {
    // Only the ellipsis policy changes anything here; Shrink leaves paragraphs laid out as None
    // does.
    NativeOf<ParagraphsNative>(*this).elides = policy == ZYRVidCropPolicy::Ellipsis;
    GetPeer().Invalidate();
    NativeWidget(this)->update();
}

void ZYRVidGPText::SetVerticalAlignment(ZYRVidAlignment alignment) {
    // The position of the text does not affect its size, so a repaint is enough.
    NativeOf<ParagraphsNative>(*this).verticalAlignment = ToVertical(alignment);
    NativeWidget(this)->update();
}

void ZYRVidGPText::SetFontSize(unsigned pixels) {
    // Limited before the cast, since a large unsigned value could turn negative as an int.
    SetFontHeight(static_cast<int>(std::min(pixels, 500u)));
    GetPeer().Invalidate();
}

int ZYRVidGPText::GetFontSize() const {
    return QFontInfo(NativeWidget(this)->font()).pixelSize();
}

// Changes a copy of the current font, so properties that the style leaves unset stay as they are,
// and applies it in one step.
void ZYRVidGPText::SetDefaultStyle(const ZYRVidTextStyle& style) {
    QWidget& native = *NativeWidget(this);
    QFont font = native.font();
    if (style.fontSize) font.setPixelSize(std::clamp(*style.fontSize, 1, 500));
    if (style.fontName) font.setFamily(ToQString(*style.fontName));
    if (style.underlined) font.setUnderline(*style.underlined);
    if (style.italic) font.setItalic(*style.italic);
    // The toolkit's one bold, which headings, titles and banners share.
    if (style.bold) font.setWeight(*style.bold ? QFont::DemiBold : QFont::Normal);
    native.setFont(font);
    GetPeer().Invalidate();
}

void ZYRVidGPText::SetLine(const ZYRUnicodeString& text, unsigned index) {
    QStringList lines = ToQString(GetText()).split('\n');
    // Splitting an empty string gives one empty line. Without clearing it, a first line added with
    // an index above 0 would land below a blank one.
    if (GetText().empty()) lines.clear();
    if (index < static_cast<unsigned>(lines.size())) {
        lines[static_cast<qsizetype>(index)] = ToQString(text);
    } else {
        // An index past the end adds just one line and no blank ones between: index 5 on "a\nb"
        // makes the text the third line.
        lines.append(ToQString(text));
    }
    SetText(lines.join('\n').toStdString());
}

void ZYRVidGPText::SetLeftMargin(int pixels) {
    NativeOf<ParagraphsNative>(*this).SetMargin(&QMargins::setLeft, pixels);
}

void ZYRVidGPText::SetRightMargin(int pixels) {
    NativeOf<ParagraphsNative>(*this).SetMargin(&QMargins::setRight, pixels);
}

void ZYRVidGPText::SetTopMargin(int pixels) {
    NativeOf<ParagraphsNative>(*this).SetMargin(&QMargins::setTop, pixels);
}

void ZYRVidGPText::SetBottomMargin(int pixels) {
    NativeOf<ParagraphsNative>(*this).SetMargin(&QMargins::setBottom, pixels);
}

void ZYRVidGPText::SetInterline(int pixels) {
    NativeOf<ParagraphsNative>(*this).interline = std::clamp(pixels, 0, kMaxTextMargin);
    GetPeer().Invalidate();
}

ZYR_INTROSPECT(ZYRVidGPText) {
    meta.Tag("Text");
    meta.Property("Text", &Self::GetText, &Self::SetText);
    meta.Property("WordWrap", nullptr, &Self::SetWordWrapFlag);
}
