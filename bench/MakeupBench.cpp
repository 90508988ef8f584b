// The make-up section in the real window: its first showing, and a choice in one of its lists.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "frame/Editor.h"
#include "human/figure/HumanTemplate.h"
#include "human/plm/HanPLMFactory.h"
#include "human/plm/HanPLMServices.h"
#include "support/HostDriver.h"

namespace {

const std::string kEdition = "ZYRHumanGlobalEditionPanelCmdChkHdr";

class SelectedMan : public HostDriver {
public:
    SelectedMan() {
        Launch();
        RenderOnlyWhenLooking();
        const auto occurrence = HanPLMFactory::AddHuman(DefaultHumanTemplate(false));
        Settle();
        Editor()->Select(occurrence->GetPath());
    }
    ~SelectedMan() override { Quit(); }
};

/// The panel is made anew each time, and with it the section: its lists, their icons painted from the figure.
void OpenMakeup(benchmark::State& state) {
    SelectedMan scene;
    for (auto _ : state) {
        scene.PressHeader(kEdition);
        scene.Click("MakeupSectionBtn");
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) window->repaint();
        }
        state.PauseTiming();
        if (!scene.IsShown("SpecklesContent")) return state.SkipWithError("the section did not open");
        scene.PressHeader(kEdition);
        state.ResumeTiming();
    }
}
BENCHMARK(OpenMakeup)->Unit(benchmark::kMillisecond)->UseRealTime();

/// From the click on a lips colour to the skin mixed anew and the figure rebuilt; the view is not drawn.
void MakeUpChoice(benchmark::State& state) {
    SelectedMan scene;
    scene.PressHeader(kEdition);
    scene.Click("MakeupSectionBtn");
    int item = 0;
    for (auto _ : state) {
        item = (item + 1) % 2;
        scene.Click(HostDriver::Item("LipsColorContent", item + 3));
    }
}
BENCHMARK(MakeUpChoice)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
