/*
 * Plays a prepared change of the human's posture as a short blend and records it as one undo step.
 * AnimateToBlendPosture ends any running blend, opens the undo step, lets the given preparation
 * fill the origin and target records, and hands an animation to the viewer. The animation calls
 * Step while its progress is below 1 and LastStep at the end; both go through BlendHelper, which
 * works out the posture afresh from the two records. Without a usable viewer LastStep runs at
 * once. BonesMoved listeners hear Begin before the first step, Move after each intermediate one
 * and End after the commit.
 */
#include "posing/panel/ZYRHumanPosingBlendCmd.h"

#include <cmath>
#include <optional>

#include "command/Undo.h"
#include "core/Environment.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanUndo.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "posing/manipulators/ZYRHumanOptionCtl.h"
#include "scene/ZYRViewer.h"

namespace {
constexpr float kBlendMilliseconds = 250;
constexpr int kConstraintPasses = 50;
}  // namespace

/// Plays one prepared blend. It holds the blend's undo step, which is dropped with it unless the last step is reached.
class ZYRHumanPosingBlendAnimation : public ZYRVisuAnimation {
public:
    ZYRHumanPosingBlendAnimation(ZYRHumanPosingBlendCmd& command, PostureEdit edit, ZYRUnicodeString undoTitle)
        : ZYRVisuAnimation(kBlendMilliseconds),
          _command(&command),
          _edit(std::move(edit)),
          _undoTitle(std::move(undoTitle)) {
        _historyHeld.emplace();
    }

    // The hold on undo and redo goes as soon as the animation ends, whether it has played out or
    // was stopped, and not only when the object is destroyed.
    void End() override {
        _historyHeld.reset();
        ZYRVisuAnimation::End();
    }

    void GoToStep() override {
        // The command is held weakly and its human can become invalid between two steps, so both
        // are checked before each one.
        if (!_command || !_command->HasValidHuman()) {
            End();
        } else if (GetProgress() < 1) {
            _command->Step(GetProgress());
        } else {
            _command->LastStep(_edit, _undoTitle);
        }
    }

private:
    WeakRef<ZYRHumanPosingBlendCmd> _command;
    PostureEdit _edit;
    ZYRUnicodeString _undoTitle;
    /// No undo or redo while the blend runs: its steps would overwrite what that restores, and its origin, taken
    /// before, would bring back at its own undo what the user had taken back.
    std::optional<OmbUndoRedoContext> _historyHeld;
};

ZYRHumanPosingBlendCmd::ZYRHumanPosingBlendCmd(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanBaseCmd(father, name) {
    SetHumanFromFatherCommand();
}

ZYRStatusChange ZYRHumanPosingBlendCmd::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (IsActivated()) return ZYRStatusChange::NothingToDo;
    HAN_REQUIRE(HasValidHuman(), ZYRStatusChange::NothingToDo);
    // Only a real activation forgets the records; a repeated call returns above and leaves a
    // prepared blend alone.
    ResetRecords();
    return ZYRHumanBaseCmd::Activate(from, notification);
}

ZYRStatusChange ZYRHumanPosingBlendCmd::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (IsActivated()) ResetRecords();
    return ZYRHumanBaseCmd::Desactivate(from, notification);
}

void ZYRHumanPosingBlendCmd::OnEnd() {
    // Comes before the base class ends the command, so that no further step is played on it.
    StopAnimation();
    ZYRHumanBaseCmd::OnEnd();
}

bool ZYRHumanPosingBlendCmd::HasValidHuman() const {
    return _humanData && _humanData->valid;
}

ZYRRTHumanSkeleton& ZYRHumanPosingBlendCmd::GetSkeleton() const {
    return *_humanData->skeleton;
}

double ZYRHumanPosingBlendCmd::GetDefaultLookAtDistance() const {
    return ZYRRTHumanSkeleton::kDefaultLookAtDistance * (HasValidHuman() ? _humanData->human->humanScale : 1);
}

void ZYRHumanPosingBlendCmd::ResetRecords() {
    // Empty angles mark that nothing is prepared: BlendHelper then returns without touching the
    // skeleton.
    _origin = {};
    _origin.lookAtDistance = GetDefaultLookAtDistance();
    _target = _origin;
    _lockedOffset.reset();
}

void ZYRHumanPosingBlendCmd::ClearHints() const {
    if (!HasValidHuman()) return;
    ZYRRTHuman& human = *_humanData->human;
    human.BlendStepHint = human.PresetHint = human.CustomPostureHint = false;
    human.RootMotionHint = human.SliderHint = human.SkinHint = false;
}

bool ZYRHumanPosingBlendCmd::AnimateToBlendPosture(std::string_view undoTitleKey, const std::function<bool()>& prepare,
                                                   Constraints constraints) {
    HAN_REQUIRE(HasValidHuman(), false);
    StopAnimation();
    if (RefusesEdit(*_humanData)) return false;
    // Opened before `prepare` runs, because preparations move the human about while they look for
    // the target.
    PostureEdit edit(*_humanData);
    if (!prepare()) {
        ResetRecords();
        // A preparation may have set a hint before it failed, as BlendInitResetPose does with
        // PresetHint.
        ClearHints();
        return false;
    }
    Raise(BonesMoved(), MoveType::Begin, false, nullptr);
    if (constraints == Constraints::Remove) GetSkeleton().RemoveAllConstraints();

    const ZYRUnicodeString undoTitle = PosingText(undoTitleKey);
    ZYRViewer* viewer = IsSwitchSet("WBR_PVN_IN") ? nullptr : Cast<ZYR3DViewer>(GetViewer());
    if (viewer) {
        const auto animation = MakeRef<ZYRHumanPosingBlendAnimation>(*this, std::move(edit), undoTitle);
        // This reference is weak and is set before the viewer gets the animation, so StopAnimation
        // finds it from the first step on.
        _animation = animation;
        viewer->GetVizViewer()->AddAnimation(animation);
    } else {
        LastStep(edit, undoTitle);
    }
    return true;
}

void ZYRHumanPosingBlendCmd::StopAnimation() {
    // The member is emptied before End is called, so a nested StopAnimation finds nothing to end.
    if (ZYRVisuAnimation* running = std::exchange(_animation, nullptr)) {
        running->End();
        ClearHints();
    }
}

void ZYRHumanPosingBlendCmd::Step(double factor) {
    _humanData->human->BlendStepHint = true;
    BlendHelper(factor, false);
    Raise(BonesMoved(), MoveType::Move, false, nullptr);
}

void ZYRHumanPosingBlendCmd::LastStep(PostureEdit& edit, const ZYRUnicodeString& undoTitle) {
    ZYRRTHumanSkeleton& skeleton = GetSkeleton();
    skeleton.ResetAllJointsFailedToLimits();
    BlendHelper(1, true);
    // A locked offset belongs to the current root-motion child, so the child is not exchanged in
    // that case.
    if (!_lockedOffset && _target.rootMotionChildID != _origin.rootMotionChildID) {
        skeleton.SetRootMotionChildID(_target.rootMotionChildID);
    }
    // Committed only once the posture, the constraints and the root-motion child are final.
    edit.Commit(undoTitle);

    _humanData->human->BlendStepHint = false;
    Raise(BonesMoved(), MoveType::End, false, nullptr);
    ClearHints();
    if (auto* panel = Cast<ZYRHumanVidCtl>(GetFather())) panel->UpdateView(this, true);
    // Must stay last: during an animation `edit` and `undoTitle` are its members, and they are not
    // needed any more here.
    StopAnimation();
}

void ZYRHumanPosingBlendCmd::TakePosture(const BlendPostureRecord& record) const {
    ZYRRTHumanSkeleton& skeleton = GetSkeleton();
    skeleton.SetJointsLEulerAngles(record.angles);
    skeleton.SetRootPosition(record.rootPosition);
}

void ZYRHumanPosingBlendCmd::BlendHelper(double factor, bool applyConstraints) {
    HAN_REQUIRE(factor >= 0 && factor <= 1);
    HAN_REQUIRE(HasValidHuman());
    if (_origin.angles.empty()) return;

    ZYRRTHumanSkeleton& skeleton = GetSkeleton();
    // Each call starts from the origin again, so factors do not add up: 0.75 after 0.5 means three
    // quarters of the whole way, not three quarters of the remaining half.
    TakePosture(_origin);
    skeleton.BlendPosture(_target.rootPosition, _target.angles, factor);
    if (_lockedOffset) skeleton.ResetRootMotionChildWOffset(*_lockedOffset);
    // With distances of 2 at the origin and 4 at the target, a factor of 0.25 gives 2.5.
    skeleton.SetLookAtTargetDistance(std::lerp(_origin.lookAtDistance, _target.lookAtDistance, factor));

    HAN_REQUIRE(_humanMovable);
    // The target's constraints are added before the solving below, so that the last step already
    // meets them.
    if (applyConstraints && !_target.constraints.empty()) {
        HanPLMServices::ApplyConstraintOnRTHuman(_humanData, _target.constraints);
    }
    if (SUCCEEDED(skeleton.ApplyAllConstraints(_humanMovable->GetAbsPosition(), kConstraintPasses))) {
        skeleton.UpdateDefaultPostureIfFailed();
    }
    skeleton.ResetAllJointsFailedToLimits();
    if (auto* library = dynamic_cast<ZYRHumanOptionCtl*>(GetFather())) library->UpdateRobotPosition();
}
