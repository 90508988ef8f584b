// The cost of measuring the user: the worker's fit of a swing, and what a headset frame does on the user-interface
// thread while a worker runs. Compare both with BareFrame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "core/Threads.h"
#include "headset/Avatar.h"
#include "headset/BoneLengthEstimation.h"
#include "headset/HeadsetSystem.h"
#include "human/plm/HumanDataRef.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"

namespace {

using Samples = ZYRRTHumanIVBoneLengthEstimation::Samples;

/// A hand swinging about a point 95 mm away that the other, still hand holds, one sample a frame.
struct Swing {
    explicit Swing(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const double t = double(i) / 60;
            const double yaw = std::asin(std::sin(t * 6.0)), pitch = 0.6 * std::asin(std::sin(t * 2.3));
            const ZYRMathVector direction(std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw),
                                          std::sin(pitch));
            still.emplace_back(ZYRMathVector(-250, 1000, -350));
            moving.emplace_back(ZYRMathVector(150, 1150, -450) + direction * 95);
        }
    }
    Samples still, moving;
};

void BoneLengthEstimate(benchmark::State& state) {
    const Swing swing(std::size_t(state.range(0)));
    const ZYRRTHumanIVBoneLengthEstimation estimation;
    for (auto _ : state) {
        std::vector<ZYRMathPoint> points;
        std::vector<EstimationResult> results;
        estimation.EstimateBoneLength(swing.moving, swing.still, points, results);
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BoneLengthEstimate)->Arg(1000)->Unit(benchmark::kMillisecond);

/// The tests of one frame with 1000 samples held, while a worker fits the swing again and again beside it.
void CalibrationFrame(benchmark::State& state) {
    const Swing swing(1000);
    const ZYRRTHumanIVBoneLengthEstimation estimation;
    std::atomic<bool> stop = false;
    std::thread worker([&] {
        while (!stop.load()) {
            std::vector<ZYRMathPoint> points;
            std::vector<EstimationResult> results;
            estimation.EstimateBoneLength(swing.moving, swing.still, points, results);
        }
    });
    Samples first = swing.moving, second = swing.still;
    for (auto _ : state) {
        first.push_back(swing.moving[first.size() % swing.moving.size()]);
        second.push_back(swing.still.front());
        benchmark::DoNotOptimize(estimation.GetStillState(first, second));
        benchmark::DoNotOptimize(estimation.StillSegVariationTest(second, first, 30, false));
        first.pop_back();
        second.pop_back();
    }
    stop = true;
    worker.join();
}
BENCHMARK(CalibrationFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

namespace {

/// One step of the avatar with the headset connected, without drawing: the behaviour poses it from the headset and
/// the controllers, and its skin follows. Compare with SkinFigure.
void AvatarStep(benchmark::State& state) {
    const Headset::HeadsetSystem::Use ticking;
    const Ref<HumanDataRef> avatar = HanIVServices::InstanciateTransientHuman();
    if (FAILED(HanIVServices::CreateTransientAvatar(*avatar, false, 0, 0, 0))) return state.SkipWithError("no avatar");
    const auto scenario = MakeRef<IVISUIScenarioMultipipe>();
    Ref<ZYRRTHumanIVSUIBehavior> behaviour;
    HumanData& data = *avatar->GetHumanData();
    HanIVServices::ConnectAvatarToIVSUI(behaviour, scenario, scenario->GetInteractionContext()->GetUser(0), &data,
                                        nullptr, getOpenGLSystemTransfo());
    if (!behaviour) return state.SkipWithError("not connected");
    Headset::State& desk = Headset::HeadsetSystem::Get().Desk();
    int frame = 0;
    for (auto _ : state) {
        const double sway = 50 * std::sin(0.1 * frame++);
        desk.controllers[Headset::Hand::Right].position = ZYRMathPoint(300 + sway, 1200, -400);
        desk.controllers[Headset::Hand::Left].position = ZYRMathPoint(-300, 1200 + sway, -400);
        Headset::HeadsetSystem::Get().Tick();
        behaviour->ControlActive();
        data.human->UpdateSkinningVisu();
    }
    // As the avatar command does when it ends: the headset shows the avatar no more.
    behaviour.Reset();
    HanIVServices::DeleteTransientAvatar(*avatar);
}
BENCHMARK(AvatarStep)->Unit(benchmark::kMillisecond);

}  // namespace
