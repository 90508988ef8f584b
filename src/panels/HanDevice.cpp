#include "panels/HanDevice.h"

#include <algorithm>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "scene/ZYRViewer.h"

namespace {

struct RegisteredViewer {
    WeakRef<ZYRVizViewer> viewer;
    int count;
};

struct RegisteredCallback {
    WeakRef<ZYRVizViewer> viewer;
    const ZYRBaseUnknown* object;
    /// Shared, so that a dispatch under way can tell that it has been removed.
    std::shared_ptr<HanDevice::KeyCallback> call;
};

std::vector<std::uint32_t> pressed_keys;
std::vector<RegisteredViewer> registered_viewers;
std::vector<RegisteredCallback> callbacks;
Ref<HanDevice> han_device;

ZYRVizViewer* CurrentVizViewer() {
    const ZYRViewer* viewer = HanUIServices::GetViewer();
    return viewer ? viewer->GetVizViewer() : nullptr;
}

auto FindRegistration(const ZYRVizViewer* viewer) {
    return std::ranges::find(registered_viewers, viewer,
                             [](const RegisteredViewer& entry) { return entry.viewer.Get(); });
}

}  // namespace

HanDevice* HanDevice::GetDevice() {
    if (!han_device) han_device = MakeRef<HanDevice>();
    return han_device;
}

HRESULT HanDevice::Register(const ZYRBaseUnknown* object, KeyCallback callback, ZYRVizViewer* vizviewer) {
    if (!vizviewer) vizviewer = CurrentVizViewer();
    HAN_REQUIRE(vizviewer, E_FAIL);

    if (object && callback)
        callbacks.push_back({vizviewer, object, std::make_shared<KeyCallback>(std::move(callback))});
    if (const auto registration = FindRegistration(vizviewer); registration != registered_viewers.end()) {
        ++registration->count;
    } else {
        vizviewer->AddEventListener(GetDevice());
        registered_viewers.push_back({vizviewer, 1});
    }
    return S_OK;
}

HRESULT HanDevice::UnRegister(const ZYRBaseUnknown* object, ZYRVizViewer* vizviewer) {
    HAN_REQUIRE(han_device, S_FALSE);
    std::erase_if(callbacks, [object](const RegisteredCallback& callback) { return callback.object == object; });
    if (!vizviewer) vizviewer = CurrentVizViewer();
    HAN_REQUIRE(vizviewer, E_FAIL);

    const auto registration = FindRegistration(vizviewer);
    if (registration == registered_viewers.end() || --registration->count > 0) return S_OK;

    const bool callbacks_left_for_viewer =
        std::erase_if(callbacks, [&](const RegisteredCallback& callback) { return callback.viewer == vizviewer; });
    HAN_ASSERT(callbacks_left_for_viewer == false);
    vizviewer->RemoveEventListener(han_device);
    // A viewer that was closed with registrations left must not keep the listener for ever.
    std::erase_if(registered_viewers, [](const RegisteredViewer& entry) { return !entry.viewer || entry.count == 0; });
    if (registered_viewers.empty()) {
        han_device.Reset();
        pressed_keys.clear();
    }
    return S_OK;
}

bool HanDevice::IsPressed(std::uint32_t key) {
    return std::ranges::find(pressed_keys, key) != pressed_keys.end();
}

ListenerResult HanDevice::KeyboardAction(const ZYRKeybdEvent& event) {
    if (event.key && !event.autoRepeat) {
        std::erase(pressed_keys, event.key);
        if (event.pressed) pressed_keys.push_back(event.key);
    }

    std::vector<std::weak_ptr<KeyCallback>> due;
    for (const RegisteredCallback& callback : callbacks) {
        if (callback.viewer && callback.viewer == CurrentVizViewer()) due.push_back(callback.call);
    }
    for (const std::weak_ptr<KeyCallback>& callback : due) {
        if (const auto call = callback.lock()) (*call)(event);
    }
    return ListenerResult::PassOn;
}

ZYR_REGISTER_IMPLEMENTATION(HanDevice, ZYRIVisuEventListener);
