// One mesh of a run-time human: its vertices at rest, its material, and the representation that shows it posed.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "core/Strings.h"
#include "human/figure/Figure.h"
#include "human/geometry/DynMesh.h"
#include "scene/MeshRep.h"

class SkinningPose;

Ref<ZYRPixelImage> ToPixelImage(const FigureImage& source);

struct HanTexture {
    Ref<ZYRPixelImage> image;
    /// The file that it came from; empty for a generated one.
    std::string path;
    /// The user's own, which outlasts a regeneration.
    bool imported = false;

    /// Gives up the image: the slot is empty.
    void Release() { *this = {}; }
};

/// The maps that a material may hold. Only the colour map is drawn; the others go along with it.
enum class HanTextureSlot {
    Diffuse,
    Normal,
    Specular,
    Gloss,
    Emission,
    Opacity,
    Occlusion,
    Bump,
    Detail,
    Reflection,
    Light,
    Count
};
inline constexpr int kHanTextureSlotCount = static_cast<int>(HanTextureSlot::Count);

/// How the colour map lies on the mesh.
struct HanTextureParameters {
    /// In texture widths; then radians.
    float offsetU = 0, offsetV = 0, rotation = 0;
    /// From 0 (the map alone) to 1 (the material's colour alone).
    float fade = 0;
    /// Repeats across the mesh.
    float tiling = 1;
    /// Whether the mesh shows the figure's generated texture where its colour map is empty.
    bool generated = true;
};

/// After changing it, call the mesh's UpdateMaterial.
struct ZYRRTHumanMaterial {
    /// Linear factors of the texture, each in [0, 1]; an alpha below 1 is see-through.
    std::array<float, 4> color{1, 1, 1, 1};
    std::array<HanTexture, kHanTextureSlotCount> textures;
    HanTextureParameters parameters;
    /// Its textures are kept with the document.
    bool streamable = false;

    HanTexture& diffuse() { return textures[static_cast<int>(HanTextureSlot::Diffuse)]; }
    const HanTexture& diffuse() const { return textures[static_cast<int>(HanTextureSlot::Diffuse)]; }
    /// An untextured opaque white.
    void MakePlain();
};

/// A plain colour that a mesh is drawn in, in place of its material.
struct HanMeshAppearance {
    ZYRColorRGBA color{255, 255, 255};
    /// From 0 (cloth) to 1 (polished).
    float gloss = 0.2F;
};

/// How an effect of the run-time human draws its meshes.
struct HanMeshLook {
    /// Multiplies the material's colour.
    ZYRColorRGBA color{255, 255, 255};
    /// Draws the texture's shades without its hues.
    bool greyed = false;
};

class ZYRRTHumanSkinnedMesh {
public:
    explicit ZYRRTHumanSkinnedMesh(FigureMesh mesh);

    const std::string& GetMeshName() const { return _mesh.name; }
    ZYRUnicodeString GetDisplayName() const { return _mesh.displayName; }
    /// In the T-pose.
    const FigureMesh& GetFigureMesh() const { return _mesh; }
    /// The records that the next skinning reads.
    std::span<FigureVertex> GetVertices() { return _mesh.vertices; }
    /// Of the triangles that no clothes cover.
    std::span<const std::uint32_t> GetVisibleIndices() const { return {_mesh.indices.data(), _mesh.visibleIndexCount}; }
    /// One for each vertex, in the human's frame, as the last UpdateSkinningVisu left them.
    std::span<const ZYRMathPointf> GetSkinnedPositions() const { return visurep->GetMesh().positions; }

    /// The first of `materials`; null when there is none.
    ZYRRTHumanMaterial* GetMaterial() { return materials.empty() ? nullptr : &materials.front(); }
    /// Shows the first material; an empty colour map shows the generated texture, if the material wants it.
    void UpdateMaterial();
    /// Draws the mesh with an effect from now on, and at once.
    void SetLook(const HanMeshLook& look);
    /// While they are hidden the mesh shows plain white, and its materials stay as they are.
    void SetTexturesHidden(bool hidden);
    /// Draws the mesh in the appearance while there is one; its materials stay as they are.
    void SetAppearance(const std::optional<HanMeshAppearance>& appearance);
    /// Shown at once, unless an imported texture hides it.
    void SetGeneratedTexture(std::shared_ptr<const FigureImage> texture);

    /// Takes another shape and look. The representation object and an imported texture stay.
    void SetFigureMesh(FigureMesh mesh);
    void Skin(const SkinningPose& pose);

    /// Moves with the mesh from now on, a little above it, until the mesh takes another shape.
    void AddOverlay(VisPrimitiveGroupRep& overlay);

    /// Whether part of it can swing.
    bool IsDynamic() const { return !_mesh.freedom.empty(); }

    /// Never null.
    const Ref<VisPrimitiveGroupRep> visurep = MakeRef<VisPrimitiveGroupRep>();
    /// A click on it selects no bone: the eyes.
    bool excluded = false;
    /// Set up by HanDynMesh. Its swing is added to each skinning.
    std::optional<DynMeshSimulation> simulation;
    /// Never empty once built: the first is the one drawn.
    std::vector<ZYRRTHumanMaterial> materials{1};

private:
    void MoveOverlays();

    FigureMesh _mesh;
    HanMeshLook _look;
    bool _texturesHidden = false;
    std::optional<HanMeshAppearance> _appearance;
    std::vector<WeakRef<VisPrimitiveGroupRep>> _overlays;
};
