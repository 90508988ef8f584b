// A bounding-volume hierarchy over a mesh's triangles, for rays. It is built once for a topology and then only
// refitted, since a skin's triangles keep their neighbours however it is posed.
#pragma once

#include "scene/MeshRep.h"

struct FloatBox {
    static constexpr float kFar = std::numeric_limits<float>::max();
    ZYRMathPointf low{kFar, kFar, kFar}, high{-kFar, -kFar, -kFar};

    void Extend(const ZYRMathPointf& p) { Extend({p, p}); }
    void Extend(const FloatBox& box) {
        low = {std::min(low.x, box.low.x), std::min(low.y, box.low.y), std::min(low.z, box.low.z)};
        high = {std::max(high.x, box.high.x), std::max(high.y, box.high.y), std::max(high.z, box.high.z)};
    }
};

class TriangleTree {
public:
    /// `mesh` has at least one triangle. Call Fit before the first Intersect.
    explicit TriangleTree(const ZYRMeshData& mesh);

    /// Brings the boxes up to date with the vertices.
    void Fit(const ZYRMeshData& mesh);
    std::optional<double> Intersect(const ZYRMeshData& mesh, const ZYRMathLine& ray, bool twoSided) const;

private:
    /// Covers `_triangles[begin, end)`. Its children, if any, are the next node and the node `second`.
    struct Node {
        FloatBox box;
        int begin = 0, end = 0;
        int second = 0;
    };

    void Split(int begin, int end, const std::vector<ZYRMathPointf>& corners);

    std::vector<int> _triangles;
    std::vector<Node> _nodes;
};
