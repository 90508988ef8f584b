#include "scripting/ZYRHumanVisuEventManager.h"

#include <cmath>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Dictionary.h"
#include "scene/ZYRPickPath.h"
#include "scene/ZYRViewer.h"
#include "scene/ZYRVizViewer.h"
#include "scripting/ScriptCalls.h"

ZYR_REGISTER_IMPLEMENTATION(ZYRHumanVisuEventManager, ZYRIVisuEventListener);

namespace {

/// The buttons that are down, as scripts read them: 1 left, 2 middle, 4 right.
int ButtonMask(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return 1;
        case MouseButton::Middle:
            return 2;
        case MouseButton::Right:
            return 4;
        default:
            return 0;
    }
}

/// The modifier keys, as scripts read them: 1 Shift, 2 Ctrl, 4 Alt.
int ModifierMask(const ZYRModifiers& modifiers) {
    return (modifiers.shift ? 1 : 0) | (modifiers.control ? 2 : 0) | (modifiers.alt ? 4 : 0);
}

}  // namespace

ZYRHumanVisuEventManager::ZYRHumanVisuEventManager(const ES::NativeObject& scriptObject) : _scriptObject(scriptObject) {
    Register();
}

ZYRHumanVisuEventManager::~ZYRHumanVisuEventManager() {
    Unregister();
}

HRESULT ZYRHumanVisuEventManager::Register() {
    Unregister();
    ZYRViewer* viewer = HanUIServices::GetViewer();
    if (!viewer || !viewer->GetVizViewer()) return E_FAIL;
    _viewer = viewer;
    viewer->GetVizViewer()->AddEventListener(this);
    return S_OK;
}

HRESULT ZYRHumanVisuEventManager::Unregister() {
    const WeakRef<ZYRViewer> viewer = std::exchange(_viewer, nullptr);
    if (!viewer) return S_FALSE;
    if (!viewer->GetVizViewer()) return E_FAIL;
    viewer->GetVizViewer()->RemoveEventListener(this);
    return S_OK;
}

bool ZYRHumanVisuEventManager::PickAtMousePosition(const ZYRMouseEvent& event) {
    ZYRViewer* viewer = _viewer.Get();
    if (!viewer || !viewer->GetVizViewer()) return false;
    _mousePosition = event.position;
    const ZYRPickPath& path = viewer->GetVizViewer()->GetCurrentPickPath();
    if (path.GetCurrentRep()) {
        _intersection = path.GetGlobalIntersection();
        return true;
    }
    // Nothing is hit, but the sight line may still meet the floor ahead.
    const ZYRMathLine sight = viewer->GetRayFromPixel(event.position);
    if (std::abs(sight.direction.z) < 1e-12) return false;
    const double along = -sight.origin.z / sight.direction.z;
    if (along <= 0) return false;
    _intersection = sight.PointAt(along);
    return true;
}

ES::Object ZYRHumanVisuEventManager::NewEvent(const char* type) const {
    ES::World& world = *_scriptObject.GetWorld();
    ES::Object event = ES::Object::New(world);
    event.Set("type", ES::String::New(world, type));
    return event;
}

void ZYRHumanVisuEventManager::AddPlace(ES::Object& event) const {
    ES::World& world = *_scriptObject.GetWorld();
    ES::Object intersection = ES::Object::New(world);
    intersection.Set("x", ES::Number::New(world, _intersection.x));
    intersection.Set("y", ES::Number::New(world, _intersection.y));
    intersection.Set("z", ES::Number::New(world, _intersection.z));
    ES::Object mouse = ES::Object::New(world);
    mouse.Set("x", ES::Number::New(world, _mousePosition.x));
    mouse.Set("y", ES::Number::New(world, _mousePosition.y));
    event.Set("intersection", intersection);
    event.Set("mouse_position", mouse);
}

void ZYRHumanVisuEventManager::Send(const ES::Object& event) const {
    const Ref<const ZYRHumanVisuEventManager> keep = this;
    CallTwin(_scriptObject, {_scriptObject, ES::String::New(*_scriptObject.GetWorld(), "VisuEvent_Callback"), event});
}

ListenerResult ZYRHumanVisuEventManager::DeviceAction(const ZYRMouseEvent& event) {
    if (!_scriptObject.GetInstance() || !_scriptObject.GetWorld()) return ListenerResult::PassOn;
    ES::World& world = *_scriptObject.GetWorld();
    using Kind = ZYRMouseEvent::Kind;
    if (event.kind == Kind::Motion) {
        if (PickAtMousePosition(event)) {
            ES::Object motion = NewEvent("MotionEvent");
            AddPlace(motion);
            Send(motion);
        }
    } else if (event.kind == Kind::Press && event.doubleClick) {
        Send(NewEvent("ZYRDoubleClick"));
    } else if (event.kind == Kind::Wheel) {
        ES::Object wheel = NewEvent("ZYRWheelEvent");
        wheel.Set("value", ES::Number::New(world, event.wheelSteps));
        Send(wheel);
    } else if ((event.kind == Kind::Press || event.kind == Kind::Release) && event.button == MouseButton::Left) {
        ES::Object press = NewEvent(event.kind == Kind::Press ? "PressEvent" : "ReleaseEvent");
        const int held = ButtonMask(event.heldButton) | (event.kind == Kind::Press ? 1 : 0);
        press.Set("pressedButton", ES::Integer::New(world, held));
        press.Set("button", ES::Integer::New(world, 1));
        AddPlace(press);
        Send(press);
    }
    return ListenerResult::PassOn;
}

ListenerResult ZYRHumanVisuEventManager::KeyboardAction(const ZYRKeybdEvent& event) {
    if (!_scriptObject.GetInstance() || !_scriptObject.GetWorld()) return ListenerResult::PassOn;
    ES::World& world = *_scriptObject.GetWorld();
    ES::Object key = NewEvent("ZYRKeybdEvent");
    key.Set("charCode", ES::Number::New(world, 0));
    key.Set("keyCode", ES::Number::New(world, event.key));
    key.Set("modifier", ES::Number::New(world, ModifierMask(event.modifiers)));
    key.Set("vkCode", ES::Number::New(world, 0));
    key.Set("isRepeat", ES::Boolean::New(world, event.autoRepeat));
    key.Set("isPressKey", ES::Boolean::New(world, event.pressed));
    key.Set("isReleaseKey", ES::Boolean::New(world, !event.pressed));
    key.Set("isKeyCode", ES::Boolean::New(world, event.key != 0));
    key.Set("isChar", ES::Boolean::New(world, false));
    Send(key);
    return ListenerResult::PassOn;
}
