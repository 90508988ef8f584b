// The cost of an incarnation: a tick that poses and skins the human from the devices, against skinning the same
// human alone; and a tick of the guidance with its headset frame, against a plain headset frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDockWidget>
#include <chrono>

#include "PrivateInterfaces/ZYRHumanAutomaticGrabTool.h"
#include "command/CommandHeader.h"
#include "core/Boxing.h"
#include "core/Clock.h"
#include "framework/Notifications.h"
#include "headset/HeadsetWindow.h"
#include "headset/HumanBehavior.h"
#include "headset/MocapTypes.h"
#include "headset/Reps.h"
#include "headset/Session.h"
#include "human/collision/Collision.h"
#include "human/figure/HumanTemplate.h"
#include "human/plm/HanPLMFactory.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/IKMember.h"
#include "human/skeleton/Skeleton.h"
#include "immersive/ZYRHumanIVIncarnationInit.h"
#include "scene/MeshRep.h"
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

/// Both hands over a slab that they close on, each with its collision set as the incarnation fills it.
class GrabbingScene : public IncarnatedScene {
public:
    GrabbingScene() : IncarnatedScene(0, false) {
        humanMovable = newZYRHumanMovable(occurrence, human);
        ZYRRTHumanSkeleton& skeleton = *human->skeleton;
        const ZYRMathTransformation placement = occurrence->GetAbsPosition();
        ZYRMathBox under;
        for (const int side : {0, 1}) {
            const ZYRMathPoint wrist = placement * skeleton.GetMemberIK(side)->pEndJoint->GetJointWMatrix().GetOrigin();
            under.Extend(wrist);
        }
        // Level with the wrists, a hand's breadth below them: every finger reaches it.
        under.low = under.low + ZYRMathVector(-300, -300, -200);
        under.high = ZYRMathPoint(under.high.x + 300, under.high.y + 300, under.low.z + 150);
        slab = VisPrimitiveGroupRep::CreateRep(MakeBoxMesh(under));
        for (const int side : {0, 1}) {
            tools[side].animate = false;
            tools[side].BuildFingerStructureForCollision(human, humanMovable->GetZYRIMovable(),
                                                         skeleton.GetMemberIK(side)->pEndJoint);
            sets[side].createObjectVisuTreeSet(slab);
            sets[side].createCollisionOperator(sets[side].GetTreeSet(), nullptr, true, false, 0.0);
        }
    }
    Ref<ZYRHumanMovable> humanMovable;
    Ref<VisPrimitiveGroupRep> slab;
    ZYRHumanAutomaticGrabTool tools[2];
    ObjectToCollide sets[2];
};

/// The grab part of a tick with both triggers held against an object: two finger searches by bisection over the 15
/// phalanges of each hand, "grab_ms"; "bare_ms" is a frame of the desktop's view of the same scene drawn again, and
/// "ratio" the first over the second.
void GrabTick(benchmark::State& state) {
    GrabbingScene scene;
    std::int64_t ticks = 0, contacts = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        for (int side : {0, 1}) {
            int touched = 0;
            scene.tools[side].SimpleFingerClash(scene.human, scene.humanMovable->GetZYRIMovable(),
                                                scene.sets[side].GetCollisionOperator(), 100, touched);
            contacts += touched;
        }
        ++ticks;
    }
    const double grabMs = Milliseconds(Clock::now() - start) / double(ticks);
    if (contacts == 0) return state.SkipWithError("the fingers touched nothing");
    const auto bareStart = Clock::now();
    for (std::int64_t i = 0; i < ticks; ++i) {
        scene.Viewer()->Draw();
        scene.Settle();
    }
    const double bareMs = Milliseconds(Clock::now() - bareStart) / double(ticks);
    state.counters["grab_ms"] = grabMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = grabMs / bareMs;
    state.counters["contacts_per_tick"] = double(contacts) / double(ticks);
}
BENCHMARK(GrabTick)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

/// A tick of the head and hands while the recorder samples the human at 60 frames a second, "record_ms"; "tick_ms"
/// is the same tick without a recording, as IncarnationTick/0 measures it, and "ratio" the first over the second.
void RecordTick(benchmark::State& state) {
    IncarnatedScene scene(0, false);
    ZYRRTHuman& human = *scene.human->human;
    ::Clock::Freeze();
    std::int64_t ticks = 0;
    const auto run = [&](std::int64_t count) {
        const auto start = Clock::now();
        for (std::int64_t i = 0; i < count; ++i) {
            scene.Sway(i);
            ::Clock::Advance(Headset::HeadsetSystem::kTickSeconds);  // the headset's tick, and the recorder's sample
            scene.behavior->ControlPassiveOnPosture(false, false, false, false);
            human.UpdateSkinningVisu();
        }
        return Milliseconds(Clock::now() - start) / double(count);
    };
    ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList("ZYRHumanRecordAnimCmdHdr");
    if (!header) return state.SkipWithError("no recording header");
    ZYRCommand* recorder = nullptr;
    {
        const ScopedHeaderArgs args(*header, {{"ErgoHumanOccurrence", scene.occurrence}, {"MaxRecordFPS", Box(60)}});
        recorder = header->StartCommand();
    }
    if (!recorder) return state.SkipWithError("the recorder did not start");
    ZYRHumanStartFromClientCmdNotification start;
    recorder->SendNotification(recorder, start);
    const auto recordStart = Clock::now();
    for (auto _ : state) {
        scene.Sway(ticks++);
        ::Clock::Advance(Headset::HeadsetSystem::kTickSeconds);
        scene.behavior->ControlPassiveOnPosture(false, false, false, false);
        human.UpdateSkinningVisu();
    }
    const double recordMs = Milliseconds(Clock::now() - recordStart) / double(ticks);
    ZYRHumanStopFromClientCmdNotification stop;
    recorder->SendNotification(recorder, stop);
    scene.Settle();
    const double tickMs = run(ticks);
    ::Clock::Freeze(false);
    state.counters["record_ms"] = recordMs;
    state.counters["tick_ms"] = tickMs;
    state.counters["ratio"] = recordMs / tickMs;
}
BENCHMARK(RecordTick)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

}  // namespace
