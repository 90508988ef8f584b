/*
 * Mounts a toolkit window inside the host's main window, in a dock of it or on the desktop, and
 * sizes and places it there. Remount takes the frame out and mounts it again as its flags ask;
 * either way of mounting calls Place, which works only while mounted. Drags, folds, layout
 * requests and changes of the view lead back to Place. `_movedTo` and `_settledSize` carry the
 * position and size between these calls; while they are empty, the constraints and the owner's
 * dimension decide. All frames share one host and leave it before it is replaced.
 */
#include "widgets/private/WindowFrame.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "core/Scoped.h"
#include "scene/ZYRViewer.h"
#include "widgets/private/Peer.h"
#include "widgets/private/PeerLayout.h"

namespace {

using Frame = ZYRVidFraWindow::Frame;

constexpr int kInset = 12;
constexpr double kRadius = 8;
constexpr double kFadePerLevel = 0.25;
/// Where the dock button puts a window.
constexpr ZYRVidDockArea kUserDock = ZYRVidDockArea::Right;

struct Host {
    QPointer<QMainWindow> window;
    QPointer<QWidget> viewArea;
    QMetaObject::Connection destroyed;
    /// The window is about to be replaced, or to go: whatever lies in it must leave.
    Signal<> changing;
};

Host& TheHost() {
    static Host host;
    return host;
}

Qt::DockWidgetArea ToQt(ZYRVidDockArea area) {
    switch (area) {
        case ZYRVidDockArea::Top:
            return Qt::TopDockWidgetArea;
        case ZYRVidDockArea::Bottom:
            return Qt::BottomDockWidgetArea;
        case ZYRVidDockArea::Left:
            return Qt::LeftDockWidgetArea;
        default:
            return Qt::RightDockWidgetArea;
    }
}

}  // namespace

void SetHostWindow(QMainWindow* window) {
    Host& host = TheHost();
    // Emitted while `host.window` is still the old one, so that Unmount can reach its docks. When
    // the window itself is dying, Qt has already cleared the pointer, but its children still live,
    // so the frames get out before they are deleted with it.
    host.changing.Emit();
    // Otherwise the death of a window replaced earlier would clear its successor.
    QObject::disconnect(host.destroyed);
    host.window = window;
    if (window) host.destroyed = QObject::connect(window, &QObject::destroyed, [] { SetHostWindow(nullptr); });
}

QMainWindow* GetHostWindow() {
    return TheHost().window;
}

void SetHostViewArea(QWidget* area) {
    TheHost().viewArea = area;
}

namespace {

/// The windows of the host's own, such as a device's view, docked at the right of its window.
std::vector<QDockWidget*> ForeignDocksAtTheRight(QMainWindow& host) {
    std::vector<QDockWidget*> found;
    for (QDockWidget* dock : host.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!dynamic_cast<Frame*>(dock->widget()) && dock->isVisible() && !dock->isFloating() &&
            host.dockWidgetArea(dock) == Qt::RightDockWidgetArea)
            found.push_back(dock);
    }
    return found;
}

}  // namespace

Frame::Frame(ZYRVidFraWindow& owner)
    : constraints({ZYRVidSideAttachment::FromStart, kInset}, {ZYRVidSideAttachment::FromStart, kInset}),
      _owner(owner),
      _hostChanging(TheHost().changing.Connect([this] { Unmount(); })) {
    setAttribute(Qt::WA_NoMousePropagation);
    // A click on the title bar, which takes no focus, brings the focus into the window.
    setFocusPolicy(Qt::ClickFocus);
    _focusChanged = connect(qApp, &QApplication::focusChanged, this, [this] {
        if (!_remounting) TellFocus();
    });
}

Frame::~Frame() {
    // The base class drops its connections only after this class's members are gone, so a focus
    // change during its teardown would still call the lambda.
    disconnect(_focusChanged);
}

void Frame::Build() {
    _chrome = new ZYRVidCtl(&_owner);
    _chrome->SetStyle("WindowFrame");
    ZYRVidPeer& peer = _owner.GetPeer();
    peer.floats = true;
    peer.visible = false;
    peer.body = &Part<ZYRVidContainer>("WindowBody");
    peer.Attach(_chrome->GetPeer());

    const auto onClick = [this](const char* button, auto action) {
        _handlers += Part(button).AddHandler(ZYRVidWidget::Click(), action);
    };
    onClick("CloseButton", [this] { _owner.Close(); });
    onClick("OkButton", [this] { _owner.Close(); });
    onClick("CollapseButton", [this] { FoldByUser(_fold == Fold::Open ? Fold::Collapsed : Fold::Open); });
    onClick("DockButton", [this] { _owner.Dock(dockArea == ZYRVidDockArea::None ? kUserDock : ZYRVidDockArea::None); });
    onClick("MinimizeButton", [this] { FoldByUser(_fold == Fold::Minimized ? Fold::Open : Fold::Minimized); });
    onClick("ExtractButton", [this] {
        _extracted = !_extracted;
        // A position within the parent means nothing on the desktop, nor the other way round, so
        // the window goes back to its constraints.
        _movedTo.reset();
        Remount();
        _owner.Raise(_extracted ? ZYRVidFraWindow::Extracted() : ZYRVidFraWindow::Inserted());
    });
    FollowDrags(Part("TitleBar"), &Frame::MoveBy);
    FollowDrags(Part("SizeGrip"), &Frame::ResizeBy);
    NativeWidget(&Part("SizeGrip"))->setCursor(Qt::SizeFDiagCursor);
}

void Frame::FollowDrags(ZYRVidWidget& handle, void (Frame::*apply)(QPoint)) {
    _handlers += handle.AddHandler(ZYRVidWidget::Press(), [this](ZYRVidMouseEventArgs& args) {
        _pressedAt = args.GetMousePosition();
        _dragStart = geometry();
    });
    _handlers += handle.AddHandler(ZYRVidWidget::Drag(), [this, apply](ZYRVidMouseEventArgs& args) {
        // Measured from the press, not from the last drag, and applied to the geometry saved
        // there, so no rounding adds up over a long drag.
        const ZYRMathPoint2Df moved = args.GetMousePosition() - _pressedAt;
        if (!_dock) (this->*apply)(QPointF(moved.x, moved.y).toPoint());
        Place();
    });
    _handlers += handle.AddHandler(ZYRVidWidget::ReleaseEvt(), [this] {
        // Only the corner is compared: a drag of the size grip that leaves it in place raises
        // nothing.
        if (geometry().topLeft() != _dragStart.topLeft()) _owner.Raise(ZYRVidFraWindow::PlaceChangedEvt());
    });
}

void Frame::FoldByUser(Fold fold) {
    SetFold(fold);
    _owner.Raise(fold == Fold::Open ? ZYRVidFraWindow::Restored() : ZYRVidFraWindow::Minimized());
}

void Frame::MoveBy(QPoint moved) {
    if (movable) _movedTo = _dragStart.topLeft() + moved;
}

void Frame::ResizeBy(QPoint moved) {
    // Pins the corner, since the constraints could otherwise shift the window as its size changes.
    // A 300x200 window dragged by (-250, 40) with a minimum of 120x80 becomes 120x240.
    _movedTo = _dragStart.topLeft();
    _settledSize = (_dragStart.size() + QSize(moved.x(), moved.y())).expandedTo(minimumSizeHint());
}

void Frame::TellFocus() {
    const QWidget* focused = QApplication::focusWidget();
    const bool inside = focused && (focused == this || isAncestorOf(focused));
    if (std::exchange(_focused, inside) == inside || _owner.IsDestructionRequested()) return;
    _owner.Raise(inside ? ZYRVidFraWindow::Activated() : ZYRVidFraWindow::Deactivated());
}

void Frame::Remount() {
    {
        // Moving it between the host's window, a dock and the desktop is no move of the focus.
        const ScopedFlag remounting(_remounting);
        Unmount();
        if (_owner.GetVisibleFlag()) {
            // Place returns at once while this is unset, so it has to come before mounting.
            _mounted = true;
            if (GetHostWindow() && dockArea != ZYRVidDockArea::None) {
                MountInDock();
            } else {
                MountFloating();
            }
            // `_focused` still holds the state from before Unmount, as TellFocus was held back, so
            // a window that had the focus gets it again.
            if (active || modal || _focused) setFocus();
        }
    }
    TellFocus();
}

void Frame::Unmount() {
    if (!std::exchange(_mounted, false)) return;
    // The room of a docked panel goes back to the central view, not to a window of the host's own beside it. Those are
    // found while the panel still lies in its dock, which would otherwise count as one of them.
    QMainWindow* host = GetHostWindow();
    QList<QDockWidget*> beside;
    QList<int> widths;
    if (host && _dock) {
        for (QDockWidget* other : ForeignDocksAtTheRight(*host)) {
            beside.append(other);
            widths.append(other->width());
        }
    }
    hide();
    // It must leave the dock first, which would otherwise delete it as its child. The deletes turn
    // both pointers null, and the other methods read a null `_dock` as not docked.
    setParent(nullptr);
    delete _dock;
    delete _scrim;
    if (!beside.empty()) host->resizeDocks(beside, widths, Qt::Horizontal);
}

void Frame::MountInDock() {
    QMainWindow& host = *GetHostWindow();
    _dock = new QDockWidget(windowTitle(), &host);
    _dock->setObjectName(objectName() + "Dock");
    _dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    _dock->setTitleBarWidget(new QWidget);
    // Keeps the dock out of the main window's context menu, where the user could hide it without
    // its owner knowing.
    _dock->toggleViewAction()->setVisible(false);
    _dock->setWidget(this);
    Place();
    host.addDockWidget(ToQt(dockArea), _dock);
    // The windows of an area lie in the order of their numbers; those without one come last.
    std::vector<std::pair<int, QDockWidget*>> docked;
    for (QDockWidget* other : host.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto* frame = dynamic_cast<Frame*>(other->widget());
        // The new dock is not shown yet, so the visibility test alone would leave it out. Numbers
        // 2, -1 and 0 will sort as 0, 2, -1.
        if (frame && (other == _dock || other->isVisible()) && host.dockWidgetArea(other) == ToQt(dockArea)) {
            docked.emplace_back(frame->dockNumber < 0 ? INT_MAX : frame->dockNumber, other);
        }
    }
    // A window of the host's own at the right moves on beside the panel rather than stay over it: each needs the
    // whole height.
    const bool atSide = dockArea == ZYRVidDockArea::Left || dockArea == ZYRVidDockArea::Right;
    const std::vector<QDockWidget*> foreigners =
        dockArea == ZYRVidDockArea::Right ? ForeignDocksAtTheRight(host) : std::vector<QDockWidget*>();
    QDockWidget* foreign = foreigners.empty() ? nullptr : foreigners.back();
    const int foreignWidth = foreign ? foreign->width() : 0;
    if (foreign) host.splitDockWidget(_dock, foreign, Qt::Horizontal);
    // Splitting each dock from its predecessor lines them up in sorted order, one below the other
    // at the sides and side by side at the top and bottom. A window without a number skips this
    // and stays where addDockWidget put it.
    if (dockNumber >= 0 && docked.size() > 1) {
        std::ranges::stable_sort(docked, {}, &std::pair<int, QDockWidget*>::first);
        for (std::size_t i = 1; i < docked.size(); ++i) {
            host.splitDockWidget(docked[i - 1].second, docked[i].second, atSide ? Qt::Vertical : Qt::Horizontal);
        }
    }
    show();
    _dock->show();
    if (foreign) {
        // The foreign window and the central view share the panel's room, as far as the window's least width allows.
        const int least = std::max(foreign->minimumSizeHint().width(), foreign->minimumWidth());
        // With a hint of 300 and a foreign width of 500, the foreign window is asked to take 350.
        // From a width of 300 it would be 150, which a least width of 200 lifts to 200.
        host.resizeDocks({_dock, foreign}, {sizeHint().width(), std::max(least, foreignWidth - sizeHint().width() / 2)},
                         Qt::Horizontal);
    } else {
        host.resizeDocks({_dock}, {atSide ? sizeHint().width() : sizeHint().height()},
                         atSide ? Qt::Horizontal : Qt::Vertical);
    }
}

void Frame::MountFloating() {
    QMainWindow* host = GetHostWindow();
    if (host && modal) {
        // Lies over the host's window and keeps the mouse from it while the modal window is up.
        // Place gives it its size, and the raise below puts an inserted frame on top of it.
        _scrim = new QWidget(host);
        _scrim->setStyleSheet("background: rgba(20, 30, 45, 70)");
        _scrim->setAttribute(Qt::WA_NoMousePropagation);
        _scrim->show();
    }
    // Inside the host it is a plain child; extracted, or without a host, it becomes a frameless
    // tool window on the desktop.
    setParent(host, host && !_extracted ? Qt::WindowFlags() : Qt::Tool | Qt::FramelessWindowHint);
    // A move of an ancestor shifts the view too, so the whole chain is watched. Qt does not
    // install the same filter twice on a widget, so a remount doubles nothing.
    for (QWidget* watched = ViewArea(); watched; watched = watched->parentWidget()) watched->installEventFilter(this);
    Place();
    show();
    raise();
    // A tip that was there first moves out of its way.
    if (!keepsClear && parentWidget()) {
        for (QObject* child : parentWidget()->children()) {
            if (auto* tip = dynamic_cast<Frame*>(child); tip && tip->keepsClear && tip->isVisible()) tip->Place();
        }
    }
}

QWidget* Frame::ViewArea() const {
    const Host& host = TheHost();
    if (viewArea) return viewArea;
    if (!host.window) return nullptr;
    if (host.viewArea) return host.viewArea;
    return host.window->centralWidget() ? host.window->centralWidget() : host.window.data();
}

QSize Frame::sizeHint() const {
    return WantedSize({QWIDGETSIZE_MAX, QWIDGETSIZE_MAX});
}

// A zero in the asked size stands for the natural one. Collapsed, a 400x300 window keeps its 400
// and takes heightForWidth(400), say 30, which makes 400x30; minimized, it gives up its own width
// as well.
QSize Frame::WantedSize(QSize room) const {
    const QSize asked = _settledSize.value_or(_owner.GetPeer().dimension);
    const bool ownWidth = asked.width() > 0 && _fold != Fold::Minimized;
    const int width = std::min(ownWidth ? asked.width() : QWidget::sizeHint().width(), room.width());
    const int height = asked.height() > 0 && _fold == Fold::Open ? asked.height() : heightForWidth(width);
    return {width, std::min(height, room.height())};
}

void Frame::Place() {
    if (!_mounted) return;
    const bool framed = decorated && !_dock;
    // Floating and framed, it paints its whole rectangle but for its rounded corners.
    setProperty(kCoversViewerProperty, framed && !isWindow() ? QVariant(int(std::ceil(kRadius))) : QVariant());
    // The flag serves as a margin of 1 or 0, which leaves room for the outline that paintEvent
    // draws. It is set only when it differs, as Place runs on every layout request.
    if (_owner.GetPeer().arrangement.margins.left() != framed) _owner.SetMargins(framed, framed, framed, framed);
    Part("SizeGrip").SetVisibleFlag(resizable && !_dock && _fold == Fold::Open);
    if (_dock) {
        const bool growsDown = stretchable.testFlag(Qt::Vertical) && dockStretched && _fold == Fold::Open;
        const bool growsSideways = stretchable.testFlag(Qt::Horizontal) && dockStretched;
        // Qt sizes a docked widget, so only upper limits are set here: a direction that may not
        // stretch stops at the hint, and so does the height of a folded window.
        return setMaximumSize(growsSideways ? QWIDGETSIZE_MAX : sizeHint().width(),
                              growsDown ? QWIDGETSIZE_MAX : sizeHint().height());
    }
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (_scrim) _scrim->setGeometry(_scrim->parentWidget()->rect());

    const QRect bounds = isWindow() ? screen()->availableVirtualGeometry() : parentWidget()->rect();
    QRect view = bounds;
    if (const QWidget* area = ViewArea()) {
        const QPoint corner = area->mapToGlobal(QPoint());
        view = QRect(isWindow() ? corner : parentWidget()->mapFromGlobal(corner), area->size());
    }

    if (keepsClear && !isWindow()) {
        const QRect free = FreeStretchOf(view);
        // When the gap is narrower than the least width, the whole view is used and the window may
        // overlap others.
        if (free.width() >= minimumSizeHint().width()) view = free;
    }

    // A window of its natural width wraps its content to stay in the view; one with a width of its own may overhang.
    const bool natural = !_settledSize && _owner.GetPeer().dimension.width() == 0;
    // A view 800 wide leaves 776, or the minimum width if that is larger.
    const int widest = natural ? std::max(view.width() - 2 * kInset, minimumSizeHint().width()) : bounds.width();
    // Inside the host's window it stays between the toolbar and the status line, as far as its content shrinks, so
    // that it covers no command; a window that the user moved may go anywhere in the host's.
    QRect room = bounds;
    if (!isWindow() && !_movedTo && view.height() >= minimumSizeHint().height()) {
        room.setTop(view.top());
        room.setBottom(view.bottom());
    }
    const QSize size = WantedSize(bounds.size().boundedTo({widest, room.height()}));
    const QPoint placed(SideAttachedPosition(constraints.horizontal, size.width(), view.width()),
                        SideAttachedPosition(constraints.vertical, size.height(), view.height()));
    setGeometry(QRect(KeepInside(_movedTo.value_or(view.topLeft() + placed), size, room), size));
    // Once placed while visible and open, the window holds its size although its content changes;
    // a compact one goes on following it. The hint is kept, not `size`, which the room may have
    // cut, so the window can grow again with the room.
    if (!compact && !_settledSize && isVisible() && _fold == Fold::Open) _settledSize = sizeHint();
}

QRect Frame::FreeStretchOf(const QRect& view) const {
    const QSize natural = WantedSize(view.size());
    const int top = view.top() + SideAttachedPosition(constraints.vertical, natural.height(), view.height());
    const QRect row(view.left(), top, view.width(), natural.height());
    std::vector<std::pair<int, int>> covered;
    for (const QObject* child : parentWidget()->children()) {
        const auto* other = dynamic_cast<const Frame*>(child);
        if (other && other != this && !other->_dock && !other->keepsClear && other->isVisible() &&
            other->geometry().intersects(row))
            covered.emplace_back(other->geometry().left(), other->geometry().right() + 1);
    }
    if (covered.empty()) return view;
    std::ranges::sort(covered);
    // The sweep goes from left to right, with `from` at the end of what is covered so far. In a
    // view from 0 to 1000 with windows at 100-300 and 250-600, the gaps are 0-100 and 600-1000,
    // and the second wins. Without a gap the result keeps the width 0.
    QRect widest;
    int from = view.left();
    const auto consider = [&](int to) {
        if (to - from > widest.width()) widest = QRect(from, view.top(), to - from, view.height());
    };
    for (const auto& [left, right] : covered) {
        consider(left);
        from = std::max(from, right);
    }
    consider(view.right() + 1);
    return widest;
}

void Frame::PlaceBeside(const Frame& other, ZYRVidSide side) {
    if (!_mounted || _dock || !other.isVisible()) return;
    const QRect theirs(other.mapToGlobal(QPoint()), other.size());
    const QSize size = this->size();
    QPoint corner = theirs.topLeft();
    switch (side) {
        case ZYRVidSide::Top:
            corner.ry() -= size.height();
            break;
        case ZYRVidSide::Bottom:
            corner.ry() += theirs.height();
            break;
        case ZYRVidSide::Right:
            corner.rx() += theirs.width();
            break;
        case ZYRVidSide::Left:
            corner.rx() -= size.width();
            break;
    }
    // Kept as if the user had moved it there, so the constraints stay out of play until the
    // position is forgotten. The corner is worked out in screen coordinates, as the two frames
    // need not share a parent: to the right of a frame at (100, 50) that is 200 wide, it is (300,
    // 50).
    _movedTo = isWindow() ? corner : parentWidget()->mapFromGlobal(corner);
    Place();
}

void Frame::SetFold(Fold fold) {
    _fold = fold;
    Part("WindowContent").SetVisibleFlag(fold == Fold::Open);
    Part<ZYRVidCtlButton>("CollapseButton").SetIcon(fold == Fold::Open ? "I_VidCollapse" : "I_VidExpand");
    Part<ZYRVidCtlButton>("MinimizeButton").SetIcon(fold == Fold::Minimized ? "I_VidRestore" : "I_VidMinimize");
    Place();
}

void Frame::ApplyOpacity() {
    // Each level of `discretion` takes a quarter away while the mouse is elsewhere: an opacity of
    // 255 at level 2 gives 0.5, and 1 under the mouse.
    const double level = opacity / 255.0 * (underMouse() ? 1 : 1 - kFadePerLevel * discretion);
    if (level >= 1) return setGraphicsEffect(nullptr);
    // setGraphicsEffect takes ownership and deletes the effect that it replaces.
    auto* effect = new QGraphicsOpacityEffect;
    effect->setOpacity(level);
    setGraphicsEffect(effect);
}

bool Frame::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::LayoutRequest:
            Place();
            break;
        case QEvent::Enter:
        case QEvent::Leave:
            if (discretion > 0) ApplyOpacity();
            break;
        case QEvent::MouseButtonPress:
            if (!_dock) raise();
            break;
        case QEvent::Close:
            // An accepted close event would let Qt hide the widget by itself; the owner's Close
            // handles it instead.
            event->ignore();
            _owner.Close();
            return true;
        default:
            break;
    }
    return QWidget::event(event);
}

bool Frame::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) Place();
    return false;
}

void Frame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor background = ThemeColor(ZYRVidColorRole::Window);
    if (_dock) return painter.fillRect(rect(), background);
    if (!decorated) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0xaeb7c4));
    painter.setBrush(background);
    const double radius = isWindow() ? 0 : kRadius;
    // Half a pixel inwards puts the one-pixel pen on pixel centres, where the outline stays sharp
    // and within the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void Frame::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || !defaultButton) return event->ignore();
    defaultButton->SimulateClick();
}
