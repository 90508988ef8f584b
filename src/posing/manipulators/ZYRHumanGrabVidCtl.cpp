/*
 * Closes a hand around an object picked in the view, and can first bring the arm to it. The button
 * builds a tool for each arm from an open and a closed hand preset and then waits for the object;
 * once there is one, ComputeGrab blends the hand's pose until it clashes. Which hand is meant is
 * asked of the posing section's IK robot at each call, so nothing is grabbed without a shown robot
 * and a selected arm. A grab needs both `_tools` and `_object`, and stopAutoGrab clears the two
 * together.
 */
#include "posing/manipulators/ZYRHumanGrabVidCtl.h"

#include "human/plm/HumanInterfaces.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "posing/manipulators/ConstraintSteps.h"
#include "posing/manipulators/GraspReach.h"
#include "posing/manipulators/ZYRHuman3DRobot_IK.h"
#include "posing/panel/ZYRHumanPosingSectionCtl.h"
#include "widgets/Introspection.h"

namespace {

constexpr const char* kButton = "AutoGrab";
constexpr const char* kReachButton = "ReachObject";
constexpr const char* kBannerSetting = "ShowTopBannerGrab";
constexpr const char* kOpenPreset = "Grasp_Cylinder_Huge";
constexpr const char* kClosedPreset = "Grasp_Cylinder_Small";
/// Nearer than this, in millimetres, a hand has reached its target.
constexpr double kReached = 5;
/// Six and seven tests a phalanx.
constexpr double kDragTolerance = 0.031, kFinalTolerance = 0.011;

}  // namespace

ZYR_INTROSPECT(ZYRHumanGrabVidCtl) {}

ZYRHumanGrabVidCtl::ZYRHumanGrabVidCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanContactCtl(father, name, "GrabbedObject") {
    SetCustomStyle("ZYRHumanGrabVidCtl.sypstyle");
    if (!HasValidHuman()) return;
    // The preset files are found here by skeleton and sex; BuildTools reads them anew each time it
    // runs.
    const PosturePresets presets = ZYRHumanUIRscServices::LoadPosturePresets(_humanData->human->GetSkeletonID().c_str(),
                                                                             _humanData->skeleton->female);
    HAN_ASSERT(presets.valid);
    _openPresetFile = ZYRHumanUIRscServices::GetPresetPostureFilename(presets, PostureType::Hand, kOpenPreset);
    _closedPresetFile = ZYRHumanUIRscServices::GetPresetPostureFilename(presets, PostureType::Hand, kClosedPreset);
}

void ZYRHumanGrabVidCtl::TemplateDataUpdated() {
    BindButton(kButton, [this](bool checked) { _OnAutoGrab(checked); });
    BindButton(kReachButton, [this](bool) { _OnReach(); });
}

void ZYRHumanGrabVidCtl::_OnReach() {
    HAN_REQUIRE(HasValidHuman() && _humanMovable);
    // The tools tell the two messages apart: if one is built, grabbing is on and only the object
    // is lacking; if none is, grabbing is not on.
    if (!_object || !_object->GetCollisionOperator())
        return TellPosing(PosingText(_tools.front() || _tools.back() ? "Reach.NoObject" : "Reach.NoGrab"));
    ZYRHumanPosingSectionCtl* section = GetPosingSection();
    auto* robot = section ? Cast<ZYRHuman3DRobot_IK>(section->GetRobotCmd()) : nullptr;
    ZYRRTHumanCCDIKMember* arm = robot && robot->IsShown() ? robot->GetSelectedMember() : nullptr;
    // A negative ID becomes a huge number in the cast and fails the range test, as 2 does. Past
    // this line `section` cannot be null either, since without it there is no robot and hence no
    // arm.
    if (!arm || size_t(arm->IKID) >= _tools.size()) return TellPosing(PosingText("Reach.NoHand"));

    // The object may have moved since it was picked, so its place is refreshed before its box is
    // read.
    _object->updateObjectPosition();
    const ZYRMathTransformation placement = _humanMovable->GetAbsPosition();
    // The box is carried from the world into the human's own frame. For a human placed at x = 1000
    // without rotation, a box at x = 1500 comes out at x = 500.
    const ZYRMathBox object = placement.Inverse() * _object->GetBox();
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    const ZYRUnicodeString name = _object->movable_obj->GetDisplayName();

    PostureEdit edit(*_humanData);
    // The lambda bounds the life of `freed`, which has thus ended before the joints are reset and
    // the edit is committed.
    const GraspReach reach = [&] {
        FreedMembers freed(FreedMembers::Part::Pose);
        freed.Free(arm, FreedMembers::Part::Pose);
        if (_humanData->symmetry) freed.Free(skeleton.GetMemberIKSymmetric(arm), FreedMembers::Part::Pose);
        const GraspReach reached = ReachFor(*arm, object);
        ApplyConstraints(skeleton, placement);
        if (_humanData->symmetry) {
            for (ZYRRTHumanSkeletonJoint* joint : arm->GetJoints()) joint->Mirror();
        }
        // Measured again here because the constraints may have pulled the arm away from where
        // ReachFor left it; the user is told the shortfall that remains after them.
        return GraspReach{reached.target, ShortOfTarget(*arm, reached.target.GetOrigin())};
    }();
    skeleton.ResetAllJointsFailedTo(true, true, true);
    edit.Commit(PosingText("Pose_Reach.UndoTitle"));
    // Reported after the commit, so that whatever the report sets off is not part of this edit.
    section->BonesHaveMoved(MoveType::End, false, arm->pEndJoint);
    section->UpdateRobotPosition();

    // A shortfall of exactly 5 still counts as reached; one of 12.4 is told as 12.
    if (reach.shortBy > kReached) {
        TellPosing(PosingText("Reach.OutOfReach", {name, std::to_string(std::lround(reach.shortBy))}));
    } else {
        TellPosing(PosingText("Reach.Done", {name}));
    }
}

void ZYRHumanGrabVidCtl::_OnAutoGrab(bool checked) {
    HAN_REQUIRE(HasValidHuman());
    if (!checked) return stopAutoGrab();

    // Giving up an open wait runs stopAutoGrab, which also drops the tools, so this must come
    // before BuildTools.
    stopListeningCollisionObject();
    if (!BuildTools()) return;
    ListenForObject(ZYRPolyVisuSimpleClashOper::Detail::Contact);
    ShowBanner({kBannerSetting, true, "SelectForGrab", "ClickOnSomethingToGrab"});
}

bool ZYRHumanGrabVidCtl::BuildTools() {
    PostureMap open, closed;
    HAN_REQUIRE(_humanMovable, false);
    // Both presets are read before the first tool is replaced, so a failure leaves the old tools
    // as they were.
    HAN_REQUIRE(SUCCEEDED(ZYRRTHumanPostureServices::GetPostureFromQDPFile(_openPresetFile, open)), false);
    HAN_REQUIRE(SUCCEEDED(ZYRRTHumanPostureServices::GetPostureFromQDPFile(_closedPresetFile, closed)), false);

    for (size_t id = 0; id < _tools.size(); ++id) {
        const ZYRRTHumanCCDIKMember* arm = _humanData->skeleton->GetMemberIK(int(id));
        // An arm that the skeleton lacks leaves its slot null, which GetGrabTool hands on as no
        // tool.
        _tools[id] = arm ? std::make_unique<ZYRHumanAutomaticGrabTool>() : nullptr;
        if (!arm) continue;
        _tools[id]->BuildFingerStructureForCollision(_humanData, _humanMovable->GetZYRIMovable(), arm->pEndJoint);
        _tools[id]->SetHandInitialPosture(open);
        _tools[id]->SetHandClosedPosture(closed);
    }
    return true;
}

void ZYRHumanGrabVidCtl::OnObjectPicked() {
    ShowBanner({kBannerSetting, true, "AutoGrabTopBarTitle", "AutoGrabTopBarMessage", "large/I_QEVPostureTab_048.png"});
}

void ZYRHumanGrabVidCtl::OnMeshesRebuilt() {
    // Should the presets fail now, the old tools must not go on with joints that may be gone.
    if ((_tools.front() || _tools.back()) && !BuildTools()) stopAutoGrab();
}

void ZYRHumanGrabVidCtl::stopAutoGrab() {
    ForgetObject();
    _tools = {};
    SetChecked(kButton, false);
}

ZYRHumanAutomaticGrabTool* ZYRHumanGrabVidCtl::GetGrabTool() const {
    const ZYRHumanPosingSectionCtl* section = GetPosingSection();
    const auto* robot = section ? Cast<ZYRHuman3DRobot_IK>(section->GetRobotCmd()) : nullptr;
    const ZYRRTHumanCCDIKMember* member = robot && robot->IsShown() ? robot->GetSelectedMember() : nullptr;
    // The range test keeps a member that is neither of the two hands from reading past the end of
    // `_tools`.
    return _object && member && size_t(member->IKID) < _tools.size() ? _tools[member->IKID].get() : nullptr;
}

HRESULT ZYRHumanGrabVidCtl::ComputeGrab(ZYRRTHumanSkeletonJoint* bonejt, bool duringDrag) {
    HAN_REQUIRE(HasValidHuman() && bonejt, E_UNEXPECTED);
    ZYRHumanAutomaticGrabTool* tool = GetGrabTool();
    // Having nothing to grab with is an ordinary outcome. Past this line `_object` is set as well,
    // since GetGrabTool gives no tool without it.
    if (!tool) return E_FAIL;
    _object->updateObjectPosition();
    tool->BlendHandPoseUntilClash(_humanData, _humanMovable->GetZYRIMovable(), &_object->GetOperator(), !duringDrag,
                                  duringDrag ? kDragTolerance : kFinalTolerance);
    return S_OK;
}

void ZYRHumanGrabVidCtl::BonesHaveMoved(MoveType moveType, bool passive, ZYRRTHumanSkeletonJoint* joint) {
    HAN_REQUIRE(HasValidHuman());
    if (GetPosingSection()) return ZYRHumanOptionCtl::BonesHaveMoved(moveType, passive, joint);
    // Begin asks for nothing. Move grabs with `duringDrag` true and End with it false; a passive
    // move leaves the fingers alone, but the skin is still refreshed.
    if (moveType == MoveType::Begin) return;
    if (!passive) ComputeGrab(joint, moveType == MoveType::Move);
    _humanData->human->UpdateSkinningVisu();
}
