// The cost of the headset: a frame of its view against a bare view of the same scene, and a session at rest.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QDockWidget>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

#include "core/Clock.h"
#include "headset/HeadsetWindow.h"
#include "headset/Session.h"
#include "scene/private/ViewerWidget.h"
#include "support/HostDriver.h"

namespace {

constexpr QSize kFrameSize(1280, 720);

class HeadsetScene : public HostDriver {
public:
    HeadsetScene() {
        Launch();
        ShowHeadsetWindow();
        Settle();
        session.Start();
        Settle();
    }
    ~HeadsetScene() override {
        session.Stop();
        Quit();
    }

    static QWidget* Find(const char* name) {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == name) return widget;
        }
        return nullptr;
    }
    /// Floats the Headset window with its view at the frame size.
    ViewerWidget& View() {
        auto* dock = static_cast<QDockWidget*>(Find("HeadsetWindow"));
        auto* view = static_cast<ViewerWidget*>(Find("HeadsetView"));
        dock->setFloating(true);
        view->setFixedSize(kFrameSize);
        dock->adjustSize();
        Settle();
        return *view;
    }

    ZYRImmersiveSessionController& session = *ZYRImmersiveSessionController::GetInstance(1);
};

double Milliseconds(const std::chrono::steady_clock::duration& duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// Of this thread's processor time: what the frame asks of the application, apart from the renderer's threads.
double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

/// One tick of a running session with its frame drawn and shown; "bare_ms" is a frame of a bare view of the same
/// scene from the same camera at the same size, and "ratio" the first over the second. The two take turns, so that
/// a load that comes and goes on the machine weighs on both alike. "headset_thread_ms" and "bare_thread_ms" are the
/// processor time of the application's thread in each.
void HeadsetFrame(benchmark::State& state) {
    HeadsetScene scene;
    ViewerWidget& view = scene.View();
    Headset::HeadsetSystem& system = Headset::HeadsetSystem::Get();

    const auto bare = MakeRef<ZYR3DViewer>("BareView", ZYRViewer::Role::Embedded);
    bare->SetShowReferenceAxis(false);
    bare->AddRep(&scene.Viewer()->GetMain3DViewpoint()->GetRootRep());
    bare->SetInfiniteEnvironment(scene.Viewer()->GetInfiniteEnvironment());
    bare->GetMain3DViewpoint()->SetCamera(view.GetViewer().GetMain3DViewpoint()->GetCamera());
    {
        ViewerWidget widget(*bare);
        widget.setFixedSize(kFrameSize);
        widget.show();
        scene.Settle();

        struct Spent {
            std::chrono::steady_clock::duration real{};
            double thread = 0;
        } headset, plain;
        const auto timed = [](Spent& spent, auto&& frame) {
            const auto start = std::chrono::steady_clock::now();
            const double threadStart = ThreadMilliseconds();
            frame();
            spent.real += std::chrono::steady_clock::now() - start;
            spent.thread += ThreadMilliseconds() - threadStart;
        };
        const int rendersBefore = view.GetFrameCount();
        std::int64_t frames = 0;
        for (auto _ : state) {
            timed(headset, [&] {
                system.Tick();
                view.repaint();
            });
            state.PauseTiming();
            timed(plain, [&] {
                bare->Draw();
                widget.Invalidate();
                widget.repaint();
            });
            state.ResumeTiming();
            ++frames;
        }
        const double headsetMs = Milliseconds(headset.real) / double(frames);
        const double bareMs = Milliseconds(plain.real) / double(frames);
        state.counters["headset_ms"] = headsetMs;
        state.counters["bare_ms"] = bareMs;
        state.counters["ratio"] = headsetMs / bareMs;
        state.counters["headset_thread_ms"] = headset.thread / double(frames);
        state.counters["bare_thread_ms"] = plain.thread / double(frames);
        state.counters["renders_per_tick"] = (view.GetFrameCount() - rendersBefore) / double(frames);
    }
    bare->Destroy();
}
BENCHMARK(HeadsetFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.2)->MinTime(2);

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// Three seconds of a session at rest with the Headset window closed, on the running clock: the headset ticks, draws
/// no frame, and should use under 2 % of a core ("core_percent").
void HeadsetIdle(benchmark::State& state) {
    HeadsetScene scene;
    ViewerWidget& view = scene.View();
    CloseHeadsetWindow();
    scene.Settle();
    Clock::Freeze(false);
    const int framesBefore = view.GetFrameCount();
    const std::int64_t ticksBefore = Headset::HeadsetSystem::Get().GetTickCount();
    const double processorBefore = ProcessorSeconds();
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    state.counters["frames"] = view.GetFrameCount() - framesBefore;
    state.counters["ticks"] = double(Headset::HeadsetSystem::Get().GetTickCount() - ticksBefore);
    state.counters["core_percent"] = (ProcessorSeconds() - processorBefore) / 3.0 * 100;
    Clock::Freeze();
}
BENCHMARK(HeadsetIdle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
