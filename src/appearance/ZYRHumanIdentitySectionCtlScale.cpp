// The scale edit of the identity section, and its undo step.
#include <cmath>
#include <limits>

#include "appearance/ZYRHuman3DProportionCmd.h"
#include "appearance/ZYRHumanIdentitySectionCtl.h"
#include "appearance/ZYRHumanScaleTransaction.h"
#include "core/Catalogues.h"
#include "core/Text.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanInterfaces.h"
#include "human/plm/HumanUndo.h"
#include "human/runtime/RTHuman.h"
#include "scene/HanVisuServices.h"
#include "widgets/Inputs.h"

namespace {

/// Scales that differ by less than this are the same.
constexpr float kSameScale = 3e-5F;

bool NearlyEqual(float a, float b, float tolerance) {
    if (a == b) return true;
    const float difference = std::abs(a - b);
    if (a == 0 || b == 0 || difference < tolerance) return difference < tolerance;
    return difference / std::min(std::abs(a) + std::abs(b), std::numeric_limits<float>::max()) < tolerance;
}

}  // namespace

HRESULT ZYRHumanScaleTransaction::Apply(HumanData* data, float scale) {
    if (!data || !data->valid) return E_FAIL;
    ZYRIPLMNavOccurrence* occurrence = data->inst_provider->GetErgoHumanOccurrence();
    if (const HRESULT result = HanPLMServices::SetHumanScale(data, scale); FAILED(result)) return result;
    HanPLMServices::SettleChangedBody(data, occurrence ? occurrence->GetAbsPosition() : ZYRMathTransformation());
    HanVisuServices::ViewerDraw();
    return S_OK;
}

void ZYRHumanIdentitySectionCtl::_OnScaleChanged() {
    // The box loses the focus also when the document closes under it.
    if (IsEnding() || !_humanData || !_humanData->valid) return;
    auto* editor = RetrieveSypNamedObject<ZYRVidCtlDoubleSpinBox>("ScaleEditor");
    HAN_REQUIRE(editor);
    double value = editor->GetValue();
    if (value < editor->GetMinimumValue()) {
        value = editor->GetMinimumValue();
        editor->SetValue(value);
    }
    HAN_REQUIRE(HasEditableHuman());
    const float former = _humanData->human->humanScale;
    if (NearlyEqual(former, float(value), kSameScale)) return;
    if (RefusesEdit(*_humanData)) return ShowMeasures();
    // Without a movable the change could be neither settled nor undone: refuse it before changing anything.
    HAN_REQUIRE(_humanMovable);

    const auto change = MakeRef<ZYRHumanScaleTransaction>(_humanData->inst_provider, former, float(value));
    if (FAILED(change->RedoTransaction())) return ShowMeasures();
    const ZYRUnicodeString title =
        ZYRMsgCatalog::BuildMessage("ZYRHumanIdentitySectionCtl", "Scale.Undo", {FormatFixed(value, 2)}, "Scale {1}");
    ZYRVivoExpHumanUndoRedo::AddTransaction(_humanData->inst_provider, title, change);
    if (ZYRHuman3DProportionCmd* edit3D = _edit3D) edit3D->selectLastBoneClicked();
    UpdateView(nullptr, false);
}
