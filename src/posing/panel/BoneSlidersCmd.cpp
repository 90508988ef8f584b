/*
 * Turns a group of bones with one slider for each degree of freedom and switches their joint
 * limits on and off. Bind must succeed first: it finds the widgets, keeps the bones and connects
 * the handlers. A drag then runs from StartDrag through UpdateEulerComponentFromUI to
 * EndUpdateRow, and _drag carries its open posture edit, so the whole drag becomes one undo step.
 * With symmetry on, the twins of the bones are edited along with them.
 */
#include "posing/panel/BoneSlidersCmd.h"

#include <algorithm>

#include "core/Catalogues.h"
#include "human/plm/HumanUndo.h"
#include "human/runtime/RTHuman.h"
#include "model/Product.h"
#include "posing/panel/ZYRHumanPosingSectionCtl.h"
#include "scene/HanVisuServices.h"
#include "widgets/Buttons.h"
#include "widgets/Inputs.h"
#include "widgets/Layouts.h"

namespace {

struct TitleKeys {
    const char* negative;
    const char* positive;
};

constexpr PerDegree<TitleKeys> kTitleKeys{{"PosingBar_Extension", "PosingBar_Flexion"},
                                          {"PosingBar_Adduction", "PosingBar_Abduction"},
                                          {"PosingBar_Supination", "PosingBar_Pronation"}};
constexpr float kTitleMargin = 10;

// The suffix is added to both keys before the lookup, and the two texts are joined as "negative /
// positive".
ZYRUnicodeString TitleOf(Degree degree, std::string_view suffix) {
    const auto text = [suffix](std::string key) {
        return ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", key.append(suffix));
    };
    return text(kTitleKeys[degree].negative) + " / " + text(kTitleKeys[degree].positive);
}

/// Whether a member's constraint would pull the edited joints back. One that holds a limb in the scene is meant to,
/// unless it holds an edited joint itself.
bool FollowsEdit(const ZYRRTHumanCCDIKMember& member, const JointList& edited) {
    const ZYRRTHumanSkeletonConstraint* constraint = member.getConstraint();
    return constraint && std::ranges::any_of(edited, [&](const ZYRRTHumanSkeletonJoint* joint) {
               return member.pEndJoint == joint ||
                      (IsLocal(constraint->GetKind()) && member.pEndJoint->hasAncestor(joint));
           });
}

void ClampIntoLimits(ZYRRTHumanSkeletonJoint& joint) {
    joint.GetJointLimits()->ClampWithLimits();
    joint.failedToLimits = false;
}

}  // namespace

BoneSlidersCmd::BoneSlidersCmd(const ZYRString& name, ZYRIMovable* movable)
    : ZYRCommand(nullptr, name, ZYRCommandMode::Parallel), _movable(movable) {}

void BoneSlidersCmd::RequestDelayedDestruction() {
    // The handlers hold a bare pointer to this command, so they go first. A drag still open is
    // dropped without a commit.
    _widgetEvents.Reset();
    _drag.reset();
    _bones.clear();
    ZYRCommand::RequestDelayedDestruction();
}

bool BoneSlidersCmd::Bind(ZYRHumanPosingSectionCtl* section, ZYRVidCtl* container, JointList bones, const Look& look) {
    HAN_REQUIRE(section && container, false);
    _section = section;
    _human = section->GetHumanData();
    HAN_REQUIRE(_human && _human->valid, false);
    // Nulls go before the test for an empty list, because the first bone is used below as the
    // leader that decides the rows.
    std::erase(bones, nullptr);
    if (bones.empty()) return false;

    container->SetCustomStyle(std::string(look.style) + ".sypstyle", look.style);
    auto* stack = container->RetrieveSypNamedObject<ZYRVidLayStack>("BoneManipStack");
    if (!stack || !FindRows(*container, *bones.front())) return false;

    // The bones are kept only once all the rows are found, and before the loop, since SetUpRow
    // reads them to decide which rows show.
    _bones = std::move(bones);
    for (const Degree degree : kDegrees) {
        SetUpRow(degree, look);
        // Rows are taken out and appended again in the order of the degrees, whatever order their
        // axis numbers gave them in the template.
        _rows[degree].grid->RemoveFromFather();
        stack->Append(_rows[degree].grid, ZYRVidLayStackConstraints(ZYRVidStackAttachment::Stretched));
    }
    // Needs the texts and the visibility that SetUpRow has just set.
    AlignTitles();
    return true;
}

bool BoneSlidersCmd::FindRows(ZYRVidCtl& container, const ZYRRTHumanSkeletonJoint& leader) {
    return std::ranges::all_of(kDegrees, [&](Degree degree) {
        // The template numbers its rows by axis. A degree on axis 2 takes "BoneManipRow2",
        // "SliderRow2" and so on; one without an axis falls back on its own number.
        const int axis = IndexOf(leader.GetAxis(degree));
        const std::string number = std::to_string(axis >= 0 ? axis : static_cast<int>(degree));
        const Row& row = _rows[degree] = {container.RetrieveSypNamedObject<ZYRVidLayGrid>("BoneManipRow" + number),
                                          container.RetrieveSypNamedObject<ZYRVidGPLabel>("Row" + number + "Text"),
                                          container.RetrieveSypNamedObject<ZYRVidCtlSlider>("SliderRow" + number),
                                          container.RetrieveSypNamedObject<ZYRVidGPLabel>("LabelRow" + number),
                                          container.RetrieveSypNamedObject<ZYRVidCtlButton>("Button" + number)};
        // A single missing part makes the search, and so Bind, fail; the other methods can then
        // use the row's widgets without testing them.
        return row.grid && row.title && row.slider && row.value && row.limitSwitch;
    });
}

void BoneSlidersCmd::SetUpRow(Degree degree, const Look& look) {
    const Row& row = _rows[degree];
    row.title->SetText(TitleOf(degree, look.titleSuffix));
    row.limitSwitch->SetTooltipShortHelp(
        ZYRMsgCatalog::BuildMessage(look.tooltipCatalogue, "JointLimitBtn.TooltipShortHelp"));
    // One bone that has the degree is enough to show the row for the whole group.
    row.grid->SetVisibleFlag(std::ranges::any_of(_bones, [degree](const auto* bone) { return bone->HasDOF(degree); }));

    _widgetEvents += row.limitSwitch->AddHandler(ZYRVidCtlButton::Click(), [this, degree] { _ClickJL(degree); });
    _widgetEvents += row.slider->AddHandler(ZYRVidCtlSlider::DragStarted(), [this, degree] { StartDrag(degree); });
    _widgetEvents +=
        row.slider->AddHandler(ZYRVidCtlSlider::ValueChanged(), [this, degree] { UpdateEulerComponentFromUI(degree); });
    _widgetEvents += row.slider->AddHandler(ZYRVidCtlSlider::DragEnded(), [this] { EndUpdateRow(); });
}

void BoneSlidersCmd::AlignTitles() {
    float width = 0;
    for (const Degree degree : kDegrees) {
        // Hidden rows do not widen the column. With titles of 80 and 120 and a hidden one of 200,
        // the width is 120, and each title gets at least 130 with the margin.
        if (_rows[degree].grid->GetVisibleFlag()) width = std::max(width, _rows[degree].title->GetPreferredWidth());
    }
    for (const Degree degree : kDegrees) {
        const ZYRVidGPLabel& title = *_rows[degree].title;
        title.GetFatherWidget()->SetMinimumDimension({width + kTitleMargin, title.GetTextHeight()});
    }
}

bool BoneSlidersCmd::IsSymmetric() const {
    return _human->symmetry;
}

JointList BoneSlidersCmd::GetEditedJoints() const {
    JointList joints = _bones;
    if (!IsSymmetric()) return joints;
    for (const ZYRRTHumanSkeletonJoint* bone : _bones) {
        // A bone without a twin adds nothing, so the list may be shorter than twice the bones.
        if (bone->GetSymetricJoint()) joints.push_back(bone->GetSymetricJoint());
    }
    return joints;
}

void BoneSlidersCmd::MirrorBones() const {
    if (!IsSymmetric()) return;
    for (ZYRRTHumanSkeletonJoint* bone : _bones) bone->Mirror();
}

void BoneSlidersCmd::StartDrag(Degree degree) {
    HAN_REQUIRE(_section && _human->valid);
    // _drag stays empty after a refusal, so EndUpdateRow has nothing to commit.
    if (RefusesEdit(*_human)) return _rows[degree].slider->RefuseDrag();
    // The root motion offset is noted before the first turn, as the value that a locked offset is
    // held to.
    _drag = Drag{PostureEdit(*_human), _human->skeleton->GetRootMotionChildWOffset()};
    _section->BonesHaveMoved(MoveType::Begin, ReportsPassively(), nullptr);
}

void BoneSlidersCmd::UpdateEulerComponentFromUI(Degree degree) {
    HAN_REQUIRE(_section && _human->valid && _movable);
    ZYRRTHumanSkeleton& skeleton = *_human->skeleton;
    // The offset is read before the bones turn. During a drag it is the one from the start, so
    // that small errors do not add up from one value to the next.
    std::optional<ZYRMathVector> lockedOffset;
    if (skeleton.GetRootMotionOffsetLocked()) {
        lockedOffset = _drag ? _drag->rootMotionOffset : skeleton.GetRootMotionChildWOffset();
    }

    _human->human->symmetricPosing = IsSymmetric();
    Turn(degree, _rows[degree].slider->GetValue());
    MirrorBones();  // Before the solve too, so that the twins' constraints follow them.
    // The locked offset goes back before the solve, so that the constraints are met with the root
    // where it will stay.
    if (lockedOffset) skeleton.ResetRootMotionChildWOffset(*lockedOffset);
    ApplyConstraintsAround(GetEditedJoints());
    MarkBonesAtLimits();
    // The solve and the limits may have changed the bones since the first mirroring, so the twins
    // are brought level again.
    MirrorBones();

    _section->BonesHaveMoved(MoveType::Move, false, _bones.front());
    _section->UpdateRobotPosition();
}

void BoneSlidersCmd::ApplyConstraintsAround(const JointList& edited) const {
    ZYRRTHumanSkeleton& skeleton = *_human->skeleton;
    std::vector<ZYRRTHumanCCDIKMember*> following = skeleton.listIKMember;
    // What is left has a constraint for certain, as FollowsEdit is false without one; the loops
    // below rely on that.
    std::erase_if(following, [&](const auto* member) { return !FollowsEdit(*member, edited); });

    // These constraints are off during the solve, so they cannot pull the edit back. They then
    // take over the resulting posture before they are switched on again.
    for (ZYRRTHumanCCDIKMember* member : following) member->getConstraint()->Desactivate(true);
    const HRESULT result = skeleton.ApplyAllConstraints(_movable->GetAbsPosition(), 1);
    for (ZYRRTHumanCCDIKMember* member : following) {
        member->getConstraint()->UpdateConstraintFromPosture();
        member->getConstraint()->Activate();
    }
    // The result is tested only here, so that a failed solve does not leave constraints switched
    // off.
    if (SUCCEEDED(result)) skeleton.UpdateDefaultPostureIfFailed();
}

void BoneSlidersCmd::EndUpdateRow() {
    if (!_drag) return;
    // _drag is emptied at once, so neither an early return below nor a second end event finds the
    // old edit.
    PostureEdit edit = std::exchange(_drag, std::nullopt)->edit;
    HAN_REQUIRE(_section && _human->valid);
    _human->skeleton->ResetAllJointsFailedToLimits();
    _section->BonesHaveMoved(MoveType::End, ReportsPassively(), nullptr);
    edit.Commit(PosingText("Pose_Slider.UndoTitle"));
}

void BoneSlidersCmd::_ClickJL(Degree degree) {
    HAN_REQUIRE(_section && _human->valid);
    const bool on = _rows[degree].limitSwitch->GetCheckState();
    // The button has already switched when the click arrives, so a refusal has to switch it back.
    if (RefusesEdit(*_human)) return _rows[degree].limitSwitch->SetCheckState(!on);
    PostureEdit edit(*_human);
    // Twins get the switch too, whether or not they mirror their bone's posture.
    for (ZYRRTHumanSkeletonJoint* joint : GetEditedJoints()) joint->HandleLimits(degree, on);

    // Switching limits off moves nothing. Switching them on may, as a bone outside its range is
    // brought to it: one at 150 with an upper limit of 140 goes to 140.
    if (on) {
        // All bones are clamped before the first is mirrored, so that no twin receives a value
        // from outside its bone's limits.
        for (ZYRRTHumanSkeletonJoint* bone : _bones) ClampIntoLimits(*bone);
        for (ZYRRTHumanSkeletonJoint* bone : _bones) {
            ZYRRTHumanSkeletonJoint* twin = IsSymmetric() ? bone->GetSymetricJoint() : nullptr;
            // A twin that mirrors its bone takes over the clamped posture. One with a posture of
            // its own keeps it and is only clamped into its own limits.
            if (twin && bone->IsMirrored()) {
                bone->Mirror();
            } else if (twin) {
                ClampIntoLimits(*twin);
            }
        }
        // No move is reported to the section here, so the skin, the robot and the view are
        // refreshed directly.
        _human->human->UpdateSkinningVisu();
        _section->UpdateRobotPosition();
        HanVisuServices::ViewerDrawForce();
    }
    edit.Commit(PosingText("Pose_JointLimits.UndoTitle"));
    _section->UpdateBoneSection();
}
