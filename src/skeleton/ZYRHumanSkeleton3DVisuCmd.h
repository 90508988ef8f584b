// Draws the skeleton of its father's human in the main 3D view: bones, effectors, constraints, gaze and root motion.
// Everything lies in the human's own frame, under one bag that follows the human's placement.
#pragma once

#include <array>
#include <memory>

#include "framework/ZYRHumanBaseCmd.h"
#include "human/runtime/HumanData.h"
#include "skeleton/SkeletonRepBuilder.h"

/// One list for each group, indexed as SkeletonElement says. An entry is null where nothing is drawn.
template <class Handle>
class PerSkeletonElement {
public:
    std::vector<Handle>& operator[](SkeletonGroup group) { return _lists[std::size_t(group)]; }
    const std::vector<Handle>& operator[](SkeletonGroup group) const { return _lists[std::size_t(group)]; }

    /// Null for an index out of range.
    auto* Find(SkeletonElement element) const {
        const auto& list = (*this)[element.group];
        return element.index >= 0 && element.index < std::ssize(list) ? list[element.index].Get() : nullptr;
    }

    /// Calls `visit(element, object)` for the entries of the group that are not null.
    template <class Visit>
    void ForEach(SkeletonGroup group, Visit visit) const {
        for (int index = 0; index < std::ssize((*this)[group]); ++index) {
            if (auto* object = Find({group, index})) visit(SkeletonElement{group, index}, *object);
        }
    }
    template <class Visit>
    void ForEach(Visit visit) const {
        for (SkeletonGroup group : kSkeletonGroups) ForEach(group, visit);
    }

private:
    std::array<std::vector<Handle>, std::size(kSkeletonGroups)> _lists;
};

class ZYRHumanSkeleton3DVisuCmd : public ZYRHumanBaseCmd, public ZYRIHumanSkeletonDisplay {
    ZYR_COMPONENT(ZYRHumanSkeleton3DVisuCmd, ZYRHumanBaseCmd);

    /// `skeleton`, if given, is drawn in place of the human's own.
    explicit ZYRHumanSkeleton3DVisuCmd(ZYRCommand* father = nullptr, const ZYRString& name = ClassName(),
                                       SkeletonView visuParam = SkeletonView::None,
                                       std::shared_ptr<ZYRRTHumanSkeleton> skeleton = nullptr);

    HRESULT Initialize() override;
    /// Shows the skeleton, and makes this the command that the human's runtime keeps up to date.
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    void SetHuman(ZYRIPLMNavOccurrence* occurrence, HumanData* data, ZYRHumanMovable* movable = nullptr) override;
    HRESULT MainViewpointChanged(ZYRViewpoint* previous) override;
    HRESULT MainViewpointDestroyed(ZYRViewpoint* viewpoint) override;

    /// Empties the selection and builds every group anew; a shown skeleton stays shown.
    virtual HRESULT Rebuild3DSkeleton(bool createIfAbsent);
    virtual HRESULT Show3DSkeleton(bool create);
    virtual HRESULT Hide3DSkeleton();
    bool Is3DSkeletonVisible() const { return _shown; }

    SkeletonView GetVisuParam() const { return _visuParam; }
    /// Rebuilds when the value changes.
    void SetVisuParam(SkeletonView visuParam);
    /// Of bones, effectors and the look-at target, from their next refresh on.
    void SetNormalColor(ZYRColorRGBA color) { _normalColor = color; }

    /// Null when the joint is not drawn.
    ZYR3DBagRep* GetSkeletonJoint3DRep(int jointId) const { return _reps.Find({SkeletonGroup::Joints, jointId}); }
    ZYR3DBagRep* GetSkeletonJoint3DRep(const std::string& jointName) const;
    /// Null when the element is not drawn.
    ZYR3DBagRep* GetRep(SkeletonElement element) const { return _reps.Find(element); }
    bool RepIsInSkeletonBagrep(const ZYRRep* rep) const { return rep && _mainRep && rep->IsInside(_mainRep); }

    /// Brings every group up to date with the posture and the constraints.
    void UpdateFromSkeleton() override;

    // Each of these does the same for one group, and gives S_FALSE when that group is not drawn.
    HRESULT UpdateSkeletonJointsRepMatrix() { return UpdateGroup(SkeletonGroup::Joints); }
    HRESULT UpdateSkeletonIKsRepMatrix() { return UpdateGroup(SkeletonGroup::Effectors); }
    HRESULT UpdateSkeletonIKConstraintsRepMatrix() { return UpdateGroup(SkeletonGroup::IKConstraints); }
    HRESULT UpdateSkeletonLookAtRepMatrix() { return UpdateGroup(SkeletonGroup::LookAt); }
    HRESULT UpdateSkeletonLookAtConstraintRepMatrix() { return UpdateGroup(SkeletonGroup::LookAtConstraint); }
    HRESULT UpdateSkeletonCyclopEyeConstraintRepMatrix() { return UpdateGroup(SkeletonGroup::CyclopEyeConstraint); }
    HRESULT UpdateSkeletonRootMotionRepMatrix() { return UpdateGroup(SkeletonGroup::RootMotion); }
    /// E_FAIL when the cyclop eye is not drawn.
    HRESULT UpdateSkeletonCyclopEyeRepMatrix();
    /// The floor target exists only under the switch FloorRootMotion.
    HRESULT UpdateSkeletonRootMotionFloorRepMatrix();
    /// Places the whole drawing in the scene.
    HRESULT UpdateSkeletonRepMatrix(const ZYRMathTransformation& placement);

protected:
    void OnEnd() override;

    /// Moves a group's representations, and makes or drops those whose constraint has come or gone.
    virtual HRESULT UpdateGroup(SkeletonGroup group);
    /// Gives a representation the colour of its element's state; a selected joint also gets its highlight.
    void Recolor(const SkeletonRepBuilder& builder, SkeletonElement element, ZYR3DBagRep& rep) const;
    SkeletonRepBuilder Builder() const;
    /// What stands for a joint in a path: its bone feature, or its representation for a human without features.
    ZYRBaseUnknown* GetJointObject(int jointId) const;
    /// Whether the representations are made pickable.
    virtual bool IsPickable() const { return false; }

    ZYRRTHumanSkeleton* _skeleton = nullptr;
    WeakRef<ZYR3DViewpoint> _vp3d;
    PerSkeletonElement<Ref<ZYR3DBagRep>> _reps;

private:
    void FindBoneFeatures();
    void _CreateOrUpdate3DSkeleton();
    void DropRep(Ref<ZYR3DBagRep>& rep);

    std::shared_ptr<ZYRRTHumanSkeleton> _foreignSkeleton;
    SkeletonView _visuParam;
    ZYRColorRGBA _normalColor = SkeletonRepBuilder::kDefaultColor;
    Ref<ZYR3DBagRep> _mainRep;
    Ref<ZYR3DBagRep> _floorRep;
    /// By joint identifier, while the command is active; empty for a human without features.
    std::vector<Ref<ZYRISpecObject>> _boneFeatures;
    Subscription _humanMoved;
    bool _shown = false;
};
