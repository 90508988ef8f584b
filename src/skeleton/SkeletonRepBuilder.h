// The look of each element of a skeleton: its geometry, identifier, colour and placement in the human's frame.
#pragma once

#include "scene/ZYRRep.h"
#include "skeleton/SkeletonView.h"

class ZYRRTHumanSkeleton;
class ZYRRTHumanSkeletonConstraint;
class ZYRRTHumanSkeletonJoint;

class SkeletonRepBuilder {
public:
    static constexpr ZYRColorRGBA kDefaultColor{20, 100, 150};
    static constexpr ZYRColorRGBA kFloorTargetColor{255, 140, 0};
    /// Opaque, for a constraint's cube covers that of its effector.
    static constexpr ZYRColorRGBA kHardConstrainedColor{255, 0, 0};
    static constexpr ZYRColorRGBA kSoftConstrainedColor{250, 200, 100};
    static constexpr ZYRColorRGBA kOutOfLimitAndContactColor{255, 0, 0};

    struct Options {
        SkeletonView view = SkeletonView::None;
        ZYRColorRGBA normalColor = kDefaultColor;
        double humanScale = 1;
        bool pickable = false;
        /// Otherwise the root motion is greyed.
        bool movable = true;
    };

    SkeletonRepBuilder(const ZYRRTHumanSkeleton& skeleton, const Options& options);

    /// The length of the group's list; 0 when the view does not ask for the group.
    int CountOf(SkeletonGroup group) const;
    /// False for a constraint that is not there, and for a joint that has nothing to show in this view.
    bool Exists(SkeletonElement element) const;

    Ref<ZYR3DBagRep> Create(SkeletonElement element) const;
    /// Replaces all that the representation holds, and places it.
    void Fill(SkeletonElement element, ZYR3DBagRep& rep) const;
    /// Follows the posture; much cheaper than Fill.
    void Place(SkeletonElement element, ZYR3DBagRep& rep) const;
    ZYRColorRGBA ColorOf(SkeletonElement element) const;
    /// The colour of a joint that the last edit left at its limits, in contact or short of its target.
    static std::optional<ZYRColorRGBA> WarningColorOf(const ZYRRTHumanSkeletonJoint& joint);

    /// A target on the floor below the root-motion child, `floorHeight` being that of the body's lowest point.
    void FillFloorTarget(ZYR3DBagRep& rep, float floorHeight) const;

private:
    const ZYRRTHumanSkeletonConstraint* ConstraintOf(SkeletonElement element) const;
    ZYRGraphicAttributeSet AttributesOf(SkeletonElement element) const;
    int IdOf(SkeletonElement element) const;
    ZYRMathTransformation FrameOf(SkeletonElement element) const;
    ZYRMathPoint RootMotionTarget() const;
    ZYRMathPoint GazeLineEnd() const;

    double ScreenSize() const;
    double HalfSide() const;
    void AddBones(ZYR3DBagRep& rep, const ZYRRTHumanSkeletonJoint& joint) const;
    void AddProportionCubes(ZYR3DBagRep& rep, const ZYRRTHumanSkeletonJoint& joint) const;
    void AddCubeMarker(ZYR3DBagRep& rep, std::optional<double> solidScreenSize = {}) const;

    const ZYRRTHumanSkeleton& _skeleton;
    Options _options;
};
