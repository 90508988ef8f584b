/*
 * Turns the viewer's mouse and key events into calls of the owner's callbacks. Each motion asks
 * the hover callback what is under the pointer and keeps the answer, which picks the cursor and
 * decides what the next left press does. Once the owner is gone, events are passed on untouched.
 */
#include "posing/panel/Han3DClickListener.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "command/Command.h"
#include "core/Dictionary.h"
#include "scene/ZYRViewer.h"

ZYR_REGISTER(Han3DClickListener);
ZYR_REGISTER_IMPLEMENTATION(Han3DClickListener, ZYRIVisuEventListener);

namespace {
// Both cursors use it for x and y, so the point aimed at does not shift when one replaces the
// other.
constexpr int kCursorHotSpot = 10;
}

Han3DClickListener::Han3DClickListener(ZYRCommand* owner, Callbacks callbacks, const ZYRString& successImage,
                                       const ZYRString& failureImage)
    : _successCursor{successImage, kCursorHotSpot, kCursorHotSpot},
      _failureCursor{failureImage, kCursorHotSpot, kCursorHotSpot},
      _owner(owner),
      _callbacks(std::move(callbacks)) {
    Register();
}

Han3DClickListener::~Han3DClickListener() {
    Unregister();
}

HRESULT Han3DClickListener::Register() {
    // Leaves the former viewer first, so that a second call does not add the listener twice.
    Unregister();
    _viewer = HanUIServices::GetViewer();
    if (!_viewer) return E_FAIL;
    _viewer->SetCursor(_successCursor);
    _viewer->GetVizViewer()->AddEventListener(this);
    return S_OK;
}

HRESULT Han3DClickListener::Unregister() {
    // Cleared before the viewer is used, so a repeated call, such as the destructor's after an
    // explicit one, returns S_FALSE and does nothing.
    ZYRViewer* viewer = std::exchange(_viewer, nullptr);
    if (!viewer) return S_FALSE;
    viewer->ResetCursor();
    viewer->GetVizViewer()->RemoveEventListener(this);
    return S_OK;
}

ListenerResult Han3DClickListener::KeyboardAction(const ZYRKeybdEvent& event) {
    if (!_owner || event.key != ZYRKey::Escape || !_callbacks.escape) return ListenerResult::PassOn;
    const Ref<Han3DClickListener> keepAlive = this;  // The owner may let go of us in any callback.
    _callbacks.escape();
    return ListenerResult::Taken;
}

ListenerResult Han3DClickListener::DeviceAction(const ZYRMouseEvent& event) {
    if (!_owner) return ListenerResult::PassOn;
    const Ref<Han3DClickListener> keepAlive = this;

    const bool pressed = event.kind == ZYRMouseEvent::Kind::Press;
    if (event.kind == ZYRMouseEvent::Kind::Motion) {
        OnMotion();
    } else if (event.button == MouseButton::Middle) {
        _middleButtonDown = pressed;
    } else if (event.button == MouseButton::Left && pressed) {
        return OnLeftPress();
    }
    return ListenerResult::PassOn;
}

ListenerResult Han3DClickListener::OnLeftPress() {
    if (_middleButtonDown) return ListenerResult::PassOn;  // The user is navigating.
    // The press callback runs only if the last motion found a valid target. Over anything else the
    // press counts as taken without a call.
    const bool taken = _lastHover != HoverResult::Valid || (_callbacks.press && _callbacks.press());
    return taken ? ListenerResult::Taken : ListenerResult::PassOn;
}

void Han3DClickListener::OnMotion() {
    _lastHover = _callbacks.hover ? _callbacks.hover() : HoverResult::Neither;
    // Tested after the hover callback, which may have unregistered the listener.
    if (!_viewer) return;
    if (_lastHover == HoverResult::Neither) {
        _viewer->ResetCursor();
    } else {
        _viewer->SetCursor(_lastHover == HoverResult::Valid ? _successCursor : _failureCursor);
    }
}
