/*
 * Undo and redo both put one of two stored textures on a mesh, then refresh what shows it: the
 * human's effect, the display of its feature and, for a reference human, the listeners.
 */
#include "human/geometry/TextureTransaction.h"

#include "human/plm/HanPLMServices.h"
#include "human/runtime/RTHuman.h"

ZYRHumanTextureImportTransaction::ZYRHumanTextureImportTransaction(ZYRIHumanInstance* instance, std::string meshName,
                                                                   HanTexture before, HanTexture after)
    : ZYRVivoExpHumanEditionTransaction(instance),
      _meshName(std::move(meshName)),
      _before(std::move(before)),
      _after(std::move(after)) {}

HRESULT ZYRHumanTextureImportTransaction::Show(const HanTexture& texture) const {
    HumanData* data = GetHumanData();
    // Looked up by name at each call, so the step holds no pointer to a mesh between undo and
    // redo.
    ZYRRTHumanSkinnedMesh* mesh =
        data ? data->human->GetSkinnedMesh(data->human->GetSkinnedMeshIndexFromName(_meshName)) : nullptr;
    if (!mesh) return E_FAIL;
    mesh->GetMaterial()->diffuse() = texture.imported ? texture : HanTexture();
    HanPLMServices::ApplyHumanEffect(data);
    UpdateFeatureVisu(data->dataRef->feat.root);
    if (data->is_reference) data->events->DispatchTextureUpdated(_meshName);
    return S_OK;
}
