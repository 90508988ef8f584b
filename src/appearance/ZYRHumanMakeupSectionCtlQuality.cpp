// The quality level of a parametric body: a combo of its levels of detail, each change one undo step.
#include <algorithm>
#include <string>

#include "appearance/ZYRHumanMakeupSectionCtl.h"
#include "core/Catalogues.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/IsoTransactions.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/IsoHuman.h"
#include "human/runtime/RTHuman.h"
#include "panels/UIBuilder.h"
#include "scene/HanVisuServices.h"
#include "widgets/Layouts.h"

namespace {

/// The combo's texts belong to the parametric body's section.
constexpr const char* kIsoCatalogue = "ZYRHumanIsoHumanSectionCtl";

/// The level that the body is at: its own, else the default, never below the coarsest.
int CurrentLevel(const IsoParams& params, const IsoDB& db) {
    // Zero is a level like the others; a negative value alone means that the body has none of its
    // own.
    if (params.lod >= 0) return params.lod;
    HAN_ASSERT(db.lodDefault >= db.lodMin);
    // With a default of 1 and a minimum of 2 this gives 2, so that subtracting lodMin from the
    // fallback can't give a negative row.
    return std::max(db.lodDefault, db.lodMin);
}

}  // namespace

// Adds one line per level from lodMin to lodMax. When the range holds a single level there is
// nothing to choose, so no combo is built and the result is still S_OK. The human must be set
// before the call.
HRESULT ZYRHumanMakeupSectionCtl::_BuildQualityCombo() {
    ZYRRTHuman* human = _humanData->human;
    HAN_REQUIRE(human->iso, E_FAIL);
    const IsoDB& db = GetIsoDB(human);
    if (db.lodMin >= db.lodMax) return S_OK;

    auto* isoVidContainer = RetrieveSypNamedObject<ZYRVidCtl>("IsoHumanQualityContainer");
    auto* isoVisibilityContainer = RetrieveSypNamedObject<ZYRVidWidget>("QualityExpander");
    if (HAN_ASSERT(isoVisibilityContainer)) isoVisibilityContainer->SetVisibleFlag(true);
    // A layout without this container is no error: the section goes on without the combo.
    HAN_REQUIRE(isoVidContainer, S_OK);

    UIBuilder builder;
    builder.push(isoVidContainer);
    auto* stack = new ZYRVidLayStack(nullptr, "lod");
    stack->SetOrientation(ZYRVidOrientation::Horizontal);
    stack->SetHAlignment(ZYRVidAlignment::Start);
    stack->SetVAlignment(ZYRVidAlignment::Center);
    stack->SetStackAttachmentAppendPolicy(ZYRVidStackAttachment::Stretched);
    builder.push(stack);
    uiPushLabel(builder, ZYRMsgCatalog::BuildMessage(kIsoCatalogue, "lod"));
    uiPushSpacer(builder, 5.0F, 0.0F);
    _lodCombo = uiPushCombo(builder);
    _lodCombo->SetName("QualityCombo");
    for (int level = db.lodMin; level <= db.lodMax; ++level) {
        const std::string key = "lod." + std::to_string(level);
        ZYRUnicodeString label = IsoBuildMessage(db, key, "");
        // A level without a text shows its key instead, such as "lod.2".
        if (!HAN_ASSERT(!label.empty())) label = key;
        _lodCombo->SetLine(label);
    }
    // Rows count from 0 and levels from lodMin: with a lodMin of 1, level 3 is row 2. The row is
    // set before onSelected is attached, so building the combo applies no level.
    _lodCombo->SetSelectedIndex(CurrentLevel(*human->iso, db) - db.lodMin, false);
    _lodCombo->onSelected = [this](HanVidCombo& combo, ZYRSYPEventArgs*) { LODChanged(combo); };
    builder.pop();
    builder.Release();
    return S_OK;
}

// Brings the combo in line with the body, not the reverse; LODChanged uses it to take back a
// refused choice. Without a combo or iso data it does nothing.
void ZYRHumanMakeupSectionCtl::_SelectQuality() {
    if (!_lodCombo || !_humanData || !_humanData->human->iso) return;
    const IsoDB& db = GetIsoDB(_humanData->human);
    _lodCombo->SetSelectedIndex(CurrentLevel(*_humanData->human->iso, db) - db.lodMin, false);
}

void ZYRHumanMakeupSectionCtl::LODChanged(HanVidCombo& combo) {
    HumanData* human = _humanData;
    HAN_REQUIRE(human && human->valid);
    HAN_REQUIRE(human->human->iso);
    const IsoDB& db = GetIsoDB(human->human);
    const int level = combo.GetSelectedIndex() + db.lodMin;
    // Choosing the present level again ends here, so it leaves no empty undo step.
    if (level == CurrentLevel(*human->human->iso, db)) return;
    if (Refuses()) return _SelectQuality();

    ZYRVivoExpHumanUndoRedo::BeginTransaction(ZYRMsgCatalog::BuildMessage(kIsoCatalogue, "QualityChanged.UndoTitle"));
    const auto transaction = MakeRef<ZYRHumanIsoWeightTransaction>(human->inst_provider);
    // The two scans enclose the whole edit: this one must come before SetIsoLOD, and ScanAfter
    // must wait until UpdateIsoHumanPLM is done.
    transaction->ScanBefore();
    // Without a movable, a default-constructed transformation is used.
    const ZYRMathTransformation position = _humanMovable ? _humanMovable->GetAbsPosition() : ZYRMathTransformation();
    // Handed first to SetIsoLOD and then to UpdateIsoHumanPLM, so those two calls can't change
    // places.
    IsoEditRecord record;
    SetIsoLOD(human->human, level, true, position, record, nullptr);
    UpdateIsoHumanPLM(human, record);
    HanVisuServices::ViewerDraw();
    transaction->ScanAfter();
    ZYRVivoExpHumanUndoRedo::EndTransaction(human->inst_provider, transaction);
}
