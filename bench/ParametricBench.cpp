// The parametric body's edits in the real window: a step of a pad drag, and a typed weight, each to the new body.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

#include "human/figure/Figure.h"
#include "human/figure/HumanTemplate.h"
#include "support/PosingDriver.h"

namespace {

class ParametricMan : public PosingDriver<HostDriver> {
public:
    explicit ParametricMan(bool drawn = false) {
        Launch();
        HumanTemplate body =
            CreateHumanTemplateRelative(FigureKind::Parametric, "resources/humans/genhuman/GenHuman_2.han");
        body.iso_params = defaultIsoParams(0, 2);
        body.iso_params->SetClothes("clothsets.Casual");
        occurrence = HanPLMFactory::AddHuman(body);
        human = HanPLMServices::GetHumanData(occurrence);
        Settle();
        Editor()->Select(occurrence->GetPath());
        PressHeader(kEditionButton);
        Advance(0.1);
        if (!drawn) RenderOnlyWhenLooking();
    }
    ~ParametricMan() override { Quit(); }
    Pixel OnPad(float radius, float angle) {
        const Bounds pad = BoundsOf("MorphManip");
        return {pad.x + int(std::lround(128 + 110 * radius * std::cos(angle))),
                pad.y + int(std::lround(142 - 110 * radius * std::sin(angle)))};
    }
};

/// The parametric man generated from his recipe, for comparison with the steps below.
void CreateParametricHuman(benchmark::State& state) {
    HumanTemplate body =
        CreateHumanTemplateRelative(FigureKind::Parametric, "resources/humans/genhuman/GenHuman_2.han");
    body.iso_params = defaultIsoParams(0, 2);
    body.iso_params->SetClothes("clothsets.Casual");
    const FigureRecipe recipe = LoadRecipe(body).recipe.value();
    for (auto _ : state) benchmark::DoNotOptimize(GenerateFigure(recipe));
}
BENCHMARK(CreateParametricHuman)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// One move of a pad drag: the weights, the body, its clothes and hair, without drawing. The body types are mixed
/// from targets that the section makes in the background when it opens; the first move waits for them.
void MorphDragStep(benchmark::State& state) {
    ParametricMan man;
    man.MoveTo(man.OnPad(0, 0), "MainWindow");
    man.Press();
    for (int i = 0; auto _ : state) {
        man.MoveTo(man.OnPad(0.3F + 0.05F * float(i++ % 10), 1.2F), "MainWindow");
    }
    man.Release();
}
BENCHMARK(MorphDragStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

/// The same move, to the frame that it asks for drawn; compare with BareFrame.
void MorphDragFrame(benchmark::State& state) {
    ParametricMan man(true);
    man.MoveTo(man.OnPad(0, 0), "MainWindow");
    man.Press();
    for (int i = 0; auto _ : state) {
        man.MoveTo(man.OnPad(0.3F + 0.05F * float(i++ % 10), 1.2F), "MainWindow");
    }
    man.Release();
}
BENCHMARK(MorphDragFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

/// A mass typed in the weight box, two in turn, to the body that weighs it.
void ForceWeight(benchmark::State& state) {
    ParametricMan man;
    const char* masses[] = {"70", "95"};
    for (int i = 0; auto _ : state) man.Type("WeightValSpinBox", masses[i++ % 2]);
}
BENCHMARK(ForceWeight)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(400);

/// The first mass typed as soon as the panel opens, while the body types may still be on their way.
void ForceWeightAtOnce(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<ParametricMan> man(std::in_place);
        state.ResumeTiming();
        man->Type("WeightValSpinBox", "70");
        state.PauseTiming();
        man.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ForceWeightAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
