// The appearances of a human's meshes: rendering features under the meshes' features, which the meshes are drawn in.
#include "human/plm/HumanFeatures.h"
#include "human/plm/private/FeatureClasses.h"
#include "human/runtime/RTHuman.h"
#include "scene/HanVisuServices.h"

namespace {

// The first child of the type decides: when it does not answer `Type`, the result is null and
// later children are not tried.
template <class Type = ZYRISpecObject>
Type* ChildOfType(ZYRISpecObject* father, const char* type) {
    if (!father) return nullptr;
    for (const Ref<ZYRISpecObject>& child : father->GetChildren())
        if (child->IsSubTypeOf(type)) return Query<Type>(child.Get());
    return nullptr;
}

// The mesh must lie directly under the body feature of this very human, so a mesh of another human
// is refused. A null polymesh matches a mesh that has none.
bool IsMeshOfHuman(const HumanData* data, ZYRISpecObject* mesh, ZYRISpecObject* polymesh) {
    return data && data->valid && mesh && mesh->IsSubTypeOf(HumanFeatureType::kMesh) &&
           getPolyMeshFromMesh(mesh) == polymesh && mesh->GetFather() == data->dataRef->feat.body.Get();
}

}  // namespace

// Showing reads the human and the mesh name from the tree and stores them; hiding uses the stored
// pair, and so does not need the feature to be still under its mesh.
void HumanAppearanceFeature::ShowOnMesh(bool shown) {
    if (shown) {
        const ZYRISpecObject* mesh = GetFather();
        const Ref<HumanRootFeature> root = Query<HumanRootFeature>(GetFeatContainer());
        if (!mesh || !root) return;
        _human = root->human.Get();
        _meshName = mesh->GetName();
    }
    ZYRRTHuman* figure = _human ? _human->GetRTHuman() : nullptr;
    ZYRRTHumanSkinnedMesh* skinned =
        figure ? figure->GetSkinnedMesh(figure->GetSkinnedMeshIndexFromName(_meshName)) : nullptr;
    if (!skinned) return;
    // Hiding passes an empty optional in place of a colour and gloss.
    skinned->SetAppearance(shown ? std::optional(HanMeshAppearance{GetColor(), GetGloss()}) : std::nullopt);
    HanVisuServices::ViewerDraw();
}

ZYRISpecObject* getPolyMeshFromMesh(ZYRISpecObject* mesh) {
    return ChildOfType(mesh, HumanFeatureType::kPolyMesh);
}

ZYRIRenderingMaterial* getRenderingMaterialFromMesh(ZYRISpecObject* mesh) {
    return ChildOfType<HumanAppearanceFeature>(mesh, HumanFeatureType::kAppearance);
}

ZYRIRenderingMaterial* CreateHumanFeatureAppearance(HumanData* data, ZYRISpecObject* mesh, ZYRISpecObject* polymesh) {
    // A mesh has one appearance at most: a second request gives null until the first one is
    // destroyed.
    if (!IsMeshOfHuman(data, mesh, polymesh) || getRenderingMaterialFromMesh(mesh)) return nullptr;
    const Ref<ZYRISpecObject> feature = CreateHumanFeature(HumanFeatureType::kAppearance, mesh, "FeatAppearance");
    const Ref<HumanAppearanceFeature> appearance = Query<HumanAppearanceFeature>(feature);
    if (!appearance) return nullptr;
    UpdateFeatureVisu(mesh);
    return appearance;
}

HRESULT DestroyHumanFeatureAppearance(HumanData* data, ZYRISpecObject* mesh, ZYRISpecObject* polymesh,
                                      ZYRIRenderingMaterial* appearance) {
    // The appearance must be the one that the mesh holds now; one that is already removed, or that
    // belongs to another mesh, is refused before anything changes.
    if (!IsMeshOfHuman(data, mesh, polymesh) || !appearance || getRenderingMaterialFromMesh(mesh) != appearance)
        return E_INVALIDARG;
    const HRESULT result = mesh->Remove(Query<HumanAppearanceFeature>(appearance));
    // The redraw takes place whatever the removal gave, and the caller gets the result of the
    // removal.
    UpdateFeatureVisu(mesh);
    return result;
}
