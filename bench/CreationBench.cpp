// Opening the creation gallery in the real window, from the click on its toolbar toggle to the painted gallery.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "support/HostDriver.h"

namespace {

const std::string kCreate = "ZYRHumanCreationCmdChkHdr";

class EmptyScene : public HostDriver {
public:
    EmptyScene() { Launch(); }
    ~EmptyScene() override { Quit(); }
};

/// Every template is read, previewed and laid out each time: the gallery keeps nothing between openings.
void GalleryOpen(benchmark::State& state) {
    EmptyScene scene;
    for (auto _ : state) {
        scene.PressHeader(kCreate);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) window->repaint();
        }
        state.PauseTiming();
        if (!scene.IsShown("BtnValidate")) return state.SkipWithError("the gallery did not open");
        scene.PressHeader(kCreate);
        if (scene.IsShown("BtnValidate")) return state.SkipWithError("the gallery did not close");
        state.ResumeTiming();
    }
}
BENCHMARK(GalleryOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
