// One mesh of a run-time human: its vertices at rest, its material, and the representation that shows it posed.
#pragma once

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
};

struct ZYRRTHumanMaterial {
    /// After changing it, call the mesh's UpdateMaterial.
    HanTexture diffuse;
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

    ZYRRTHumanMaterial* GetMaterial() { return &_material; }
    /// Shows the material's texture; one without an image is replaced by the generated one.
    void UpdateMaterial();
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

private:
    void MoveOverlays();

    FigureMesh _mesh;
    ZYRRTHumanMaterial _material;
    std::vector<WeakRef<VisPrimitiveGroupRep>> _overlays;
};
