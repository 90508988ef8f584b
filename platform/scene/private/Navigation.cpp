/*
 * Works out new cameras from the current view without changing it: each function copies a camera,
 * alters the copy and returns it. Orbit, Pan and Frame move the eye, Zoom prefers the view angle,
 * and Between blends two cameras. Slopes here are tangents of the view angle.
 */
#include "scene/private/Navigation.h"

namespace {

/// A drag across the whole width of the view turns the scene by this much.
constexpr double kTurnAcrossTheView = ZYRPI;
/// Beyond these view angles, in degrees, a zoom moves the eye.
constexpr double kNarrowestAngle = 0.25;
constexpr double kWidestZoomAngle = 30;
constexpr double kFarthestFocus = 1e6;
constexpr double kFrameMargin = 1.15;

}  // namespace

ZYRCamera Orbit(const Projection& view, const ZYRMathVector2Df& drag) {
    // Just short of straight up or down, so that a drag cannot carry the view over the top and
    // leave it upside down.
    constexpr double kSteepest = ZYRPIBY2 - 0.001;
    ZYRCamera camera = view.GetCamera();
    const double radiansPerPixel = kTurnAcrossTheView / std::max(double(view.GetSize().x), 1.0);
    const double elevation = std::asin(std::clamp(camera.sight.z, -1.0, 1.0));
    // In a view 1000 pixels wide, a drag of 100 pixels down lowers the sight by 18 degrees, or by
    // less if the limit comes first.
    const double pitch = std::clamp(elevation - drag.y * radiansPerPixel, -kSteepest, kSteepest) - elevation;
    // The right-hand matrix acts first: the pitch must come before the turn about the vertical,
    // while `GetRight()` is still the camera's right.
    const ZYRMathTransformation turn = ZYRMathTransformation::About(
        camera.GetTarget(), ZYRMath3x3Matrix::Rotation(ZYRMathK, -drag.x * radiansPerPixel) *
                                ZYRMath3x3Matrix::Rotation(view.GetRight(), pitch));
    camera.eye = turn * camera.eye;
    camera.sight = turn * camera.sight;
    camera.up = turn * view.GetUp();
    return camera;
}

ZYRCamera Pan(const Projection& view, const ZYRMathVector2Df& drag, double depth) {
    ZYRCamera camera = view.GetCamera();
    camera.eye += (view.GetUp() * drag.y - view.GetRight() * drag.x) * view.PixelSizeAt(depth);
    return camera;
}

ZYRCamera Zoom(const Projection& view, const ZYRMathPoint2Df& pixel, double depth, double factor) {
    ZYRCamera camera = view.GetCamera();
    // Taken from the old view, before the angle and the focus change.
    const ZYRMathPoint anchor = view.ToPoint(pixel, depth);
    // The view then turns about what was zoomed in on.
    if (view.IsPerspective()) camera.focus = depth;

    const double wanted = view.GetSlope() / factor;
    const double widest = std::max(std::tan(ToRadians(kWidestZoomAngle)), view.GetSlope());
    const double slope = std::clamp(wanted, std::tan(ToRadians(kNarrowestAngle)), widest);
    camera.angle = float(ToDegrees(std::atan(slope)));

    // What the angle's limits refuse goes into the distance: if `wanted` is half of `slope`, the
    // focus is halved. Within the limits the ratio is 1.
    const double focus = std::clamp(camera.focus * wanted / slope, 2 * camera.nearPlane, kFarthestFocus);
    depth += focus - camera.focus;
    camera.focus = focus;
    // This one shift moves the eye along the sight by the change in depth, and sideways until the
    // anchor is under `pixel` again.
    camera.eye += anchor - Projection(camera, view.GetSize()).ToPoint(pixel, depth);
    return camera;
}

ZYRCamera Frame(const Projection& view, const ZYRMathBox& box) {
    ZYRCamera camera = view.GetCamera();
    if (box.IsEmpty()) return camera;

    camera.angle = ZYRCamera::kDefaultAngle;
    const double slope = std::tan(ToRadians(camera.angle)) / kFrameMargin;
    const double aspect = view.GetSize().x / view.GetSize().y;
    const ZYRMathVector half = box.Size() / 2;
    camera.focus = box.Radius() + 2 * camera.nearPlane;
    for (int i = 0; i < 8; ++i) {
        const ZYRMathVector corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        const double reach =
            std::max(std::abs(Dot(corner, view.GetUp())), std::abs(Dot(corner, view.GetRight())) / aspect);
        // With a reach of 50 and a slope of 0.1, a corner 20 nearer to the eye than the center
        // asks for a distance of 500 + 20. The farthest demand of the eight corners wins.
        camera.focus = std::max(camera.focus, reach / slope - (view.IsPerspective() ? Dot(corner, camera.sight) : 0));
    }
    camera.eye = box.Center() - camera.sight * camera.focus;
    return camera;
}

ZYRCamera Between(const ZYRCamera& from, const ZYRCamera& to, double t) {
    const ZYRMathTransformation frame =
        Interpolate(Projection(from, {1, 1}).GetFrame(), Projection(to, {1, 1}).GetFrame(), t);
    // What is not blended below comes from `to`.
    ZYRCamera camera = to;
    camera.eye = frame.GetOrigin();
    camera.up = frame.GetMatrix().Column(1);
    camera.sight = -frame.GetMatrix().Column(2);
    camera.focus = std::lerp(from.focus, to.focus, t);
    camera.angle = float(std::lerp(from.angle, to.angle, t));
    return camera;
}
