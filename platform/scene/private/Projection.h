// A camera over a rectangle of pixels: the way between the scene and the screen.
#pragma once

#include "scene/ZYRCamera.h"

class ZYRViewer;

/// Device-independent pixels are 1/96 inch.
inline constexpr double kPixelsPerMillimetre = 96 / 25.4;
/// Pixels beyond the edge of a handle (a compass's arrow, a marker's cube) where a press still takes it: a near miss
/// is a take, not an orbit.
inline constexpr float kHandleReach = 7;

class Projection {
public:
    Projection(const ZYRCamera& camera, const ZYRMathPoint2Df& size);
    /// Of the viewer's main viewpoint, as it is now.
    explicit Projection(const ZYRViewer& viewer);

    const ZYRCamera& GetCamera() const { return _camera; }
    const ZYRMathPoint2Df& GetSize() const { return _size; }
    bool IsPerspective() const { return _camera.projection == ProjectionType::Perspective; }
    /// The tangent of half the vertical field of view.
    double GetSlope() const { return _slope; }

    /// The view's frame in the scene: at the eye, x to the right, y up, z backwards.
    const ZYRMathTransformation& GetFrame() const { return _frame; }
    const ZYRMathVector& GetRight() const { return _frame.GetMatrix().Column(0); }
    const ZYRMathVector& GetUp() const { return _frame.GetMatrix().Column(1); }

    /// How far in front of the eye.
    double DepthOf(const ZYRMathPoint& point) const { return Dot(point - _camera.eye, _camera.sight); }
    bool IsInFront(const ZYRMathPoint& point) const { return DepthOf(point) >= _camera.nearPlane; }
    /// The length that one pixel covers at that depth.
    double PixelSizeAt(double depth) const;
    double PixelSizeAt(const ZYRMathPoint& point) const { return PixelSizeAt(DepthOf(point)); }
    /// The unit direction in which the camera sees `point`.
    ZYRMathVector SightTo(const ZYRMathPoint& point) const;

    /// Of a point that is in front.
    ZYRMathPoint2Df ToPixel(const ZYRMathPoint& point) const;
    ZYRMathPoint ToPoint(const ZYRMathPoint2Df& pixel, double depth) const;
    /// It starts on the near plane.
    ZYRMathLine RayThrough(const ZYRMathPoint2Df& pixel) const;
    /// Shortens a segment to what can show in or near the view; false when nothing is left.
    bool Clip(ZYRMathPoint& a, ZYRMathPoint& b) const;

private:
    ZYRCamera _camera;
    ZYRMathPoint2Df _size;
    ZYRMathTransformation _frame;
    double _slope;
};

/// In pixels.
float DistanceToSegment(const ZYRMathPoint2Df& point, const ZYRMathPoint2Df& a, const ZYRMathPoint2Df& b);
