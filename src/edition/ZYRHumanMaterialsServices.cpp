/*
 * Asks before an imported texture is overwritten and, on Yes, clears it from the material and its
 * symmetric counterpart. With nothing imported the answer is true without a question; false means
 * that the user did not agree.
 */
#include "PrivateInterfaces/ZYRHumanMaterialsServices.h"

#include "PrivateInterfaces/HanDlgServices.h"
#include "edition/HanFeatureCmd.h"
#include "human/geometry/TextureTransaction.h"

namespace {

void RemoveImportedTexture(ZYRIHumanInstance* instance, const ZYRRTHumanSkinnedMesh* mesh,
                           ZYRRTHumanMaterial* material) {
    if (!mesh || !material || !material->diffuse().imported) return;
    // The undo step needs the old texture, so it is recorded before the clearing below.
    if (material->diffuse().image)
        ZYRVivoExpHumanUndoRedo::AddHiddenTransaction(MakeRef<ZYRHumanTextureImportTransaction>(
            instance, mesh->GetMeshName(), material->diffuse(), HanTexture()));
    material->diffuse() = {};
}

}  // namespace

bool HandleImportedMaterialOverwrite(const MatAndSymMat& materials, ZYRIHumanInstance* instance) {
    if (!materials.imported) return true;
    if (HanDlgServices::showPopupConfirmation(HumanUIText("ImportedTextureOverwrite.Title"),
                                              HumanUIText("ImportedTextureOverwrite.Message")) != HPopupButton::Yes)
        return false;
    // Without an instance a Yes still returns true, but no texture is cleared.
    if (instance) {
        RemoveImportedTexture(instance, materials.mesh, materials.mat);
        RemoveImportedTexture(instance, materials.symetricMesh, materials.symetricMat);
    }
    return true;
}
