// Shows a script twin what the user does in the 3D view: pointer motions with what lies under the pointer, double
// clicks, wheel turns, presses and releases of the left button, and every key. Each reaches the twin as
// "VisuEvent_Callback" with an event object; docs/scripting.md lists their properties. The view gets every event too.
#pragma once

#include "math/Vector.h"
#include "scene/DeviceEvents.h"
#include "script/Script.h"

class ZYRViewer;

class ZYRHumanVisuEventManager : public ZYRIVisuEventListener {
    ZYR_COMPONENT(ZYRHumanVisuEventManager, ZYRIVisuEventListener);

    /// Listens to the current viewer from now on; the script object is the command's, which outlives this one.
    explicit ZYRHumanVisuEventManager(const ES::NativeObject& scriptObject);
    ~ZYRHumanVisuEventManager() override;

    HRESULT Register();
    /// S_FALSE when it listened to no viewer.
    HRESULT Unregister();

    ListenerResult KeyboardAction(const ZYRKeybdEvent& event) override;
    ListenerResult DeviceAction(const ZYRMouseEvent& event) override;

private:
    /// Notes the pointer's position and what lies under it: a representation's point, or the floor's (z = 0). False
    /// over empty space, where the intersection stays as it was.
    bool PickAtMousePosition(const ZYRMouseEvent& event);
    ES::Object NewEvent(const char* type) const;
    void AddPlace(ES::Object& event) const;
    void Send(const ES::Object& event) const;

    WeakRef<ZYRViewer> _viewer;
    ES::NativeObject _scriptObject;
    ZYRMathPoint _intersection;
    ZYRMathPoint2Df _mousePosition;
};
