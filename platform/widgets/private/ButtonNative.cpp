/*
 * Draws and measures every look of button on top of QAbstractButton, which supplies the clicks and
 * the checked state. IconSize, LabelWidth, IndicatorWidth and Padding feed both the size hints and
 * the painting, so a change to one of them moves both together. A click passes through
 * nextCheckState, which settles the state, refreshes the button and then calls onToggled. Colours
 * come from the owner's peer, with the theme's as the fallback. After a change to what is shown,
 * Refresh has to run, or the layout keeps the old size.
 */
#include "widgets/private/ButtonNative.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "widgets/private/Peer.h"

namespace {

using Look = ZYRVidButtonLook;
using Role = ZYRVidColorRole;

// The least height of a button without a check mark, and its least width too.
constexpr int kHeight = 28;
constexpr int kCheckHeight = 22;
constexpr int kIndicatorSide = 16;
constexpr int kGap = 6;
constexpr int kTileGap = 3;
constexpr double kRadius = 6;
// The pixels of label that a button keeps when it may cut its text short.
constexpr int kShortestLabel = 24;

bool IsFramed(Look look) {
    return look == Look::Normal || look == Look::Primary;
}

bool HasCheckMark(Look look) {
    return look == Look::CheckBox || look == Look::Radio;
}

QPen RoundPen(const QColor& color, double width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

ButtonNative::ButtonNative(const ZYRVidWidget& owner) : _owner(owner) {
    // Holds for plain push buttons too; whether a click toggles is decided by togglesOnClick in
    // nextCheckState.
    setCheckable(true);
    // Makes Qt repaint when the pointer enters or leaves, which the painting needs because it
    // reads underMouse().
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
}

void ButtonNative::Refresh() {
    updateGeometry();
    update();
}

// Called by QAbstractButton during a click. Mixed is held as unchecked plus the mixed flag, so
// isChecked() is false meanwhile. With three states the round is off, on, mixed, off; with
// mixedBeforeChecked it is off, mixed, on, off.
void ButtonNative::nextCheckState() {
    if (!togglesOnClick) return;
    const bool checked = isChecked();
    // Cleared whatever the mode, so a click also takes a two-state button out of mixed, and makes
    // it checked.
    const bool wasMixed = std::exchange(mixed, false);
    if (!cyclesThreeStates) {
        setChecked(!checked);
    } else if (wasMixed) {
        setChecked(mixedBeforeChecked);
    } else if (checked != mixedBeforeChecked) {
        setChecked(false);
        mixed = true;
    } else {
        setChecked(!checked);
    }
    Refresh();
    // Comes last, so the callback sees the checked state and the mixed flag settled. Qt's own
    // toggled signal is sent from within setChecked, before mixed is set.
    if (onToggled) onToggled();
}

void ButtonNative::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    // The base class sets the button down only for a left press that hits it. click() lets it up
    // again, so the release that follows does not click a second time.
    if (clicksOnPress && isDown()) click();
}

void ButtonNative::focusInEvent(QFocusEvent* event) {
    // Only the Tab key, forwards or backwards, counts as the keyboard; PaintFrame then draws the
    // focus outline, which a mouse click does not bring up.
    _focusedByKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

// Takes the first state in the list that applies and has a picture. A checked button under the
// pointer with no OnAndOver picture falls back to On, and without that to Over. While image is
// set, the first picture is used in every state.
const VidPicture& ButtonNative::ShownPicture() const {
    using enum ZYRVidTextureState;
    const bool over = isEnabled() && underMouse();
    const std::pair<ZYRVidTextureState, bool> choices[] = {
        {Disabled, !isEnabled()}, {OnAndOver, isChecked() && over}, {On, isChecked()}, {Over, over}};
    for (const auto& [state, applies] : choices) {
        const VidPicture& picture = pictures[static_cast<int>(state)];
        if (applies && !image && !picture.IsNull()) return picture;
    }
    return pictures.front();
}

QSize ButtonNative::IconSize() const {
    // Measures the first picture there is, not the one being shown, so the button keeps its size
    // when its state changes.
    const auto picture = std::ranges::find(pictures, false, &VidPicture::IsNull);
    if (picture == pictures.end()) return {0, 0};
    if (!iconDimension.isEmpty()) return iconDimension;
    const int side = look == Look::Tile ? 24 : LabelWidth() > 0 ? 18 : 20;
    return picture->HasImage() ? picture->NaturalSize(side) : QSize(side, side);
}

// A result of 0 also means that there is no label to lay out or draw, and the other methods test
// for that.
int ButtonNative::LabelWidth() const {
    return labelShown ? _labelSize.Of(label, font()).width() : 0;
}

// The mark's 16 pixels, plus 7 of gap when an icon or a label follows: 23 in all. A result of 0
// also tells the callers that the look has no indicator.
int ButtonNative::IndicatorWidth() const {
    if (!HasCheckMark(look) && look != Look::Header) return 0;
    return kIndicatorSide + (LabelWidth() > 0 || !IconSize().isEmpty() ? kGap + 1 : 0);
}

QMargins ButtonNative::Padding() const {
    if (HasCheckMark(look)) return {2, 2, 2, 2};
    if (look == Look::Tile) return {4, 6, 4, 5};
    if (look == Look::Header || LabelWidth() == 0) return {4, 4, 4, 4};
    const int side = look == Look::Primary ? 18 : 10;
    return {side, 4, side, 4};
}

// A Normal button with an icon of 18 by 18 and a label of 50 by 16 has a content of 18 + 6 + 50 =
// 74 by 18. Padding makes that 94 by 26, and the least height raises it to 94 by 28. A Tile stacks
// the two instead, so its width is that of the wider one.
QSize ButtonNative::sizeHint() const {
    const QSize icon = IconSize();
    const QSize text = LabelWidth() > 0 ? _labelSize.Of(label, font()) : QSize(0, 0);
    const bool both = !icon.isEmpty() && !text.isEmpty();
    const QSize content = look == Look::Tile ? QSize(std::max(icon.width(), text.width()),
                                                     icon.height() + (both ? kTileGap : 0) + text.height())
                                             : QSize(IndicatorWidth() + icon.width() + (both ? kGap : 0) + text.width(),
                                                     std::max(icon.height(), text.height()));
    const QSize least = HasCheckMark(look) ? QSize(0, kCheckHeight) : QSize(kHeight, kHeight);
    return content.grownBy(Padding()).expandedTo(least);
}

QSize ButtonNative::minimumSizeHint() const {
    // A bare picture with a set size may shrink to exactly that size, without padding;
    // PaintContent allows for it.
    if (LabelWidth() == 0 && IndicatorWidth() == 0 && !iconDimension.isEmpty()) return iconDimension;
    QSize size = sizeHint();
    if (!elides) return size;
    // In a Tile the icon sits above the text, so the width cannot drop below the icon's. Elsewhere
    // a label of 100 pixels gives up 76, and one of 20 gives up nothing.
    const int kept = look == Look::Tile ? std::max(kShortestLabel, IconSize().width()) : kShortestLabel;
    size.rwidth() -= std::max(0, LabelWidth() - kept);
    return size;
}

QColor ButtonNative::TextColor() const {
    Role role = Role::WindowForeground;
    if (look == Look::Primary) {
        // Tested first, so a checked Primary button keeps its bright text.
        role = Role::BrightForeground;
    } else if (isChecked() && IndicatorWidth() == 0) {
        role = Role::Accent;
    } else if (look == Look::Tab && !underMouse()) {
        role = Role::Muted;
    }
    return ToQColor(_owner.GetPeer().foreground, ThemeColor(role));
}

void ButtonNative::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so it fades the frame, the indicator and the content alike.
    if (!isEnabled()) painter.setOpacity(0.42);
    PaintFrame(painter);
    if (IndicatorWidth() > 0) PaintIndicator(painter);
    PaintContent(painter);
}

void ButtonNative::PaintFrame(QPainter& painter) const {
    // Looks with an indicator show their checked state there instead, and Primary keeps its own
    // fill.
    const bool lit = isChecked() && IndicatorWidth() == 0 && look != Look::Primary;
    const QColor usual = look == Look::Primary  ? ThemeColor(Role::Accent)
                         : lit                  ? ThemeColor(Role::Selection)
                         : look == Look::Normal ? ThemeColor(Role::Base)
                                                : QColor(Qt::transparent);
    const QColor outline = hasFocus() && _focusedByKeyboard ? ThemeColor(Role::Accent).darker(120)
                           : look != Look::Normal           ? QColor(Qt::transparent)
                                                            : ThemeColor(lit ? Role::Accent : Role::Border);
    // Half a pixel inwards, the centre of the one-pixel outline runs through the middle of the
    // edge pixels; on the edge itself half of it would be cut off.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(outline);
    painter.setBrush(ToQColor(_owner.GetPeer().background, usual));
    painter.drawRoundedRect(frame, kRadius, kRadius);

    if (!isEnabled() || HasCheckMark(look) || !(underMouse() || isDown())) return;
    // The alpha of a second, dark layer over the frame: 10 for Normal, 28 for Primary and 15 for
    // the others under the pointer, doubled while pressed.
    const int strength = (isDown() ? 2 : 1) * (look == Look::Primary ? 28 : IsFramed(look) ? 10 : 15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 45, 90, strength));
    painter.drawRoundedRect(frame, kRadius, kRadius);
}

void ButtonNative::PaintIndicator(QPainter& painter) const {
    painter.save();
    // The points below are relative to the 16-pixel box of the mark. In a button 28 high the box
    // starts 6 pixels down. The restore at the end takes the shift back before the content is
    // painted.
    painter.translate(Padding().left(), (height() - kIndicatorSide) / 2);
    const auto stroke = [&](const QColor& color, std::initializer_list<QPointF> points) {
        painter.setPen(RoundPen(color, 1.7));
        painter.drawPolyline(points.begin(), static_cast<int>(points.size()));
    };

    if (look == Look::Header) {
        // Points down while checked, and to the right while not.
        if (isChecked()) stroke(ThemeColor(Role::Muted), {{4, 6}, {8, 10}, {12, 6}});
        if (!isChecked()) stroke(ThemeColor(Role::Muted), {{6, 4}, {10, 8}, {6, 12}});
    } else {
        const bool filled = isChecked() || mixed;
        const QColor mark = ThemeColor(Role::BrightForeground);
        // Half the side turns the box into a circle.
        const double radius = look == Look::Radio ? kIndicatorSide / 2.0 : 4;
        painter.setPen(filled || (underMouse() && isEnabled()) ? ThemeColor(Role::Accent) : QColor(0xa9b2bf));
        painter.setBrush(ThemeColor(filled ? Role::Accent : Role::Base));
        painter.drawRoundedRect(QRectF(0.5, 0.5, kIndicatorSide - 1, kIndicatorSide - 1), radius, radius);
        // Tested before filled, since mixed counts as filled too and would otherwise get a check
        // mark or a dot.
        if (mixed) {
            stroke(mark, {{4.5, 8}, {11.5, 8}});
        } else if (filled && look == Look::Radio) {
            painter.setPen(RoundPen(mark, 6));
            painter.drawPoint(QPointF(8, 8));
        } else if (filled) {
            stroke(mark, {{4.2, 8.3}, {6.9, 11}, {11.8, 5.3}});
        }
    }
    painter.restore();
}

void ButtonNative::PaintContent(QPainter& painter) const {
    const QRect room = rect().marginsRemoved(Padding()).adjusted(IndicatorWidth(), 0, 0, 0);
    // A picture that was given the button's whole size takes the padding too.
    const QSize icon = IconSize().boundedTo(LabelWidth() > 0 ? room.size() : size());
    const bool tile = look == Look::Tile;
    const int gap = icon.isEmpty() || LabelWidth() == 0 ? 0 : tile ? kTileGap : kGap;
    // The label gets what the icon and gap leave over: in a room of 100 with an icon of 18 and a
    // gap of 6, a label of 90 is cut to 76. In a Tile it has the whole width.
    const int textWidth = std::max(0, std::min(LabelWidth(), room.width() - (tile ? 0 : icon.width() + gap)));
    const int textHeight = LabelWidth() > 0 ? fontMetrics().height() : 0;

    QRect iconArea, textArea;
    if (tile) {
        const int top = room.y() + (room.height() - icon.height() - gap - textHeight) / 2;
        iconArea = QRect(QPoint(room.x() + (room.width() - icon.width()) / 2, top), icon);
        textArea = QRect(room.x(), top + icon.height() + gap, room.width(), textHeight);
    } else {
        const auto usual = IndicatorWidth() > 0 ? ZYRVidAlignment::Start : ZYRVidAlignment::Center;
        const int spare = room.width() - icon.width() - gap - textWidth;
        // Relies on the numbers behind the alignment: with 40 pixels to spare, 0 starts at the
        // left, 1 moves the content by 20, and 2 by the full 40.
        const int left = room.x() + spare * static_cast<int>(alignment.value_or(usual)) / 2;
        iconArea = QRect(QPoint(left, (height() - icon.height()) / 2), icon);
        textArea = QRect(left + icon.width() + gap, 0, textWidth, height());
    }

    ShownPicture().Paint(painter, iconArea);
    if (LabelWidth() == 0) return;
    painter.setPen(TextColor());
    painter.drawText(textArea, (tile ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                     textWidth < LabelWidth() ? fontMetrics().elidedText(label, Qt::ElideRight, textWidth) : label);
}
