// A triangle soup that FCL can test. Only its source file includes FCL, whose headers are slow to compile.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "math/Geometry.h"

class CollisionMesh {
public:
    using Triangle = std::array<ZYRMathPoint, 3>;

    /// There is at least one triangle.
    explicit CollisionMesh(std::vector<Triangle> triangles);
    ~CollisionMesh();

    /// Around its triangles, in its own frame.
    const ZYRMathBox& GetBox() const { return _box; }

    /// Builds the hierarchy now. Otherwise that waits for the first test that the mesh's box cannot answer, which most
    /// parts of a body never meet.
    void Prepare() const;

    /// Whether the surfaces cross, each mesh at its rigid placement. `intersection`, when given, receives two points
    /// for each pair of triangles that cross.
    bool Meets(const ZYRMathTransformation& placement, const CollisionMesh& other,
               const ZYRMathTransformation& otherPlacement, std::vector<ZYRMathPoint>* intersection) const;

private:
    struct Hierarchy;

    std::vector<Triangle> _triangles;
    ZYRMathBox _box;
    mutable std::unique_ptr<Hierarchy> _hierarchy;
};
