// The cost of an incarnation: a tick that poses and skins the human from the devices, against skinning the same
// human alone; and a tick of the guidance with its headset frame, against a plain headset frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDockWidget>
#include <chrono>

#include "human/figure/HumanTemplate.h"
#include "human/plm/HanPLMFactory.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/RTHuman.h"
#include "immersive/HeadsetWindow.h"
#include "immersive/HumanBehavior.h"
#include "immersive/MocapTypes.h"
#include "immersive/Reps.h"
#include "immersive/Session.h"
#include "immersive/ZYRHumanIVIncarnationInit.h"
#include "scene/private/ViewerWidget.h"
#include "support/HostDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(const Clock::duration& duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// A session with the default man connected to it by a mocap type; with trackers, all eight at their places.
class IncarnatedScene : public HostDriver {
public:
    explicit IncarnatedScene(int mocapType, bool window) {
        Launch();
        if (window) ShowHeadsetWindow();
        Settle();
        Headset::HeadsetSystem& system = Headset::HeadsetSystem::Get();
        const Headset::Pose head = system.Desk().head;
        // Chest, hip, forearms, calves and feet, where a user of 1600 mm eye height wears them.
        const ZYRMathVector places[] = {{0, -250, -100},    {0, -600, -80},    {-260, -550, -120}, {260, -550, -120},
                                        {-110, -1180, -60}, {110, -1180, -60}, {-110, -1520, -60}, {110, -1520, -60}};
        for (int i = 0; i < 8 && mocapType > 0; ++i)
            system.Desk().trackers[i] = Headset::Pose{head.position + places[i], {}};
        session.Start();
        // A session opens the Headset window; a tick that draws nothing has it closed.
        if (!window) CloseHeadsetWindow();
        occurrence = HanPLMFactory::AddHuman(DefaultHumanTemplate(false));
        human = HanPLMServices::GetHumanData(occurrence);
        Settle();
        IVISUIScenario* scenario = session.Scenario();
        HanIVServices::ConnectHumanToIVSUI(behavior, Cast<IVISUIScenarioMultipipe>(scenario), 0, human, mocapType,
                                           occurrence, getOpenGLSystemTransfo());
        if (!behavior->_initialisation_pending) behavior->ResetInteractionCtxForOnlyHead();
        Settle();
    }
    ~IncarnatedScene() override {
        behavior = nullptr;
        session.Stop();
        Quit();
    }
    /// The headset and the controllers sway a little, as a person does.
    void Sway(std::int64_t i) {
        Headset::State& desk = Headset::HeadsetSystem::Get().Desk();
        const double step = (i % 2 == 0 ? 1 : -1) * 2.0;
        desk.head.position.x += step;
        for (Headset::Pose& controller : desk.controllers) controller.position.z += step;
    }

    ZYRImmersiveSessionController& session = *ZYRImmersiveSessionController::GetInstance(1);
    ZYRIPLMNavOccurrence* occurrence = nullptr;
    HumanData* human = nullptr;
    Ref<ZYRRTHumanIVSUIBehavior> behavior;
};

/// One tick, from the device sample to the skinned human, not drawn: "tick_ms"; "skin_ms" skins the same human in
/// the same run, and "ratio" is the first over the second. The argument is the tracked body: 0 the headset and the
/// controllers, 2 the whole body with every tracker.
void IncarnationTick(benchmark::State& state) {
    const int mocapType = state.range(0) == 2 ? MocapType::kCount - 1 : 0;
    IncarnatedScene scene(mocapType, false);
    if (mocapType > 0) scene.behavior->InitializeVRViewToHuman();
    Headset::HeadsetSystem& system = Headset::HeadsetSystem::Get();
    ZYRRTHuman& human = *scene.human->human;
    std::int64_t ticks = 0;
    const auto tickStart = Clock::now();
    for (auto _ : state) {
        scene.Sway(ticks++);
        system.Tick();
        scene.behavior->ControlPassiveOnPosture(mocapType > 0, mocapType > 0, mocapType > 0, false);
        human.UpdateSkinningVisu();
    }
    const double tickMs = Milliseconds(Clock::now() - tickStart) / double(ticks);
    const auto skinStart = Clock::now();
    for (std::int64_t i = 0; i < ticks; ++i) human.UpdateSkinningVisu();
    const double skinMs = Milliseconds(Clock::now() - skinStart) / double(ticks);
    state.counters["tick_ms"] = tickMs;
    state.counters["skin_ms"] = skinMs;
    state.counters["ratio"] = tickMs / skinMs;
}
BENCHMARK(IncarnationTick)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

/// A tick of the synchronise step with its headset frame at 1280 x 720, the tracker diagram composed and uploaded
/// anew: "guidance_ms"; "headset_ms" is a tick of the same session with its frame and no guidance, and "ratio" the
/// first over the second.
void GuidanceFrame(benchmark::State& state) {
    IncarnatedScene scene(12, true);
    auto* dock = static_cast<QDockWidget*>(nullptr);
    ViewerWidget* view = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == "HeadsetWindow") dock = static_cast<QDockWidget*>(widget);
        if (widget->objectName() == "HeadsetView") view = static_cast<ViewerWidget*>(widget);
    }
    dock->setFloating(true);
    view->setFixedSize(1280, 720);
    dock->adjustSize();
    scene.Settle();
    Headset::HeadsetSystem& system = Headset::HeadsetSystem::Get();
    const auto measure = [&](std::int64_t frames, const std::function<void()>& extra) {
        const auto start = Clock::now();
        for (std::int64_t i = 0; i < frames; ++i) {
            scene.Sway(i);
            system.Tick();
            extra();
            view->repaint();
        }
        return Milliseconds(Clock::now() - start) / double(frames);
    };
    const auto displayer = MakeRef<ZYRIVRepDisplayer>();
    ZYRHumanIVIncarnationInit init(scene.behavior, displayer);
    init.InitPosture(HanIVServices::kReferencePosture);
    bool ready = false;
    std::int64_t frames = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        scene.Sway(frames++);
        system.Tick();
        init.ShowInitiationInfo(true, false, &ready);
        view->repaint();
    }
    const double guidanceMs = Milliseconds(Clock::now() - start) / double(frames);
    init.ShowInitiationInfo(false, false, &ready);
    scene.Settle();
    const double headsetMs = measure(frames, [] {});
    state.counters["guidance_ms"] = guidanceMs;
    state.counters["headset_ms"] = headsetMs;
    state.counters["ratio"] = guidanceMs / headsetMs;
}
BENCHMARK(GuidanceFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.2)->MinTime(2);

}  // namespace
