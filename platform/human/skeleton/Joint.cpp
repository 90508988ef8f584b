/*
 * Holds a joint's pose as three angles, turns them into its local matrix, and works back from a
 * wanted world orientation to angles. Changes of angle, whether by degree, by matrix or by
 * mirroring, end in SetJointLEulerAngles, which rebuilds the rotation and tells the skeleton by id
 * that this joint moved. World matrices stay with the skeleton, and a joint reads its own from
 * there. Limits act only through CheckLimits, ClampWithLimits and a clamping SetFAPAngles; the
 * other setters ignore them.
 */
#include "human/skeleton/Joint.h"

#include <algorithm>

#include "human/skeleton/Skeleton.h"
#include "human/skeleton/private/SwingTwist.h"

namespace {

/// Radians. Rounding must not put a joint that rests on a limit beyond it.
constexpr double kAngleTolerance = 1e-6;

/// Joint frames are mirrored across Y, which reverses the turns about X and Z.
ZYRMathVector MirrorImage(const ZYRMathVector& angles) {
    // Applied twice it gives the first angles again, which lets Switch use it in both directions.
    return {-angles.x, angles.y, -angles.z};
}

// The dot product brings in the axis's sign: with -Z, a Z component of -0.5 reads as +0.5. An
// undefined axis reads as 0.
double AngleOf(const ZYRRTHumanSkeletonJoint& joint, Degree degree, const ZYRMathVector& angles) {
    return Dot(angles, VectorOf(joint.GetAxis(degree)));
}

// Undoes AngleOf, and leaves the other two components alone. An undefined axis has no component to
// write.
void SetAngle(const ZYRRTHumanSkeletonJoint& joint, Degree degree, ZYRMathVector& angles, double angle) {
    const JointAxis axis = joint.GetAxis(degree);
    if (axis != JointAxis::None) angles[IndexOf(axis)] = SignOf(axis) * angle;
}

/// The nearest angle that the degree may take.
double Allowed(const ZYRRTHumanSkeletonJoint& joint, Degree degree, double angle) {
    const auto [low, high] = joint.GetAllowedRange(degree);
    return std::max(low, std::min(angle, high));
}

bool IsAllowed(const ZYRRTHumanSkeletonJoint& joint, Degree degree, double angle) {
    return std::abs(Allowed(joint, degree, angle) - angle) <= kAngleTolerance;
}

}  // namespace

// Shares ComputeAnglesFor with SetJointWMatrix, so that both judge the same angles. A degree that
// the joint lacks passes whatever its angle.
bool ZYRRTHumanSkeletonJointLimits::CheckLimits(const ZYRMathTransformation& world, PerDegree<bool>* within) const {
    const ZYRMathVector angles = _joint.ComputeAnglesFor(world.GetMatrix());
    PerDegree<bool> result;
    for (const Degree degree : kDegrees)
        result[degree] = !_joint.HasDOF(degree) || IsAllowed(_joint, degree, AngleOf(_joint, degree, angles));
    if (within) *within = result;
    return result.flexion && result.abduction && result.pronation;
}

// A degree that the joint lacks has the range 0 to 0, so a nonzero angle there goes to 0 and gives
// false.
bool ZYRRTHumanSkeletonJointLimits::ClampWithLimits() {
    const auto [flexion, abduction, pronation] = _joint.GetFAPAngles();
    return _joint.SetFAPAngles(flexion, abduction, pronation, true);
}

ZYRRTHumanSkeletonJoint::ZYRRTHumanSkeletonJoint(ZYRRTHumanSkeleton& skeleton, int id,
                                                 const JointDefinition& definition)
    : _joint_name(definition.name),
      is_end_site(definition.endSite),
      _skeleton(skeleton),
      _id(id),
      _displayName(definition.displayName) {
    // A positive axis stores its range negated and swapped. A flexion of 0 to 150 degrees about Y
    // is kept as minimum -150, maximum 0; one of 0 to 145 about -Z as minimum 0, maximum 145 (both
    // in radians). GetRange undoes this.
    for (const Degree degree : kDegrees) {
        const auto& [axis, low, high, free] = definition.degrees[degree];
        const bool negated = SignOf(axis) < 0;
        _axes[degree] = axis;
        _free[degree] = free;
        _limits.minimum[degree] = negated ? low : -high;
        _limits.maximum[degree] = negated ? high : -low;
    }
}

// Climbs until the root, whose father is null, ends the search with false.
bool ZYRRTHumanSkeletonJoint::hasAncestor(const ZYRRTHumanSkeletonJoint* joint) const {
    return _father && (_father == joint || _father->hasAncestor(joint));
}

void ZYRRTHumanSkeletonJoint::SetJointLEulerAngles(const ZYRMathVector& angles) {
    _angles = angles;
    _local.SetMatrix(_restLocal.GetMatrix() * SwingTwistRotation(angles, TwistAxisOf(*this)));
    _skeleton.Invalidate(_id);
}

// The next change of angles replaces the rotation given here, since it is rebuilt from the rest
// frame.
void ZYRRTHumanSkeletonJoint::SetJointLMatrix(const ZYRMathTransformation& local) {
    _local = local;
    _skeleton.Invalidate(_id);
}

void ZYRRTHumanSkeletonJoint::SetJointLength(double length) {
    const ZYRMathVector along = _local.GetVector();
    // After a length of 0 the direction is lost, and later calls stop here.
    if (along.Norm() <= ZYREpsilon) return;
    _local.SetVector(along.Normalized() * length);
    _skeleton.Invalidate(_id);
}

ZYRMathTransformation ZYRRTHumanSkeletonJoint::GetJointWMatrix() const {
    return _skeleton.GetJointsWMatrix()[_id];
}

void ZYRRTHumanSkeletonJoint::SetJointWMatrix(const ZYRMathTransformation& world) {
    const ZYRMathTransformation current = GetJointWMatrix();
    // Skipped for an equal orientation, so that moving only the root does not send its angles
    // through a decomposition and its rounding.
    if (world.GetMatrix() != current.GetMatrix()) SetJointLEulerAngles(ComputeAnglesFor(world.GetMatrix()));
    if (!_father && world.GetOrigin() != current.GetOrigin()) _skeleton.SetRootPosition(world.GetOrigin());
}

ZYRMathVector ZYRRTHumanSkeletonJoint::ComputeAnglesFor(const ZYRMath3x3Matrix& worldOrientation) const {
    const ZYRMath3x3Matrix wanted = worldOrientation.Orthonormalized();
    const ZYRMath3x3Matrix father = _father ? _father->GetJointWMatrix().GetMatrix() : ZYRMath3x3Matrix();
    // The turn from the rest frame, as placed by the father, to the wanted orientation. The
    // transpose serves as the inverse, which holds for pure rotations only.
    ZYRMathVector angles =
        SwingTwistAngles((father * _restLocal.GetMatrix()).Transposed() * wanted, TwistAxisOf(*this));

    // The flexion axis of an elbow or a knee twists with its bone, and a turn about it would leave the hinge's plane.
    // Such a turn is taken as meant: as flexion.
    const bool twistingHinge = _free.pronation && !_free.abduction;
    // Take a forearm pronated by 90 degrees and otherwise at rest: 20 degrees about its own
    // flexion axis would decompose into a swing about the abduction axis, which it lacks. The turn
    // measured in the bone's present frame lands on flexion instead.
    if (twistingHinge && std::abs(AngleOf(*this, Degree::Abduction, angles - _angles)) > kAngleTolerance)
        angles = _angles + (GetJointWMatrix().GetMatrix().Transposed() * wanted).ToRotationVector();

    // Comes last, because both ways of getting the angles can disturb a degree that is not free.
    for (const Degree degree : kDegrees)
        if (!_free[degree]) SetAngle(*this, degree, angles, AngleOf(*this, degree, _angles));
    return angles;
}

PerDegree<double> ZYRRTHumanSkeletonJoint::GetFAPAngles() const {
    PerDegree<double> result;
    for (const Degree degree : kDegrees) result[degree] = AngleOf(*this, degree, _angles);
    return result;
}

bool ZYRRTHumanSkeletonJoint::SetFAPAngles(double flexion, double abduction, double pronation, bool clamp) {
    const PerDegree<double> wanted{flexion, abduction, pronation};
    ZYRMathVector angles = _angles;
    bool taken = true;
    for (const Degree degree : kDegrees) {
        // With clamping, a forearm asked to flex by 150 degrees stops at 145 and gives false. An
        // excess within the tolerance is still cut off, but counts as taken.
        if (clamp && !IsAllowed(*this, degree, wanted[degree])) taken = false;
        SetAngle(*this, degree, angles, clamp ? Allowed(*this, degree, wanted[degree]) : wanted[degree]);
    }
    SetJointLEulerAngles(angles);
    return taken;
}

void ZYRRTHumanSkeletonJoint::AddAngle(Degree degree, double increment) {
    // The signed axis vector makes a positive increment raise the degree's angle even when its
    // axis is negated.
    SetJointLEulerAngles(_angles + VectorOf(_axes[degree]) * increment);
}

// The angles stay, but a new pronation axis changes which of them is the twist, so the matrix must
// be rebuilt. The stored limits need no conversion: going from X to -X negates the angle and turns
// a range of 0 to 150 into -150 to 0.
void ZYRRTHumanSkeletonJoint::SetAxis(Degree degree, JointAxis axis) {
    _axes[degree] = axis;
    SetJointLEulerAngles(_angles);
}

ZYRMathVector ZYRRTHumanSkeletonJoint::GetWVector(Degree degree) const {
    return GetJointWMatrix() * VectorOf(_axes[degree]);
}

AngleRange ZYRRTHumanSkeletonJoint::GetRange(Degree degree) const {
    const double minimum = _limits.minimum[degree], maximum = _limits.maximum[degree];
    return SignOf(_axes[degree]) < 0 ? AngleRange{minimum, maximum} : AngleRange{-maximum, -minimum};
}

AngleRange ZYRRTHumanSkeletonJoint::GetAllowedRange(Degree degree) const {
    if (!HasDOF(degree)) return {};
    return _limits.enabled[degree] ? GetRange(degree) : AngleRange{-ZYRPI, ZYRPI};
}

void ZYRRTHumanSkeletonJoint::Mirror() {
    if (_twin) _twin->SetJointLEulerAngles(MirrorImage(_angles));
}

bool ZYRRTHumanSkeletonJoint::IsMirrored() const {
    return _twin && (_twin->_angles - MirrorImage(_angles)).Norm() <= kAngleTolerance;
}

void ZYRRTHumanSkeletonJoint::Switch() {
    // Must be read before Mirror overwrites the twin. Without a twin Mirror does nothing, and the
    // joint's own angles are reflected.
    const ZYRMathVector other = _twin ? _twin->_angles : _angles;
    Mirror();
    SetJointLEulerAngles(MirrorImage(other));
}
