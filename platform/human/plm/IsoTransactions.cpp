#include "human/plm/IsoTransactions.h"

#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/HumanInterfaces.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/IsoHuman.h"
#include "human/runtime/RTHuman.h"
#include "human/runtime/StatureStandard.h"
#include "model/Product.h"
#include "scene/HanVisuServices.h"

namespace {

ZYRMathTransformation PlacementOf(ZYRIMovable* movable) {
    return movable ? movable->GetAbsPosition() : ZYRMathTransformation();
}

bool IsParametric(const HumanData* data) {
    return data && data->valid && data->human->iso && data->dataRef && data->starter;
}

}  // namespace

ZYRHumanIsoWeightTransaction::ZYRHumanIsoWeightTransaction(ZYRIHumanInstance* instance)
    : ZYRVivoExpHumanEditionTransaction(instance) {}

std::optional<ZYRHumanIsoWeightTransaction::State> ZYRHumanIsoWeightTransaction::Scan() const {
    const HumanData* data = GetHumanData();
    if (!IsParametric(data)) return std::nullopt;
    State state{*data->human->iso,          data->starter->EditRecipe(),
                data->human->height,        data->human->GetMorphTargets(),
                data->skeleton->GetState(), {}};
    for (const ZYRRTHumanSkeletonJoint* joint : data->skeleton->listJoints)
        state.locals.push_back(joint->GetJointLMatrix());
    return state;
}

void ZYRHumanIsoWeightTransaction::ScanBefore() {
    _before = Scan();
}

void ZYRHumanIsoWeightTransaction::ScanAfter() {
    _after = Scan();
}

HRESULT ZYRHumanIsoWeightTransaction::UndoTransaction() {
    return Restore(_before);
}

HRESULT ZYRHumanIsoWeightTransaction::RedoTransaction() {
    return Restore(_after ? _after : Scan());
}

HRESULT ZYRHumanIsoWeightTransaction::Restore(const std::optional<State>& state) {
    HumanData* data = GetHumanData();
    if (!IsParametric(data) || !state) return E_FAIL;
    *data->human->iso = state->params;
    data->human->height = state->height;
    FigureRecipe& recipe = data->starter->EditRecipe();
    if (recipe != state->recipe || data->human->GetMorphTargets() != state->targets) {
        recipe = state->recipe;
        if (const HRESULT result = data->dataRef->Regenerate(recipe, state->targets); FAILED(result)) return result;
    }
    HanPLMServices::SettleChangedBody(data, PlacementOf(data->inst_provider->GetErgoHumanOccurrence()));
    data->skeleton->SetState(state->pose);
    if (state->locals.size() == data->skeleton->listJoints.size())
        for (std::size_t i = 0; i < state->locals.size(); ++i)
            data->skeleton->listJoints[i]->SetJointLMatrix(state->locals[i]);
    data->human->UpdateSkinningVisu();
    data->events->DispatchIsoMorphUpdated();
    HanVisuServices::ViewerDraw();
    return S_OK;
}

ZYRHumanHeightTransaction::ZYRHumanHeightTransaction(ZYRIHumanInstance* instance, ZYRIMovable* movable,
                                                     double formerPercentile, double percentile)
    : ZYRVivoExpHumanEditionTransaction(instance), _movable(movable), _former(formerPercentile), _present(percentile) {}

HRESULT ZYRHumanHeightTransaction::Apply(double percentile) {
    HumanData* data = GetHumanData();
    if (!IsParametric(data)) return E_FAIL;
    const ZYRMathVector offset = data->skeleton->GetRootMotionChildWOffset();
    IsoParams& params = *data->human->iso;
    params.heightPercentile = percentile;
    const double sex = 1 - params.gender;
    const double height = HumanAnthro::ComputeWHOHeight(percentile, params.age, sex);
    if (const HRESULT result = HumanAnthro::BoneVariationwithHeight(data, height, params.age, sex); FAILED(result))
        return result;
    // The stored height, the measures and the skin follow the stature, as they did at the edit.
    data->human->height = height;
    if (!_movable) return E_FAIL;
    const ZYRMathTransformation placement = _movable->GetAbsPosition();
    data->skeleton->ResetRootMotionChildWOffset(offset);
    data->skeleton->ApplyAllConstraintsAsSoftConstraints(placement, 1);
    data->skeleton->ResetRootMotionChildWOffset(offset);
    data->human->UpdateSkinningVisu();
    HanPLMServices::UpdatePLMHeightWeight(data);
    data->events->DispatchIsoMorphUpdated();
    HanVisuServices::ViewerDraw();
    return S_OK;
}
