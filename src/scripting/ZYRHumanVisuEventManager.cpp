#include "scripting/ZYRHumanVisuEventManager.h"

#include <cmath>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Dictionary.h"
#include "scene/ZYRPickPath.h"
#include "scene/ZYRViewer.h"
#include "scene/ZYRVizViewer.h"
#include "scripting/ScriptCalls.h"

ZYR_REGISTER_IMPLEMENTATION(ZYRHumanVisuEventManager, ZYRIVisuEventListener);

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
    } else if ((event.kind == Kind::Press || event.kind == Kind::Release) && event.button == MouseButton::Left &&
               event.device == ZYRPointerDevice::Mouse) {
        ES::Object press = NewEvent(event.kind == Kind::Press ? "PressEvent" : "ReleaseEvent");
        press.Set("pressedButton", ES::Integer::New(world, event.pressedButtons));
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
    key.Set("charCode", ES::Number::New(world, event.character));
    key.Set("keyCode", ES::Number::New(world, event.key));
    key.Set("modifier", ES::Number::New(world, event.modifiers.GetMask()));
    key.Set("vkCode", ES::Number::New(world, event.virtualKey));
    key.Set("isRepeat", ES::Boolean::New(world, event.GetRepeat() == 1));
    key.Set("isPressKey", ES::Boolean::New(world, event.GetState() == ZYRKeybdEvent::Pressed));
    key.Set("isReleaseKey", ES::Boolean::New(world, event.GetState() == ZYRKeybdEvent::Released));
    key.Set("isKeyCode", ES::Boolean::New(world, event.GetKind() == ZYRKeybdEvent::KeyCodeKind));
    key.Set("isChar", ES::Boolean::New(world, event.GetKind() == ZYRKeybdEvent::CharacterKind));
    Send(key);
    return ListenerResult::PassOn;
}
