#pragma once

#include "panels/HanDevice.h"
#include "scene/ZYRViewer.h"

/// Has HanDevice follow the keys of a viewer for as long as it lives.
class KeyboardTracking {
public:
    explicit KeyboardTracking(ZYRViewer* viewer) : _viewer(viewer ? viewer->GetVizViewer() : nullptr) {
        if (_viewer) HanDevice::Register(nullptr, {}, _viewer);
    }
    KeyboardTracking(const KeyboardTracking&) = delete;
    KeyboardTracking& operator=(const KeyboardTracking&) = delete;
    ~KeyboardTracking() {
        if (_viewer) HanDevice::UnRegister(nullptr, _viewer);
    }

private:
    Ref<ZYRVizViewer> _viewer;
};
