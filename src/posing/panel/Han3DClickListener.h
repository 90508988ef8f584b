// Lets a command take clicks and the Escape key in the 3D viewer, with a cursor that tells whether a click would
// succeed.
#pragma once

#include <functional>

#include "core/Strings.h"
#include "scene/DeviceEvents.h"

class ZYRCommand;
class ZYRViewer;

/// What lies under the pointer.
enum class HoverResult { Invalid = -1, Neither = 0, Valid = 1 };

class Han3DClickListener : public ZYRIVisuEventListener {
    ZYR_COMPONENT(Han3DClickListener, ZYRIVisuEventListener);

    /// Any may be empty; none is called once the owner is gone.
    struct Callbacks {
        /// The left button was pressed over a valid target. Answers whether it has used the press.
        std::function<bool()> press;
        std::function<HoverResult()> hover;
        std::function<void()> escape;
    };

    Han3DClickListener() = default;
    /// Registers on the current viewer.
    Han3DClickListener(ZYRCommand* owner, Callbacks callbacks, const ZYRString& successImage,
                       const ZYRString& failureImage);
    ~Han3DClickListener() override;

    /// Moves to the current viewer; E_FAIL when there is none.
    HRESULT Register();
    /// S_FALSE when it was not registered.
    HRESULT Unregister();

    ListenerResult KeyboardAction(const ZYRKeybdEvent& event) override;
    ListenerResult DeviceAction(const ZYRMouseEvent& event) override;

private:
    ListenerResult OnLeftPress();
    void OnMotion();

    WeakRef<ZYRViewer> _viewer;
    ZYRCursor _successCursor;
    ZYRCursor _failureCursor;
    WeakRef<ZYRCommand> _owner;
    Callbacks _callbacks;
    HoverResult _lastHover = HoverResult::Neither;
    bool _middleButtonDown = false;
};
