/*
 * Turns calls on the window classes into changes of one Frame, the Qt widget behind the window,
 * which holds nearly all of the state. A setter stores its value there and then, where the look
 * depends on it, has the frame place itself (Place), mount itself again (Remount) or renew its
 * opacity. Parts such as the title bar and the body are looked up by name, so the constructor
 * builds the frame before it touches them. Events are raised after the frame has taken the new
 * state, so handlers find the change already made.
 */
#include "widgets/Windows.h"

#include <algorithm>

#include "scene/ZYRVizViewer.h"
#include "scene/private/ViewerWidget.h"
#include "widgets/private/Peer.h"
#include "widgets/private/WindowFrame.h"

namespace {

constexpr int kContentMargin = 5;
constexpr int kMaxDiscretion = 3;

}  // namespace

// The frame gets a reference to a window whose bases are not constructed yet, so its parts are
// built in a second step, here in the body. The margins come last because they are set on a part
// found by name.
ZYRVidFraWindow::ZYRVidFraWindow(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new Frame(*this)}) {
    GetFrame().Build();
    SetUseMarginsFlag(true);
}

// Covers a window that is deleted without a request for destruction. After such a request Unmount
// runs a second time, so it has to bear being repeated. The frame still exists here, since the
// base class that owns it is destroyed later.
ZYRVidFraWindow::~ZYRVidFraWindow() {
    GetFrame().Unmount();
}

// The cast holds because the only constructor of this class hands a Frame to the base.
ZYRVidFraWindow::Frame& ZYRVidFraWindow::GetFrame() const {
    return NativeOf<Frame>(*this);
}

void ZYRVidFraWindow::RequestDelayedDestruction() {
    GetFrame().Unmount();
    ZYRVidCtl::RequestDelayedDestruction();
}

void ZYRVidFraWindow::SetVisibleFlag(bool visible) {
    // The exchange stores the new value and yields the old one, so showing a visible window again
    // neither remounts it nor raises an event. The test for destruction stands first, so an ending
    // window keeps its flag untouched.
    if (IsDestructionRequested() || std::exchange(GetPeer().visible, visible) == visible) return;
    GetFrame().Remount();
    Raise(VisibleStateChanged());
}

void ZYRVidFraWindow::SetDimension(const ZYRMathPoint2Df& size) {
    // The base takes the new size first, so that it is in place by the time the frame is placed
    // again.
    ZYRVidCtl::SetDimension(size);
    GetFrame().ForgetSize();
    GetFrame().Place();
}

void ZYRVidFraWindow::EnsureVisible() {
    if (IsDestructionRequested()) return;
    // Returns early for a window that is already visible; unfolding and raising therefore do not
    // depend on it.
    SetVisibleFlag(true);
    GetFrame().SetFold(Frame::Fold::Open);
    GetFrame().raise();
}

// The close notification goes out while the window is still as it was, then the window hides, then
// Closed is raised. On a window that is already hidden both are still sent, but
// VisibleStateChanged is not.
void ZYRVidFraWindow::Close() {
    if (IsDestructionRequested()) return;
    const DispatchScope scope;
    DispatchCallbacks(this, GetCloseNotification());
    SetVisibleFlag(false);
    // A callback or a handler of VisibleStateChanged may have ended the window; Closed is then not
    // raised.
    if (IsDestructionRequested()) return;
    Raise(Closed());
    // Read only now, so a handler of Closed can still switch auto-close on or off.
    if (GetFrame().autoClose) RequestDelayedDestruction();
}

// Acts on the present content and is not remembered for a later one, so set the content first.
// Start attaches the left side only and End the right side only; Center attaches neither, which
// centres the content. The default stretching, with both sides attached, cannot be had back
// through this method.
void ZYRVidFraWindow::SetHorizontalAlignment(ZYRVidAlignment alignment) {
    ZYRVidWidget* content = GetApplicativeWidget();
    if (!content) return;
    ZYRVidLayConstraints where = content->GetPeer().constraints;
    where.left = alignment == ZYRVidAlignment::Start;
    where.right = alignment == ZYRVidAlignment::End;
    GetPeer().body->GetPeer().Attach(content->GetPeer(), where);
}

void ZYRVidFraWindow::SetVerticalAlignment(ZYRVidAlignment alignment) {
    ZYRVidWidget* content = GetApplicativeWidget();
    if (!content) return;
    // Starting from the content's own constraints keeps the other axis. Center horizontally and
    // then End here leaves only bottom true: the content sits in the middle of the lower edge.
    ZYRVidLayConstraints where = content->GetPeer().constraints;
    where.top = alignment == ZYRVidAlignment::Start;
    where.bottom = alignment == ZYRVidAlignment::End;
    GetPeer().body->GetPeer().Attach(content->GetPeer(), where);
}

void ZYRVidFraWindow::SetDefaultButton(ZYRVidCtlButton* button) {
    GetFrame().defaultButton = button;
}

void ZYRVidFraWindow::SetTitle(const ZYRUnicodeString& title) {
    // Qt's window title is also the copy that GetTitle reads back.
    GetFrame().setWindowTitle(ToQString(title));
    GetFrame().setAccessibleName(ToQString(title));
    // A narrow window cuts its title short; the title's tooltip gives it whole.
    auto& shown = GetFrame().Part<ZYRVidGPLabel>("WindowTitle");
    shown.SetText(title);
    shown.SetTooltipShortHelp(title);
}

ZYRUnicodeString ZYRVidFraWindow::GetTitle() const {
    return GetFrame().windowTitle().toStdString();
}

void ZYRVidFraWindow::SetIconName(const ZYRUnicodeString& name) {
    GetFrame().iconName = name;
    // Passes the flag back unchanged, just to apply the new name to the icon.
    SetShowIconInTitleBar(GetFrame().showsIcon);
}

void ZYRVidFraWindow::SetShowIconInTitleBar(bool shown) {
    Frame& frame = GetFrame();
    // The wish is kept even while there is no name. SetShowIconInTitleBar(true) before SetIconName
    // shows nothing at first, and the icon appears once the name arrives.
    frame.showsIcon = shown;
    auto& icon = frame.Part<ZYRVidGPSquare>("WindowIcon");
    icon.SetTexture(frame.iconName);
    icon.SetVisibleFlag(shown && !frame.iconName.empty());
}

void ZYRVidFraWindow::Dock(ZYRVidDockArea area) {
    Dock(area, GetDockPolicy(), GetDockNumber());
}

HRESULT ZYRVidFraWindow::Dock(ZYRVidDockArea area, DockPolicy policy, int number) {
    const int known = static_cast<int>(area);
    // Accepts exactly one area, as each is a single bit. 8 & 7 is 0, so Left passes; 6 & 5 is 4,
    // so Top and Bottom together are refused. None is 1 and passes too: it floats the window.
    if (known < 1 || known > 16 || (known & (known - 1))) return E_INVALIDARG;
    Frame& frame = GetFrame();
    const bool moved = std::exchange(frame.dockArea, area) != area || std::exchange(frame.dockNumber, number) != number;
    const bool stretched = policy == Stretched;
    // The exchange stands before moved, so the policy is stored even when the window has moved as
    // well. A change of policy alone remounts the window but raises no PlaceChangedEvt.
    if (std::exchange(frame.dockStretched, stretched) != stretched || moved) frame.Remount();
    if (moved) Raise(PlaceChangedEvt());
    return S_OK;
}

ZYRVidDockArea ZYRVidFraWindow::GetDockArea() const {
    return GetFrame().dockArea;
}

ZYRVidFraWindow::DockPolicy ZYRVidFraWindow::GetDockPolicy() const {
    return GetFrame().dockStretched ? Stretched : KeepPlace;
}

int ZYRVidFraWindow::GetDockNumber() const {
    return GetFrame().dockNumber;
}

void ZYRVidFraWindow::AttachToWindow(const ZYRVidFraWindow& other, ZYRVidSide side) {
    GetFrame().PlaceBeside(other.GetFrame(), side);
}

void ZYRVidFraWindow::SetFloatConstraints(const ZYRVidLaySideAttachConstraints& constraints) {
    GetFrame().constraints = constraints;
    GetFrame().ForgetPosition();
    GetFrame().Place();
}

void ZYRVidFraWindow::SetVerticallyStretchableFlag(bool stretchable) {
    // One flag for each axis: setting this one leaves the horizontal one alone.
    GetFrame().stretchable.setFlag(Qt::Vertical, stretchable);
    GetFrame().Place();
}

void ZYRVidFraWindow::SetHorizontallyStretchableFlag(bool stretchable) {
    GetFrame().stretchable.setFlag(Qt::Horizontal, stretchable);
    GetFrame().Place();
}

void ZYRVidFraWindow::SetCloseButtonFlag(bool shown) {
    GetFrame().Part("CloseButton").SetVisibleFlag(shown);
}

void ZYRVidFraWindow::SetMovableFlag(bool movable) {
    GetFrame().movable = movable;
}

void ZYRVidFraWindow::SetResizableFlag(bool resizable) {
    GetFrame().resizable = resizable;
    GetFrame().Place();
}

bool ZYRVidFraWindow::GetResizableFlag() const {
    return GetFrame().resizable;
}

void ZYRVidFraWindow::SetUseMarginsFlag(bool margins) {
    const int margin = margins ? kContentMargin : 0;
    GetFrame().Part<ZYRVidContainer>("WindowBody").SetMargins(margin, margin, margin, margin);
}

void ZYRVidFraWindow::SetTitleBarVisibleFlag(bool shown) {
    GetFrame().Part("TitleBar").SetVisibleFlag(shown);
    GetFrame().Part("TitleRule").SetVisibleFlag(shown);
}

void ZYRVidFraWindow::SetDecorationFlag(bool shown) {
    GetFrame().decorated = shown;
    GetFrame().Place();
    // Asks for a repaint even if Place leaves the geometry as it was.
    GetFrame().update();
}

void ZYRVidFraWindow::SetAutoCloseFlag(bool autoClose) {
    GetFrame().autoClose = autoClose;
}

bool ZYRVidFraWindow::GetAutoCloseFlag() const {
    return GetFrame().autoClose;
}

void ZYRVidFraWindow::SetActiveFlag(bool active) {
    GetFrame().active = active;
}

void ZYRVidFraWindow::SetCompactFlag(bool compact) {
    GetFrame().compact = compact;
    GetFrame().ForgetSize();
    GetFrame().Place();
}

bool ZYRVidFraWindow::GetCompactFlag() const {
    return GetFrame().compact;
}

void ZYRVidFraWindow::SetCollapsibleFlag(bool collapsible) {
    GetFrame().Part("CollapseButton").SetVisibleFlag(collapsible);
}

void ZYRVidFraWindow::SetMinimizeButtonFlag(bool shown) {
    GetFrame().Part("MinimizeButton").SetVisibleFlag(shown);
}

void ZYRVidFraWindow::SetDockButtonFlag(bool shown) {
    GetFrame().Part("DockButton").SetVisibleFlag(shown);
}

void ZYRVidFraWindow::SetOpacity(int opacity) {
    // Values out of range are brought to the nearest end: 300 becomes 255, and -5 becomes 0.
    GetFrame().opacity = std::clamp(opacity, 0, 255);
    GetFrame().ApplyOpacity();
}

ZYRVidFraDialog::ZYRVidFraDialog(ZYRCommand* father, const ZYRString& name) : ZYRVidFraWindow(father, name) {
    // Halfway along the free room on both axes, which centres the dialog. A later call of
    // SetFloatConstraints replaces this.
    SetFloatConstraints({{ZYRVidSideAttachment::Percent, 50}, {ZYRVidSideAttachment::Percent, 50}});
}

void ZYRVidFraDialog::SetStandardButtons(ZYRVidStandardButtons buttons) {
    const bool ok = buttons == ZYRVidStandardButtons::Ok;
    GetFrame().Part("StandardButtons").SetVisibleFlag(ok);
    // Also replaces a default button set earlier, and None clears it; a button of your own has to
    // be set after this call.
    SetDefaultButton(ok ? &GetFrame().Part<ZYRVidCtlButton>("OkButton") : nullptr);
}

void ZYRVidFraDialog::SetModalFlag(bool modal) {
    if (std::exchange(GetFrame().modal, modal) != modal) GetFrame().Remount();
}

void ZYRVidFraLabel::SetAnchorPoint(const ZYRMathPoint& inScene) {
    _anchor = inScene;
    // Listens to the viewer that is current at this call. The direct call of FollowAnchor below
    // places the window without waiting for that viewer's next update.
    _viewerUpdated =
        Subscribe(ZYRVizViewer::GetCurrentViewer(), ZYRVizViewer::VIEWER_UPDATE(), this, &Self::FollowAnchor);
    FollowAnchor();
}

void ZYRVidFraLabel::SetOffsetPoint(const ZYRMathPoint2Df& pixels) {
    _offset = pixels;
    FollowAnchor();
}

// Runs at each update of the viewer and after each change of anchor or offset. An anchor seen at
// pixel (200, 150) with an offset of (10, -20) puts the window's corner at (210, 130). Without a
// viewer, an anchor or a pixel for it, the offset counts from the view's own corner.
void ZYRVidFraLabel::FollowAnchor() {
    const ZYRViewer* viewer = ZYRViewer::GetCurrentViewer();
    const auto pixel = viewer && _anchor ? viewer->GetPixelFromPoint(*_anchor) : std::nullopt;
    const ZYRMathPoint2Df corner = pixel.value_or(ZYRMathPoint2Df()) + _offset;
    // Set before the constraints, because SetFloatConstraints places the window at once. Without a
    // viewer the earlier area stays.
    if (viewer) GetFrame().viewArea = ViewerWidget::Of(*viewer);
    SetFloatConstraints({{ZYRVidSideAttachment::FromStart, corner.x}, {ZYRVidSideAttachment::FromStart, corner.y}});
}

void ZYRVidFraDialogBox::InsertInViewer(ZYRVizViewer* viewer) {
    // A viewer that has no inner viewer yet is treated like null.
    GetFrame().viewArea = viewer && viewer->GetViewer() ? ViewerWidget::Of(*viewer->GetViewer()) : nullptr;
    GetFrame().Remount();
}

void ZYRVidFraDialogBox::SetExtractButtonFlag(bool shown) {
    GetFrame().Part("ExtractButton").SetVisibleFlag(shown);
}

void ZYRVidFraDialogBox::SetDiscretionLevel(int level) {
    GetFrame().discretion = std::clamp(level, 0, kMaxDiscretion);
    GetFrame().ApplyOpacity();
}

ZYR_INTROSPECT(ZYRVidFraWindow) {
    // Maximized is left out, as it is never raised.
    for (const auto* event :
         {&Self::Closed(), &Self::Minimized(), &Self::Restored(), &Self::Extracted(), &Self::Inserted(),
          &Self::Activated(), &Self::Deactivated(), &Self::VisibleStateChanged(), &Self::PlaceChangedEvt()}) {
        meta.Event(*event);
    }
}

// These classes declare no events of their own beyond those of ZYRVidFraWindow.
ZYR_INTROSPECT(ZYRVidFraPanel) {}
ZYR_INTROSPECT(ZYRVidFraDialog) {}
ZYR_INTROSPECT(ZYRVidFraLabel) {}
ZYR_INTROSPECT(ZYRVidFraDialogBox) {}
