// The identity section's edits in the real window: each from the user's input to the new body, height and weight.
#include <benchmark/benchmark.h>

#include <cmath>

#include "human/plm/KalvoEngine.h"
#include "support/PosingDriver.h"

namespace {

class Identity : public PosingDriver<HostDriver> {
public:
    Identity() {
        Launch();
        OpenEdition();
    }
    ~Identity() override { Quit(); }
};

/// A click in the grid, at two points in turn.
void GridApply(benchmark::State& state) {
    Identity identity;
    if (!identity.IsShown("Grid")) identity.Click("EditProportionExpanderHeader");
    const Bounds grid = identity.BoundsOf("Grid");
    const Pixel points[] = {{grid.width / 4, grid.height / 4}, {3 * grid.width / 4, 3 * grid.height / 4}};
    std::string height = identity.Text("HeightVal");
    for (int i = 0; auto _ : state) {
        identity.MoveTo(points[i++ % 2], "Grid");
        identity.Press();
        identity.Release();
        state.PauseTiming();
        if (const std::string now = identity.Text("HeightVal"); now != height) {
            height = now;
        } else {
            return state.SkipWithError("the height did not follow");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(GridApply)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

/// A scale typed and entered, two in turn.
void ScaleEdit(benchmark::State& state) {
    Identity identity;
    const char* scales[] = {"1.1", "1.2"};
    for (int i = 0; auto _ : state) {
        identity.Type("ScaleEditor", scales[i++ % 2]);
        state.PauseTiming();
        if (identity.human->human->humanScale < 1.05F) return state.SkipWithError("the scale did not change");
        state.ResumeTiming();
    }
}
BENCHMARK(ScaleEdit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

/// The man with "Edit in 3D" on, symmetry on, and the compass held on his left forearm's second arrow.
class Thickening : public Identity {
public:
    Thickening() {
        Click("EditIn3DBtn");
        Click("SymmetryBtn");
        ClickBone(JointId::Forearm);
        axis = Compass().GetPosition();
        PullCompass(CompassElement::TranslateSecond, axis.second.Normalized() * 5);
    }
    ~Thickening() override { Release(); }

    ZYRMathAxis axis;
};

/// One move event of the drag, to the thickened skin. Nothing is drawn.
void ProportionDragStep(benchmark::State& state) {
    Thickening studio;
    ZYR3DCompass& compass = studio.Compass();
    double phase = 0;
    for (auto _ : state) {
        phase += 0.05;
        ZYRMathAxis moved = studio.axis;
        moved.origin = moved.origin + moved.second.Normalized() * (5 * std::sin(phase));
        compass.SetPosition(moved);
        DispatchCallbacks(&compass, ZYRI3DCompass::MOVE());
    }
    const auto& bones = studio.human->starter->EditRecipe().bones;
    if (!bones.contains("L_Forearm") || bones.at("L_Forearm").section1 == 1)
        state.SkipWithError("the forearm did not change");
}
BENCHMARK(ProportionDragStep)->Unit(benchmark::kMillisecond);

/// The same from the pointer's move to the finished frame.
void ProportionDragFrame(benchmark::State& state) {
    Thickening studio;
    const Pixel start = studio.Project(studio.axis.origin);
    for (int moves = 0; auto _ : state) studio.MoveTo(start + Pixel{0, std::abs(moves++ % 20 - 10)});
}
BENCHMARK(ProportionDragFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
