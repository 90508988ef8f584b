// The posture library of a human who has many postures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <set>
#include <vector>

#include "PrivateInterfaces/HanUIServices.h"
#include "scene/ZYRPixelImage.h"
#include "support/PosingDriver.h"

namespace {

bool IsCustomThumbnail(const QObject& object) {
    const QObject* list = object.objectName() == "Thumbnail" ? object.parent() : nullptr;
    while (list && list->objectName() != "CustomPosturesListView") list = list->parent();
    return list != nullptr;
}

/// The thumbnails of the human's own postures that are on the screen.
std::set<const QWidget*> CustomThumbnails() {
    std::set<const QWidget*> thumbnails;
    for (const QWidget* widget : QApplication::allWidgets()) {
        if (widget->isVisible() && IsCustomThumbnail(*widget)) thumbnails.insert(widget);
    }
    return thumbnails;
}

/// Gathers the thumbnails that are painted while it lives.
class ThumbnailPaints : public QObject {
public:
    ThumbnailPaints() { QApplication::instance()->installEventFilter(this); }
    ~ThumbnailPaints() override { QApplication::instance()->removeEventFilter(this); }

    std::set<const QObject*> painted;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Paint && IsCustomThumbnail(*receiver)) painted.insert(receiver);
        return false;
    }
};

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

/// With the rendering of its thumbnail. The others keep theirs, and are not painted again.
void AddCustomPosture(benchmark::State& state) {
    LibraryWith library(static_cast<int>(state.range()));
    library.TogglePanel();
    // The first press on the button takes the focus from the panel, which then repaints whole: not the add's doing.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == "AddCustomPostureBtn") widget->setFocus();
    }
    library.Settle();
    std::size_t made = 0, painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The list scrolls to bring the button in reach: that repaint is not the add's.
        library.Hover("AddCustomPostureBtn");
        library.Settle();
        const std::set<const QWidget*> before = CustomThumbnails();
        const ThumbnailPaints paints;
        state.ResumeTiming();
        library.Click("AddCustomPostureBtn");
        library.Settle();
        state.PauseTiming();
        std::vector<const QWidget*> added;
        std::ranges::set_difference(CustomThumbnails(), before, std::back_inserter(added));
        made += added.size();
        painted += paints.painted.size();
        state.ResumeTiming();
    }
    const auto perAdd = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
    state.counters["thumbnails_made"] = perAdd(double(made));
    state.counters["thumbnails_painted"] = perAdd(double(painted));
}
BENCHMARK(AddCustomPosture)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
