/*
 * Gives a widget its inner side: a peer owns the Qt widget, ties it into a tree of fathers and
 * children, and answers the layouts' questions about size. Attach, Withdraw and Rearrange pass
 * through Invalidate, which makes the layouts measure again. Input and painting come in through an
 * event filter on the Qt widget, which paints the backdrop first and turns mouse, wheel and resize
 * events into events of the owner. Mouse events go on to the Qt widget unless a handler consumes
 * them.
 */
#include "widgets/private/Peer.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <typeinfo>

#include "core/Diagnostics.h"
#include "widgets/private/PeerLayout.h"

namespace {

/// The Qt property that marks a widget as some peer's, which Qt must not delete with its parent.
constexpr char kOwnedByPeer[] = "ownedByPeer";
constexpr int kLargestSide = 16384;

// The text is escaped before its line breaks become tags; the other way round, the tags themselves
// would be escaped and shown as text.
QString HtmlParagraph(const ZYRUnicodeString& text, const char* style) {
    if (text.empty()) return {};
    return QStringLiteral("<div style='%1'>%2</div>").arg(style, ToQString(text).toHtmlEscaped().replace('\n', "<br>"));
}

}  // namespace

// Takes ownership of the Qt widget, which must not be null. The typeid comparison holds for a
// plain QWidget only, since a subclass may draw something of its own.
ZYRVidPeer::ZYRVidPeer(ZYRVidWidget& widget, QWidget* nativeWidget)
    : owner(widget), native(nativeWidget), paintsOnlyBackdrop(typeid(*nativeWidget) == typeid(QWidget)) {
    native->setProperty(kOwnedByPeer, true);
    native->installEventFilter(this);
    ApplyStaticContents();
}

// The filter and the signals go first, so that hiding and taking apart the Qt widget raises
// nothing on an owner that is ending.
ZYRVidPeer::~ZYRVidPeer() {
    native->removeEventFilter(this);
    native->blockSignals(true);
    Withdraw();
    for (ZYRVidPeer* child : std::exchange(children, {})) child->father = nullptr;
    delete native->layout();
    // Deleting the Qt widget deletes its Qt children, but those of other peers belong to those
    // peers and would be deleted twice. Only the outermost are cut loose: if this widget holds A
    // and A holds B, both with peers, the climb from A ends here, while the climb from B stops at
    // A, so B stays in A.
    for (QWidget* inner : native->findChildren<QWidget*>()) {
        if (!inner->property(kOwnedByPeer).toBool()) continue;
        const QWidget* holder = inner->parentWidget();
        while (holder && !holder->property(kOwnedByPeer).toBool()) holder = holder->parentWidget();
        if (holder == native.get()) inner->setParent(nullptr);
    }
}

bool ZYRVidPeer::IsInside(const ZYRVidPeer& ancestor) const {
    return this == &ancestor || (father && father->IsInside(ancestor));
}

bool ZYRVidPeer::Refuses(const ZYRVidPeer& child) const {
    // Attaching a widget to itself or to something it shows would close the chain of fathers into
    // a ring, which IsInside would climb without end.
    if (!IsInside(child)) return false;
    const std::string message = "a widget cannot show " + child.owner.GetName() + ", which shows it";
    return !ReportFailedAssertion("ZYRWidgets", HumanAssertionType::Message, "!IsInside(child)", message.c_str(),
                                  __FILE__, __LINE__);
}

bool ZYRVidPeer::Attach(ZYRVidPeer& child, const ZYRVidLayConstraints& where) {
    if (Refuses(child) || child.owner.IsDestructionRequested()) return false;
    child.constraints = where;
    if (child.father != this) {
        // The former father must drop the child first, or both would list it and lay it out.
        if (child.father) child.Detach();
        EnsureLayout();
        child.father = this;
        children.push_back(&child);
        if (!child.owner.GetFather()) child.owner.SetFather(&owner);

        // Passing no flags turns a former window into an embedded child, while a floating widget
        // keeps its flags and so stays a window. Qt hides a widget when its parent changes, hence
        // the check of its visibility afterwards.
        child.native->setParent(native.get(), child.floats ? child.native->windowFlags() : Qt::WindowFlags());
        // Qt shows the child by itself along with a parent that is not on the screen yet, which is far cheaper.
        if (!child.floats && child.visible == child.native->isHidden()) child.native->setVisible(child.visible);
    }
    Invalidate();
    return true;
}

void ZYRVidPeer::Detach() {
    if (!father) return;
    Withdraw();
    native->setParent(nullptr, floats ? native->windowFlags() : Qt::WindowFlags());
}

// Leaves the father's list before the father is invalidated, so that the new measurement no longer
// counts this widget. `visible` is left alone, and Attach uses it to show the widget again.
void ZYRVidPeer::Withdraw() {
    ZYRVidPeer* const former = std::exchange(father, nullptr);
    if (former) std::erase(former->children, this);
    native->hide();
    if (former) former->Invalidate();
}

void ZYRVidPeer::EnsureLayout() {
    // Not a leak: the layout is constructed with the Qt widget as its parent, which installs it
    // there and hands over ownership.
    if (!native->layout()) new PeerLayout(*this);
}

void ZYRVidPeer::Invalidate() {
    if (QLayout* layout = native->layout()) layout->invalidate();
    if (!floats) native->updateGeometry();
}

// The invalidation comes before the caller's change. That works because layouts measure only when
// asked, so make the change at once, before anything asks for a size.
Arrangement& ZYRVidPeer::Rearrange() {
    EnsureLayout();
    Invalidate();
    return arrangement;
}

// A fixed dimension can lower the Qt widget's own minimum but not raise it, while the two explicit
// minimums have the last word. With a hint of 80 and a dimension of 50 the width is 50; a
// `minimum` of 60 makes it 60.
QSize ZYRVidPeer::Minimum() const {
    QSize size = native->minimumSizeHint().expandedTo({0, 0});
    if (dimension.width() > 0) size.setWidth(std::min(size.width(), dimension.width()));
    if (dimension.height() > 0) size.setHeight(std::min(size.height(), dimension.height()));
    return size.expandedTo(minimum).expandedTo(requestedMinimum);
}

// A side of 0 in `dimension` is not fixed. With {100, 0} the width is 100 and the height is what
// HeightFor(100) gives; with {0, 30} the width comes from the size hint and the height is 30.
QSize ZYRVidPeer::Preferred() const {
    QSize size = dimension.isEmpty() ? native->sizeHint() : dimension;
    if (dimension.width() > 0) size = {dimension.width(), HeightFor(dimension.width())};
    if (dimension.height() > 0) size.setHeight(dimension.height());
    return size.expandedTo(minimum).expandedTo(requestedMinimum);
}

int ZYRVidPeer::HeightFor(int width) const {
    int height = dimension.height();
    if (height == 0) height = native->hasHeightForWidth() ? native->heightForWidth(width) : native->sizeHint().height();
    return std::max({height, minimum.height(), requestedMinimum.height()});
}

Qt::Orientations ZYRVidPeer::Grows() const {
    Qt::Orientations grows = native->sizePolicy().expandingDirections();
    if (const QLayout* layout = native->layout()) grows |= layout->expandingDirections();
    if (dimension.width() > 0) grows.setFlag(Qt::Horizontal, false);
    if (dimension.height() > 0) grows.setFlag(Qt::Vertical, false);
    return grows;
}

void ZYRVidPeer::ApplyColors() {
    if (painter == Painter::StyleSheet) {
        QString rules;
        for (const auto& [color, key] : {std::pair{background, "background"}, {foreground, "color"}}) {
            if (color == ZYRVidColor()) continue;
            rules += QStringLiteral("%1: %2;").arg(key, ToQColor(color, {}).name(QColor::HexArgb));
        }
        // The class name as selector keeps the rules off children of unrelated classes, which
        // would take on bare declarations.
        rules = QStringLiteral("%1 { %2 }").arg(native->metaObject()->className(), rules);
        // Setting a style sheet makes Qt restyle the widget and its children, so an unchanged one
        // is skipped.
        if (rules != native->styleSheet()) native->setStyleSheet(rules);
    }
    ApplyStaticContents();
    native->update();
}

void ZYRVidPeer::ApplyStaticContents() {
    // With a border, kept pixels would leave the old right and bottom edges standing inside a
    // widget that has grown.
    const bool paintsNothing =
        paintsOnlyBackdrop && painter == Painter::Peer && background == ZYRVidColor() && border == ZYRVidColor();
    native->setAttribute(Qt::WA_StaticContents, paintsNothing);
}

void ZYRVidPeer::ApplyTooltip() {
    using enum ZYRVidTooltipType;
    // Long help counts only with the type Full. With Titled, a title and long help but no short
    // help, the title stands alone, in normal weight.
    const bool titleOnly = tooltipShortHelp.empty() && (tooltipType < Full || tooltipLongHelp.empty());
    QString html;
    if (titleOnly) {
        html = HtmlParagraph(tooltipTitle, "white-space: nowrap");
    } else {
        if (tooltipType >= Titled) html = HtmlParagraph(tooltipTitle, "font-weight: 600");
        html += HtmlParagraph(tooltipShortHelp, tooltipShortHelp.size() < 48 ? "white-space: nowrap" : "");
        if (tooltipType == Full) html += HtmlParagraph(tooltipLongHelp, "margin-top: 4px");
    }
    native->setToolTip(tooltipType == None ? QString() : html);
    // Only a name that still equals the object name is replaced, so an accessible name set
    // elsewhere survives.
    if (native->accessibleName() == native->objectName() && !tooltipTitle.empty()) {
        native->setAccessibleName(ToQString(tooltipTitle));
    }
    native->setAccessibleDescription(ToQString(tooltipShortHelp.empty() ? tooltipTitle : tooltipShortHelp));
}

// Keeps a pointer, so the events must outlive the peer. Without mouse tracking, Qt reports moves
// only while a button is held.
void ZYRVidPeer::TrackHover(const ZYRVidHoverEvents& events) {
    hover = &events;
    native->setMouseTracking(true);
}

void ZYRVidPeer::RaiseCrossing(bool entered, QPointF onScreen) {
    ZYRVidMouseEventArgs args({onScreen.x(), onScreen.y()});
    owner.Dispatch(entered ? ZYRVidWidget::MouseEnter() : ZYRVidWidget::MouseLeave(), args);
    if (hover) owner.Dispatch(entered ? hover->entry : hover->leave, args);
}

void ZYRVidPeer::PaintBackdrop() {
    if (painter != Painter::Peer || (background == ZYRVidColor() && border == ZYRVidColor())) return;
    // This painter ends with the method, before the Qt widget opens its own in its paint event; a
    // widget can have only one active painter.
    QPainter paint(native.get());
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setBrush(ToQColor(background, Qt::transparent));
    paint.setPen(border == ZYRVidColor() ? QPen(Qt::NoPen) : QPen(ToQColor(border, {})));
    // A pen one pixel wide is centred on its outline. At a width of 100 the outline runs from 0.5
    // to 99.5, so the border fills the first and last pixels instead of being half cut off.
    const double inset = border == ZYRVidColor() ? 0 : 0.5;
    paint.drawRoundedRect(QRectF(native->rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
}

bool ZYRVidPeer::RaiseMouseEvents(const QMouseEvent& event) {
    ZYRVidMouseEventArgs args({event.globalPosition().x(), event.globalPosition().y()});
    const bool inside = native->rect().contains(event.position().toPoint());
    const bool released = event.type() == QEvent::MouseButtonRelease;

    if (event.type() == QEvent::MouseMove) {
        // Forgets the press if the left button is no longer held, as when its release never
        // arrived here.
        _pressed &= event.buttons().testFlag(Qt::LeftButton);
        if (_pressed) owner.Dispatch(ZYRVidWidget::Drag(), args);
        if (hover && inside) owner.Dispatch(hover->moveOver, args);
    } else if (event.button() == Qt::RightButton) {
        if (released && inside) owner.Dispatch(ZYRVidWidget::RightClick(), args);
    } else if (event.button() == Qt::LeftButton && !released) {
        _pressed = true;
        owner.Dispatch(ZYRVidWidget::Press(), args);
        // Qt sends a double click in place of the second press, so it raises Press as well, then
        // DoubleClick, and its release can raise another Click.
        if (event.type() == QEvent::MouseButtonDblClick && raisesDoubleClick) {
            owner.Dispatch(ZYRVidWidget::DoubleClick(), args);
        }
    } else if (event.button() == Qt::LeftButton && std::exchange(_pressed, false) && !clicksItself) {
        // A release counts only after a press seen here, and the condition above clears `_pressed`
        // even for buttons that click themselves. Dragged off the widget, a release still reaches
        // one that follows drags, but is no Click.
        if (inside || followsDrags) owner.Dispatch(ZYRVidWidget::ReleaseEvt(), args);
        if (inside) owner.Dispatch(ZYRVidWidget::Click(), args);
    }
    return args.IsConsumed();
}

bool ZYRVidPeer::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
            PaintBackdrop();
            return false;
        case QEvent::Resize:
            if (owner.IsDestructionRequested()) return false;
            owner.DispatchModifyProperty("Dimension");
            DispatchCallbacks(&owner, ZYRVidWidget::ZYRVID_DIMENSION_MODIFIED());
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            if (owner.IsDestructionRequested() || !native->isEnabled()) return false;
            if (!RaiseMouseEvents(static_cast<const QMouseEvent&>(*event))) return false;
            // Qt offers a mouse event that is not accepted to the parent widget, even when a
            // filter has stopped it.
            event->accept();
            return true;
        case QEvent::Enter:
            if (!owner.IsDestructionRequested())
                RaiseCrossing(true, static_cast<QEnterEvent&>(*event).globalPosition());
            return false;
        case QEvent::Leave:
            // A leave event carries no position, so the cursor is asked.
            if (!owner.IsDestructionRequested()) RaiseCrossing(false, QCursor::pos());
            return false;
        case QEvent::Wheel:
            if (hover && hover->wheel && !owner.IsDestructionRequested() && native->isEnabled()) {
                const auto& wheel = static_cast<const QWheelEvent&>(*event);
                const QPointF at = wheel.globalPosition();
                ZYRVidWheelEventArgs args({at.x(), at.y()}, wheel.angleDelta().y());
                owner.Dispatch(*hover->wheel, args);
                if (args.IsConsumed()) return true;
            }
            return false;
        default:
            return false;
    }
}

QSize ToQSize(const ZYRMathPoint2Df& size) {
    // Zero, negative and NaN values become 0. The cap comes before the rounding, so that a huge
    // float cannot overflow the int: 1e12 gives 16384.
    const auto side = [](float value) { return value > 0 ? qRound(std::min<float>(value, kLargestSide)) : 0; };
    return {side(size.x), side(size.y)};
}

Qt::Alignment ToHorizontal(ZYRVidAlignment alignment) {
    if (alignment == ZYRVidAlignment::Center) return Qt::AlignHCenter;
    return alignment == ZYRVidAlignment::End ? Qt::AlignRight : Qt::AlignLeft;
}

Qt::Alignment ToVertical(ZYRVidAlignment alignment) {
    if (alignment == ZYRVidAlignment::Center) return Qt::AlignVCenter;
    return alignment == ZYRVidAlignment::End ? Qt::AlignBottom : Qt::AlignTop;
}

// The peer keeps ownership, so the pointer is good only as long as the peer lives. Null gives
// null.
QWidget* NativeWidget(const ZYRVidWidget* widget) {
    return widget ? widget->GetPeer().native.get() : nullptr;
}
