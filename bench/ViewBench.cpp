// The cost of the 3D view alone, with a figure at the workstation in a window of 1600 x 900.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QEventLoop>
#include <QTimer>

#include "model/Document.h"
#include "scene/ZYRI3DGeoVisu.h"
#include "scene/private/ViewerWidget.h"
#include "support/PosingDriver.h"

namespace {

class Workstation : public PosingDriver<HostDriver> {
public:
    Workstation() {
        Launch();
        human = HanPLMServices::GetHumanData(HanPLMFactory::AddHuman(DefaultHumanTemplate(false)));
        Settle();
    }
    ~Workstation() override { Quit(); }

    void Deform() const {
        for (const auto& mesh : human->human->GetSkinnedMeshes()) mesh->visurep->Deform();
    }
};

/// A frame whose skin has changed, with that many samples for each pixel: 4 at rest, 1 in a drag.
void ViewFrame(benchmark::State& state) {
    const Workstation scene;
    scene.Viewer()->SetQuality({.staticSamples = int(state.range(0))});
    for (auto _ : state) {
        scene.Deform();
        scene.Viewer()->Draw();
        ViewerWidget::Of(*scene.Viewer())->repaint();
    }
}
BENCHMARK(ViewFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.2);

/// A pick on the chest of a skin that is at rest (0), or has just been deformed (1).
void ViewPick(benchmark::State& state) {
    const Workstation scene;
    const ZYRMathPoint2Df pixel = *scene.Viewer()->GetPixelFromPoint({0, 0, 1300});
    for (auto _ : state) {
        if (state.range(0)) scene.Deform();
        benchmark::DoNotOptimize(scene.Viewer()->Pick(pixel));
    }
}
BENCHMARK(ViewPick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// A second of the event loop with a selected box and the pointer over the view: it should draw nothing and use no
/// processor time.
void ViewIdle(benchmark::State& state) {
    Workstation scene;
    ZYRIPLMNavOccurrence* box = scene.Editor()->GetDocument()->FindProduct("Box");
    scene.ClickAt(scene.Project(Query<ZYRI3DGeoVisu>(box)->GetRep()->GetBoundingBox().Center()));
    scene.Settle();
    const int framesBefore = ViewerWidget::Of(*scene.Viewer())->GetFrameCount();
    const double processorBefore = ProcessorSeconds();
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    state.counters["frames"] = ViewerWidget::Of(*scene.Viewer())->GetFrameCount() - framesBefore;
    state.counters["processor_ms"] = (ProcessorSeconds() - processorBefore) * 1000;
}
BENCHMARK(ViewIdle)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
