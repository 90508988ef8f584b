// The keys that are held down in the 3D viewers, for code that handles a drag. One listener serves the whole process,
// and is on a viewer for as long as that viewer has registrations.
#pragma once

#include <functional>

#include "scene/DeviceEvents.h"

class ZYRVizViewer;

class HanDevice : public ZYRIVisuEventListener {
    ZYR_COMPONENT(HanDevice, ZYRIVisuEventListener);

    using KeyCallback = std::function<void(const ZYRKeybdEvent&)>;

    /// Has the keys of a viewer tracked; null stands for that of HanUIServices::GetViewer. With an object and a
    /// callback, the callback also gets every key event while that viewer is the current one.
    static HRESULT Register(const ZYRBaseUnknown* object = nullptr, KeyCallback callback = {},
                            ZYRVizViewer* vizviewer = nullptr);
    /// Takes one registration off the viewer, and removes the object's callbacks on every viewer.
    static HRESULT UnRegister(const ZYRBaseUnknown* object = nullptr, ZYRVizViewer* vizviewer = nullptr);

    /// `key` is a ZYRKey.
    static bool IsPressed(std::uint32_t key);
    /// Made when there is none, without being installed anywhere.
    static HanDevice* GetDevice();

    ListenerResult KeyboardAction(const ZYRKeybdEvent& event) override;
    ListenerResult DeviceAction(const ZYRMouseEvent&) override { return ListenerResult::PassOn; }
};
