// The robot of the 3D proportion command: the compass in the middle of a proportion bone, whose second arrow thickens
// the bone (and its twin with symmetry), and whose first changes its length while ZYRHumanBoneLengthEditionLA is set.
// Each drag is one undo step.
#pragma once

#include "skeleton/ZYRHuman3DRobotCmd.h"

class JBoneHandler;

class ZYRHuman3DRobot_Proportion : public ZYRHuman3DRobotCmd {
    ZYR_COMPONENT(ZYRHuman3DRobot_Proportion, ZYRHuman3DRobotCmd);
    /// At the end of each drag; the proportion command then announces the new proportions, the height and the weight
    /// measured anew.
    ZYR_EVENT(ProportionChanged, ZYRSYPEventArgs);

    explicit ZYRHuman3DRobot_Proportion(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    /// In the middle of the bone, its first axis along it and its third towards the viewer.
    void InitialPosition() override;

private:
    void OnCompassBeginMove(const Drag& drag) override;
    void OnCompassMove(const Drag& drag) override;
    void OnCompassEndMove(const Drag& drag) override;

    /// The handler of the selected joint's bone; null without one.
    JBoneHandler* SiteHandler() const;
    /// The displacement of the compass since it was placed, in the scene's frame.
    ZYRMathVector Displacement(const ZYRI3DCompass& compass) const;
    /// The local matrices of the joints that end the selected bone and its twin's, which a length drag moves.
    std::vector<std::pair<ZYRRTHumanSkeletonJoint*, ZYRMathTransformation>> BoneEnds() const;
    /// Joins the length changes since the drag began to the next undo step.
    void RecordLengths();

    ZYRMathAxis _placed;
    bool _isPlaced = false;
    std::pair<float, float> _sectionAtStart{1, 1};
    std::pair<float, float> _twinSectionAtStart{1, 1};
    std::vector<std::pair<ZYRRTHumanSkeletonJoint*, ZYRMathTransformation>> _bonesAtStart;
    bool _moved = false;
};
