// The posture library of a human who has many postures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <set>
#include <vector>

#include "PrivateInterfaces/HanUIServices.h"
#include "scene/ZYRPixelImage.h"
#include "support/PosingDriver.h"

namespace {

/// The thumbnails of the human's own postures that are on the screen.
std::set<const QWidget*> CustomThumbnails() {
    std::set<const QWidget*> thumbnails;
    for (const QWidget* widget : QApplication::allWidgets()) {
        const QObject* list = widget->objectName() == "Thumbnail" ? widget->parent() : nullptr;
        while (list && list->objectName() != "CustomPosturesListView") list = list->parent();
        if (list && widget->isVisible()) thumbnails.insert(widget);
    }
    return thumbnails;
}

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
        library.Settle();
        state.PauseTiming();
        if (std::ssize(CustomThumbnails()) != state.range()) state.SkipWithError("Not every posture shows");
        library.TogglePanel();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenPostureLibrary)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// With the rendering of its thumbnail. The others keep theirs.
void AddCustomPosture(benchmark::State& state) {
    LibraryWith library(static_cast<int>(state.range()));
    library.TogglePanel();
    std::size_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::set<const QWidget*> before = CustomThumbnails();
        state.ResumeTiming();
        library.Click("AddCustomPostureBtn");
        library.Settle();
        state.PauseTiming();
        std::vector<const QWidget*> added;
        std::ranges::set_difference(CustomThumbnails(), before, std::back_inserter(added));
        made += added.size();
        state.ResumeTiming();
    }
    state.counters["thumbnails_made"] = benchmark::Counter(double(made), benchmark::Counter::kAvgIterations);
}
BENCHMARK(AddCustomPosture)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
