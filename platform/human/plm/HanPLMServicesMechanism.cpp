/*
 * Finds what stands beside a human under the same father occurrence: the scene feature that refers
 * to the human, made on demand, and the mechanisms. Without a human, its reference or its father,
 * the scene lookup gives null.
 */
#include "command/Undo.h"
#include "core/Catalogues.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/private/FeatureClasses.h"
#include "model/Mechanism.h"

ZYRISpecObject* HanPLMServices::GetHumanSceneFeatContSiblingOfErgoHumanInstance(ZYRIPLMNavOccurrence* human,
                                                                                bool create) {
    auto* reference = human ? dynamic_cast<HumanDataRef*>(human->GetReference()) : nullptr;
    ZYRIPLMNavOccurrence* father = human ? human->GetFather() : nullptr;
    if (!reference || !father) return nullptr;
    // The scene is matched by the human that it refers to, not by its name, so the scenes of other
    // humans under the same father are passed over.
    for (const Ref<HumanSceneFeature>& scene : father->GetChildrenOfClass<HumanSceneFeature>()) {
        if (scene->GetHuman() == reference) return scene;
    }
    if (!create) return nullptr;
    const ZYRUnicodeString alias = ZYRMsgCatalog::BuildMessage(kPLMCatalogue, "FeatHumanScene", {human->GetAlias()});
    const Ref<ZYRISpecObject> made = MakeHumanFeature(HumanFeatureType::kHumanScene, alias);
    auto* scene = dynamic_cast<HumanSceneFeature*>(made.Get());
    if (!scene) return nullptr;
    // This link is what the search above matches; without it, each further call with `create`
    // would add one more scene.
    scene->SetHuman(*reference);
    // It only shows what the human has: making it is no change of the user's.
    const UndoStack::Pause unrecorded;
    father->AddContainer(*scene);
    return scene;
}

std::vector<Ref<ZYRIPLMNavRepOccurrence>> HanPLMServices::GetSiblingMechanismRepOcc(ZYRIPLMNavOccurrence* human) {
    std::vector<Ref<ZYRIPLMNavRepOccurrence>> mechanisms;
    for (const Ref<ZYRMechanismRepOccurrence>& mechanism : GetSiblingMechanisms(human))
        mechanisms.emplace_back(mechanism);
    return mechanisms;
}
