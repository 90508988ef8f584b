/*
 * Implements the scrollable areas on one QScrollArea subclass that sizes its content by itself. A
 * body container is created for each area and tied to the native widget, which listens for the
 * body's invalidations and sizes it again through a posted layout request. Fit decides which bars
 * need room and then resizes the body, and it does nothing while the area is hidden. The public
 * setters write fields of the native widget and call ApplyBars or Fit where the change calls for
 * it. Dragging and gliding scroll through the same two Qt bars as the wheel does.
 */
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "core/Clock.h"
#include "widgets/Containers.h"
#include "widgets/private/Peer.h"
#include "widgets/private/PeerLayout.h"

namespace {

constexpr int kWheelStep = 24;
constexpr double kGlidePeriod = 1.0 / 60;
/// What is left of the speed after each step of a glide.
constexpr double kGlideFriction = 0.9;

/// The length of scrolled content along one axis.
int FitLength(ZYRVidStretchPolicy policy, int needed, int room) {
    // For a needed length of 300 in a room of 200, Stretch gives 300, StretchFit 200, NoStretchFit
    // 200 and the default 300. For a needed length of 100 they give 200, 200, 100 and 100. Only a
    // result above the room leaves something to scroll.
    switch (policy) {
        case ZYRVidStretchPolicy::Stretch:
            return std::max(needed, room);
        case ZYRVidStretchPolicy::StretchFit:
            return room;
        case ZYRVidStretchPolicy::NoStretchFit:
            return std::min(needed, room);
        default:
            return needed;
    }
}

class ScrollNative final : public QScrollArea {
public:
    ScrollNative() {
        setFrameShape(NoFrame);
        setFocusPolicy(Qt::NoFocus);
        // Lets whatever lies behind the area show through where the content does not cover it.
        viewport()->setAutoFillBackground(false);
        verticalScrollBar()->setSingleStep(kWheelStep);
        horizontalScrollBar()->setSingleStep(kWheelStep);
    }

    void Hold(ZYRVidContainer& body) {
        _body = &body;
        ZYRVidPeer& peer = body.GetPeer();
        peer.Rearrange();
        // The fit is posted rather than done here, so it runs from the event loop after the
        // changes under way. Until then the flag records that the body's size is out of date.
        peer.onInvalidated = [this] {
            _fitPending = true;
            updateGeometry();
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        };
        // A hidden area does not count as waiting, because Fit would not size it before it is
        // shown.
        peer.awaitsResize = [this] { return _fitPending && isVisible(); };
        setWidget(peer.native.get());
        // Has to follow setWidget, which turns the automatic background on for the widget it
        // receives.
        peer.native->setAutoFillBackground(false);

        body.SetUseManipulatorsFlag(true);
        _dragging += body.AddHandler(ZYRVidWidget::Press(), this, &ScrollNative::OnPress);
        _dragging += body.AddHandler(ZYRVidWidget::Drag(), this, &ScrollNative::OnDrag);
        _dragging += body.AddHandler(ZYRVidWidget::ReleaseEvt(), this, &ScrollNative::OnRelease);
    }

    // Both callbacks hold a pointer to this object, so they are removed from a body that is still
    // alive. If the body went first, the weak reference is null and there is nothing to undo.
    ~ScrollNative() override {
        if (_body) {
            _body->GetPeer().onInvalidated = nullptr;
            _body->GetPeer().awaitsResize = nullptr;
        }
    }

    QSize sizeHint() const override { return _body ? _body->GetPeer().Preferred() : QSize(); }
    // Content that stretches to the width asks for its own minimum, up to 100 pixels: 60 stays 60
    // and 300 becomes 100. Under the other policies the width can shrink to 0, and so can the
    // height under all of them.
    QSize minimumSizeHint() const override {
        const bool scrollsSideways = horizontalStretch != ZYRVidStretchPolicy::Stretch;
        const int content = _body && !scrollsSideways ? _body->GetPeer().Minimum().width() : 0;
        return {std::min(content, kWidestMinimum), 0};
    }
    bool hasHeightForWidth() const override { return true; }
    // No height is known yet, so the vertical policy is left out. Applied to a room of height 0,
    // StretchFit would answer 0.
    int heightForWidth(int width) const override { return ContentSize({width, 0}, false).height(); }

    /// Sizes the content for the room that there is now.
    void Fit() {
        // The pending flag is left as it is for a hidden area; the Show event calls this again.
        if (!_body || !isVisible()) return;
        _fitPending = false;
        // The bars take their room from the content, so which of them show is decided first.
        const QSize whole = maximumViewportSize();
        QSize room = whole;
        // True for an always visible bar too: only bars shown as needed are worked out here, since
        // the maximum viewport size already allows for one that is always on.
        const auto hides = [](Qt::ScrollBarPolicy policy) { return policy != Qt::ScrollBarAsNeeded; };
        // The vertical bar goes first, as it narrows the room that the horizontal test compares
        // with. In a viewport of 400 by 300 with content 500 high, a bar 15 wide leaves 385 for
        // the content.
        if (!hides(verticalScrollBarPolicy()) && ContentSize(room).height() > whole.height()) {
            room.rwidth() -= verticalScrollBar()->sizeHint().width();
        }
        if (!hides(horizontalScrollBarPolicy()) && ContentSize(room).width() > room.width()) {
            room.rheight() -= horizontalScrollBar()->sizeHint().height();
        }
        _body->GetPeer().native->resize(ContentSize(room));
        PeerLayout::PlaceAgainIfProvisional(_body->GetPeer());
        // The top bar is not part of Qt's own layout, so it is placed by hand in the strip that
        // ApplyBars keeps free with the viewport margin.
        if (topBar) topBar->setGeometry(0, 0, viewport()->width(), topBar->sizeHint().height());
    }

    // Turns the style and policies into Qt's settings. It has to run again after a change to any
    // of them, to the top bar, or to the top bar's range.
    void ApplyBars() {
        const auto toQt = [this](ZYRVidScrollbarPolicy policy) {
            if (bars == ZYRVidScrollbarStyle::None || policy == ZYRVidScrollbarPolicy::AlwaysHidden) {
                return Qt::ScrollBarAlwaysOff;
            }
            return policy == ZYRVidScrollbarPolicy::AlwaysVisible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
        };
        setVerticalScrollBarPolicy(toQt(verticalBar));
        // With a bar at the top, Qt's own is switched off so that only one shows. It still holds
        // the range and the offset that the copy follows.
        setHorizontalScrollBarPolicy(topBar ? Qt::ScrollBarAlwaysOff : toQt(horizontalBar));
        for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar(), topBar.get()}) {
            // Indicators are drawn but let the mouse through to what lies under them.
            if (bar) bar->setAttribute(Qt::WA_TransparentForMouseEvents, bars == ZYRVidScrollbarStyle::Indicators);
        }
        // The copy gets no automatic showing from Qt, so the as-needed case is decided here: a
        // maximum above 0 means that there is something to scroll.
        const bool onTop = topBar && (toQt(horizontalBar) == Qt::ScrollBarAlwaysOn ||
                                      (toQt(horizontalBar) == Qt::ScrollBarAsNeeded && topBar->maximum() > 0));
        if (topBar) topBar->setVisible(onTop);
        setViewportMargins(0, onTop ? topBar->sizeHint().height() : 0, 0, 0);
    }

    /// Qt keeps its horizontal bar at the bottom, so the one at the top is a copy that follows it.
    void MoveBarToTop() {
        topBar = std::make_unique<QScrollBar>(Qt::Horizontal, this);
        // The two bars set each other without going round in circles, since setValue emits nothing
        // when the value is already the same.
        connect(topBar.get(), &QScrollBar::valueChanged, horizontalScrollBar(), &QScrollBar::setValue);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, topBar.get(), &QScrollBar::setValue);
        // The top bar is the context of this connection, so it ends when that bar is destroyed.
        // ApplyBars follows because the new range can make the bar appear or vanish.
        connect(horizontalScrollBar(), &QScrollBar::rangeChanged, topBar.get(), [this](int minimum, int maximum) {
            topBar->setRange(minimum, maximum);
            topBar->setPageStep(viewport()->width());
            ApplyBars();
        });
    }

    ZYRVidStretchPolicy horizontalStretch = ZYRVidStretchPolicy::Stretch;
    ZYRVidStretchPolicy verticalStretch = ZYRVidStretchPolicy::Stretch;
    ZYRVidScrollbarStyle bars = ZYRVidScrollbarStyle::Bars;
    ZYRVidScrollbarPolicy horizontalBar = ZYRVidScrollbarPolicy::AsNeeded;
    ZYRVidScrollbarPolicy verticalBar = ZYRVidScrollbarPolicy::AsNeeded;
    std::unique_ptr<QScrollBar> topBar;
    // The offset to apply at the first show, empty from then on. Before that the bars may not have
    // the range to hold it.
    std::optional<QPoint> firstOffset = QPoint();
    bool wheelScrolls = true, dragScrolls = false, glides = false;

protected:
    bool event(QEvent* event) override {
        // QScrollArea goes first, so that its viewport has the new size when Fit reads it.
        const bool handled = QScrollArea::event(event);
        const QEvent::Type type = event->type();
        if (type == QEvent::LayoutRequest || type == QEvent::Resize || type == QEvent::Show) Fit();
        // Comes after Fit, which gives the bars their range; earlier, the offset would be clamped.
        // Emptying it here keeps a later show from undoing the user's scrolling.
        if (type == QEvent::Show && firstOffset) ScrollTo(*std::exchange(firstOffset, std::nullopt));
        return handled;
    }

    void wheelEvent(QWheelEvent* event) override {
        // An ignored wheel event goes on to the parent, so an outer scrolling area can use it.
        if (!wheelScrolls) return event->ignore();
        QScrollArea::wheelEvent(event);
    }

private:
    /// Wider content scrolls sideways rather than widen its window.
    static constexpr int kWidestMinimum = 100;

    QSize ContentSize(QSize room, bool fitHeight = true) const {
        if (!_body) return {0, 0};
        const ZYRVidPeer& body = _body->GetPeer();
        // Stretching content may be squeezed down to its minimum before it scrolls, while the
        // other policies start from its preferred width. With a minimum of 150, a preferred width
        // of 600 and a room of 400, Stretch gives 400 and the default 600.
        const QSize needed = horizontalStretch == ZYRVidStretchPolicy::Stretch ? body.Minimum() : body.Preferred();
        const int width = FitLength(horizontalStretch, needed.width(), room.width());
        // The height follows from the width just chosen, as wrapped text grows taller when
        // narrower.
        const int height = body.HeightFor(width);
        return {width, fitHeight ? FitLength(verticalStretch, height, room.height()) : height};
    }

    QPoint Offset() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

    void ScrollTo(QPoint offset) {
        horizontalScrollBar()->setValue(offset.x());
        verticalScrollBar()->setValue(offset.y());
    }

    // Stops a glide under way and clears the speed, so that a press without a drag does not set
    // the content moving on release.
    void OnPress(ZYRVidMouseEventArgs& args) {
        _glide.Reset();
        _pointer = args.GetMousePosition();
        _speed = {};
    }

    void OnDrag(ZYRVidMouseEventArgs& args) {
        if (!dragScrolls) return;
        // The old position minus the new one, so the content follows the pointer: moving up from
        // 100 to 90 gives 10 and scrolls 10 further down.
        const ZYRMathPoint2Df moved = std::exchange(_pointer, args.GetMousePosition()) - args.GetMousePosition();
        // Only the last movement is kept, and a glide starts from it.
        _speed = {moved.x, moved.y};
        ScrollTo(Offset() + _speed.toPoint());
    }

    void OnRelease() {
        if (!dragScrolls || !glides) return;
        // Each step keeps nine tenths of the speed and the glide ends once it rounds to 0. From 10
        // pixels a step that takes 29 steps, about half a second.
        _glide = Clock::Every(kGlidePeriod, [this] {
            _speed *= kGlideFriction;
            ScrollTo(Offset() + _speed.toPoint());
            if (_speed.toPoint().isNull()) _glide.Reset();
        });
    }

    // Weak because the body can be destroyed before this widget, hence the null tests wherever it
    // is used.
    WeakRef<ZYRVidContainer> _body;
    /// The content has measured again, and is not yet sized for it.
    bool _fitPending = false;
    Subscriptions _dragging;
    Subscription _glide;
    ZYRMathPoint2Df _pointer;
    QPointF _speed;  ///< Pixels for each step.
};

ScrollNative& Native(const ZYRVidCtlAbstractScrollableArea& area) {
    return NativeOf<ScrollNative>(area);
}

/// Gives the widget the body that holds what it scrolls.
void Hold(ZYRVidWidget& scrolling, ZYRVidContainer& body) {
    ZYRVidPeer& peer = scrolling.GetPeer();
    peer.body = &body;
    // The body is a child in the tree of widgets, but it is the Qt widget that places it.
    body.GetPeer().father = &peer;
    peer.children.push_back(&body.GetPeer());
    NativeOf<ScrollNative>(scrolling).Hold(body);
}

}  // namespace

ZYRVidCtlAbstractScrollableArea::ZYRVidCtlAbstractScrollableArea(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new ScrollNative}) {
    Hold(*this, *new ZYRVidLayLayer(this));
}

ZYRVidLayScrollable::ZYRVidLayScrollable(ZYRCommand* father, const ZYRString& name)
    : ZYRVidLayCollection(father, name, {new ScrollNative}) {
    // Unlike the general area, the content is a stack, and the horizontal bar is hidden from the
    // start.
    auto* column = new ZYRVidLayStack(this);
    Hold(*this, *column);
    NativeOf<ScrollNative>(*this).horizontalBar = ZYRVidScrollbarPolicy::AlwaysHidden;
    NativeOf<ScrollNative>(*this).ApplyBars();
}

ZYR_INTROSPECT(ZYRVidLayScrollable) {
    meta.Tag("ScrollableColumn");
}

void ZYRVidCtlAbstractScrollableArea::SetScrollbarStyle(ZYRVidScrollbarStyle style) {
    Native(*this).bars = style;
    Native(*this).ApplyBars();
}

void ZYRVidCtlAbstractScrollableArea::SetVScrollbarPolicy(ZYRVidScrollbarPolicy policy) {
    Native(*this).verticalBar = policy;
    Native(*this).ApplyBars();
}

void ZYRVidCtlAbstractScrollableArea::SetHScrollbarPolicy(ZYRVidScrollbarPolicy policy) {
    Native(*this).horizontalBar = policy;
    Native(*this).ApplyBars();
}

void ZYRVidCtlAbstractScrollableArea::SetHScrollbarSide(ZYRVidScrollbarSide side) {
    // The old copy goes first, so choosing the top twice still leaves one bar. ApplyBars then
    // gives Qt's bar its policy back and clears the margin if there is no copy.
    Native(*this).topBar.reset();
    if (side == ZYRVidScrollbarSide::Top) Native(*this).MoveBarToTop();
    Native(*this).ApplyBars();
}

void ZYRVidCtlAbstractScrollableArea::SetVStretchPolicy(ZYRVidStretchPolicy policy) {
    Native(*this).verticalStretch = policy;
    // Sizes the content at once when visible; a hidden area picks the policy up when shown.
    Native(*this).Fit();
}

void ZYRVidCtlAbstractScrollableArea::SetHStretchPolicy(ZYRVidStretchPolicy policy) {
    Native(*this).horizontalStretch = policy;
    Native(*this).Fit();
}

void ZYRVidCtlAbstractScrollableArea::SetScrolledWidgetVAlignment(ZYRVidAlignment alignment) {
    Native(*this).setAlignment((Native(*this).alignment() & Qt::AlignHorizontal_Mask) | ToVertical(alignment));
}

void ZYRVidCtlAbstractScrollableArea::SetScrolledWidgetHAlignment(ZYRVidAlignment alignment) {
    Native(*this).setAlignment((Native(*this).alignment() & Qt::AlignVertical_Mask) | ToHorizontal(alignment));
}

void ZYRVidCtlAbstractScrollableArea::SetVScrollOffset(int pixels) {
    // Before the first show the offset is also stored, since the bar clamps a value beyond its
    // present range. Each axis changes its own half, so the two can be set in either order.
    if (auto& first = Native(*this).firstOffset) first->setY(pixels);
    Native(*this).verticalScrollBar()->setValue(pixels);
}

void ZYRVidCtlAbstractScrollableArea::SetHScrollOffset(int pixels) {
    if (auto& first = Native(*this).firstOffset) first->setX(pixels);
    Native(*this).horizontalScrollBar()->setValue(pixels);
}

int ZYRVidCtlAbstractScrollableArea::GetVScrollOffset() const {
    return Native(*this).verticalScrollBar()->value();
}

void ZYRVidCtlAbstractScrollableArea::SetVSingleStep(int pixels) {
    Native(*this).verticalScrollBar()->setSingleStep(pixels);
}

void ZYRVidCtlAbstractScrollableArea::SetMouseScrollFlag(bool wheel) {
    Native(*this).wheelScrolls = wheel;
}

void ZYRVidCtlAbstractScrollableArea::SetPickAndScrollFlag(bool drag) {
    Native(*this).dragScrolls = drag;
}

void ZYRVidCtlAbstractScrollableArea::SetInertiaFlag(bool glide) {
    // Has an effect only while drag scrolling is on, as OnRelease asks for both.
    Native(*this).glides = glide;
}

ZYR_INTROSPECT(ZYRVidCtlAbstractScrollableArea) {}

ZYR_INTROSPECT(ZYRVidCtlScrollableArea) {
    meta.Tag("Scroll");
}
