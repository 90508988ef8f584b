// The undo steps of the parametric body: a change of its parameters, and a change of its stature.
#pragma once

#include <memory>
#include <optional>

#include "human/figure/FigureRecipe.h"
#include "human/figure/HumanTemplate.h"
#include "human/figure/MorphTargets.h"
#include "human/plm/HumanUndo.h"
#include "human/skeleton/Skeleton.h"
#include "model/Product.h"

/// Notes the parameters and the body before and after an edit; undoing and redoing generate that body again.
class ZYRHumanIsoWeightTransaction : public ZYRVivoExpHumanEditionTransaction {
    ZYR_COMPONENT(ZYRHumanIsoWeightTransaction, ZYRVivoExpHumanEditionTransaction);

    explicit ZYRHumanIsoWeightTransaction(ZYRIHumanInstance* instance);

    void ScanBefore();
    void ScanAfter();
    /// Whether the edit changed anything, once both are scanned.
    bool HasChanged() const { return _before && _after && (_before->params != _after->params); }

    HRESULT UndoTransaction() override;
    HRESULT RedoTransaction() override;

private:
    struct State {
        IsoParams params;
        FigureRecipe recipe;
        double height = 0;
        /// What the body was mixed from, if it was, so that it comes back the same.
        std::shared_ptr<const MorphTargets> targets;
        /// The pose as the constraints held it, and the joints' own matrices, which the angles give back only
        /// within rounding: with both the body comes back exactly.
        SkeletonState pose;
        std::vector<ZYRMathTransformation> locals;
    };
    std::optional<State> Scan() const;
    HRESULT Restore(const std::optional<State>& state);

    std::optional<State> _before, _after;
};

/// A new stature percentile; the stored height, the body and its measures follow it.
class ZYRHumanHeightTransaction : public ZYRVivoExpHumanEditionTransaction {
    ZYR_COMPONENT(ZYRHumanHeightTransaction, ZYRVivoExpHumanEditionTransaction);

    ZYRHumanHeightTransaction(ZYRIHumanInstance* instance, ZYRIMovable* movable, double formerPercentile,
                              double percentile);

    HRESULT UndoTransaction() override { return Apply(_former); }
    HRESULT RedoTransaction() override { return Apply(_present); }

private:
    HRESULT Apply(double percentile);

    Ref<ZYRIMovable> _movable;
    double _former, _present;
};
