#pragma once

#include "support/Journey.h"
#include "support/TestEnvironment.h"
#include "widgets/Windows.h"

/// The real window, with a panel named "Bench" in which a test shows the widgets that it is about.
class WidgetBench : public Journey {
protected:
    void TearDown() override {
        EndCommand(_window);
        Settle();
        Journey::TearDown();
    }

    /// A size of 0 stands for the natural one.
    template <class Widget>
    Widget* Show(Widget* content, ZYRMathPoint2Df size = {}) {
        EndCommand(_window);
        _window = new ZYRVidFraPanel(nullptr, "Bench");
        _window->SetTitleBarVisibleFlag(false);
        _window->SetDecorationFlag(false);
        _window->SetUseMarginsFlag(false);
        _window->SetResizableFlag(false);
        _window->SetDimension(size);
        _window->SetApplicativeWidget(content);
        _window->SetVisibleFlag(true);
        Settle();
        return content;
    }

    /// The path of a new style file.
    std::string StyleFile(std::string_view text) {
        static int count = 0;
        return WriteScratchFile("Style" + std::to_string(++count) + ".sypstyle", text);
    }

    /// "x,y widthxheight" within the panel.
    std::string Place(const std::string& part) {
        const Bounds outer = BoundsOf("Bench"), inner = BoundsOf("Bench/" + part);
        return std::to_string(inner.x - outer.x) + ',' + std::to_string(inner.y - outer.y) + ' ' +
               std::to_string(inner.width) + 'x' + std::to_string(inner.height);
    }

    /// Logs the event's name each time it is raised.
    void Watch(ZYRSYPEventSource* source, const ZYRSYPEvent& event) {
        _watches += source->AddUntypedHandler(event, [this, &event](ZYRSYPEventArgs&) { Log(event.name); });
    }
    void Log(const std::string& entry) { _log += (_log.empty() ? "" : " ") + entry; }
    /// What was logged since the last call.
    std::string TakeLog() { return std::exchange(_log, {}); }

    WeakRef<ZYRVidFraWindow> _window;
    Subscriptions _watches;

private:
    std::string _log;
};
