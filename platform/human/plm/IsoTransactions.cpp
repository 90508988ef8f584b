/*
 * Takes a snapshot of a parametric body and puts it back when an edit is undone or redone. Both
 * transactions keep one snapshot from before the edit and one from after, and replay them through
 * Restore, which writes the parameters first, regenerates the body if needed, and sets the pose
 * last. The height transaction can also run without snapshots: Apply then computes the stature
 * from the percentile and varies the bones of the present body.
 */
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

// The order matters: `valid` is tested before `human` is dereferenced. Scan, Restore and Apply all
// rely on this check before they touch the starter or the data reference.
bool IsParametric(const HumanData* data) {
    return data && data->valid && data->human->iso && data->dataRef && data->starter;
}

}  // namespace

std::optional<IsoBodyState> IsoBodyState::Scan(const HumanData* data) {
    if (!IsParametric(data)) return std::nullopt;
    // The parameters and the recipe are copied, so later edits through EditRecipe leave the
    // snapshot alone. The morph targets are shared, not copied.
    IsoBodyState state{*data->human->iso,          data->starter->EditRecipe(),
                       data->human->height,        data->human->GetMorphTargets(),
                       data->skeleton->GetState(), {}};
    for (const ZYRRTHumanSkeletonJoint* joint : data->skeleton->listJoints)
        state.locals.push_back(joint->GetJointLMatrix());
    return state;
}

// The targets are compared by pointer, so two mixes with equal contents still count as different
// bodies. Pose and joint matrices do not count.
bool IsoBodyState::MakesAnotherBody(const IsoBodyState& other) const {
    return params != other.params || recipe != other.recipe || height != other.height || targets != other.targets;
}

HRESULT IsoBodyState::Restore(HumanData* data) const {
    if (!IsParametric(data)) return E_FAIL;
    *data->human->iso = params;
    data->human->height = height;
    FigureRecipe& current = data->starter->EditRecipe();
    // The run-time human's own recipe is compared too, because the starter's may have been edited
    // without a rebuild. If all three agree, the costly regeneration is skipped.
    if (current != recipe || data->human->GetMorphTargets() != targets || data->human->GetRecipe() != recipe) {
        current = recipe;
        if (const HRESULT result = data->dataRef->Regenerate(current, targets); FAILED(result)) return result;
    }
    HanPLMServices::SettleChangedBody(data, PlacementOf(data->inst_provider->GetErgoHumanOccurrence()));
    data->skeleton->SetState(pose);
    // Matrices are matched to joints by position in the list. If the number of joints differs,
    // they are left out and the pose from SetState stands alone.
    if (locals.size() == data->skeleton->listJoints.size())
        for (std::size_t i = 0; i < locals.size(); ++i) data->skeleton->listJoints[i]->SetJointLMatrix(locals[i]);
    data->human->UpdateSkinningVisu();
    data->events->DispatchIsoMorphUpdated();
    HanVisuServices::ViewerDraw();
    return S_OK;
}

ZYRHumanIsoWeightTransaction::ZYRHumanIsoWeightTransaction(ZYRIHumanInstance* instance)
    : ZYRVivoExpHumanEditionTransaction(instance) {}

void ZYRHumanIsoWeightTransaction::ScanBefore() {
    _before = IsoBodyState::Scan(GetHumanData());
}

void ZYRHumanIsoWeightTransaction::ScanAfter() {
    _after = IsoBodyState::Scan(GetHumanData());
}

HRESULT ZYRHumanIsoWeightTransaction::UndoTransaction() {
    return _before ? _before->Restore(GetHumanData()) : E_FAIL;
}

HRESULT ZYRHumanIsoWeightTransaction::RedoTransaction() {
    if (!_after) _after = IsoBodyState::Scan(GetHumanData());
    return _after ? _after->Restore(GetHumanData()) : E_FAIL;
}

ZYRHumanHeightTransaction::ZYRHumanHeightTransaction(ZYRIHumanInstance* instance, ZYRIMovable* movable,
                                                     double formerPercentile, double percentile,
                                                     std::optional<IsoBodyState> before,
                                                     std::optional<IsoBodyState> after)
    : ZYRVivoExpHumanEditionTransaction(instance),
      _movable(movable),
      _former(formerPercentile),
      _present(percentile),
      _before(std::move(before)),
      _after(std::move(after)) {}

HRESULT ZYRHumanHeightTransaction::Apply(double percentile) {
    HumanData* data = GetHumanData();
    if (!IsParametric(data)) return E_FAIL;
    const ZYRMathVector offset = data->skeleton->GetRootMotionChildWOffset();
    IsoParams& params = *data->human->iso;
    params.heightPercentile = percentile;
    // The height functions take the complement of the stored gender: 0.25 is passed on as 0.75.
    const double sex = 1 - params.gender;
    const double height = HumanAnthro::ComputeWHOHeight(percentile, params.age, sex);
    if (const HRESULT result = HumanAnthro::BoneVariationwithHeight(data, height, params.age, sex); FAILED(result))
        return result;
    // The stored height, the measures and the skin follow the stature, as they did at the edit.
    data->human->height = height;
    if (!_movable) return E_FAIL;
    const ZYRMathTransformation placement = _movable->GetAbsPosition();
    // The root offset was read before the bones changed. It is set before the constraints are
    // applied and again after them, so that it ends at its former value even if solving shifts it.
    data->skeleton->ResetRootMotionChildWOffset(offset);
    data->skeleton->ApplyAllConstraintsAsSoftConstraints(placement, 1);
    data->skeleton->ResetRootMotionChildWOffset(offset);
    data->human->UpdateSkinningVisu();
    HanPLMServices::UpdatePLMHeightWeight(data);
    data->events->DispatchIsoMorphUpdated();
    HanVisuServices::ViewerDraw();
    return S_OK;
}
