/*
 * Finds the nearest hit of a ray on a mesh by means of a binary tree of boxes. The constructor
 * only divides the triangles among the nodes; Fit computes the boxes and must run before
 * Intersect, and again once positions have moved. The mesh is not kept, so later calls must be
 * given one with the same indices. Nodes lie in depth-first order, which both the fitting and the
 * search rely on.
 */
#include "scene/private/TriangleTree.h"

#include <numeric>

namespace {

constexpr int kLeafSize = 16;

/// The Möller-Trumbore test. The slack keeps a ray from slipping between two neighbours.
std::optional<double> IntersectTriangle(const ZYRMeshData& mesh, int triangle, const ZYRMathLine& ray, bool twoSided) {
    constexpr double kSlack = 1e-7;
    const auto corner = [&](int k) -> ZYRMathPoint { return mesh.positions[mesh.indices[3 * triangle + k]]; };
    const ZYRMathVector edge1 = corner(1) - corner(0), edge2 = corner(2) - corner(0);
    const ZYRMathVector p = Cross(ray.direction, edge2);
    const double determinant = Dot(edge1, p);
    // The determinant is positive when the ray runs against the normal given by the corners'
    // order, and negative from behind, so a one-sided test rejects back faces. Near zero, the ray
    // is parallel or the triangle has no area.
    if ((twoSided ? std::abs(determinant) : determinant) < ZYREpsilon) return std::nullopt;

    const ZYRMathVector offset = ray.origin - corner(0);
    const ZYRMathVector q = Cross(offset, edge1);
    const double u = Dot(offset, p) / determinant;
    const double v = Dot(ray.direction, q) / determinant;
    const double distance = Dot(edge2, q) / determinant;
    // The distance counts in lengths of ray.direction, and a negative one lies behind the origin.
    if (u >= -kSlack && v >= -kSlack && u + v <= 1 + kSlack && distance >= 0) return distance;
    return std::nullopt;
}

}  // namespace

TriangleTree::TriangleTree(const ZYRMeshData& mesh) : _triangles(mesh.indices.size() / 3) {
    std::iota(_triangles.begin(), _triangles.end(), 0);
    std::vector<ZYRMathPointf> corners;
    corners.reserve(_triangles.size());
    // Indexed by triangle number, not by position in _triangles, so it stays valid while Split
    // reorders that list.
    for (const int triangle : _triangles) corners.push_back(mesh.positions[mesh.indices[3 * triangle]]);
    Split(0, int(_triangles.size()), corners);
}

/// Halves the triangles along the longest side of the box of their first corners.
void TriangleTree::Split(int begin, int end, const std::vector<ZYRMathPointf>& corners) {
    // An index, because the recursion below grows _nodes and would invalidate a reference.
    const std::size_t node = _nodes.size();
    _nodes.push_back({{}, begin, end});
    if (end - begin <= kLeafSize) return;

    FloatBox box;
    for (int i = begin; i < end; ++i) box.Extend(corners[_triangles[i]]);
    const ZYRMathVector size = ZYRMathBox{box.low, box.high}.Size();
    const auto along = size.x >= std::max(size.y, size.z) ? &ZYRMathPointf::x
                       : size.y >= size.z                 ? &ZYRMathPointf::y
                                                          : &ZYRMathPointf::z;
    // Halving by count and not by coordinate keeps the tree balanced even if many corners
    // coincide: 17 triangles become 8 and 9.
    const int middle = std::midpoint(begin, end);
    std::nth_element(_triangles.begin() + begin, _triangles.begin() + middle, _triangles.begin() + end,
                     [&](int a, int b) { return corners[a].*along < corners[b].*along; });
    Split(begin, middle, corners);
    // The first child directly follows its parent, so only the second needs an index. With 40
    // triangles the first half takes nodes 1 to 3, and the second starts at 4. No child can be
    // node 0, so 0 marks a leaf.
    _nodes[node].second = int(_nodes.size());
    Split(middle, end, corners);
}

void TriangleTree::Fit(const ZYRMeshData& mesh) {
    // Runs backwards because children come after their parent, so their boxes are ready when it
    // needs them.
    for (std::size_t index = _nodes.size(); index-- > 0;) {
        Node& node = _nodes[index];
        FloatBox box;
        if (node.second) {
            box = _nodes[index + 1].box;
            box.Extend(_nodes[node.second].box);
        } else {
            for (int i = node.begin; i < node.end; ++i) {
                for (int k = 0; k < 3; ++k) box.Extend(mesh.positions[mesh.indices[3 * _triangles[i] + k]]);
            }
        }
        node.box = box;
    }
}

std::optional<double> TriangleTree::Intersect(const ZYRMeshData& mesh, const ZYRMathLine& ray, bool twoSided) const {
    std::optional<double> nearest;
    int waiting[64] = {0};  // The tree is balanced, and holds fewer than 2^31 triangles.
    for (int count = 1; count > 0;) {
        const int index = waiting[--count];
        const Node& node = _nodes[index];
        const std::optional<double> entry = ZYRMathBox{node.box.low, node.box.high}.Intersect(ray);
        // A box entered beyond the best hit cannot hold a nearer one.
        if (!entry || (nearest && *entry > *nearest)) continue;
        if (node.second) {
            waiting[count++] = index + 1;
            waiting[count++] = node.second;
            continue;
        }
        for (int i = node.begin; i < node.end; ++i) {
            const std::optional<double> distance = IntersectTriangle(mesh, _triangles[i], ray, twoSided);
            if (distance && (!nearest || *distance < *nearest)) nearest = distance;
        }
    }
    return nearest;
}
