/*
 * Sets which joint, or the cyclop eye or the floor, the root motion is computed from, and locks or
 * resets the offset to it. The widgets hold no state of their own: they are filled from the
 * skeleton at activation and at each view update. Each handler first asks whether the human
 * refuses edits, then opens a posture edit, changes the skeleton and commits. Changes that move
 * the body also report its begin and end, the latter through FinishMove.
 */
#include "posing/manipulators/ZYRHumanMotionRootVidCtl.h"

#include "core/Environment.h"
#include "human/plm/HumanUndo.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "posing/manipulators/ConstraintSteps.h"
#include "posing/manipulators/PostureEdit.h"
#include "widgets/Buttons.h"
#include "widgets/Inputs.h"

namespace {

constexpr const char* kUndoKey = "RootMotion.UndoTitle";
constexpr const char* kFloorLine = "__Floor__";

bool OffersFloor() {
    return IsSwitchSet("FloorRootMotion");
}

/// The root and the ends of the IK members, each before those below it.
void CollectCandidates(ZYRRTHumanSkeletonJoint& joint, JointList& candidates) {
    // An end site closes its branch: neither it nor anything below it is offered.
    if (joint.is_end_site) return;
    // The root is the joint without a father, and a negative ID marks a joint that ends no IK
    // member. Joints that are neither are left out, but the walk goes on through their children.
    if (!joint.GetFather() || joint.isEndJointOfIKID >= 0) candidates.push_back(&joint);
    for (ZYRRTHumanSkeletonJoint* child : joint.GetChildren()) CollectCandidates(*child, candidates);
}

}  // namespace

ZYR_INTROSPECT(ZYRHumanMotionRootVidCtl) {}

ZYRHumanMotionRootVidCtl::ZYRHumanMotionRootVidCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanOptionCtl(father, name) {
    SetCustomStyle("ZYRHumanMotionRootVidCtl.sypstyle");
}

void ZYRHumanMotionRootVidCtl::TemplateDataUpdated() {
    _widgetEvents.Reset();
    // Both widgets are held weakly and may be missing from the template, hence the tests before
    // the two are filled.
    _childCombo = RetrieveSypNamedObject<ZYRVidCtlSimpleCombo>("RootMotionOptions");
    _lockBox = RetrieveSypNamedObject<ZYRVidCtlCheckBox>("RootMotionLockOffset");
    if (_childCombo)
        _widgetEvents +=
            _childCombo->AddHandler(ZYRVidCtlSimpleCombo::ComboSelect(), this, &Self::_OnRootMotionChildSelect);
    if (_lockBox) _widgetEvents += _lockBox->AddHandler(Click(), this, &Self::_OnRootMotionLockOffset);
    if (auto* reset = RetrieveSypNamedObject<ZYRVidCtlButton>("RootMotionResetOffset")) {
        _widgetEvents += reset->AddHandler(Click(), this, &Self::_OnRootMotionResetOffset);
    }
}

/// An undo may have changed the root motion while the control was not active.
ZYRStatusChange ZYRHumanMotionRootVidCtl::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (IsActivated()) return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRHumanOptionCtl::Activate(from, notification);
    // The base class activates first, and the widgets are then filled from the skeleton as it is
    // now.
    _UpdateRootMotionProperties();
    return status;
}

HRESULT ZYRHumanMotionRootVidCtl::UpdateView(ZYRCommand* sender, bool refresh) {
    if (!IsActivated()) return S_FALSE;
    _UpdateRootMotionProperties();
    return ZYRHumanOptionCtl::UpdateView(sender, refresh);
}

void ZYRHumanMotionRootVidCtl::_UpdateRootMotionProperties() {
    HAN_REQUIRE(HasValidHuman());
    if (_childCombo) _FillRootMotionChildCombo();
    if (_lockBox) _lockBox->SetCheckState(_humanData->skeleton->GetRootMotionOffsetLocked());
}

void ZYRHumanMotionRootVidCtl::_FillRootMotionChildCombo() {
    const ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    const int childID = skeleton.GetRootMotionChildID();
    const bool fromFloor = skeleton.GetRootMotionComputedFromFloor();

    // Stays -1, for no selection, when no line matches, as with a child joint that is not among
    // the candidates.
    int selected = -1;
    const auto addLine = [&](const ZYRUnicodeString& text, bool current) {
        const int line = _childCombo->SetLine(text);
        // The last matching line wins. If the child is the cyclop eye and the motion is computed
        // from the floor, both lines match and the floor line, added later, is selected.
        if (current) selected = line;
    };
    JointList candidates;
    CollectCandidates(*skeleton.GetRootJoint(), candidates);

    _childCombo->Clear();
    // From the floor no joint line counts as current, even the one whose ID matches. With child 5
    // and the floor on, joint 5 is listed but not selected.
    for (const ZYRRTHumanSkeletonJoint* joint : candidates)
        addLine(joint->GetDisplayName(), !fromFloor && joint->GetJointID() == childID);
    addLine(PosingText("RootMotion.CyclopEye"), childID == RootMotion::CyclopEye);
    if (OffersFloor()) addLine(kFloorLine, fromFloor);
    _childCombo->SetSelectedIndex(selected);
}

/// A line that names no joint stands for the cyclop eye.
void ZYRHumanMotionRootVidCtl::_OnRootMotionChildSelect() {
    HAN_REQUIRE(_humanMovable && HasValidHuman());
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    // The text is copied out before the combo can be refilled, which clears its lines; the undo
    // title needs it too.
    const ZYRUnicodeString line = _childCombo->GetLine(_childCombo->GetSelectedIndex());
    const ZYRRTHumanSkeletonJoint* joint = skeleton.GetJointFromDisplayName(line);
    const bool fromFloor = joint && OffersFloor();
    // The choice that holds comes back, as it does for each refused change below.
    if (RefusesEdit(*_humanData)) return _FillRootMotionChildCombo();

    // The edit opens before the begin of the move is reported and is committed after its end, so
    // that the step holds the solved posture and not just the new child.
    PostureEdit edit(*_humanData);
    BonesHaveMoved(MoveType::Begin);
    skeleton.SetRootMotionChildID(joint ? joint->GetJointID() : RootMotion::CyclopEye);
    skeleton.SetRootMotionComputedFromFloor(fromFloor);
    skeleton.ApplyAllConstraintsAsSoftConstraints(_humanMovable->GetAbsPosition(), 1);
    FinishMove();
    edit.Commit(PosingText(kUndoKey) + " " + line + (fromFloor ? kFloorLine : ""));
}

void ZYRHumanMotionRootVidCtl::_OnRootMotionLockOffset() {
    HAN_REQUIRE(HasValidHuman());
    // The click has already switched the box, so its state is read back from the skeleton.
    if (RefusesEdit(*_humanData)) return _UpdateRootMotionProperties();
    // The lock changes no bone by itself, so no move is reported and nothing is solved.
    PostureEdit edit(*_humanData);
    _humanData->skeleton->SetRootMotionOffsetLocked(_lockBox->GetCheckState());
    edit.Commit(PosingText(kUndoKey));
}

/// From the floor, the body only comes down on it; otherwise the child goes to the human's origin.
void ZYRHumanMotionRootVidCtl::_OnRootMotionResetOffset() {
    HAN_REQUIRE(_humanMovable && HasValidHuman());
    // No widget has to be put back here, since a reset button shows no state.
    if (RefusesEdit(*_humanData)) return;
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    ZYRMathVector offset;
    if (skeleton.GetRootMotionComputedFromFloor()) {
        // The height is measured on the current posture, before anything below changes it.
        const float zValue = ZYRRTHumanPostureServices::getSkinnedMinimumZValue(_humanData);
        // Without skin there is no lowest point to go by. Leaving here, before the edit opens,
        // adds no undo step.
        HAN_REQUIRE(zValue != ZYRRTHumanPostureServices::kNoSkin);
        // Only the height changes: with an offset of 900 along Z and the lowest skin point at 30,
        // the new one is 870 and the body comes down by 30.
        offset = skeleton.GetRootMotionChildWOffset() - ZYRMathK * zValue;
    }

    PostureEdit edit(*_humanData);
    BonesHaveMoved(MoveType::Begin);
    skeleton.UpdateDefaultPostureIfFailed();
    // The offset is set before the constraints are solved, so that they are solved for the body at
    // its new place.
    skeleton.ResetRootMotionChildWOffset(offset);
    ApplyConstraints(skeleton, _humanMovable->GetAbsPosition());
    FinishMove();
    edit.Commit(PosingText(kUndoKey));
}

void ZYRHumanMotionRootVidCtl::FinishMove() {
    // The hint is raised before the two calls below, so that it is already set for whatever they
    // trigger. Callers commit their edit only after this.
    _humanData->human->RootMotionHint = true;
    UpdateRobotPosition();
    BonesHaveMoved(MoveType::End);
}
