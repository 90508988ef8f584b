// Lit triangle meshes: the products, and the skins of the figures.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "scene/ZYRGraphicMaterial.h"
#include "scene/ZYRRep.h"

class TriangleTree;

struct ZYRMeshData {
    std::vector<ZYRMathPointf> positions;
    /// One for each position, about unit length; left empty, smooth ones are computed.
    std::vector<ZYRMathVectorf> normals;
    /// One for each position, or none.
    std::vector<ZYRMathPoint2Df> uvs;
    /// One for each position, or none. Their alpha is not used.
    std::vector<ZYRColorRGBA> colors;
    /// Three for each triangle, counter-clockwise as seen from outside.
    std::vector<std::uint32_t> indices;
};

ZYRMeshData MakeBoxMesh(const ZYRMathBox& box);

/// A mesh with its material. The views upload again only what has changed since their last frame.
class VisPrimitiveGroupRep : public ZYR3DRep {
    ZYR_COMPONENT(VisPrimitiveGroupRep, ZYR3DRep);

    struct Deformation {
        std::span<ZYRMathPointf> positions;
        std::span<ZYRMathVectorf> normals;
    };

    static Ref<VisPrimitiveGroupRep> CreateRep(ZYRMeshData mesh, ZYRGraphicMaterial material = {});
    VisPrimitiveGroupRep();
    ~VisPrimitiveGroupRep() override;

    /// With the vertices as they were last deformed.
    const ZYRMeshData& GetMesh() const { return _mesh; }
    /// Triangles that name a missing vertex are dropped, and so are texture coordinates or colours of a wrong count.
    void SetMesh(ZYRMeshData mesh);
    /// The vertices, to be written in place before the next frame or pick. Call it anew for each change.
    Deformation Deform();

    const ZYRGraphicMaterial& GetMaterial() const { return _material; }
    void SetMaterial(ZYRGraphicMaterial material) { _material = std::move(material); }
    /// A material that is shown in place of the mesh's own until it is taken away again.
    void SetOverlayMaterial(std::optional<ZYRGraphicMaterial> material) { _overlayMaterial = std::move(material); }
    const ZYRGraphicMaterial& GetShownMaterial() const { return _overlayMaterial ? *_overlayMaterial : _material; }

    /// How far along `ray`, in the mesh's frame, it first meets the visible side of a triangle.
    std::optional<double> Intersect(const ZYRMathLine& ray) const;

    /// Both differ between any two meshes. The first changes with SetMesh, the second also with Deform.
    std::uint64_t GetTopologyRevision() const { return _topologyRevision; }
    std::uint64_t GetShapeRevision() const { return _shapeRevision; }

    ZYRMathBox GetBoundingBox() const override;
    void Accept(ZYRRepVisitor& visitor) override;

private:
    ZYRMeshData _mesh;
    ZYRGraphicMaterial _material;
    std::optional<ZYRGraphicMaterial> _overlayMaterial;
    std::uint64_t _topologyRevision;
    std::uint64_t _shapeRevision;

    // Made or refitted when they are first needed after a change.
    mutable std::optional<ZYRMathBox> _box;
    mutable std::unique_ptr<TriangleTree> _tree;
    mutable std::uint64_t _treeRevision = 0;
};
