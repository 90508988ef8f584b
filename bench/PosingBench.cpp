// Hovering and dragging in the real window, with the posture section open.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <chrono>
#include <optional>

#include "core/Clock.h"
#include "scripting/vision/ZYRHumanVisionPanel.h"
#include "support/PosingDriver.h"

namespace {

/// The first human has its left arm bent, and that hand selected; the others stand in rows behind it. With `vision`,
/// the vision panel of the first human is open too.
class Studio : public PosingDriver<HostDriver> {
public:
    explicit Studio(int humans = 1, bool vision = false) {
        Launch();
        for (int i = 1; i < humans; ++i) {
            const ZYRMathVector place(-1000.0 * (1 + i / 5), 2000.0 * (i % 5 - 2), 0);
            HanPLMFactory::AddHuman(DefaultHumanTemplate(i % 2 == 1))->SetAbsPosition(ZYRMathTransformation(place));
        }
        OpenPosture();
        if (vision) {
            ClickAt(Project(MiddleOfBone(JointId::Spine2)));
            Settle();
            PressHeader("ZYRHumanVisionPanelHdr");
            Advance(0.2);
        }
        ClickEffector(MemberId::LeftArm);
        DragCompass(CompassElement::TranslateSecond, {0, -250, 0});
    }
    ~Studio() override { Quit(); }

    static ZYRHumanVisionPanel* Vision() {
        const auto& panels = ZYRHumanVisionPanel::GetRunningPanels();
        return panels.empty() ? nullptr : panels.back();
    }
    static std::uint64_t Revision() {
        ZYRHumanVisionPanel* panel = Vision();
        return panel && panel->GetShownImage() ? panel->GetShownImage()->GetRevision() : 0;
    }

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

/// From the pointer's move to the finished frame, among that many humans.
void DragFrame(benchmark::State& state) {
    Studio studio(int(state.range(0)));
    const Pixel start = studio.BeginDrag();
    int moves = 0;
    for (auto _ : state) studio.MoveTo(start + Pixel{0, 2 * std::abs(moves++ % 60 - 30)});
    studio.Release();
    CountFrames(state);
}
BENCHMARK(DragFrame)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The same scene, drawn again unchanged.
void BareFrame(benchmark::State& state) {
    Studio studio(int(state.range(0)));
    studio.BeginDrag();
    for (auto _ : state) {
        studio.Viewer()->Draw();
        studio.Settle();
    }
    studio.Release();
    CountFrames(state);
}
BENCHMARK(BareFrame)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The picture of the vision panel made again, with the twin's 240-pixel zone, from the call to the square painted.
void VisionImage(benchmark::State& state) {
    Studio studio(1, true);
    ZYRHumanVisionPanel* panel = Studio::Vision();
    if (!panel || !panel->GetShownImage()) return state.SkipWithError("the vision panel shows no picture");
    const std::string parameters = panel->GetVisionParameters().dump();
    for (auto _ : state) {
        const std::uint64_t before = Studio::Revision();
        panel->UpdateVision(parameters);
        studio.Settle();
        if (Studio::Revision() == before) return state.SkipWithError("the picture was not made again");
    }
}
BENCHMARK(VisionImage)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The drag of DragFrame with the vision panel open, on the running clock; gives the longest time without a new
/// picture.
void DragFrameVision(benchmark::State& state) {
    Studio studio(1, true);
    if (!Studio::Vision()) return state.SkipWithError("the vision panel did not open");
    const Pixel start = studio.BeginDrag();
    Clock::Freeze(false);
    using Steady = std::chrono::steady_clock;
    std::uint64_t revision = Studio::Revision();
    // The picture on show at the start came at some unknown time before: the gaps count from the first new one.
    std::optional<Steady::time_point> last;
    double longest = 0;
    int moves = 0, pictures = 0;
    for (auto _ : state) {
        studio.MoveTo(start + Pixel{0, 2 * std::abs(moves++ % 60 - 30)});
        const Steady::time_point now = Steady::now();
        if (Studio::Revision() != revision) {
            revision = Studio::Revision();
            if (last) longest = std::max(longest, std::chrono::duration<double, std::milli>(now - *last).count());
            last = now;
            ++pictures;
        }
    }
    if (last) longest = std::max(longest, std::chrono::duration<double, std::milli>(Steady::now() - *last).count());
    Clock::Freeze();
    studio.Release();
    CountFrames(state);
    state.counters["pictures"] = pictures;
    state.counters["longest_gap_ms"] = longest;
}
BENCHMARK(DragFrameVision)->MinTime(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
