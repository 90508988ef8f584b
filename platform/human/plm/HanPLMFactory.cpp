/*
 * Makes a human in steps that AddHuman runs in order: an empty human held by the current document,
 * a body built from the template's recipe, and an occurrence under the root product. CreateHuman
 * needs the empty human first, and it ends in the check that makes the human editable. An adapter
 * offers a product occurrence to code that asks for a name, a movable and a representation.
 */
#include "human/plm/HanPLMFactory.h"

#include "core/Catalogues.h"
#include "frame/Editor.h"
#include "human/figure/HumanTemplate.h"
#include "human/plm/private/FeatureClasses.h"
#include "human/runtime/HumanData.h"
#include "model/Document.h"

namespace {

class OccurrenceObject : public ZYRIHumanXPlatformObject {
public:
    explicit OccurrenceObject(ZYRIPLMNavOccurrence& occurrence) : _occurrence(&occurrence) {}

    ZYRUnicodeString GetDisplayName() const override { return _occurrence->GetAlias(); }
    ZYRIMovable* GetMovable() const override { return _occurrence; }
    ZYR3DRep* GetRep() const override {
        const auto visu = Query<ZYRI3DGeoVisu>(_occurrence);
        return visu ? visu->GetRep() : nullptr;
    }

private:
    Ref<ZYRIPLMNavOccurrence> _occurrence;
};

ZYRDocument* CurrentDocument() {
    const ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    return editor ? editor->GetDocument() : nullptr;
}

}  // namespace

HumanData* HanPLMFactory::InstanciateHuman() {
    ZYRDocument* document = CurrentDocument();
    if (!document) return nullptr;
    const auto human = MakeRef<HumanDataRef>(
        NumberedAlias(ZYRMsgCatalog::BuildMessage(kPLMCatalogue, "Human"), document->GetRoot()->GetChildObjects()));
    // No occurrence refers to the human yet, and the local reference ends on return, so the
    // document has to keep it alive.
    document->Hold(human);
    return human->GetHumanData();
}

bool HanPLMFactory::CreateHuman(HumanData* data, const HumanTemplate& humanTemplate, ZYRUnicodeString* error) {
    if (!data || !data->dataRef) return false;
    const RecipeResult loaded = LoadRecipe(humanTemplate);
    if (!loaded.recipe) {
        if (error) *error = loaded.error;
        return false;
    }
    data->dataRef->Build(*loaded.recipe, true);
    return SUCCEEDED(InitHumanDataForEdition(data));
}

HRESULT HanPLMFactory::InitHumanDataForEdition(HumanData* data) {
    if (!data) return E_INVALIDARG;
    // Worked out anew, so a human that no longer meets a condition loses the flag.
    data->editable = data->valid && data->is_reference && data->starter;
    return data->editable ? S_OK : E_FAIL;
}

ZYRIPLMNavOccurrence* HanPLMFactory::AddHuman(const HumanTemplate& humanTemplate) {
    HumanData* data = InstanciateHuman();
    // Without a document `data` is null and CreateHuman refuses it, so the root below is reached
    // with a document.
    if (!CreateHuman(data, humanTemplate)) return nullptr;
    const UndoStack::Pause pause;
    return CurrentDocument()->GetRoot()->AddProduct(data->dataRef);
}

Ref<ZYRIHumanXPlatformObject> HanPLMFactory::CreatePLMOccurrenceObject(ZYRIPLMNavOccurrence* occurrence) {
    return occurrence ? MakeRef<OccurrenceObject>(*occurrence) : nullptr;
}
