// Where a view looks from, as a plain value.
#pragma once

#include "math/Geometry.h"

enum class ProjectionType { Parallel = 0, Perspective = 1 };

/// Bits: which of the camera's planes cut the scene. The near plane always does; the far one only with Far.
namespace ClippingMode {
constexpr int Near = 1, Far = 2, NearAndFar = 3;
}

struct ZYRCamera {
    static constexpr float kDefaultAngle = 15;

    ZYRMathPoint eye;
    ZYRMathDirection sight;
    /// Need not be perpendicular to the sight, and may even be parallel to it.
    ZYRMathDirection up{0, 0, 1};
    /// From the eye to the target, about which the view turns.
    double focus = 1000;
    /// Half of the vertical field of view, in degrees; 0 stands for the default. A parallel projection shows as much
    /// as a perspective one does at the target.
    float angle = kDefaultAngle;
    ProjectionType projection = ProjectionType::Perspective;
    /// What is nearer to the eye is cut away.
    double nearPlane = 20;
    /// What is farther is cut away while the clipping has ClippingMode::Far; otherwise the far plane takes in the
    /// whole scene.
    double farPlane = 0;
    int clipping = ClippingMode::Near;

    ZYRMathPoint GetTarget() const { return eye + sight * focus; }
    /// Turns the sight to `target` and focuses on it. A target on the eye changes nothing.
    void SetTarget(const ZYRMathPoint& target);

    /// A camera at `eye` that looks at `target`, with Z up.
    static ZYRCamera LookingAt(const ZYRMathPoint& eye, const ZYRMathPoint& target, float angle = kDefaultAngle);

    bool operator==(const ZYRCamera&) const = default;
};
