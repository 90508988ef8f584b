// The running side of a viewer: its redraws, its animations and the state of its devices.
#pragma once

#include <vector>

#include "core/Callbacks.h"
#include "scene/DeviceEvents.h"
#include "scene/ZYRPickPath.h"
#include "scene/ZYRVisuAnimation.h"

class ZYRViewer;

class ZYRVizViewer : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRVizViewer, ZYRBaseUnknown);

    /// With each frame, from the event loop. Every Draw is followed by one, also when no window shows the viewer.
    static constexpr ZYREventName VIEWER_UPDATE() { return "VIEWER_UPDATE"; }
    /// Right after the same event of its ZYRViewer.
    static constexpr ZYREventName VIEWER_DESTROYED() { return "VIEWER_DESTROYED"; }

    /// That of ZYRViewer::GetCurrentViewer, or null.
    static ZYRVizViewer* GetCurrentViewer();

    explicit ZYRVizViewer(ZYRViewer& viewer);

    /// Null once it is destroyed.
    ZYRViewer* GetViewer() const { return _viewer; }

    /// Asks for a frame. Requests are merged until it is drawn.
    void Draw();

    void AddAnimation(Ref<ZYRVisuAnimation> animation);
    /// Whether an animation is awake.
    bool IsAnimating() const { return static_cast<bool>(_ticks); }

    /// Listeners are held weakly and asked latest first, until one takes the event.
    void AddEventListener(ZYRIVisuEventListener* listener);
    void RemoveEventListener(ZYRIVisuEventListener* listener);

    /// Whether the key (a ZYRKey) is down.
    bool GetKeyStatus(std::uint32_t key) const;
    /// What was under the pointer at its last move or press.
    const ZYRPickPath& GetCurrentPickPath() const { return _pickPath; }

private:
    friend class ViewerInput;
    friend class ViewerWidget;
    friend class ZYRViewer;
    friend class ZYRVisuAnimation;

    template <class Event>
    bool OfferToListeners(ListenerResult (ZYRIVisuEventListener::*action)(const Event&), const Event& event);
    bool OfferMouseEvent(const ZYRMouseEvent& event);
    /// Fills in the modifiers.
    bool OfferKeyEvent(ZYRKeybdEvent event);
    void ReleaseKeys();

    void PresentFrame();
    void StepAnimations();
    void ReviewAnimations();
    void Destroy();

    ZYRViewer* _viewer;
    bool _frameRequested = false;
    std::vector<Ref<ZYRVisuAnimation>> _animations;
    Subscription _ticks;
    std::vector<WeakRef<ZYRIVisuEventListener>> _listeners;
    std::vector<std::uint32_t> _keysDown;
    ZYRPickPath _pickPath;
};
