#pragma once

#include "math/Transformation.h"

/// Follows the compass through one drag, and tells how what it carries should now stand, in the human's frame.
class CompassTurn {
public:
    CompassTurn() = default;
    /// `start` is the frame of what is dragged, and `motion` the compass's own, as the drag begins.
    CompassTurn(const ZYRMathTransformation& placement, const ZYRMathTransformation& start,
                const ZYRMathTransformation& motion)
        : _placement(placement), _toHuman(placement.Inverse()), _start(start), _lastMotion(motion) {}

    const ZYRMathTransformation& GetStart() const { return _start; }
    ZYRMathPoint ToHuman(const ZYRMathPoint& inScene) const { return _toHuman * inScene; }

    /// The starting frame, after the compass's whole motion.
    ZYRMathTransformation Carry(const ZYRMathTransformation& motion) const {
        return _toHuman * motion * _placement * _start;
    }

    /// The rotation since the last call.
    ZYRMath3x3Matrix Step(const ZYRMathTransformation& motion) {
        const ZYRMathTransformation step = _toHuman * motion * _lastMotion.Inverse() * _placement;
        _lastMotion = motion;
        return step.GetMatrix();
    }

private:
    ZYRMathTransformation _placement;
    ZYRMathTransformation _toHuman;
    ZYRMathTransformation _start;
    ZYRMathTransformation _lastMotion;
};
