// The posture library of a human who has many postures.
#include <benchmark/benchmark.h>

#include "PrivateInterfaces/HanUIServices.h"
#include "scene/ZYRPixelImage.h"
#include "support/PosingDriver.h"

namespace {

class LibraryWith : public PosingDriver<HostDriver> {
public:
    explicit LibraryWith(int postureCount) {
        Launch();
        OpenPosture();
        PressHeader(kEditionButton);

        const Ref<ZYRPixelImage> thumbnail = HanUIServices::CreateRGBPixelImage(90, 140, 200, 128, 128);
        for (int i = 0; i < postureCount; ++i) {
            const auto posture = createFeaturePosture(human, human->dataRef->feat.posture_set);
            Query<ZYRIHumanPosture>(posture)->SetThumbnail(thumbnail);
        }
        Settle();
    }
    ~LibraryWith() override { Quit(); }

    void TogglePanel() {
        Editor()->Select(occurrence->GetPath());
        PressHeader(kEditionButton);
    }
};

/// From the toolbar click to the drawn panel.
void OpenPostureLibrary(benchmark::State& state) {
    LibraryWith library(static_cast<int>(state.range()));
    for (auto _ : state) {
        library.TogglePanel();
        state.PauseTiming();
        library.TogglePanel();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenPostureLibrary)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// With the rendering of its thumbnail.
void AddCustomPosture(benchmark::State& state) {
    LibraryWith library(static_cast<int>(state.range()));
    library.TogglePanel();
    for (auto _ : state) library.Click("AddCustomPostureBtn");
}
BENCHMARK(AddCustomPosture)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
