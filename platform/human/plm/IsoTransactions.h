// The undo steps of the parametric body: a change of its parameters, and a change of its stature.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "human/figure/FigureRecipe.h"
#include "human/figure/HumanTemplate.h"
#include "human/figure/MorphTargets.h"
#include "human/plm/HumanUndo.h"
#include "human/skeleton/Skeleton.h"
#include "model/Product.h"

/// The parametric body as an edit leaves it: undoing and redoing generate that body again from it.
struct IsoBodyState {
    IsoParams params;
    FigureRecipe recipe;
    double height = 0;
    /// What the body was mixed from, if it was, so that it comes back the same.
    std::shared_ptr<const MorphTargets> targets;
    /// The pose as the constraints held it, and the joints' own matrices, which the angles give back only within
    /// rounding: with both the body comes back exactly.
    SkeletonState pose;
    std::vector<ZYRMathTransformation> locals;

    /// None for a human without a parametric body.
    static std::optional<IsoBodyState> Scan(const HumanData* data);
    HRESULT Restore(HumanData* data) const;
    /// Whether the two bodies differ in what generates them.
    bool MakesAnotherBody(const IsoBodyState& other) const;
};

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
    std::optional<IsoBodyState> _before, _after;
};

/// A new stature percentile; the stored height, the body and its measures follow it.
class ZYRHumanHeightTransaction : public ZYRVivoExpHumanEditionTransaction {
    ZYR_COMPONENT(ZYRHumanHeightTransaction, ZYRVivoExpHumanEditionTransaction);

    /// The bodies before and after the edit, when they were scanned, are given back exactly: the stature need not be
    /// its percentile's (a calibration or the anthropometry tester sets it alone), the edit gives the bones the
    /// lengths of the body's own proportions, and a body mixed on the pad is not the one generated at its parameters.
    /// Without them the percentile alone is applied again.
    ZYRHumanHeightTransaction(ZYRIHumanInstance* instance, ZYRIMovable* movable, double formerPercentile,
                              double percentile, std::optional<IsoBodyState> before = std::nullopt,
                              std::optional<IsoBodyState> after = std::nullopt);

    HRESULT UndoTransaction() override { return _before ? _before->Restore(GetHumanData()) : Apply(_former); }
    HRESULT RedoTransaction() override { return _after ? _after->Restore(GetHumanData()) : Apply(_present); }

private:
    HRESULT Apply(double percentile);

    Ref<ZYRIMovable> _movable;
    double _former, _present;
    std::optional<IsoBodyState> _before, _after;
};
