/*
 * Tells whether two placed triangle meshes meet and, on request, gives the segments along which
 * they cross. Meets compares boxes first, then lets FCL search the hierarchies that Prepare builds
 * at first need and keeps. FCL names the pairs of triangles, and AppendIntersection works out each
 * segment from their two planes.
 */
#include "human/collision/private/CollisionMesh.h"

#include <fcl/geometry/bvh/BVH_model.h>
#include <fcl/math/bv/OBB.h>
#include <fcl/narrowphase/collision.h>

#include "math/private/EigenConversions.h"

struct CollisionMesh::Hierarchy : fcl::BVHModel<fcl::OBBd> {};

namespace {

using Triangle = CollisionMesh::Triangle;

/// More pairs of crossing triangles than this add nothing to the picture.
constexpr size_t kMaxPairs = 2000;

Triangle operator*(const ZYRMathTransformation& placement, const Triangle& triangle) {
    return {placement * triangle[0], placement * triangle[1], placement * triangle[2]};
}

// Not of unit length, which is enough for the signs, ratios and order it is used for. A triangle
// without area gives zero, and Cut then finds no crossing.
ZYRMathVector NormalOf(const Triangle& triangle) {
    return Cross(triangle[1] - triangle[0], triangle[2] - triangle[0]);
}

/// The two points at which the edges of `triangle` pass through the plane of `other`, ordered along `direction`.
std::optional<std::array<ZYRMathPoint, 2>> Cut(const Triangle& triangle, const Triangle& other,
                                               const ZYRMathVector& direction) {
    const ZYRMathVector normal = NormalOf(other);
    std::array<ZYRMathPoint, 2> ends;
    size_t count = 0;
    for (int i = 0; i < 3; ++i) {
        const ZYRMathPoint &from = triangle[i], &to = triangle[(i + 1) % 3];
        const double a = Dot(from - other[0], normal), b = Dot(to - other[0], normal);
        // A corner on the plane counts as below it, so the closed outline changes side 0 or 2
        // times and `count` stays within `ends`. With a = 3 and b = -1, the point lies 3/4 of the
        // way to `to`.
        if ((a > 0) != (b > 0)) ends[count++] = Lerp(from, to, a / (a - b));
    }
    if (count != ends.size()) return std::nullopt;
    if (Dot(ends[1] - ends[0], direction) < 0) std::swap(ends[0], ends[1]);
    return ends;
}

/// Each triangle covers a stretch of the line common to both planes; they cross where the stretches overlap.
void AppendIntersection(const Triangle& a, const Triangle& b, std::vector<ZYRMathPoint>& points) {
    const ZYRMathVector direction = Cross(NormalOf(a), NormalOf(b));
    const auto first = Cut(a, b, direction), second = Cut(b, a, direction);
    if (!first || !second) return;
    const auto isBefore = [&](const ZYRMathPoint& p, const ZYRMathPoint& q) { return Dot(q - p, direction) > 0; };
    // From the later start to the earlier end: stretches 0 to 5 and 3 to 8 give 3 to 5.
    points.push_back(std::max(first->front(), second->front(), isBefore));
    points.push_back(std::min(first->back(), second->back(), isBefore));
}

}  // namespace

CollisionMesh::CollisionMesh(std::vector<Triangle> triangles) : _triangles(std::move(triangles)) {
    for (const Triangle& triangle : _triangles)
        for (const ZYRMathPoint& corner : triangle) _box.Extend(corner);
}

CollisionMesh::~CollisionMesh() = default;

void CollisionMesh::Prepare() const {
    if (_hierarchy) return;
    _hierarchy = std::make_unique<Hierarchy>();
    _hierarchy->beginModel(int(_triangles.size()), int(3 * _triangles.size()));
    // Must keep the order of _triangles, because Meets uses FCL's triangle numbers as indices into
    // it.
    for (const auto& [a, b, c] : _triangles) _hierarchy->addTriangle(ToEigen(a), ToEigen(b), ToEigen(c));
    _hierarchy->endModel();
}

bool CollisionMesh::Meets(const ZYRMathTransformation& placement, const CollisionMesh& other,
                          const ZYRMathTransformation& otherPlacement, std::vector<ZYRMathPoint>* intersection) const {
    const ZYRMathTransformation toOther = otherPlacement.RigidInverse() * placement;
    // A turned box can grow, so each is tried in the other's frame; a miss in either rules out a
    // meeting and spares building the hierarchies.
    if (!(toOther * _box).Overlaps(other._box) || !(toOther.RigidInverse() * other._box).Overlaps(_box)) return false;

    Prepare();
    other.Prepare();
    // One pair settles a yes or no, so FCL can stop there.
    const fcl::CollisionRequestd request(intersection ? kMaxPairs : 1);
    fcl::CollisionResultd result;
    fcl::collide<double>(_hierarchy.get(), ToEigen(placement), other._hierarchy.get(), ToEigen(otherPlacement), request,
                         result);
    for (size_t i = 0; intersection && i < result.numContacts(); ++i) {
        const fcl::Contactd& pair = result.getContact(i);
        // Appends without clearing, so a caller can gather the lines of several meshes in one
        // list.
        AppendIntersection(placement * _triangles[pair.b1], otherPlacement * other._triangles[pair.b2], *intersection);
    }
    return result.isCollision();
}
