// Turns the pointer's way into a rigid motion that keeps the point that was taken under the pointer, as far as the
// motion's constraint allows.
#pragma once

#include "scene/private/Projection.h"

class GizmoDrag {
public:
    enum class Kind {
        /// Along the direction.
        Slide,
        /// In the plane normal to the direction.
        Glide,
        /// About the direction.
        Turn,
        /// Like a trackball; the direction is not used.
        Tumble,
    };

    /// `radius` is that of the ring that was taken, in pixels.
    GizmoDrag(Kind kind, const ZYRMathLine& axis, double radius, const Projection& view, const ZYRMathPoint2Df& press);

    /// The motion since the press. Where the pointer means nothing, as beyond a plane's horizon, it is the last one.
    const ZYRMathTransformation& MoveTo(const Projection& view, const ZYRMathPoint2Df& pixel);

    Kind GetKind() const { return _kind; }
    const ZYRMathLine& GetAxis() const { return _axis; }
    /// Of a turn or a tumble. A turn's is signed, and may exceed a full circle.
    double GetAngle() const { return _angle; }
    /// Of a turn: the unit vector from the axis towards the point that was taken.
    ZYRMathVector GetFirstSpoke() const { return Reject(_taken - _axis.origin, _axis.direction).Normalized(); }

private:
    std::optional<ZYRMathPoint> PointUnder(const Projection& view, const ZYRMathPoint2Df& pixel) const;
    void Turn(const ZYRMathPoint& point);

    Kind _kind;
    ZYRMathLine _axis;
    /// In millimetres.
    double _radius;
    /// The pointer is followed in this plane.
    ZYRMathPlane _plane;
    /// A ring that is seen edge on is rolled by its near side, not followed round.
    bool _rolls = false;
    ZYRMathPoint _taken;
    ZYRMathPoint _previous;
    double _angle = 0;
    ZYRMathTransformation _motion;
};
