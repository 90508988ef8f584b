#include <benchmark/benchmark.h>

#include "human/figure/HumanTemplate.h"
#include "human/figure/Measure.h"
#include "human/runtime/RTHuman.h"

namespace {

/// The gallery's parametric man at a percentile of stature and mass.
FigureRecipe ParametricMan(const char* percentile) {
    HumanTemplate man = CreateHumanTemplateRelative(FigureKind::Parametric, "resources/humans/genhuman/GenHuman_2.han");
    man.iso_params = defaultIsoParams(0, 2);
    man.iso_params->weights[percentile] = 1;
    return LoadRecipe(man).recipe.value();
}

/// Every row of the survey, taken on one body.
void MeasureFigure(benchmark::State& state) {
    const Figure figure = GenerateFigure(ParametricMan("50th"));
    for (auto _ : state) benchmark::DoNotOptimize(MeasureFigure(figure).mass);
}
BENCHMARK(MeasureFigure)->Unit(benchmark::kMillisecond);

/// A percentile's body costs what the median's does: its mass is found in as many steps.
void CreatePercentileHuman(benchmark::State& state, const char* percentile) {
    const FigureRecipe recipe = ParametricMan(percentile);
    for (auto _ : state) {
        HumanData data;
        const auto human = MakeRef<ZYRRTHuman>(data, recipe);
        human->UpdateSkinningVisu();
        benchmark::DoNotOptimize(human->GetSkinnedMesh(0)->GetSkinnedPositions().data());
    }
}
BENCHMARK_CAPTURE(CreatePercentileHuman, Median, "50th")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CreatePercentileHuman, NinetyFifth, "95th")->Unit(benchmark::kMillisecond);

}  // namespace
