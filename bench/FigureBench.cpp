#include <benchmark/benchmark.h>

#include "human/figure/HumanTemplate.h"
#include "human/runtime/RTHuman.h"

namespace {

/// Every mesh of the dressed man, with every joint bent.
void SkinFigure(benchmark::State& state) {
    HumanData data;
    const auto human = MakeRef<ZYRRTHuman>(data, LoadRecipe(DefaultHumanTemplate(false)).recipe.value());
    ZYRRTHumanSkeleton& skeleton = *human->GetSkeleton();
    for (int id = 0; id < JointId::FirstEndSite; ++id) skeleton.GetJoint(id)->SetFAPAngles(0.4, -0.2, 0.3, true);

    SkinningPose pose;
    for (auto _ : state) {
        pose.Set(skeleton.GetRestFrames(), skeleton.GetJointsWMatrix());
        for (const auto& mesh : human->GetSkinnedMeshes()) mesh->Skin(pose);
        benchmark::ClobberMemory();
    }
    for (const auto& mesh : human->GetSkinnedMeshes()) state.counters["vertices"] += double(mesh->GetVertices().size());
}
BENCHMARK(SkinFigure)->Unit(benchmark::kMillisecond);

/// From the template's file to a skinned figure that is ready to draw. Nothing is kept from one human to the next.
void CreateHuman(benchmark::State& state) {
    for (auto _ : state) {
        HumanData data;
        const auto human = MakeRef<ZYRRTHuman>(data, LoadRecipe(DefaultHumanTemplate(false)).recipe.value());
        human->UpdateSkinningVisu();
        benchmark::DoNotOptimize(human->GetSkinnedMesh(0)->GetSkinnedPositions().data());
    }
}
BENCHMARK(CreateHuman)->Unit(benchmark::kMillisecond);

}  // namespace
