// Script panels against native ones: a click through a twin, a call into one, and the opening of Edit Posture.
#include <benchmark/benchmark.h>

#include <string>

#include "script/MethodTable.h"
#include "script/Script.h"
#include "scripting/ScriptCalls.h"
#include "scripting/ZYRHumanCmdTemplate.h"
#include "scripting/ZYRHumanWidgetManager.h"
#include "support/PosingDriver.h"
#include "widgets/Buttons.h"
#include "widgets/Layouts.h"
#include "widgets/Primitives.h"
#include "widgets/Windows.h"

namespace {

/// A panel of a button and a label, built by its twin.
class ScriptClickCmd : public ZYRHumanCmdTemplate {
    ZYR_COMPONENT(ScriptClickCmd, ZYRHumanCmdTemplate);

    ScriptClickCmd() : ZYRHumanCmdTemplate(nullptr, "ScriptClickCmd", false) {
        // The twin of this name supplies the widgets: ScriptClick finds them as ClickBtn and
        // ClickLabel, and expects the label to count clicks in the same words as the native panel.
        loadCustomCmdJS("ScriptClickCmd", "ScriptClickCmd", true);
    }
};

ES_CLASS(ScriptClickCmd, "ZYRHumanCmdTemplate") {}

/// The same panel wired in C++.
struct NativeClickPanel {
    NativeClickPanel() {
        panel->SetTitle("Clicks");
        panel->SetDimension({240, 120});
        auto* stack = new ZYRVidLayStack;
        auto* button = new ZYRVidCtlButton(nullptr, "NativeClickBtn");
        button->SetLabel("Click");
        auto* label = new ZYRVidGPLabel(nullptr, "NativeClickLabel");
        label->SetText("Not clicked");
        stack->Append(button);
        stack->Append(label);
        panel->SetApplicativeWidget(stack);
        // The handler keeps `this` and the label's pointer, so the struct must stay where it was
        // built. The count goes up before it is written, so the first click shows "Clicked 1".
        clicked = button->AddHandler(ZYRVidWidget::Click(),
                                     [this, label] { label->SetText("Clicked " + std::to_string(++clicks)); });
        panel->SetVisibleFlag(true);
    }
    ~NativeClickPanel() { panel->RequestDelayedDestruction(); }

    ZYRVidFraPanel* panel = new ZYRVidFraPanel(nullptr, "NativeClickPanel");
    Subscription clicked;
    int clicks = 0;
};

class Window : public PosingDriver<HostDriver> {
public:
    Window() {
        // Comes before Launch, so that the program starts with the twins' folder already in its
        // environment; the last argument replaces a value that was set outside.
        setenv("ZYRInstallPath", TEST_TWINS, 1);
        Launch();
    }
    ~Window() override { Quit(); }
};

/// From the press on the button to the repainted label.
void ClickAndPaint(benchmark::State& state, Window& window, const std::string& button) {
    // Settle is inside the timed loop, so the handler's work and the repaint count along with the
    // click. Both panels go through this same loop, which keeps their times comparable.
    for (auto _ : state) {
        window.Click(button);
        window.Settle();
    }
}

void NativeClick(benchmark::State& state) {
    Window window;
    // Declared after the window, so it is destroyed first and asks for the panel's destruction
    // before the window's destructor calls Quit.
    const NativeClickPanel panel;
    window.Settle();
    ClickAndPaint(state, window, "NativeClickBtn");
    // Each iteration clicks once, so 30 iterations must leave 30 clicks; a lost click would make
    // the time look better than it is.
    if (panel.clicks != static_cast<int>(state.iterations())) state.SkipWithError("A click was lost");
}
BENCHMARK(NativeClick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

void ScriptClick(benchmark::State& state) {
    Window window;
    new ScriptClickCmd;
    window.Settle();
    ClickAndPaint(state, window, "ClickBtn");
    // The count is read from the label's text here: after 30 iterations it must say "Clicked 30".
    if (window.Text("ClickLabel") != "Clicked " + std::to_string(state.iterations())) {
        state.SkipWithError("A click was lost");
    }
}
BENCHMARK(ScriptClick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

/// C++ to the manager's twin, to the handler that a command twin registered, to one native method; nothing drawn.
void ScriptRoundTrip(benchmark::State& state) {
    const Ref<ZYRHumanWidgetManager> manager = new ZYRHumanWidgetManager(nullptr, nullptr);
    ES::World& world = *manager->GetWorld();
    // Runs once, outside the timing: it makes a button on the manager, registers a Click handler
    // that calls the native GetName, and returns the button's id for the calls below.
    const ES::Function setup =
        ES::Function::New(world,
                          "const id = cmd.CreateWidget('ZYRVidCtlButton', 'Probe');"
                          "cmd.JSTwin.on(id, 'Click', (widget) => cmd.GetName(widget)); return id;",
                          {"cmd"});
    const ES::Value id = setup.Call({manager->ESObjPtr()});
    // The values are built once, so that the loop times only the call: the manager's twin, the
    // function's name, the button's id and the event, which must match the one registered above.
    const std::vector<ES::Value> arguments = {manager->ESObjPtr(), ES::String::New(world, "UI_Callback"), id,
                                              ES::String::New(world, "Click")};
    for (auto _ : state) benchmark::DoNotOptimize(CallTwin(manager->ESObjPtr(), arguments));
    manager->RequestDelayedDestruction();
}
BENCHMARK(ScriptRoundTrip)->Unit(benchmark::kMicrosecond);

/// From the press of the header to the first frame with the panel and its thumbnails.
void OpenAndClose(benchmark::State& state, bool script) {
    // One body serves both panels, so that they differ only in how they are opened and closed.
    // Selecting the human, checking the result and closing the panel all happen with the timer
    // paused.
    Window window;
    window.AddHuman();
    for (auto _ : state) {
        state.PauseTiming();
        window.Editor()->Select(window.occurrence->GetPath());
        window.Settle();
        state.ResumeTiming();
        window.PressHeader(script ? "HanEditPostureCmdHdr" : Window::kEditionButton);
        // The section is pressed only when it is not already checked, so an iteration that finds
        // it open times one click less.
        if (!script && !window.IsChecked("PostureSectionBtn")) window.Click("PostureSectionBtn");
        window.Settle();
        state.PauseTiming();
        if (!window.IsShown("BodyListViewTab")) state.SkipWithError("No presets shown");
        // The script panel is closed by its window's name, the native one by a second press of the
        // header that opened it.
        if (script) {
            window.CloseWindow("EditPosturePanel");
        } else {
            window.PressHeader(Window::kEditionButton);
        }
        // The closing is finished before the timer resumes, or its work would run into the next
        // measurement.
        window.Settle();
        state.ResumeTiming();
    }
}

void OpenPostureSection(benchmark::State& state) {
    OpenAndClose(state, false);
}
BENCHMARK(OpenPostureSection)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void OpenEditPosture(benchmark::State& state) {
    OpenAndClose(state, true);
}
BENCHMARK(OpenEditPosture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
