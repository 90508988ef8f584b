// A human that follows the workstation's lever: one step of the lever to the re-skinned human, and the frames of the
// played lever.
#include <benchmark/benchmark.h>

#include "command/Application.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "frame/Player.h"
#include "human/skeleton/IKMember.h"
#include "model/Document.h"
#include "model/Mechanism.h"
#include "support/PosingDriver.h"

namespace {

/// The joints that hold the handle, in the order in which they are linked.
constexpr const char* kHolders[] = {"Right hand", "Left hand", "Head", "Right foot", "Left foot"};

/// The human holds the lever's handle in his right hand and, with `follow`, follows the lever with `joints` joints.
class LeverStudio : public PosingDriver<HostDriver> {
public:
    explicit LeverStudio(int joints, bool follow = true) {
        Launch(1600, 1000);
        AddHuman();
        ClickAt(Project(MiddleOfBone(JointId::Spine2)));
        Settle();
        PressHeader("HanEditHumKinConnectionCmdHdr");
        Advance(0.2);
        ChooseInCombo("MechanismCombo", 1);
        Settle();
        const ZYRRTHumanSkeletonJoint& hand = Joint(Right(JointId::Hand));
        const ZYRMathPoint grip = occurrence->GetAbsPosition().Inverse() * Handle()->GetAbsPosition().GetOrigin();
        const ZYRMath3x3Matrix overhand =
            ZYRMath3x3Matrix::Rotation({0, 0, 1}, ToRadians(90)) * hand.GetJointWMatrix().GetMatrix();
        Skeleton().GetMemberIK(hand.isEndJointOfIKID)->SetTargetWMatrix(grip, overhand);
        human->human->UpdateSkinningVisu();
        for (int linked = 0; linked < joints; ++linked) {
            ClickInTree("Lever/Arm/Grip");
            Click("LinkBtn" + std::to_string(RowOf(kHolders[linked])));
            Settle();
        }
        if (!follow) return;
        ClickInTree("Human.1");
        PressHeader("HanToggleHumKinConnectionCbkHdr");
        Settle();
    }
    ~LeverStudio() override { Quit(); }

    ZYRIPLMNavOccurrence* Handle() const {
        return Editor()->GetDocument()->FindProduct("Lever")->GetChildren()[1]->GetChildren().front();
    }
    ZYRMechanismRepOccurrence& Lever() const {
        return *Editor()->GetDocument()->FindProduct("Lever")->GetChildrenOfClass<ZYRMechanismRepOccurrence>().front();
    }
    ZYRMathPoint HandPlace() const {
        return (occurrence->GetAbsPosition() * Joint(Right(JointId::Hand)).GetJointWMatrix()).GetOrigin();
    }

private:
    int RowOf(const std::string& joint) {
        for (int row = 0; row < 6; ++row) {
            if (Text("JointName" + std::to_string(row)) == joint) return row;
        }
        return 0;
    }
};

/// One step of the lever, as the player makes it, to the human posed and skinned again. Nothing is drawn.
void FollowStep(benchmark::State& state) {
    LeverStudio studio(int(state.range(0)));
    const ZYRMathPoint before = studio.HandPlace();
    double phase = 0;
    for (auto _ : state) {
        phase += 0.05;
        studio.Lever().SetCommand(0.5 - 0.5 * std::cos(phase));
        ZYRApplication::RunIdleCalls();
    }
    studio.Lever().SetCommand(0.5);
    ZYRApplication::RunIdleCalls();
    if (Distance(studio.HandPlace(), before) < 1) state.SkipWithError("the hand did not follow");
}
BENCHMARK(FollowStep)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

/// The frames of the lever that the player plays back and forth: one a tick of the clock, in which the lever moves and
/// the settling draws the frame, after the human has followed when he does.
void PlayLever(benchmark::State& state, bool follow) {
    LeverStudio studio(1, follow);
    studio.Click("PlayBtn");
    studio.Settle();
    ZYRIPLMCompassPlayerCusto* player = studio.Editor()->GetWindow()->GetPLMCompass()->GetPlayer();
    if (!player) return state.SkipWithError("the player did not open");
    player->SetLoopMode(PlayerLoopMode::BackAndForth);
    player->Play();
    const ZYRMathPoint before = studio.HandPlace();
    for (auto _ : state) studio.Advance(1.0 / 60);
    if ((Distance(studio.HandPlace(), before) > 1) != follow) state.SkipWithError("the hand did not do as it should");
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void PlayFollowing(benchmark::State& state) {
    PlayLever(state, true);
}
BENCHMARK(PlayFollowing)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The same without following: what the player's frame costs by itself.
void PlayAlone(benchmark::State& state) {
    PlayLever(state, false);
}
BENCHMARK(PlayAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
