/*
 * Registers viewers from construction to Destroy, ties each to its main viewpoint, moves the
 * camera and answers picks. A camera moves either at once through SetCamera, which tells
 * subscribers, or by a ViewpointFlight, which is handed to the viz viewer as an animation and
 * writes the camera directly. _flight tracks one flight at a time, and a new camera or viewpoint
 * ends it. Picks and pixel conversions use a Projection built for the call.
 */
#include "scene/ZYRViewer.h"

#include "scene/HanVisuServices.h"
#include "scene/private/Navigation.h"
#include "scene/private/Snapshot.h"
#include "scene/private/ViewerInput.h"
#include "scene/private/ViewerWidget.h"

namespace {

// Not owned: the constructor adds a viewer and Destroy takes it out, which the destructor makes
// sure of.
std::vector<ZYRViewer*> viewers;
ZYRViewer* currentViewer = nullptr;

}  // namespace

/// Moves a viewpoint's camera behind its subscribers' backs.
class ViewpointFlight : public ZYRVisuAnimation {
public:
    ViewpointFlight(ZYR3DViewpoint& viewpoint, const ZYRCamera& goal, float milliseconds)
        : ZYRVisuAnimation(milliseconds), _viewpoint(&viewpoint), _start(viewpoint.GetCamera()), _goal(goal) {}

    const ZYRCamera& GetGoal() const { return _goal; }
    float GetRemainingMilliseconds() const { return float(GetDuration() * (1 - GetProgress())); }

    void GoToStep() override {
        const double t = GetProgress();
        const bool arrived = t > 1 - 1e-6;
        // The weight eases in and out: progress 0.25 gives 0.15625, and 0.5 gives 0.5. The last
        // step copies the goal instead, so that no rounding is left in the camera.
        _viewpoint->_camera = arrived ? _goal : Between(_start, _goal, t * t * (3 - 2 * t));
        if (arrived) End();
    }

private:
    Ref<ZYR3DViewpoint> _viewpoint;
    ZYRCamera _start, _goal;
};

void ZYR3DViewpoint::SetCamera(const ZYRCamera& camera) {
    _camera = camera;
    if (ZYRViewer* viewer = GetViewer()) {
        // A flight left running would overwrite the new camera on its next step.
        viewer->EndFlight();
        viewer->Draw();
    }
    DispatchCallbacks(this, VIEWPOINT_MODIFIED());
}

ZYRViewer* ZYRViewer::GetCurrentViewer() {
    return currentViewer;
}

void ZYRViewer::SetCurrentViewer(ZYRViewer* viewer) {
    // A destroyed viewer counts as null, so it cannot become current after Destroy has cleared it.
    currentViewer = viewer && !viewer->_destroyed ? viewer : nullptr;
}

ZYRViewer* ZYRViewer::GetSelectedViewer() {
    const auto selected = std::ranges::find_if(viewers, [](const ZYRViewer* viewer) {
        return viewer->_role == Role::Document && viewer->_input->HasPointer() && viewer->_widget &&
               viewer->_widget->isVisible();
    });
    return selected == viewers.end() ? nullptr : *selected;
}

const std::vector<ZYRViewer*>& ZYRViewer::GetViewers() {
    return viewers;
}

ZYRViewer::ZYRViewer(const ZYRString& name, Role role)
    : _name(name),
      _role(role),
      _vizViewer(MakeRef<ZYRVizViewer>(*this)),
      _viewpoint(MakeRef<ZYR3DViewpoint>(ZYRCamera::LookingAt({3450, -3600, 2260}, {50, 0, 770}))),
      _input(std::make_unique<ViewerInput>(*this)) {
    // SetCamera finds the viewer to draw through this link. Destroy and SetMainViewpoint clear it,
    // as the viewpoint may live longer.
    _viewpoint->_viewer = this;
    viewers.push_back(this);
}

ZYRViewer::~ZYRViewer() {
    Destroy();
}

void ZYRViewer::Destroy() {
    // The destructor calls this too, so a second call has to do nothing.
    if (std::exchange(_destroyed, true)) return;
    // Handlers of the events below may drop the last outside reference.
    const Ref<ZYRViewer> keepAlive = this;
    _input->EndGesture();
    // Both events go out while the viewpoint's link and the list are intact, so handlers can still
    // reach the viewer.
    DispatchCallbacks(_viewpoint, ZYRViewpoint::VIEWPOINT_DESTROYED());
    DispatchCallbacks(this, VIEWER_DESTROYED());
    _vizViewer->Destroy();

    _viewpoint->_viewer = nullptr;
    std::erase(viewers, this);
    if (currentViewer == this) currentViewer = nullptr;
}

void ZYRViewer::SetMainViewpoint(Ref<ZYR3DViewpoint> viewpoint) {
    // A viewpoint has at most one viewer, so one in use is refused, this viewer's own included.
    if (!viewpoint || viewpoint->_viewer || _destroyed) return;
    EndFlight();
    _input->EndGesture();
    const Ref<ZYR3DViewpoint> former = std::exchange(_viewpoint, std::move(viewpoint));
    former->_viewer = nullptr;
    _viewpoint->_viewer = this;
    DispatchCallbacks(this, VIEWER_MAINVIEWPOINT_CHANGED());
    Draw();
}

void ZYRViewer::AddRep(ZYR3DRep* rep) {
    _viewpoint->AddRep(rep);
    Draw();
}

void ZYRViewer::RemoveRep(ZYR3DRep* rep) {
    _viewpoint->RemoveRep(rep);
    Draw();
}

void ZYRViewer::AnimateViewpoint(const ZYRCamera& goal, int milliseconds) {
    // With 300 ms left of the present flight, a request for 100 takes 300.
    const float duration = std::max(float(milliseconds), _flight ? _flight->GetRemainingMilliseconds() : 0);
    const Ref<ViewpointFlight> flight = MakeRef<ViewpointFlight>(*_viewpoint, goal, duration);
    // Added before the former one ends, so that the viewer's ticks keep their rhythm.
    _vizViewer->AddAnimation(flight);
    // Ends what _flight still refers to, so it has to come before the new flight is stored.
    EndFlight();
    _flight = flight;
}

const ZYRCamera& ZYRViewer::GetViewpointGoal() const {
    return _flight ? _flight->GetGoal() : _viewpoint->GetCamera();
}

void ZYRViewer::EndFlight() {
    if (ViewpointFlight* flight = std::exchange(_flight, nullptr)) flight->End();
}

void ZYRViewer::Reframe(int milliseconds) {
    const Projection view(*this);
    // The leading :: picks the free function, which the member Frame would hide.
    const ZYRCamera framed = ::Frame(view, Snapshot(_viewpoint->GetRootRep(), view).GetBoxOfInterest());
    // Without a duration the camera jumps through SetCamera, which sends VIEWPOINT_MODIFIED; the
    // steps of a flight do not.
    milliseconds > 0 ? AnimateViewpoint(framed, milliseconds) : _viewpoint->SetCamera(framed);
}

void ZYRViewer::Frame(const ZYRMathBox& box, int milliseconds) {
    if (box.IsEmpty()) return Reframe(milliseconds);
    const ZYRCamera framed = ::Frame(Projection(*this), box);
    milliseconds > 0 ? AnimateViewpoint(framed, milliseconds) : _viewpoint->SetCamera(framed);
}

bool ZYRViewer::IsNavigating() const {
    return _input->IsNavigating();
}

void ZYRViewer::SetGraphicSize(const ZYRMathPoint2Df& size) {
    _size = size;
    Draw();
}

ZYRMathPoint2Df ZYRViewer::GetMousePosition() const {
    return _input->GetPosition();
}

ZYRMathLine ZYRViewer::GetRayFromPixel(const ZYRMathPoint2Df& pixel) const {
    return Projection(*this).RayThrough(pixel);
}

std::optional<ZYRMathPoint2Df> ZYRViewer::GetPixelFromPoint(const ZYRMathPoint& point) const {
    const Projection view(*this);
    return view.IsInFront(point) ? std::optional(view.ToPixel(point)) : std::nullopt;
}

ZYRPickPath ZYRViewer::Pick(const ZYRMathPoint2Df& pixel) const {
    // The snapshot is taken anew for each call, so a pick sees scene changes that have not been
    // drawn yet.
    return Snapshot(_viewpoint->GetRootRep(), Projection(*this)).Pick(pixel);
}

std::vector<ZYRPickPath> ZYRViewer::PickInSphere(const ZYRMathPoint& centre, double radius) const {
    return Snapshot(_viewpoint->GetRootRep(), Projection(*this)).PickInSphere(centre, radius);
}

void ZYRViewer::SetCursor(const ZYRCursor& cursor) {
    if (std::exchange(_cursor, cursor) != cursor && _widget) _widget->UpdateCursor();
}

void ZYRViewer::ResetCursor() {
    if (std::exchange(_cursor, std::nullopt) && _widget) _widget->UpdateCursor();
}

void ZYRViewer::SetInfiniteEnvironment(const ZYRVisInfiniteEnvironment& environment) {
    _environment = environment;
    Draw();
}

void ZYRViewer::SetLightSources(const ZYRLightSources& lights) {
    _lights = lights;
    Draw();
}

void ZYRViewer::SetQuality(const ZYRRenderQuality& quality) {
    _quality = quality;
    Draw();
}

void ZYRViewer::SetShowReferenceAxis(bool shown) {
    _showsReferenceAxis = shown;
    Draw();
}

void ZYRViewer::SetShowHighlights(bool shown) {
    if (_showsHighlights == shown) return;
    _showsHighlights = shown;
    Draw();
}

ZYRVisEffectOverload::ZYRVisEffectOverload(ZYRViewer& viewer, const ZYRVisEffectData& effect)
    : _viewer(&viewer), _effect(effect) {
    // The viewer holds the address of this object's own copy, so the overload cannot be copied and
    // its destructor must take the address out again.
    viewer._effects.push_back(&_effect);
    viewer.Draw();
}

ZYRVisEffectOverload::~ZYRVisEffectOverload() {
    if (!_viewer) return;
    std::erase(_viewer->_effects, &_effect);
    _viewer->Draw();
}

void HanVisuServices::ViewerDraw(ZYRViewer* viewer) {
    // Null means the current viewer here, and nothing happens without one.
    if (!viewer) viewer = currentViewer;
    if (viewer) viewer->Draw();
}

void HanVisuServices::ViewerDrawForce(ZYRViewer* viewer) {
    // Here null means every registered viewer, embedded ones too.
    if (viewer) return viewer->Draw();
    for (ZYRViewer* each : viewers) each->Draw();
}
