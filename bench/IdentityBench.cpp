// The identity section's edits in the real window: each from the user's input to the new body, height and weight.
#include <benchmark/benchmark.h>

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

}  // namespace
