// What every edit that replaces the texture of a part shares.
#pragma once

#include "core/Diagnostics.h"
#include "human/runtime/RTHuman.h"

class ZYRIHumanInstance;
class ZYRISpecObject;

/// The material of a mesh and that of its mirror mesh. Any pointer may be null.
struct MatAndSymMat {
    ZYRRTHumanMaterial* mat = nullptr;
    ZYRRTHumanMaterial* symetricMat = nullptr;
    ZYRRTHumanSkinnedMesh* mesh = nullptr;
    ZYRRTHumanSkinnedMesh* symetricMesh = nullptr;
    /// One of the two carries an imported texture.
    bool imported = false;
};

/// Whether the caller may replace the textures: the user is asked about imported ones. Given an instance, those are
/// then removed, in a transaction that is undone with the caller's next step.
bool HandleImportedMaterialOverwrite(const MatAndSymMat& materials, ZYRIHumanInstance* instance);

/// The material of the skin, "Body", of a run-time human; a mesh feature, or the mirror mesh, is not looked at.
inline MatAndSymMat GetMeshMaterials(ZYRRTHuman* human, ZYRISpecObject* /*meshFeature*/, bool /*symmetric*/) {
    MatAndSymMat result;
    HAN_REQUIRE(human, result);
    result.mesh = human->GetSkinnedMesh(human->GetSkinnedMeshIndexFromName("Body"));
    HAN_REQUIRE(result.mesh, result);
    result.mat = result.mesh->GetMaterial();
    HAN_REQUIRE(result.mat, result);
    result.imported = result.mat->diffuse().imported;
    return result;
}
