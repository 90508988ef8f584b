// Hovering and dragging in the real window, with the posture section open.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "support/PosingDriver.h"

namespace {

/// The first human has its left arm bent, and that hand selected; the others stand in rows behind it.
class Studio : public PosingDriver<HostDriver> {
public:
    explicit Studio(int humans = 1) {
        Launch();
        for (int i = 1; i < humans; ++i) {
            const ZYRMathVector place(-1000.0 * (1 + i / 5), 2000.0 * (i % 5 - 2), 0);
            HanPLMFactory::AddHuman(DefaultHumanTemplate(i % 2 == 1))->SetAbsPosition(ZYRMathTransformation(place));
        }
        OpenPosture();
        ClickEffector(MemberId::LeftArm);
        DragCompass(CompassElement::TranslateSecond, {0, -250, 0});
    }
    ~Studio() override { Quit(); }

    /// Starts a drag of the hand and gives the pointer's position.
    Pixel BeginDrag() {
        const Pixel pointer = Grip(Compass(), int(CompassElement::TranslateThird)) + Pixel{0, 10};
        MoveTo(pointer);
        return pointer;
    }
};

QWidget* FindView() {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == "View" && widget->isVisible()) return widget;
    }
    return nullptr;
}

/// Every move comes over another bone. Nothing is drawn.
void HoverPick(benchmark::State& state) {
    Studio studio;
    studio.ClickAt({20, 200});
    std::vector<QPointF> stops;
    for (int id : {JointId::Forearm, JointId::Calf, JointId::UpperArm, JointId::Thigh, JointId::Spine2}) {
        const Pixel pixel = studio.Project(studio.MiddleOfBone(id));
        stops.emplace_back(pixel.x, pixel.y);
    }

    QWidget* view = FindView();
    std::size_t moves = 0;
    for (auto _ : state) {
        const QPointF stop = stops[moves++ % stops.size()];
        QMouseEvent move(QEvent::MouseMove, stop, stop, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        if (studio.Editor()->GetPSO()->IsEmpty()) return state.SkipWithError("no bone was preselected");
    }
}
BENCHMARK(HoverPick)->Unit(benchmark::kMillisecond);

/// From the compass's event to the skin, the bones and the sliders. Nothing is drawn.
void DragStep(benchmark::State& state) {
    Studio studio(int(state.range(0)));
    studio.BeginDrag();
    ZYR3DCompass& compass = studio.Compass();
    const ZYRMathAxis start = compass.GetPosition();

    double phase = 0;
    for (auto _ : state) {
        phase += 0.05;
        const ZYRMathTransformation motion(ZYRMathVector(100 * std::sin(phase), 0, 100 * std::cos(phase) - 100));
        compass.SetPosition(motion * start);
        compass.GetCurrentTransformation() = motion;
        DispatchCallbacks(&compass, ZYRI3DCompass::MOVE());
    }
    if (Distance(studio.PositionOf(JointId::Hand), compass.GetPosition().origin) > 1)
        state.SkipWithError("the hand did not follow");
    studio.Release();
}
BENCHMARK(DragStep)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void CountFrames(benchmark::State& state) {
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

/// From the pointer's move to the finished frame.
void DragFrame(benchmark::State& state) {
    Studio studio;
    const Pixel start = studio.BeginDrag();
    int moves = 0;
    for (auto _ : state) studio.MoveTo(start + Pixel{0, 2 * std::abs(moves++ % 60 - 30)});
    studio.Release();
    CountFrames(state);
}
BENCHMARK(DragFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The same scene, drawn again unchanged.
void BareFrame(benchmark::State& state) {
    Studio studio;
    studio.BeginDrag();
    for (auto _ : state) {
        studio.Viewer()->Draw();
        studio.Settle();
    }
    studio.Release();
    CountFrames(state);
}
BENCHMARK(BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
