// What every edit that replaces the texture of a part shares.
#pragma once

class ZYRIHumanInstance;
class ZYRRTHumanSkinnedMesh;
struct ZYRRTHumanMaterial;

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
