// Changing a brick and hovering the parts in the real window, with the Combine section open.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "support/PosingDriver.h"

namespace {

class Dresser : public PosingDriver<HostDriver> {
public:
    Dresser() {
        Launch();
        RenderOnlyWhenLooking();
        OpenPosture();
        Click("CombineSectionBtn");
    }
    ~Dresser() override { Quit(); }

    /// Whether one of the overlays of the parts shows.
    bool IsAPartLit() const {
        for (const Ref<ZYR3DRep>& child : human->human->GetRep()->GetChildren()) {
            const auto* group = Cast<ZYR3DBagRep>(child.Get());
            if (!group) continue;
            for (const Ref<ZYR3DRep>& overlay : group->GetChildren())
                if (!overlay->IsInvisible() && !overlay->IsHidden()) return true;
        }
        return false;
    }
};

QWidget* FindView() {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == "View" && widget->isVisible()) return widget;
    }
    return nullptr;
}

/// A click in the catalogue of the tops, to the rebuilt figure, its part pickers and the navigator. Nothing is drawn.
void BrickSwap(benchmark::State& state) {
    Dresser dresser;
    dresser.Click("NavigatorArea/Top");
    std::size_t swaps = 0;
    for (auto _ : state) {
        dresser.Click(swaps++ % 2 ? "Top/polo" : "Top/shirt");
        state.PauseTiming();
        const auto& bricks = dresser.human->human->GetRecipe().bricks;
        const auto top = std::ranges::find(bricks, "Top", &FigureBrick::set);
        if (top == bricks.end() || top->style != (swaps % 2 ? "shirt" : "polo"))
            return state.SkipWithError("the top was not changed");
        state.ResumeTiming();
    }
}
BENCHMARK(BrickSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Every move comes over another part, whose overlay then shows; the table hides the legs. Nothing is drawn.
void HoverPart(benchmark::State& state) {
    Dresser dresser;
    std::vector<QPointF> stops;
    for (const int id :
         {int(JointId::Forearm), int(JointId::Spine2), JointId::Right(JointId::Forearm), int(JointId::Neck)}) {
        const Pixel pixel = dresser.Project(dresser.MiddleOfBone(id));
        stops.emplace_back(pixel.x, pixel.y);
    }
    dresser.MoveTo({int(stops.back().x()), int(stops.back().y())});
    if (!dresser.IsAPartLit()) return state.SkipWithError("the pointer lights no part");
    QWidget* view = FindView();
    std::size_t moves = 0;
    for (auto _ : state) {
        const QPointF stop = stops[moves++ % stops.size()];
        // The 3D view's own widget lies inside the part of that name.
        QWidget* target = view->childAt(stop.toPoint());
        if (!target) target = view;
        const QPointF local = target->mapFrom(view, stop);
        QMouseEvent move(QEvent::MouseMove, local, local, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        if (!dresser.IsAPartLit()) return state.SkipWithError("no part was lit");
    }
}
BENCHMARK(HoverPart)->Unit(benchmark::kMillisecond);

}  // namespace
