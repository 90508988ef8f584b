/*
 * Runs a 3D editing mode in which the bone picked on the skeleton carries a manipulator for its
 * proportions. Activation finds or creates the skeleton command, makes the robot if none is alive
 * and subscribes to selection changes; each change resolves the picked joint to a proportion joint
 * and shows the robot there, or hides it. The robot's event comes back through updateWeightHeight,
 * which raises this command's own event. Deactivation drops the subscription and the skeleton
 * reference but keeps the hidden robot, which OnEnd ends.
 */
#include "appearance/ZYRHuman3DProportionCmd.h"

#include "appearance/NewProportions.h"
#include "appearance/ZYRHuman3DRobot_Proportion.h"
#include "core/Catalogues.h"
#include "core/Environment.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/runtime/RTHuman.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"
#include "widgets/Introspection.h"

ZYR_INTROSPECT(ZYRHuman3DProportionCmd) {
    meta.Event(Self::ProportionChanged());
}

ZYRHuman3DProportionCmd::ZYRHuman3DProportionCmd(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanBaseUICmd(father, name) {
    SetHumanFromFatherCommand();
}

ZYRStatusChange ZYRHuman3DProportionCmd::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (IsActivated()) return ZYRStatusChange::NothingToDo;
    if (!_humanMovable || !_humanData || !_humanData->valid || !_humanData->editable)
        return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRHumanBaseUICmd::Activate(from, notification);
    SetPromptMessage(ZYRMsgCatalog::BuildMessage(ClassName(), "StatusBar.Message"));
    // False refreshes the view without measuring the human or raising ProportionChanged.
    UpdateView(nullptr, false);
    // When neither condition holds, the command is active without skeleton or robot, and
    // selectBone returns false.
    if (_humanData->human->human_type == FigureKind::Combinable || IsSwitchSet("ZYRHumanBoneLengthEditionLA")) {
        constexpr SkeletonView kProportionView = SkeletonView::Constraints | SkeletonView::ProportionJoints;
        // A skeleton command that the human already has is reconfigured; a new one gets the same
        // settings through its constructor and still needs activating.
        _skeletonCommand = ZYRHumanSkeleton3DManipCmd::Of(_humanData);
        if (_skeletonCommand) {
            _skeletonCommand->SetManipBehavior(ManipBehavior::Default);
            _skeletonCommand->SetVisuParam(kProportionView);
            _skeletonCommand->EnableManipulators();
        } else {
            _skeletonCommand = new ZYRHumanSkeleton3DManipCmd(this, ZYRHumanSkeleton3DManipCmd::ClassName(),
                                                              ManipBehavior::Default, kProportionView);
            _skeletonCommand->Activate(from, notification);
        }
        // The robot outlives a deactivation. Without this test each activation would add another
        // robot with its own handler.
        if (!_robot) {
            auto* robot = new ZYRHuman3DRobot_Proportion(this);
            _robot = robot;
            _robotEvents +=
                robot->AddHandler(ZYRHuman3DRobot_Proportion::ProportionChanged(), [this] { updateWeightHeight(); });
        }
        _lastBone.clear();
        _selectionChanged =
            Subscribe(_skeletonCommand, ZYRCSOChangeNotification::ClassName(), [this] { _OnCSOChanged(); });
    }
    SetAfrContextualHelp(":HelpRsc::WHURL:QevUserMap/qev-m-Appearance-Change-sb.htm");
    return status;
}

ZYRStatusChange ZYRHuman3DProportionCmd::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (!IsActivated()) return ZYRStatusChange::NothingToDo;
    HideRobot();
    // _OnCSOChanged requires _skeletonCommand, so the subscription goes before that reference
    // does.
    _selectionChanged.Reset();
    // The skeleton command may have been found rather than made here, so it is put back to neutral
    // and not ended. One that is already ending is left alone.
    if (_skeletonCommand && !_skeletonCommand->IsEnding()) {
        _skeletonCommand->SetManipBehavior(ManipBehavior::None);
        _skeletonCommand->SetVisuParam(SkeletonView::None);
        _skeletonCommand->DisableManipulators();
    }
    _skeletonCommand.Reset();
    return ZYRHumanBaseUICmd::Desactivate(from, notification);
}

void ZYRHuman3DProportionCmd::OnEnd() {
    if (IsActivated()) Desactivate(this, nullptr);
    EndCommand(_robot);
    ZYRHumanBaseUICmd::OnEnd();
}

HRESULT ZYRHuman3DProportionCmd::UpdateView(ZYRCommand* sender, bool propagate) {
    if (!IsActivated()) return S_FALSE;
    HAN_REQUIRE(_humanData && _humanData->valid && _humanData->editable, E_FAIL);
    // A ProportionChanged listener that calls UpdateView with true would come back here without
    // end; the calls in this class pass false.
    if (propagate) updateWeightHeight();
    return ZYRHumanBaseUICmd::UpdateView(sender, propagate);
}

// The new value can be ignored because the robot reads the human's symmetry at each move.
HRESULT ZYRHuman3DProportionCmd::SymmetryChangedAction(bool /*symmetry*/, bool refresh) {
    if (refresh) UpdateView(nullptr, false);
    return S_OK;
}

void ZYRHuman3DProportionCmd::HideRobot() {
    if (ZYRHuman3DRobot_Proportion* robot = _robot) robot->HideRobot();
    _lastBone.clear();
}

ZYRString ZYRHuman3DProportionCmd::getValidBoneName(const ZYRString& name) const {
    if (!_humanData || !_humanData->valid || !_humanData->editable) return name;
    const ZYRRTHumanSkeletonJoint* joint = _humanData->skeleton->GetJoint(name);
    // An unknown name comes back unchanged, so selectBone fails on its own lookup of it.
    if (!joint) return name;
    while (!joint->hasProportion && joint->GetFather()) joint = joint->GetFather();
    return joint->GetName();
}

bool ZYRHuman3DProportionCmd::selectBone(const ZYRString& name) {
    ZYRHuman3DRobot_Proportion* robot = _robot;
    HAN_REQUIRE(robot, false);
    // HideRobot leaves _lastBone empty, which makes selectLastBoneClicked do nothing until a bone
    // is picked again.
    if (name.empty()) return false;
    const ZYRString valid = getValidBoneName(name);
    if (!_humanData || !_humanData->valid || !_humanData->editable) return false;
    ZYRRTHumanSkeletonJoint* joint = _humanData->skeleton->GetJoint(valid);
    if (!joint) return false;
    robot->ShowRobot(joint);
    // The resolved name is kept, not the picked one. A failed call leaves both the robot and this
    // name as they were.
    _lastBone = valid;
    return true;
}

void ZYRHuman3DProportionCmd::FollowTheBone() {
    const ZYRHuman3DRobot_Proportion* robot = _robot;
    if (IsActivated() && robot && robot->IsShown() && !robot->IsDragging()) selectLastBoneClicked();
}

void ZYRHuman3DProportionCmd::_OnCSOChanged() {
    HAN_REQUIRE(_skeletonCommand);
    const std::vector<ZYRRTHumanSkeletonJoint*> bones = HanPLMServices::GetBonesFromCSO(_humanData, false);
    // One or two selected bones are accepted, and of two the last gets the robot. None, or three
    // and more, hide it.
    const bool chosen = (bones.size() == 1 || bones.size() == 2) && selectBone(bones.back()->GetName());
    if (!chosen) HideRobot();
    UpdateView(nullptr, false);
}

void ZYRHuman3DProportionCmd::updateWeightHeight() {
    HAN_REQUIRE(_humanData && _humanData->valid && _humanData->is_reference && _humanData->editable);
    AnnounceNewProportions(*_humanData, [this] { Raise(ProportionChanged()); });
}

bool ZYRHuman3DProportionCmd::IsSymetricProportion() const {
    HAN_REQUIRE(_humanData && _humanData->is_reference && _humanData->editable, false);
    return _humanData->symmetry;
}
