// The section's own buttons: Mirror, Switch and Reset, the joint-limit switch, and the quick selectors' layout.
#include <algorithm>

#include "PrivateInterfaces/HanUIServices.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/RTHuman.h"
#include "model/Selection.h"
#include "posing/manipulators/ZYRHuman3DRobot_LookAt.h"
#include "posing/panel/ZYRHumanPosingBlendCmd.h"
#include "posing/panel/ZYRHumanPosingSectionCtl.h"
#include "widgets/Buttons.h"
#include "widgets/Layouts.h"

namespace {

/// Whether mirroring `selected` would move something, but no bone that a mechanism holds.
bool CanMirror(const JointList& selected, const JointList* heldBones) {
    // Both tests below look at the twins of the selected bones, not at the bones themselves. A
    // bone without a twin never matches, so an empty selection cannot be mirrored.
    const auto anyTwin = [&](auto matches) {
        return std::ranges::any_of(selected, [&](const ZYRRTHumanSkeletonJoint* bone) {
            return bone->GetSymetricJoint() && matches(bone->GetSymetricJoint());
        });
    };
    if (!anyTwin([](const auto* twin) { return twin->auxID == -1; })) return false;
    if (!heldBones) return true;
    // A null list means that no mechanism holds the human; an empty one means that something is
    // held but no bone is known, and mirroring is refused. With L selected and R its twin, holding
    // R forbids the mirror while holding L alone does not.
    return !heldBones->empty() && !anyTwin([&](const auto* twin) { return std::ranges::count(*heldBones, twin) > 0; });
}

}  // namespace

void ZYRHumanPosingSectionCtl::_OnMirrorClicked() {
    Blend("Pose_Mirror.UndoTitle", &ZYRHumanPosingBlendCmd::BlendInitMirrorPose);
}

void ZYRHumanPosingSectionCtl::_OnSwitchClicked() {
    Blend("Pose_Switch.UndoTitle", &ZYRHumanPosingBlendCmd::BlendInitSwitchPose);
}

void ZYRHumanPosingSectionCtl::_OnSetTPose() {
    Blend("Pose_Reset.UndoTitle", &ZYRHumanPosingBlendCmd::BlendInitResetPose);
}

void ZYRHumanPosingSectionCtl::Blend(std::string_view undoTitleKey, bool (ZYRHumanPosingBlendCmd::*prepare)()) {
    HAN_TRACE("ENTER");
    HAN_REQUIRE(_blendCmd);
    // The preparation is bound here but not run: AnimateToBlendPosture receives it with the undo
    // title. It holds a plain pointer to the blend command, which therefore has to outlive it.
    _blendCmd->AnimateToBlendPosture(undoTitleKey, std::bind_front(prepare, _blendCmd.Get()));
}

void ZYRHumanPosingSectionCtl::_UpdateBtnActions() {
    auto* pMirrorBtn = RetrieveSypNamedObject<ZYRVidCtlButton>("MirrorBtn");
    auto* pSwitchBtn = RetrieveSypNamedObject<ZYRVidCtlButton>("SwitchBtn");
    HAN_REQUIRE(pMirrorBtn && pSwitchBtn);

    JointList heldBones;
    const bool held = HanPLMServices::MultiConnectionExists(_humanData, heldBones);
    // Switch is disabled as soon as anything is held, while Mirror depends on which bones are held
    // and is also off during a look-at robot.
    pSwitchBtn->SetEnableFlag(!held);
    pMirrorBtn->SetEnableFlag(
        !Cast<ZYRHuman3DRobot_LookAt>(_robot.Get()) &&
        CanMirror(HanPLMServices::GetBonesFromCSO(_humanData, true), held ? &heldBones : nullptr));
}

/// The first joint of each selected path, or every joint while nothing is selected.
JointList ZYRHumanPosingSectionCtl::GetJointsOfLimitSwitch() const {
    const ZYRCSO* cso = GetEditorCSO();
    // No selection object gives no joints, whereas an empty selection gives all of them; callers
    // must not take the two for the same case.
    if (!cso) return {};
    if (cso->IsEmpty()) return _humanData->skeleton->listJoints;

    JointList joints;
    for (const ZYRPathElement* path : cso->GetElements()) {
        const Ref<ZYRISpecObject> feature = path->FindElement<ZYRISpecObject>();
        // Selected objects that match no joint are skipped, and a joint reached by two paths is
        // listed twice.
        if (auto* joint = feature ? _humanData->skeleton->GetJoint(feature->GetName()) : nullptr)
            joints.push_back(joint);
    }
    return joints;
}

void ZYRHumanPosingSectionCtl::UpdateJointLimitsCheckBox() {
    auto* pCheckBox = RetrieveSypNamedObject<ZYRVidCtlCheckBox>("UseJointLimitsCheckBox");
    if (!pCheckBox || !_jointLimitsVisible || !HasValidHuman()) return;
    // Checked only if all three degrees of every joint are limited: one joint with {true, true,
    // false} clears it. An empty list counts as checked.
    pCheckBox->SetCheckState(std::ranges::all_of(GetJointsOfLimitSwitch(), [](const ZYRRTHumanSkeletonJoint* joint) {
        return joint->GetJointLimits()->enabled == PerDegree<bool>{true, true, true};
    }));
}

void ZYRHumanPosingSectionCtl::OnUseJointLimitsClicked() {
    const auto* pCheckBox = RetrieveSypNamedObject<ZYRVidCtlCheckBox>("UseJointLimitsCheckBox");
    HAN_REQUIRE(HasValidHuman() && _skeletonManipCmd && pCheckBox);
    const bool enabled = pCheckBox->GetCheckState();

    // With nothing selected the choice is for the whole human, so it also goes to the instance
    // provider; the loop below then covers every joint.
    if (GetEditorCSO() && GetEditorCSO()->IsEmpty()) {
        HanUIServices::ActivateJointLimits(_humanData->inst_provider, enabled);
    }
    for (ZYRRTHumanSkeletonJoint* joint : GetJointsOfLimitSwitch()) {
        for (const Degree degree : kDegrees) joint->HandleLimits(degree, enabled);
        if (!enabled) continue;
        // Limits are enabled before the clamp, which can move the joint. Its twin is then mirrored
        // to keep a symmetrical posture; switching limits off moves nothing.
        joint->GetJointLimits()->ClampWithLimits();
        if (_humanData->symmetry && joint->IsMirrored()) joint->Mirror();
    }

    if (enabled) _humanData->human->UpdateSkinningVisu();
    // The light refresh leaves the sliders out, so they are updated separately, without refreshing
    // all the option controls.
    UpdateView(nullptr, false);
    UpdateBoneSection();
}

HRESULT ZYRHumanPosingSectionCtl::SymmetryChangedAction(bool /*symmetry*/, bool /*refresh*/) {
    HAN_REQUIRE(HasValidHuman(), E_FAIL);
    // The arguments are not used: the layout follows the human's own symmetry flag, which must be
    // up to date before this call.
    _UpdateSymmetry();
    return S_OK;
}

/// Under symmetry one selector stands for both hands, and that of the body takes the room that this leaves.
void ZYRHumanPosingSectionCtl::_UpdateSymmetry() {
    HAN_REQUIRE(HasValidHuman());
    ZYRVidWidget* pBodyBtn = RetrieveSypNamedObject("BodyQuickSelector");
    ZYRVidWidget* pBothBtn = RetrieveSypNamedObject("BothHandsQuickSelector");
    ZYRVidWidget* pLeftBtn = RetrieveSypNamedObject("LeftHandQuickSelector");
    ZYRVidWidget* pRightBtn = RetrieveSypNamedObject("RightHandQuickSelector");
    // One missing selector leaves the layout as it is, so the four never end up half switched.
    HAN_REQUIRE(pBodyBtn && pBothBtn && pLeftBtn && pRightBtn);
    auto* father_grid = Cast<ZYRVidLayGrid>(pBodyBtn->GetFatherWidget());
    HAN_REQUIRE(father_grid);

    const bool symmetry = _humanData->symmetry;
    pLeftBtn->SetVisibleFlag(!symmetry);
    pRightBtn->SetVisibleFlag(!symmetry);
    pBothBtn->SetVisibleFlag(symmetry);
    // Under symmetry two selectors go and one comes, which frees one place: the body's span grows
    // from 2 to 3.
    father_grid->SetConstraints(pBodyBtn, ZYRVidLayGridConstraints(0, 0, 1, symmetry ? 3 : 2));
}
