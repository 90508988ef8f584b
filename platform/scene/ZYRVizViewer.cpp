/*
 * Merges requests for a redraw into frames, steps the awake animations on a clock and offers
 * device events to the listeners. Draw posts a call to the event loop, and PresentFrame sends
 * VIEWER_UPDATE from there. Steps and listeners may change the lists that are being walked, so the
 * loops go over copies. After Destroy, Draw and AddAnimation do nothing.
 */
#include "scene/ZYRVizViewer.h"

#include <QCoreApplication>

#include "scene/private/ViewerWidget.h"

namespace {

constexpr double kStepPeriod = 1.0 / 60;

}  // namespace

ZYRVizViewer* ZYRVizViewer::GetCurrentViewer() {
    const ZYRViewer* viewer = ZYRViewer::GetCurrentViewer();
    return viewer ? viewer->GetVizViewer() : nullptr;
}

ZYRVizViewer::ZYRVizViewer(ZYRViewer& viewer) : _viewer(&viewer) {}

void ZYRVizViewer::Draw() {
    if (!_viewer) return;
    if (_viewer->_widget) _viewer->_widget->Invalidate();
    // Without an application the exchange is not reached, so the flag stays clear and a later Draw
    // can still post a frame.
    if (!QCoreApplication::instance() || std::exchange(_frameRequested, true)) return;
    // Not an idle call: those wait while a popup is open, and one that asks for the next would starve the user's input.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self = WeakRef(this)] {
            if (self) self->PresentFrame();
        },
        Qt::QueuedConnection);
}

void ZYRVizViewer::PresentFrame() {
    // Cleared before the dispatch, so that a Draw from a VIEWER_UPDATE callback gets a frame of
    // its own.
    _frameRequested = false;
    if (_viewer) DispatchCallbacks(this, VIEWER_UPDATE());
}

void ZYRVizViewer::AddAnimation(Ref<ZYRVisuAnimation> animation) {
    if (!_viewer || !animation || animation->_viewer) return;
    animation->StartIn(*this);
    _animations.push_back(std::move(animation));
    ReviewAnimations();
}

/// Lets go of the ended animations, and keeps the clock ticking exactly while another is awake.
void ZYRVizViewer::ReviewAnimations() {
    // The copy holds the ended animations until the method returns, when the list and the clock
    // are already settled.
    const std::vector<Ref<ZYRVisuAnimation>> releasedLast = _animations;
    std::erase_if(_animations, [](const auto& animation) { return animation->IsEnded(); });
    const bool awake = std::ranges::any_of(_animations, [](const auto& animation) { return !animation->IsAsleep(); });
    if (awake == IsAnimating()) return;
    _ticks = awake ? Clock::Every(kStepPeriod, [this] { StepAnimations(); }) : Subscription();
    Draw();
}

void ZYRVizViewer::StepAnimations() {
    const Ref<ZYRVizViewer> keepAlive = this;
    for (const Ref<ZYRVisuAnimation>& animation : std::vector(_animations)) {
        // Asked right before the step, since an earlier animation's step may have ended this one
        // or sent it to sleep.
        if (!animation->IsEnded() && !animation->IsAsleep()) animation->GoToStep();
    }
    Draw();
}

void ZYRVizViewer::AddEventListener(ZYRIVisuEventListener* listener) {
    // Adding a present listener again moves it to the front instead of listing it twice.
    RemoveEventListener(listener);
    _listeners.insert(_listeners.begin(), listener);
}

void ZYRVizViewer::RemoveEventListener(ZYRIVisuEventListener* listener) {
    std::erase_if(_listeners, [listener](const auto& present) { return !present || present.Get() == listener; });
}

template <class Event>
bool ZYRVizViewer::OfferToListeners(ListenerResult (ZYRIVisuEventListener::*action)(const Event&), const Event& event) {
    const Ref<ZYRVizViewer> keepAlive = this;
    const DispatchScope scope;
    for (const WeakRef<ZYRIVisuEventListener>& candidate : std::vector(_listeners)) {
        const Ref<ZYRIVisuEventListener> listener = candidate.Get();
        // A listener that an earlier one removed during this event is no longer asked.
        const bool stillListens =
            listener && std::ranges::count(_listeners, listener.Get(), &WeakRef<ZYRIVisuEventListener>::Get);
        if (stillListens && (listener.Get()->*action)(event) == ListenerResult::Taken) return true;
    }
    return false;
}

bool ZYRVizViewer::OfferMouseEvent(const ZYRMouseEvent& event) {
    // The pointer's events also tell of the modifiers that changed while another application had the keyboard.
    for (const auto& [key, down] : {std::pair(ZYRKey::Shift, event.modifiers.shift),
                                    {ZYRKey::Control, event.modifiers.control},
                                    {ZYRKey::Alt, event.modifiers.alt}}) {
        // If Shift was released elsewhere, the listeners get its release before the pointer event.
        if (down != GetKeyStatus(key)) OfferKeyEvent({key, down, false, {}});
    }
    return OfferToListeners(&ZYRIVisuEventListener::DeviceAction, event);
}

bool ZYRVizViewer::OfferKeyEvent(ZYRKeybdEvent event) {
    if (event.key && !event.autoRepeat) {
        std::erase(_keysDown, event.key);
        if (event.pressed) _keysDown.push_back(event.key);
    }
    // Read after the list has changed, so a press of Shift already reports Shift as down.
    event.modifiers = {GetKeyStatus(ZYRKey::Shift), GetKeyStatus(ZYRKey::Control), GetKeyStatus(ZYRKey::Alt)};
    return OfferToListeners(&ZYRIVisuEventListener::KeyboardAction, event);
}

void ZYRVizViewer::ReleaseKeys() {
    for (const std::uint32_t key : std::vector(_keysDown)) OfferKeyEvent({key, false, false, {}});
}

bool ZYRVizViewer::GetKeyStatus(std::uint32_t key) const {
    return std::ranges::count(_keysDown, key);
}

void ZYRVizViewer::Destroy() {
    // Keys are released while GetViewer still answers. The pointer is cleared before the
    // animations end, so that their reviews cannot ask for another frame.
    ReleaseKeys();
    DispatchCallbacks(this, VIEWER_DESTROYED());
    _viewer = nullptr;
    for (const Ref<ZYRVisuAnimation>& animation : std::vector(_animations)) animation->End();
    _listeners.clear();
    _pickPath = {};
}
