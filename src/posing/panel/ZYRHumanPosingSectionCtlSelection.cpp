// From the selection to the tools that pose it: the robot, the bone control, the option controls and the banner.
#include <algorithm>

#include "core/Catalogues.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "panels/HanTopBanner.h"
#include "posing/manipulators/ZYRHuman3DRobot_CyclopEye.h"
#include "posing/manipulators/ZYRHuman3DRobot_IK.h"
#include "posing/manipulators/ZYRHuman3DRobot_LookAt.h"
#include "posing/manipulators/ZYRHuman3DRobot_Posing.h"
#include "posing/manipulators/ZYRHuman3DRobot_RootMotion.h"
#include "posing/manipulators/ZYRHumanCollisionVidCtl.h"
#include "posing/manipulators/ZYRHumanGrabVidCtl.h"
#include "posing/manipulators/ZYRHumanIKConstraintVidCtl.h"
#include "posing/manipulators/ZYRHumanLookAtVidCtl.h"
#include "posing/manipulators/ZYRHumanMotionRootVidCtl.h"
#include "posing/panel/PosingTips.h"
#include "posing/panel/SelectedJoints.h"
#include "posing/panel/ZYRHumanBoneManipCmd.h"
#include "posing/panel/ZYRHumanBonesManipCmd.h"
#include "posing/panel/ZYRHumanPosingSectionCtl.h"
#include "scene/HanVisuServices.h"
#include "skeleton/ZYRHuman3DManipulator.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"
#include "widgets/Containers.h"

namespace {

using Side = ZYRRTHumanPostureServices::ESymValue;

// Only the leaf of each path is tested, and the first manipulator in list order wins. Null means
// that no added path ends in a manipulator, which sends _OnCSOChanged down its bone branch.
const ZYRHuman3DManipulator* FirstManipulatorIn(const ZYRPathList& paths) {
    for (const ZYRPathElement* path : paths) {
        if (const auto* manipulator = Cast<ZYRHuman3DManipulator>(path->GetLeaf())) return manipulator;
    }
    return nullptr;
}

}  // namespace

// Only the paths added by this change are searched for a manipulator. A change that adds none,
// such as a pure removal, takes the other branch, which rereads the whole CSO instead of the
// change.
void ZYRHumanPosingSectionCtl::_OnCSOChanged(const ZYRCallbackEvent& event) {
    const auto* change = Cast<ZYRCSOChangeNotification>(event.notification);
    HAN_REQUIRE(change && HasValidHuman());

    if (const ZYRHuman3DManipulator* manipulator = FirstManipulatorIn(change->added)) {
        _SelectFromManipulator(*manipulator);
    } else {
        _SelectBonesInCSO();
    }
    // The three refreshes come after the branches because UpdateBoneSection updates whichever bone
    // control exists by then, and the branches above replace those controls.
    UpdateSelectionText();
    UpdateBoneSection();
    UpdateView(nullptr, false);
}

// The manipulator's name picks the robot. Three names are special; another name is taken as the
// name of an IK member and goes to ShowIKRobot unchanged.
void ZYRHumanPosingSectionCtl::_SelectFromManipulator(const ZYRHuman3DManipulator& manipulator) {
    HideBoneControls();
    SetMotionRootVisibleFlag(true);

    const ZYRString& name = manipulator.GetName();
    if (name == ZYRHuman3DManipulator::kLookAtName) {
        // The robot is shown before the flags are set, here and in the last branch, because
        // SetIKConstraintsVisibleFlag reads _robot to find the selected member. With a look-at
        // robot its cast gives null, so the constraint section is shown with no IK member.
        ShowLookAtRobot();
        SetLookAtVisibleFlag(true);
        SetIKConstraintsVisibleFlag(true);
    } else if (name == ZYRHuman3DManipulator::kRootMotionName) {
        SetIKConstraintsVisibleFlag(false);
        SetLookAtVisibleFlag(false);
        SetCyclopEyeVisibleFlag(false);
        ShowRootMotionRobot();
    } else {
        const bool cyclopEye = name == ZYRHuman3DManipulator::kCyclopEyeName;
        // ShowIKRobot has to precede SetIKConstraintsVisibleFlag(true) below: in the other order
        // the constraint section would be given the member of the previous robot, or none.
        cyclopEye ? ShowCyclopEyeRobot() : ShowIKRobot(name);
        SetLookAtVisibleFlag(false);
        SetCyclopEyeVisibleFlag(cyclopEye);
        SetIKConstraintsVisibleFlag(true);
    }
}

// Works from the full content of the editor CSO and sorts it into two cases: one bone or a
// symmetric pair gets the single-bone control and a robot, while no bone or any other group gets
// the several-bones control and no robot.
void ZYRHumanPosingSectionCtl::_SelectBonesInCSO() {
    HAN_REQUIRE(GetEditorCSO());
    JointList bones;
    for (const ZYRPathElement* path : GetEditorCSO()->GetElements()) {
        // Elements that resolve to no joint are skipped, so the size tests below count bones and
        // not selected elements.
        if (ZYRRTHumanSkeletonJoint* bone = JointOfObject(*_humanData, path->GetLeaf())) bones.push_back(bone);
    }

    // Exactly two bones that are each other's twins count as one choice. A left and a right
    // forearm give size 2 and pair true; a forearm and a thigh give size 2 and pair false, and go
    // to ShowBonesManip. The size test comes first, so front() and back() are not reached on an
    // empty list.
    const bool pair = bones.size() == 2 && bones.front()->GetSymetricJoint() == bones.back();
    if (bones.size() == 1 || pair) {
        // The last bone leads: it is the only one, or the later of the two twins. Control and
        // robot get the same bone and the same pair flag, so that both act on the same joints.
        ShowBoneManip(bones.back()->GetName(), pair);
        ShowBoneRobot(bones.back(), pair);
    } else {
        // The robot is ended because there is no single bone for it to turn. This branch also
        // takes the empty selection, for which ShowBonesManip falls back to the whole skeleton and
        // no tip is shown.
        EndCommand(_robot);
        ShowBonesManip();
        if (bones.size() > 1) ShowPosingTip(PosingTip::SeveralBones);
    }
    SetLookAtVisibleFlag(false);
    SetCyclopEyeVisibleFlag(false);
    SetIKConstraintsVisibleFlag(false);
    SetMotionRootVisibleFlag(true);
}

// Fills two texts from the same bones: a short label and a longer list for the tooltip. Fails with
// E_FAIL when there is no valid human.
HRESULT ZYRHumanPosingSectionCtl::UpdateSelectionText() {
    HAN_REQUIRE(HasValidHuman(), E_FAIL);
    const auto bones = HanPLMServices::GetBonesFromCSO(_humanData, false);
    std::string names;
    for (const ZYRRTHumanSkeletonJoint* bone : bones) names += (names.empty() ? "" : ", ") + bone->GetDisplayName();
    // Symmetry picks a bone's twin with it, which the label then counts: it says why.
    const bool twinned = _humanData->symmetry && std::ranges::any_of(bones, [&](const ZYRRTHumanSkeletonJoint* bone) {
                             return std::ranges::find(bones, bone->GetSymetricJoint()) != bones.end();
                         });
    // Several names would not fit beside the check box: the label names the first, and its tooltip all of them.
    if (bones.empty()) {
        SetSelectionText(ZYRMsgCatalog::BuildMessage(ClassName(), "SelectionText.Empty.Text", {}, "No selection"));
    } else if (bones.size() == 1) {
        SetSelectionText(names);
    } else {
        // The number is that of the bones beyond the one named: with three bones selected, the
        // arguments are the first bone's name and "2".
        SetSelectionText(ZYRMsgCatalog::BuildMessage(
            ClassName(), twinned ? "SelectionText.Symmetry.Text" : "SelectionText.Several.Text",
            {bones.front()->GetDisplayName(), std::to_string(bones.size() - 1)}));
    }
    // Added after the names, on a line of its own, so the label above is not affected by it.
    if (twinned) names += "\n" + ZYRMsgCatalog::BuildMessage(ClassName(), "SelectionText.Symmetry.Tooltip");
    // With nothing selected, names is empty, so the tooltip repeats the label's text.
    SetSelectionList(bones.empty() ? GetSelectionText() : ZYRUnicodeString(names));
    return S_OK;
}

// The human is checked here as well as further down, because the skeleton is dereferenced to build
// the argument before QuickSelect is entered. The three hand selectors below do it for the same
// reason.
void ZYRHumanPosingSectionCtl::_OnBodySelectorClicked() {
    HAN_REQUIRE(HasValidHuman());
    QuickSelect(HanRTModelPrivateServices::GetAllBones(*_humanData->skeleton, false));
}

void ZYRHumanPosingSectionCtl::_OnLeftHandSelectorClicked() {
    HAN_REQUIRE(HasValidHuman());
    QuickSelect(HanRTModelPrivateServices::GetHandBones(*_humanData->skeleton, Side::Left));
}

void ZYRHumanPosingSectionCtl::_OnRightHandSelectorClicked() {
    HAN_REQUIRE(HasValidHuman());
    QuickSelect(HanRTModelPrivateServices::GetHandBones(*_humanData->skeleton, Side::Right));
}

void ZYRHumanPosingSectionCtl::_OnBothHandsSelectorClicked() {
    HAN_REQUIRE(HasValidHuman());
    QuickSelect(HanRTModelPrivateServices::GetHandBones(*_humanData->skeleton, Side::Both));
}

// Replaces the selection with the given bones. ShowBonesManip must come after _PushBonesIntoCSO,
// since it takes its bones from the CSO and would otherwise show the previous selection.
void ZYRHumanPosingSectionCtl::QuickSelect(const JointList& bones) {
    EndCommand(_robot);
    _PushBonesIntoCSO(bones);
    _UpdateBtnActions();
    ShowBonesManip();
}

void ZYRHumanPosingSectionCtl::_PushBonesIntoCSO(const JointList& bones) {
    // Comes before the command is read, because the CSO filled below is the one this command
    // gives.
    RenewEndedSkeletonCommand();
    HAN_REQUIRE(_skeletonManipCmd);
    ZYRCSO* cso = _skeletonManipCmd->GetEditorCSO();
    HAN_REQUIRE(cso);

    // The new bones replace the old selection and are not added to it; an empty list therefore
    // clears it.
    cso->Empty();
    for (const ZYRRTHumanSkeletonJoint* bone : bones) {
        ZYRBaseUnknown* object = nullptr;
        // What goes into the CSO depends on the kind of human. On a reference it is the bone found
        // by name in the skeleton feature, on an instance the joint's 3D representation found by
        // its ID. If neither flag is set, object stays null and the bone is left out.
        if (_humanData->is_reference) {
            object = HanPLMServices::GetBone(_humanData->dataRef->feat.skeleton, bone->GetName());
        } else if (_humanData->is_instance) {
            object = _skeletonManipCmd->GetSkeletonJoint3DRep(bone->GetJointID());
        }
        // Notify::Later holds the change back for each bone, and the single DispatchChange after
        // the loop announces them together. Without that call, listeners would not be told of the
        // new selection.
        if (HAN_ASSERT(object)) cso->AddElement(MakeRef<ZYRPathElement>(object), Notify::Later);
    }
    cso->DispatchChange();
    HanVisuServices::ViewerDrawForce();
}

/// Keeps the current robot when it is the one wanted.
template <class Robot>
Robot* ZYRHumanPosingSectionCtl::ShowRobot(const ZYRHuman3DRobotCmd::Object& object) {
    HAN_REQUIRE(HasValidHuman(), nullptr);
    // Both the class and the object must match. An IK robot that holds another member fails the
    // second test and is replaced.
    if (auto* current = Cast<Robot>(_robot.Get()); current && current->GetSelectedObject() == object) {
        // A robot that is already active is only put back to its initial position; one that was
        // deactivated is activated again, which keeps its handlers.
        if (current->IsActivated()) {
            current->InitialPosition();
        } else {
            current->Activate(this, nullptr);
        }
        return current;
    }

    EndCommand(_robot);
    auto* robot = new Robot(this, Robot::ClassName());
    _robot = robot;
    // Handlers are attached before the robot is activated and shown, so that an event raised
    // during either call still reaches _OnRobotShown or _OnRobotHidden.
    _childEvents += robot->AddHandler(Robot::RobotShown(), this, &Self::_OnRobotShown);
    _childEvents += robot->AddHandler(Robot::RobotHidden(), this, &Self::_OnRobotHidden);
    robot->Activate(this, nullptr);
    _robot->ShowRobot(object);
    return robot;
}

void ZYRHumanPosingSectionCtl::ShowBoneRobot(ZYRRTHumanSkeletonJoint* bone, bool pair) {
    HAN_REQUIRE(bone);
    // The flag is set on each call, not just for a new robot: ShowRobot may return one kept from
    // an earlier selection, which can still hold the other value.
    if (auto* robot = ShowRobot<ZYRHuman3DRobot_Posing>(bone)) robot->SetSymmetricSelection(pair);
}

void ZYRHumanPosingSectionCtl::ShowIKRobot(const ZYRString& memberName) {
    HAN_REQUIRE(HasValidHuman());
    // The manipulator's name serves as the key of the IK member. If no member has that name, the
    // method leaves before ShowRobot and the current robot stays.
    ZYRRTHumanCCDIKMember* ik_member = _humanData->skeleton->GetMemberIK(memberName);
    HAN_REQUIRE(ik_member);
    ShowRobot<ZYRHuman3DRobot_IK>(ik_member);
}

void ZYRHumanPosingSectionCtl::ShowLookAtRobot() {
    ShowRobot<ZYRHuman3DRobot_LookAt>();
}

void ZYRHumanPosingSectionCtl::ShowCyclopEyeRobot() {
    ShowRobot<ZYRHuman3DRobot_CyclopEye>();
}

// Needs an instantiated occurrence; for a human without one, nothing is done and _robot stays as
// it was.
void ZYRHumanPosingSectionCtl::ShowRootMotionRobot() {
    if (HanPLMServices::isInstantiated(_humanOccurrence)) ShowRobot<ZYRHuman3DRobot_RootMotion>();
}

void ZYRHumanPosingSectionCtl::UpdateRobotPosition() {
    if (_robot) _robot->InitialPosition();
}

// Chooses the banner's tip from the class of the robot that sent the event.
void ZYRHumanPosingSectionCtl::_OnRobotShown(ZYRSYPEventArgs& args) {
    ZYRBaseUnknown* robot = args.GetSender();
    if (const auto* ikRobot = Cast<ZYRHuman3DRobot_IK>(robot)) {
        const ZYRRTHumanCCDIKMember* ik_member = ikRobot->GetSelectedMember();
        HAN_REQUIRE(ik_member);
        // A limb that already has a constraint gets the tip about constraints; a free one gets the
        // tip about dragging.
        ShowPosingTip(ik_member->getConstraint() ? PosingTip::Constraint : PosingTip::DraggingALimb);
    } else if (Cast<ZYRHuman3DRobot_LookAt>(robot) && _lookAtSection) {
        // The options are refreshed before IsLookAtClickOn is read, so that the tip matches their
        // current state.
        _lookAtSection->UpdateLookAtOptions();
        ShowPosingTip(_lookAtSection->IsLookAtClickOn() ? PosingTip::LookingAtClick : PosingTip::LookingAt);
    } else if (Cast<ZYRHuman3DRobot_CyclopEye>(robot)) {
        ShowPosingTip(PosingTip::Constraint);
    } else if (Cast<ZYRHuman3DRobot_RootMotion>(robot)) {
        ShowPosingTip(PosingTip::RootMotion);
    } else if (Cast<ZYRHuman3DRobot_Posing>(robot)) {
        ShowPosingTip(PosingTip::TurningABone);
    }
}

void ZYRHumanPosingSectionCtl::_OnRobotHidden() {
    HanTopBannerCmd* banner = GetMainTopBannerCmd(nullptr);
    if (!banner) return;
    // The grab and collision options outlast the robots, and so do their banners.
    const std::string_view attribute = banner->GetAttributeName();
    if (attribute != "ShowTopBannerGrab" && attribute != "ShowTopBannerCollision") CloseTopBannerCmd(banner);
}

void ZYRHumanPosingSectionCtl::ShowBoneManip(const ZYRString& jointName, bool pair) {
    auto* pVidCtl = RetrieveSypNamedObject<ZYRVidCtl>("BoneManipCtl");
    HAN_REQUIRE(pVidCtl && HasValidHuman() && _humanMovable);
    ZYRRTHumanSkeletonJoint* joint = _humanData->skeleton->GetJoint(jointName);
    // This test comes before HideBoneControls, so an unknown joint name leaves the control now on
    // screen in place.
    if (!joint) return;

    // Ends both kinds of control, so the single-bone and the several-bones control do not share
    // the same container.
    HideBoneControls();
    _boneManip = new ZYRHumanBoneManipCmd(_humanMovable->GetZYRIMovable());
    _boneManip->Initialize(this, pVidCtl, joint, pair);
    SetBoneManipVisible(true);
}

void ZYRHumanPosingSectionCtl::ShowBonesManip() {
    auto* pVidCtl = RetrieveSypNamedObject<ZYRVidCtl>("BoneManipCtl");
    HAN_REQUIRE(pVidCtl && HasValidHuman() && _humanMovable);
    const JointList selected = HanPLMServices::GetBonesFromCSO(_humanData, false);

    HideBoneControls();
    _bonesManip = new ZYRHumanBonesManipCmd(_humanMovable->GetZYRIMovable());
    // An empty selection means the whole skeleton without its end sites, so the control has joints
    // to work on even when nothing is picked.
    _bonesManip->Initialize(this, pVidCtl, selected.empty() ? _humanData->skeleton->listJointsNoEndsite : selected);
    SetBoneManipVisible(true);
    // Has to follow HideBoneControls, which turns the joint limits back on; the other way round
    // they would stay visible for several bones.
    SetJointLimitsVisible(false);
}

// Acts only when the single-bone control is the one present, so a caller cannot close the
// several-bones control by mistake. HideBonesManip is its mirror.
void ZYRHumanPosingSectionCtl::HideBoneManip() {
    if (_boneManip) HideBoneControls();
}

void ZYRHumanPosingSectionCtl::HideBonesManip() {
    if (_bonesManip) HideBoneControls();
}

// The common way back to a neutral section: container hidden, joint limits shown, both commands
// ended. ShowBoneManip and ShowBonesManip start from this state and then change what they need.
void ZYRHumanPosingSectionCtl::HideBoneControls() {
    SetBoneManipVisible(false);
    SetJointLimitsVisible(true);
    EndCommand(_boneManip);
    EndCommand(_bonesManip);
}

void ZYRHumanPosingSectionCtl::UpdateBoneSection() {
    if (_boneManip) _boneManip->UpdateUIFromBone();
    if (_bonesManip) _bonesManip->UpdateUIFromBones(true);
    UpdateJointLimitsCheckBox();
}

/// The control in its expander, made if there is none yet; null without an expander.
template <class Control>
Control* ZYRHumanPosingSectionCtl::MakeOptionControl(WeakRef<Control>& control, const char* expanderName) {
    auto* expander = RetrieveSypNamedObject<ZYRVidCtlExpander>(expanderName);
    HAN_REQUIRE(expander, nullptr);
    // A control that is ending counts as missing even though the reference still points to it; a
    // new one then takes its place in the expander.
    if (!control || control->IsEnding()) {
        control = new Control(this, Control::ClassName());
        expander->SetContent(control);
    }
    return control;
}

void ZYRHumanPosingSectionCtl::SwitchOptionControl(ZYRHumanVidCtl& control, bool on) {
    on ? control.Activate(this, nullptr) : control.Desactivate(this, nullptr);
}

void ZYRHumanPosingSectionCtl::SetIKConstraintsVisibleFlag(bool visible) {
    if (!MakeOptionControl(_constraintSection, "ConstraintExpander")) return;
    // Hiding clears the member, and so does showing while the robot is not an IK robot. Callers
    // must therefore show the robot they want first.
    const auto* ikRobot = visible ? Cast<ZYRHuman3DRobot_IK>(_robot.Get()) : nullptr;
    _constraintSection->SetIKSelected(ikRobot ? ikRobot->GetSelectedMember() : nullptr);
    SwitchOptionControl(*_constraintSection, visible);
    ModifyProperty("IKConstraintsVisibleFlag", _constraintsVisible, visible);
}

void ZYRHumanPosingSectionCtl::SetLookAtVisibleFlag(bool visible) {
    if (!MakeOptionControl(_lookAtSection, "LookAtExpander")) return;
    SwitchOptionControl(*_lookAtSection, visible);
    // The constraint section is told about the look-at only if it exists already; this method does
    // not create it.
    if (_constraintSection) _constraintSection->SetLookAtSelected(visible);
    ModifyProperty("LookAtVisibleFlag", _lookAtVisible, visible);
}

void ZYRHumanPosingSectionCtl::SetMotionRootVisibleFlag(bool visible) {
    if (!MakeOptionControl(_motionRootSection, "RootMotionExpander")) return;
    SwitchOptionControl(*_motionRootSection, visible);
    ModifyProperty("MotionRootVisibleFlag", _motionRootVisible, visible);
}

void ZYRHumanPosingSectionCtl::SetGrabVisibleFlag(bool visible) {
    if (!MakeOptionControl(_grabSection, "GrabExpander")) return;
    SwitchOptionControl(*_grabSection, visible);
    ModifyProperty("GrabVisibleFlag", _grabVisible, visible);
}

void ZYRHumanPosingSectionCtl::SetCollisionVisibleFlag(bool visible) {
    if (!MakeOptionControl(_collisionSection, "CollisionExpander")) return;
    SwitchOptionControl(*_collisionSection, visible);
    ModifyProperty("CollisionVisibleFlag", _collisionVisible, visible);
}

// There is no expander or control for this flag: it is passed to the constraint section, if there
// is one, and published as a property.
void ZYRHumanPosingSectionCtl::SetCyclopEyeVisibleFlag(bool visible) {
    if (_constraintSection) _constraintSection->SetCyclopEyeSelected(visible);
    ModifyProperty("CyclopEyeVisibleFlag", _cyclopEyeVisible, visible);
}

// Takes the expander from its caller instead of finding it by name. An existing control is ended
// and replaced, and the new one is activated at once, without a change to MotionRootVisibleFlag.
void ZYRHumanPosingSectionCtl::_HUE_AddMotionRootWidget(ZYRVidCtlExpander* parent) {
    HAN_REQUIRE(parent);
    EndCommand(_motionRootSection);
    _motionRootSection = new ZYRHumanMotionRootVidCtl(this);
    parent->SetContent(_motionRootSection);
    _motionRootSection->Activate(this, nullptr);
}
