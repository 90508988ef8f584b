/*
 * Checks and completes mesh data when it is set, and answers bounds and picks from caches that are
 * built on demand. SetMesh discards both the box and the triangle tree, while Deform discards the
 * box and leaves the tree to be refitted by the next pick that needs it. The revision numbers tell
 * which of the two has happened, so a changed shape must come with a new one.
 */
#include "scene/MeshRep.h"

#include "scene/private/Revision.h"
#include "scene/private/TriangleTree.h"

namespace {

// Compacts the list in place; `kept` never passes `i`, so no index is overwritten before it is
// read. With 4 vertices, the indices 0 1 2 0 2 4 1 become 0 1 2: vertex 4 does not exist, and the
// last index has no triangle.
void DropBrokenTriangles(ZYRMeshData& mesh) {
    std::vector<std::uint32_t>& indices = mesh.indices;
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (std::max({indices[i], indices[i + 1], indices[i + 2]}) >= mesh.positions.size()) continue;
        for (int corner = 0; corner < 3; ++corner) indices[kept++] = indices[i + corner];
    }
    indices.resize(kept);
}

/// Each the mean of the adjoining triangles' normals, weighted by their areas.
std::vector<ZYRMathVectorf> SmoothNormals(const ZYRMeshData& mesh) {
    std::vector<ZYRMathVector> sums(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](int k) -> ZYRMathPoint { return mesh.positions[mesh.indices[i + k]]; };
        // Left unnormalised on purpose: its length is twice the triangle's area, which gives the
        // sum its weights.
        const ZYRMathVector normal = Cross(corner(1) - corner(0), corner(2) - corner(0));
        for (int k = 0; k < 3; ++k) sums[mesh.indices[i + k]] += normal;
    }
    std::vector<ZYRMathVectorf> normals;
    normals.reserve(sums.size());
    for (const ZYRMathVector& sum : sums) normals.emplace_back(ZYRMathDirection(sum));
    return normals;
}

}  // namespace

ZYRMeshData MakeBoxMesh(const ZYRMathBox& box) {
    ZYRMeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (const bool high : {false, true}) {
            // Faces share no vertices, since their normals differ at a common corner; the box has
            // 24 vertices and 36 indices.
            const auto first = std::uint32_t(mesh.positions.size());
            // Swapping u and v on the low side keeps the winding outward. For axis 0 the high face
            // runs y then z, whose cross product is +x; the low face runs z then y, which gives
            // -x.
            const int u = (axis + (high ? 1 : 2)) % 3;
            const int v = (axis + (high ? 2 : 1)) % 3;
            ZYRMathVector normal;
            normal[axis] = high ? 1 : -1;
            for (const ZYRMathPoint2Df& uv : {ZYRMathPoint2Df(0, 0), {1, 0}, {1, 1}, {0, 1}}) {
                ZYRMathPoint corner = high ? box.high : box.low;
                corner[u] = uv.x ? box.high[u] : box.low[u];
                corner[v] = uv.y ? box.high[v] : box.low[v];
                mesh.positions.push_back(corner);
                mesh.normals.push_back(normal);
                mesh.uvs.push_back(uv);
            }
            for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(first + corner);
        }
    }
    return mesh;
}

Ref<VisPrimitiveGroupRep> VisPrimitiveGroupRep::CreateRep(ZYRMeshData mesh, ZYRGraphicMaterial material) {
    Ref<VisPrimitiveGroupRep> rep = MakeRef<VisPrimitiveGroupRep>();
    rep->SetMesh(std::move(mesh));
    rep->SetMaterial(std::move(material));
    return rep;
}

VisPrimitiveGroupRep::VisPrimitiveGroupRep() : _topologyRevision(NextRevision()), _shapeRevision(_topologyRevision) {}

VisPrimitiveGroupRep::~VisPrimitiveGroupRep() = default;

void VisPrimitiveGroupRep::SetMesh(ZYRMeshData mesh) {
    // Must come first: SmoothNormals looks up positions by index without a check.
    DropBrokenTriangles(mesh);
    const std::size_t count = mesh.positions.size();
    if (mesh.normals.size() != count) mesh.normals = SmoothNormals(mesh);
    if (mesh.uvs.size() != count) mesh.uvs.clear();
    if (mesh.colors.size() != count) mesh.colors.clear();

    _mesh = std::move(mesh);
    _topologyRevision = _shapeRevision = NextRevision();
    _box.reset();
    _tree.reset();
}

VisPrimitiveGroupRep::Deformation VisPrimitiveGroupRep::Deform() {
    // The topology revision stays, as the indices do. The caches are marked stale before the
    // caller writes, so a pick between this call and the writes would cache the old shape.
    _shapeRevision = NextRevision();
    _box.reset();
    // These spans point into the mesh itself and are invalid after the next SetMesh.
    return {_mesh.positions, _mesh.normals};
}

std::optional<double> VisPrimitiveGroupRep::Intersect(const ZYRMathLine& ray) const {
    // The cheap box test comes first, so a mesh that no ray has come near never builds a tree.
    if (_mesh.indices.empty() || !GetBoundingBox().Intersect(ray)) return std::nullopt;
    if (!_tree) _tree = std::make_unique<TriangleTree>(_mesh);
    // The exchange records the shape that the tree now fits. Three deformations between two picks
    // thus cost one refit.
    if (std::exchange(_treeRevision, _shapeRevision) != _shapeRevision) _tree->Fit(_mesh);
    return _tree->Intersect(_mesh, ray, GetShownMaterial().twoSided);
}

ZYRMathBox VisPrimitiveGroupRep::GetBoundingBox() const {
    if (!_box) {
        FloatBox box;
        for (const ZYRMathPointf& position : _mesh.positions) box.Extend(position);
        _box = _mesh.positions.empty() ? ZYRMathBox() : ZYRMathBox{box.low, box.high};
    }
    return *_box;
}

void VisPrimitiveGroupRep::Accept(ZYRRepVisitor& visitor) {
    visitor.Visit(*this);
}
