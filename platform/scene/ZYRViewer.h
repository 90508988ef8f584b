// Viewers: a 3D view of a viewpoint's scene. The user orbits it (left or right drag), pans it (middle or Shift drag)
// and zooms it (wheel). It draws only when asked.
#pragma once

#include <memory>
#include <optional>

#include "core/Strings.h"
#include "scene/Ambiance.h"
#include "scene/ZYRViewpoint.h"
#include "scene/ZYRVizViewer.h"

/// A widget that floats above a viewer and paints every pixel of its rectangle but for squares of this many pixels
/// at its corners sets this (Qt) property to that number: a new frame of the viewer then leaves it unpainted.
inline constexpr const char* kCoversViewerProperty = "viewerCoverCorner";

class ViewerInput;
class ViewerWidget;
class ViewpointFlight;

/// Of the viewer's click and hover events, and the base of the manipulators' notifications.
class ZYRPickNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRPickNotification, ZYRNotification);

    ZYRPickNotification(ZYRPickPath path, const ZYRMouseEvent& event) : _path(std::move(path)), _event(event) {}

    const ZYRPickPath& GetPickPath() const { return _path; }
    const ZYRMathPoint2Df& GetPosition() const { return _event.position; }
    const ZYRModifiers& GetModifiers() const { return _event.modifiers; }

private:
    ZYRPickPath _path;
    ZYRMouseEvent _event;
};

class ZYRViewer : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRViewer, ZYRBaseUnknown);

    /// An embedded viewer is never the selected one.
    enum class Role { Document, Embedded };

    static constexpr ZYREventName VIEWER_DESTROYED() { return "VIEWER_DESTROYED"; }
    static constexpr ZYREventName VIEWER_MAINVIEWPOINT_CHANGED() { return "VIEWER_MAINVIEWPOINT_CHANGED"; }

    // These four carry a ZYRPickNotification, whose path has no representation over the floor or empty space.
    /// A left click that no listener, gizmo or manipulator took.
    static constexpr ZYREventName VIEWER_CLICKED() { return "VIEWER_CLICKED"; }
    /// The same for the second click of a double click.
    static constexpr ZYREventName VIEWER_DOUBLE_CLICKED() { return "VIEWER_DOUBLE_CLICKED"; }
    /// A right click without a drag. It is not sent while a listener takes the press.
    static constexpr ZYREventName VIEWER_CONTEXT_MENU() { return "VIEWER_CONTEXT_MENU"; }
    /// The pointer is over another representation. One that a manipulator or a gizmo covers counts as none.
    static constexpr ZYREventName VIEWER_HOVER_CHANGED() { return "VIEWER_HOVER_CHANGED"; }

    /// That of the current document, as the frame says; null without one.
    static ZYRViewer* GetCurrentViewer();
    static void SetCurrentViewer(ZYRViewer* viewer);
    /// The document viewer under the pointer, or null.
    static ZYRViewer* GetSelectedViewer();
    /// All that are not destroyed.
    static const std::vector<ZYRViewer*>& GetViewers();

    ~ZYRViewer() override;
    /// Ends its drags and animations, then sends VIEWPOINT_DESTROYED and VIEWER_DESTROYED. For its owner to call.
    void Destroy();

    const ZYRString& GetName() const { return _name; }
    /// Never null.
    ZYRVizViewer* GetVizViewer() const { return _vizViewer; }
    void Draw() { _vizViewer->Draw(); }

    /// Never null.
    ZYR3DViewpoint* GetMain3DViewpoint() const { return _viewpoint; }
    ZYRViewpoint* GetMainViewpoint() const { return _viewpoint; }
    /// The scene and the gizmos stay with the former viewpoint.
    void SetMainViewpoint(Ref<ZYR3DViewpoint> viewpoint);
    /// Of the main viewpoint. Both ask for a redraw.
    void AddRep(ZYR3DRep* rep);
    void RemoveRep(ZYR3DRep* rep);

    /// Flies the main viewpoint's camera to `goal`, which it ends on exactly. A flight that is under way is redirected,
    /// and arrives no earlier than it would have.
    void AnimateViewpoint(const ZYRCamera& goal, int milliseconds);
    /// Where the flight under way ends; without one, the camera as it is.
    const ZYRCamera& GetViewpointGoal() const;
    /// Moves the camera, without turning it, so that it shows the whole scene.
    void Reframe(int milliseconds = 0);
    /// The same for a box of the scene; an empty box frames the whole scene.
    void Frame(const ZYRMathBox& box, int milliseconds = 0);

    /// Whether the user is dragging the view.
    bool IsNavigating() const;
    bool IsNavigationEnabled() const { return _navigationEnabled; }
    void SetNavigationEnabled(bool enabled) { _navigationEnabled = enabled; }

    // Pixels are device-independent, from the top-left corner.
    ZYRMathPoint2Df GetGraphicSize() const { return _size; }
    /// Its widget calls this.
    void SetGraphicSize(const ZYRMathPoint2Df& size);
    /// Outside the viewer's rectangle while the pointer is elsewhere.
    ZYRMathPoint2Df GetMousePosition() const;
    /// From the camera into the scene.
    ZYRMathLine GetRayFromPixel(const ZYRMathPoint2Df& pixel) const;
    /// Nothing for a point behind the camera.
    std::optional<ZYRMathPoint2Df> GetPixelFromPoint(const ZYRMathPoint& point) const;
    /// The foremost of the shown and pickable representations at `pixel`. There is always a point.
    ZYRPickPath Pick(const ZYRMathPoint2Df& pixel) const;
    /// Those that come within `radius` millimetres of a point of the scene, nearest first.
    std::vector<ZYRPickPath> PickInSphere(const ZYRMathPoint& centre, double radius) const;

    /// The pointer's shape over this viewer, until ResetCursor.
    void SetCursor(const ZYRCursor& cursor);
    void ResetCursor();
    const std::optional<ZYRCursor>& GetCursor() const { return _cursor; }

    // Each of these setters asks for a redraw.
    const ZYRVisInfiniteEnvironment& GetInfiniteEnvironment() const { return _environment; }
    void SetInfiniteEnvironment(const ZYRVisInfiniteEnvironment& environment);
    const ZYRLightSources& GetLightSources() const { return _lights; }
    void SetLightSources(const ZYRLightSources& lights);
    const ZYRRenderQuality& GetQuality() const { return _quality; }
    void SetQuality(const ZYRRenderQuality& quality);
    /// The small X, Y, Z axes in a corner.
    bool ShowsReferenceAxis() const { return _showsReferenceAxis; }
    void SetShowReferenceAxis(bool shown);
    /// Whether highlighted and preselected representations are drawn so.
    bool ShowsHighlights() const { return _showsHighlights; }
    void SetShowHighlights(bool shown);

    /// The post-effects that are applied to each frame, in order (see ZYRVisEffectOverload).
    const std::vector<const ZYRVisEffectData*>& GetEffects() const { return _effects; }

protected:
    ZYRViewer(const ZYRString& name, Role role);

private:
    friend class ViewerWidget;
    friend class ZYR3DViewpoint;
    friend class ZYRVisEffectOverload;
    friend class ZYRVizViewer;

    void EndFlight();

    ZYRString _name;
    Role _role;
    bool _showsHighlights = true;
    bool _destroyed = false;
    Ref<ZYRVizViewer> _vizViewer;
    Ref<ZYR3DViewpoint> _viewpoint;
    WeakRef<ViewpointFlight> _flight;
    std::unique_ptr<ViewerInput> _input;
    ViewerWidget* _widget = nullptr;

    ZYRMathPoint2Df _size{800, 600};
    bool _navigationEnabled = true;
    bool _showsReferenceAxis = true;
    std::optional<ZYRCursor> _cursor;
    ZYRVisInfiniteEnvironment _environment;
    ZYRLightSources _lights = StudioLights();
    ZYRRenderQuality _quality;
    std::vector<const ZYRVisEffectData*> _effects;
};

/// Shown by a ViewerWidget; without one it still picks, animates and sends its events. For pictures see
/// scene/Offscreen.h.
class ZYR3DViewer : public ZYRViewer {
    ZYR_COMPONENT(ZYR3DViewer, ZYRViewer);

    /// Its camera looks at a person who stands at the origin, from the front, the side and a little above.
    explicit ZYR3DViewer(const ZYRString& name, Role role = Role::Document) : ZYRViewer(name, role) {}
};

/// Keeps a post-effect on a viewer for as long as it lives. It may outlive the viewer.
class ZYRVisEffectOverload {
public:
    ZYRVisEffectOverload(ZYRViewer& viewer, const ZYRVisEffectData& effect);
    ZYRVisEffectOverload(const ZYRVisEffectOverload&) = delete;
    ZYRVisEffectOverload& operator=(const ZYRVisEffectOverload&) = delete;
    ~ZYRVisEffectOverload();

private:
    WeakRef<ZYRViewer> _viewer;
    ZYRVisEffectData _effect;
};
