// One joint of a skeleton, and its limits. "W" (world) is the human's own frame; "L" (local) is the father's.
#pragma once

#include <string>
#include <vector>

#include "core/Strings.h"
#include "human/skeleton/JointTable.h"
#include "math/Transformation.h"

class ZYRRTHumanSkeleton;
class ZYRRTHumanSkeletonJoint;

using JointList = std::vector<ZYRRTHumanSkeletonJoint*>;

struct AngleRange {
    double low = 0, high = 0;
};

/// The limits of one joint. `minimum` and `maximum` are as limit files hold them: a positive angle runs to |minimum|
/// when the degree's axis is X, Y or Z, and to |maximum| when it is negated. The joint's GetRange spares you this rule.
class ZYRRTHumanSkeletonJointLimits {
public:
    explicit ZYRRTHumanSkeletonJointLimits(ZYRRTHumanSkeletonJoint& joint) : _joint(joint) {}

    /// Whether SetJointWMatrix(`world`) would leave the joint within its enabled limits; nothing is changed.
    /// `within` receives the answer for each degree.
    bool CheckLimits(const ZYRMathTransformation& world, PerDegree<bool>* within = nullptr) const;
    /// Gives the joint the nearest pose within its enabled limits. True when it was there already.
    bool ClampWithLimits();

    PerDegree<double> minimum, maximum;
    PerDegree<bool> enabled{true, true, true};

private:
    ZYRRTHumanSkeletonJoint& _joint;
};

/// The joint's pose is three angles about the X, Y and Z axes of its rest frame: its "Euler angles". They are not
/// applied one after the other, which would lock the shoulder somewhere in its reach: the angle about the pronation
/// axis twists the bone, then the other two swing it as one rotation vector. Flexion, abduction and pronation ("FAP")
/// are the same three angles, ordered and signed by the joint's axes.
class ZYRRTHumanSkeletonJoint {
public:
    ZYRRTHumanSkeletonJoint(ZYRRTHumanSkeleton& skeleton, int id, const JointDefinition& definition);
    ZYRRTHumanSkeletonJoint(const ZYRRTHumanSkeletonJoint&) = delete;
    ZYRRTHumanSkeletonJoint& operator=(const ZYRRTHumanSkeletonJoint&) = delete;

    int GetJointID() const { return _id; }
    const std::string& GetName() const { return _joint_name; }
    const ZYRUnicodeString& GetDisplayName() const { return _displayName; }
    ZYRRTHumanSkeleton* GetSkeleton() const { return &_skeleton; }

    ZYRRTHumanSkeletonJoint* GetFather() const { return _father; }
    const JointList& GetChildren() const { return _children; }
    /// At any distance; a joint is not its own ancestor.
    bool hasAncestor(const ZYRRTHumanSkeletonJoint* joint) const;
    bool isSonOf(const ZYRRTHumanSkeletonJoint* joint) const { return hasAncestor(joint); }
    /// Null for a central joint.
    ZYRRTHumanSkeletonJoint* GetSymetricJoint() const { return _twin; }
    bool isOnLeftSide() const { return JointId::IsLeft(_id); }
    bool isOnRightSide() const { return _twin && !isOnLeftSide(); }

    ZYRMathVector GetJointLEulerAngles() const { return _angles; }
    /// Whatever the limits.
    void SetJointLEulerAngles(const ZYRMathVector& angles);
    void SetTPose() { SetJointLEulerAngles({}); }

    ZYRMathTransformation GetJointLMatrix() const { return _local; }
    /// Whatever the limits: the angles stay as they are. The change of translation is kept through a rebuild.
    void SetJointLMatrix(const ZYRMathTransformation& local);
    /// The distance from the father's origin, in millimetres.
    double GetJointLength() const { return _local.GetVector().Norm(); }
    /// Along the bone as it is; a joint at its father's origin has no direction to lengthen and stays.
    void SetJointLength(double length);
    ZYRMathTransformation ComputeTPoseJointLMatrix() const { return _restLocal; }
    ZYRMathTransformation GetJointWMatrix() const;
    /// Whatever the limits. Only the root takes the translation, and degrees that the joint lacks do not change.
    void SetJointWMatrix(const ZYRMathTransformation& world);
    /// The angles that SetJointWMatrix would give.
    ZYRMathVector ComputeAnglesFor(const ZYRMath3x3Matrix& worldOrientation) const;

    PerDegree<double> GetFAPAngles() const;
    /// With `clamp`, within the enabled limits. True when the joint took the angles as they are.
    bool SetFAPAngles(double flexion, double abduction, double pronation, bool clamp);
    /// Whatever the limits.
    void AddAngle(Degree degree, double increment);

    bool HasDOF(Degree degree) const { return _free[degree]; }
    JointAxis GetAxis(Degree degree) const { return _axes[degree]; }
    /// "X", "-X", "Y", "-Y", "Z" or "-Z"; empty while it is not defined.
    std::string_view GetAxisName(Degree degree) const { return NameOf(_axes[degree]); }
    void SetAxis(Degree degree, JointAxis axis);
    /// The degree's axis in the human's frame, as the joint stands; the null vector while it is not defined.
    ZYRMathVector GetWVector(Degree degree) const;

    /// Never null.
    ZYRRTHumanSkeletonJointLimits* GetJointLimits() { return &_limits; }
    const ZYRRTHumanSkeletonJointLimits* GetJointLimits() const { return &_limits; }
    /// The limits as bounds of the degree's angle, low <= 0 <= high, whether they are enabled or not.
    AngleRange GetRange(Degree degree) const;
    /// Where the degree's angle may go now: its range, or a half turn each way while its limits are off.
    AngleRange GetAllowedRange(Degree degree) const;
    /// False for a degree that the joint lacks.
    bool IsLimitsEnabled(Degree degree) const { return HasDOF(degree) && _limits.enabled[degree]; }
    bool IsLimitsEnabledEvenIfNoDOF(Degree degree) const { return _limits.enabled[degree]; }
    void HandleLimits(Degree degree, bool on) { _limits.enabled[degree] = on; }

    /// Gives the symmetric joint, if any, the mirror image of this joint's pose.
    void Mirror();
    /// Whether the symmetric joint holds that image.
    bool IsMirrored() const;
    /// Exchanges poses with the symmetric joint; a central joint takes its own mirror image.
    void Switch();

    /// Such a joint is drawn in red.
    bool IsOutOfLimitsOrInContact() const { return failedToLimits || failedForLookAt || inContact || inSelfContact; }

    const std::string _joint_name;
    const bool is_end_site;
    /// The IK member that ends here, or -1.
    int isEndJointOfIKID = -1;
    /// -1 for all but helper joints, of which the manikin has none.
    int auxID = -1;
    /// 0 for the left eye, 1 for the right one, else -1.
    int sightIndex = -1;
    /// The length of its bone is one of the body's proportions.
    bool hasProportion = false;
    /// A drag of its twin leaves it alone: mirrored eyes would squint.
    bool ignoresMirror = false;

    /// Marks of the last edit, for the display. The skeleton's ResetAllJointsFailedTo clears them.
    bool failedToLimits = false;
    bool failedForLookAt = false;
    bool failedToReach = false;
    bool inContact = false;
    bool inSelfContact = false;

private:
    friend class ZYRRTHumanSkeleton;

    ZYRRTHumanSkeleton& _skeleton;
    const int _id;
    const ZYRUnicodeString _displayName;
    ZYRRTHumanSkeletonJoint* _father = nullptr;
    ZYRRTHumanSkeletonJoint* _twin = nullptr;
    JointList _children;

    PerDegree<JointAxis> _axes;
    PerDegree<bool> _free;
    ZYRRTHumanSkeletonJointLimits _limits{*this};

    ZYRMathVector _angles;
    ZYRMathTransformation _restLocal;
    ZYRMathTransformation _local;
};
