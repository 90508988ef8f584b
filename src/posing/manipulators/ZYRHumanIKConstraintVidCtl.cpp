/*
 * Puts constraints on the selected IK member, or on the gaze and the cyclop eye, and shows their
 * state in buttons and a combo box. A button click goes through Apply, which changes or replaces
 * constraints on what GetTargets names; then the member's twin, the constraintsChanged hook and
 * the widgets follow in that order, and the whole is committed as one posture edit. The combo box
 * changes only the joint that a local constraint follows. UpdateIKConstraints reads the state back
 * from the skeleton, so the widgets are a view of it and not its source.
 */
#include "posing/manipulators/ZYRHumanIKConstraintVidCtl.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanGlobal.h"
#include "human/skeleton/Skeleton.h"
#include "posing/manipulators/PinsOnMove.h"
#include "posing/manipulators/PostureEdit.h"
#include "scene/ZYRI3DCompass.h"
#include "widgets/Buttons.h"
#include "widgets/Inputs.h"

namespace {

using Constraint = ZYRRTHumanSkeletonConstraint;

constexpr const char* kPlainUndoKey = "Pose_Constraint.UndoTitle";

}  // namespace

ZYR_INTROSPECT(ZYRHumanIKConstraintVidCtl) {}

ZYRHumanIKConstraintVidCtl::ZYRHumanIKConstraintVidCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanOptionCtl(father, name) {
    SetCustomStyle("ZYRHumanIKConstraintVidCtl.sypstyle");
}

void ZYRHumanIKConstraintVidCtl::TemplateDataUpdated() {
    // Must stay static: the click handlers keep references to these entries and use them long
    // after this method has returned.
    static constexpr struct {
        const char* part;
        Action action;
        const char* undoKey;
    } kButtons[] = {
        {"SoftType", Action::Soft, "Pose_Soft_Constraint.UndoTitle"},
        {"HardType", Action::Hard, "Pose_Hard_Constraint.UndoTitle"},
        {"PositionType", Action::Position, "Pose_Pos_Constraint.UndoTitle"},
        {"OrientationType", Action::Orientation, "Pose_PosAndOri_Constraint.UndoTitle"},
        {"AbsoluteType", Action::Absolute, "Pose_Absolute_Constraint.UndoTitle"},
        {"LocalType", Action::Local, "Pose_Local_Constraint.UndoTitle"},
        {"ClearConstraints", Action::Clear, "Pose_Remove_Constraint.UndoTitle"},
        {"IKCoordinateParam", Action::Coordinates, kPlainUndoKey},
    };

    // Drops the handlers of an earlier template, so that one click is not handled twice when this
    // runs again.
    _widgetEvents.Reset();
    for (const auto& button : kButtons) {
        if (auto* widget = RetrieveSypNamedObject<ZYRVidCtlButton>(button.part)) {
            _widgetEvents += widget->AddHandler(
                Click(), [this, &button] { _OnConstraintParameterClicked(button.action, button.undoKey); });
        }
    }
    _localCombo = RetrieveSypNamedObject<ZYRVidCtlSimpleCombo>("LocalTypeOptions");
    if (_localCombo)
        _widgetEvents +=
            _localCombo->AddHandler(ZYRVidCtlSimpleCombo::ComboSelect(), this, &Self::_OnLocalTypeOptionsSelect);
}

ZYRStatusChange ZYRHumanIKConstraintVidCtl::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (IsActivated()) return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRHumanOptionCtl::Activate(from, notification);
    // While inactive, UpdateView returns without touching the widgets, so they are brought up to
    // date here.
    UpdateIKConstraints();
    return status;
}

HRESULT ZYRHumanIKConstraintVidCtl::UpdateView(ZYRCommand* sender, bool refresh) {
    if (!IsActivated()) return S_FALSE;
    if (refresh) UpdateIKConstraints();
    return ZYRHumanOptionCtl::UpdateView(sender, refresh);
}

void ZYRHumanIKConstraintVidCtl::UpdateIKConstraints() {
    HAN_REQUIRE(HasValidHuman());
    const Constraint* constraint = GetShownConstraint();
    // A constraint that exists but is not in force checks no button, just like none at all. The
    // combo box and the label of the local button go by its kind alone.
    const bool inForce = constraint && constraint->IsInForce();
    // False only when the gaze is selected by itself, since it has no orientation to hold. With
    // the cyclop eye selected too, or with nothing selected, it is true.
    const bool canTurn = _member || _cyclopEyeSelected || !_lookAtSelected;

    SetChecked("SoftType", inForce && !constraint->IsHard());
    SetChecked("HardType", inForce && constraint->IsHard());
    // Position is checked for any constraint in force, as an orientation is only ever held in
    // addition to it. A position-only constraint checks this button alone of the two, a full one
    // checks both.
    SetChecked("PositionType", inForce);
    SetChecked("OrientationType", canTurn && inForce && !constraint->IsPositionOnly());
    SetChecked("AbsoluteType", inForce && !IsLocal(constraint->GetKind()));
    SetChecked("LocalType", inForce && IsLocal(constraint->GetKind()));
    if (auto* orientation = RetrieveSypNamedObject("OrientationType")) orientation->SetEnableFlag(canTurn);

    // The root has no joint that it could follow.
    if (auto* grid = RetrieveSypNamedObject("LocalConstraintGrid"))
        grid->SetVisibleFlag(!_member || _member->pEndJoint->GetFather());
    FillLocalConstraintCombo(constraint);
    // Raised last, so that listeners find the widgets already settled.
    Raise(IKConstraintsUpdated());
}

void ZYRHumanIKConstraintVidCtl::FillLocalConstraintCombo(const Constraint* constraint) {
    const bool local = constraint && IsLocal(constraint->GetKind());
    if (auto* button = RetrieveSypNamedObject<ZYRVidCtlButton>("LocalType"))
        button->SetLabel(PosingText(local ? "LocalTypeLong" : "LocalType"));
    if (!_localCombo) return;

    _localCombo->Clear();
    _localCombo->SetVisibleFlag(local);
    if (!local) return;
    // `local` is true only with a constraint, so the pointer needs no test here. The lines must
    // carry display names, because _OnLocalTypeOptionsSelect finds the joint again by that text.
    for (const ZYRRTHumanSkeletonJoint* joint : constraint->GetReferenceJoints()) {
        const int line = _localCombo->SetLine(joint->GetDisplayName());
        if (joint->GetJointID() == constraint->GetReferenceJointID()) _localCombo->SetSelectedIndex(line);
    }
}

// A selected member shuts out the gaze and the cyclop eye, which can otherwise both be targets at
// once. The list is empty when nothing is selected.
auto ZYRHumanIKConstraintVidCtl::GetTargets() const -> std::vector<Target> {
    if (_member) return {Target::Member};
    std::vector<Target> targets;
    if (_lookAtSelected) targets.push_back(Target::LookAt);
    if (_cyclopEyeSelected) targets.push_back(Target::CyclopEye);
    return targets;
}

// Target::Member may be asked for only while `_member` is set, which GetTargets ensures. The
// result is null for a target without a constraint, and it is borrowed: a later SetConstraint may
// end its life.
Constraint* ZYRHumanIKConstraintVidCtl::GetConstraint(Target target) const {
    if (target == Target::Member) return _member->getConstraint();
    return target == Target::LookAt ? _humanData->skeleton->pLookAtConstraint
                                    : _humanData->skeleton->pCyclopEyeConstraint;
}

// With both the gaze and the cyclop eye selected, the eye's constraint is the one shown, since it
// is the last in the list.
Constraint* ZYRHumanIKConstraintVidCtl::GetShownConstraint() const {
    const std::vector<Target> targets = GetTargets();
    return targets.empty() ? nullptr : GetConstraint(targets.back());
}

// Replaces whatever the target had; a null constraint leaves it free, which is how Clear works.
void ZYRHumanIKConstraintVidCtl::SetConstraint(Target target, Ref<Constraint> constraint) {
    switch (target) {
        case Target::Member:
            _member->setConstraint(std::move(constraint));
            break;
        case Target::LookAt:
            _humanData->skeleton->pLookAtConstraint = std::move(constraint);
            break;
        case Target::CyclopEye:
            _humanData->skeleton->pCyclopEyeConstraint = std::move(constraint);
            break;
    }
}

void ZYRHumanIKConstraintVidCtl::_OnConstraintParameterClicked(Action action, std::string_view undoKey) {
    if (!HasValidHuman()) return;
    PostureEdit edit(*_humanData);
    const std::vector<Target> targets = GetTargets();
    // Held by a Ref because Apply may replace this constraint on its target, which would otherwise
    // end it while still in use.
    const Ref<Constraint> current = targets.empty() ? nullptr : GetConstraint(targets.front());
    // The title names the action only if there is something to act on; clearing where there is no
    // constraint gets the plain title.
    if (targets.empty() || (action == Action::Clear && !current)) undoKey = kPlainUndoKey;

    if (!targets.empty()) {
        // Only a failed ConstrainLocally gives false, and it fails before it has replaced
        // anything, so the edit is left without a commit.
        if (!Apply(action, current)) return;
        WatchPinsOnHumanMoves();
        // Comes before the hook and the widgets, so that both find the twin's constraint already
        // matching.
        HandleSymmetryForIKConstraint();
        if (const auto& constraintsChanged = hotLoadedFunctions().constraintsChanged) constraintsChanged(*_humanData);
        UpdateIKConstraints();
        UpdateRobotPosition();
    }
    edit.Commit(PosingText(undoKey));
}

// Hardness and position-only are read off the old constraint first, so that a replacement can take
// them over. Without one, the defaults are soft and position only.
bool ZYRHumanIKConstraintVidCtl::Apply(Action action, Constraint* current) {
    const bool hard = current && current->IsHard();
    const bool positionOnly = !current || current->IsPositionOnly();
    switch (action) {
        case Action::Soft:
        case Action::Hard:
            if (current) {
                // Changed in place, so the constraint keeps its kind, its reference joint and the
                // place it holds.
                current->SetHardConstraintType(action == Action::Hard);
            } else {
                // A new constraint made by the soft or hard button holds the orientation as well
                // as the position.
                ConstrainInWorld(action == Action::Hard, false);
            }
            break;
        case Action::Position:
        case Action::Orientation:
            if (current) {
                // Position always ends as position only, while Orientation toggles: a
                // position-only constraint gains the orientation, and a full one loses it again.
                // With no constraint yet, Orientation makes a soft one that holds both.
                current->SetPositionOnly(action == Action::Position || !positionOnly);
            } else {
                ConstrainInWorld(false, action == Action::Position);
            }
            break;
        case Action::Absolute:
            // Replaces a constraint that is already absolute too, so a second click holds the
            // member where its target is now.
            ConstrainInWorld(hard, positionOnly);
            break;
        case Action::Local: {
            // A local constraint keeps its joint: if it follows joint 12, the new one follows 12
            // again. Coming from an absolute constraint or from none, the member starts by
            // following the root joint.
            const bool local = current && IsLocal(current->GetKind());
            return ConstrainLocally(hard, positionOnly,
                                    local ? current->GetReferenceJointID() : _humanData->skeleton->rootJointID);
        }
        case Action::Clear:
            for (Target target : GetTargets()) SetConstraint(target, nullptr);
            break;
        // Changes no constraint, but returns true and so runs through the same updates and commit
        // as the others.
        case Action::Coordinates:
            if (const Ref<ZYRI3DCompass> compass = HanUIServices::GetCompass(nullptr, true))
                compass->ShowCoordinateParameters();
            break;
    }
    return true;
}

void ZYRHumanIKConstraintVidCtl::ConstrainInWorld(bool hard, bool positionOnly) {
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    for (Target target : GetTargets()) {
        Ref<Constraint> constraint;
        if (target == Target::Member) {
            constraint = MakeRef<ZYRRTHumanSkeletonIKWorldConstraint>(skeleton, _member->IKID, hard, positionOnly,
                                                                      _member->GetTargetWMatrix());
        } else if (target == Target::LookAt) {
            constraint = MakeRef<ZYRRTHumanSkeletonLookAtWorldConstraint>(skeleton, skeleton.lookAtType);
            // The constructor of the gaze constraint takes no hardness, so it is set afterwards.
            // `positionOnly` has no use for the gaze.
            constraint->SetHardConstraintType(hard);
        } else {
            constraint = MakeRef<ZYRRTHumanSkeletonCyclopEyeWorldConstraint>(skeleton, hard, positionOnly);
        }
        SetConstraint(target, constraint);
    }
}

/// The gaze and the cyclop eye start by following the end of the first member.
bool ZYRHumanIKConstraintVidCtl::ConstrainLocally(bool hard, bool positionOnly, int memberReferenceID) {
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    // Tested before the loop, so that false means no target has been touched. Without a member,
    // the first IK member is needed to supply the joint to follow.
    HAN_REQUIRE(_member || skeleton.GetMemberIK(0), false);
    // `memberReferenceID` counts only for a member; for the gaze and the cyclop eye it is passed
    // over.
    const int referenceID = _member ? memberReferenceID : skeleton.GetMemberIK(0)->pEndJoint->GetJointID();

    for (Target target : GetTargets()) {
        Ref<Constraint> constraint;
        if (target == Target::Member) {
            // The member's present target goes in with the reference joint, so the constraint
            // starts from where the target is now.
            constraint = MakeRef<ZYRRTHumanSkeletonIKLocalConstraint>(skeleton, _member->IKID, hard, positionOnly,
                                                                      referenceID, _member->GetTargetWMatrix());
        } else if (target == Target::LookAt) {
            constraint = MakeRef<ZYRRTHumanSkeletonLookAtLocalConstraint>(skeleton, skeleton.lookAtType, hard,
                                                                          referenceID, skeleton.GetLookAtTarget());
        } else {
            constraint = MakeRef<ZYRRTHumanSkeletonCyclopEyeLocalConstraint>(skeleton, hard, referenceID, positionOnly,
                                                                             skeleton.GetHeadMatrix());
        }
        SetConstraint(target, constraint);
    }
    return true;
}

/// With symmetry, the member's twin gets a constraint of the same sort, which holds it where it stands.
void ZYRHumanIKConstraintVidCtl::HandleSymmetryForIKConstraint() {
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    // Null, and nothing to do, when the gaze or the cyclop eye is selected, when symmetry is off,
    // or when the member has no twin.
    ZYRRTHumanCCDIKMember* twin = _member && _humanData->symmetry ? skeleton.GetMemberIKSymmetric(_member) : nullptr;
    if (!twin) return;
    // The twin's old constraint goes first in every case, so clearing the member's constraint
    // clears the twin's as well.
    twin->removeConstraint();
    if (!_member->getConstraint()) return;

    // The twin's constraint is made from a copy of the record, which carries over the kind, the
    // hardness and the rest; only the member and the reference joint are exchanged.
    ConstraintRecord record = _member->getConstraint()->GetRecord();
    record.memberID = twin->IKID;
    if (const ZYRRTHumanSkeletonJoint* reference = skeleton.GetJoint(record.referenceJointID);
        reference && reference->GetSymetricJoint()) {
        // A member that follows a joint on the left thus gives a twin that follows its counterpart
        // on the right. A joint without a counterpart stays the reference for both.
        record.referenceJointID = reference->GetSymetricJoint()->GetJointID();
    }
    const Ref<Constraint> constraintSym = Constraint::FromRecord(skeleton, record);
    HAN_REQUIRE(constraintSym);
    // The record still describes the place of `_member`, so the place to hold is taken anew from
    // the posture before the twin gets the constraint. Without this the twin would be drawn to the
    // other side.
    constraintSym->UpdateConstraintFromPosture();
    twin->setConstraint(constraintSym);
}

void ZYRHumanIKConstraintVidCtl::_OnLocalTypeOptionsSelect() {
    HAN_REQUIRE(HasValidHuman());
    // The combo box holds only texts, so the joint is looked up by its display name; a text that
    // matches none ends the method before an edit is begun.
    const ZYRRTHumanSkeletonJoint* pJoint =
        _humanData->skeleton->GetJointFromDisplayName(_localCombo->GetLine(_localCombo->GetSelectedIndex()));
    Constraint* pCurrentConstraint = GetShownConstraint();
    HAN_REQUIRE(pJoint && pCurrentConstraint);

    PostureEdit edit(*_humanData);
    if (IsLocal(pCurrentConstraint->GetKind())) {
        pCurrentConstraint->SetReferenceJointID(pJoint->GetJointID());
        // Must follow the change of joint: the place to hold is then taken relative to the new
        // joint, and the posture stays as it is.
        pCurrentConstraint->UpdateConstraintFromPosture();
    }
    // Rebuilds the twin's constraint from the changed one, so that it follows the mirrored joint.
    // For the gaze and the cyclop eye this does nothing.
    HandleSymmetryForIKConstraint();
    _humanData->UpdateSkeletonDisplay();
    edit.Commit(PosingText("Pose_Local_To_Constraint.UndoTitle") + pJoint->GetName());
}
