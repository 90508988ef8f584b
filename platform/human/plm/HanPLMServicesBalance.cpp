/*
 * Finds where a human's weight acts and what it stands on, both in the scene's frame. The centre
 * of gravity comes from the skeleton, but the support polygon comes from the skinned vertices, so
 * the skin must be up to date for the two to describe one pose. Vertices near the ground are
 * flattened onto it and reduced to their outline.
 */
#include <algorithm>

#include "human/plm/HanPLMServices.h"
#include "human/runtime/RTHuman.h"

namespace {

/// Flesh and soles give way: what is nearer to the ground than this, in millimetres, rests on it.
constexpr double kContactDistance = 15;

/// Andrew's monotone chain, over x and y.
std::vector<ZYRMathPoint> ConvexHull(std::vector<ZYRMathPoint> points) {
    std::ranges::sort(points, {}, [](const ZYRMathPoint& point) { return std::pair(point.x, point.y); });
    std::vector<ZYRMathPoint> hull;
    // The first pass builds the lower chain from left to right, the second the upper one back. The
    // corners of a unit square come out as (0,0), (1,0), (1,1), (0,1).
    for (int half = 0; half < 2 && !points.empty(); ++half) {
        const std::size_t start = hull.size();
        for (const ZYRMathPoint& point : points) {
            // Only strict left turns stay, so points along an edge drop out; `start` keeps the
            // second pass from eating into the first chain.
            while (hull.size() >= start + 2 && Cross(hull.back() - hull.end()[-2], point - hull.back()).z <= 0) {
                hull.pop_back();
            }
            hull.push_back(point);
        }
        hull.pop_back();  // It starts the other half.
        std::ranges::reverse(points);
    }
    return hull;
}

}  // namespace

std::optional<ZYRMathPoint> HanPLMServices::ComputeCoG(const HumanData* data, const ZYRIMovable& movable) {
    if (!data || !data->valid) return std::nullopt;
    return movable.GetAbsPosition() * data->skeleton->ComputeCentreOfGravity();
}

std::vector<ZYRMathPoint> HanPLMServices::ComputeSP(const HumanData* data, const ZYRIMovable& movable,
                                                    double groundHeight) {
    if (!data || !data->valid) return {};
    const ZYRMathTransformation placement = movable.GetAbsPosition();
    std::vector<ZYRMathPoint> contacts;
    for (const auto& mesh : data->human->GetSkinnedMeshes()) {
        for (const ZYRMathPointf& vertex : mesh->GetSkinnedPositions()) {
            const ZYRMathPoint point = placement * ZYRMathPoint(vertex.x, vertex.y, vertex.z);
            // There is no lower bound: over a ground at 0, vertices at 14.9 and at -40 both count.
            if (point.z < groundHeight + kContactDistance) contacts.emplace_back(point.x, point.y, groundHeight);
        }
    }
    return ConvexHull(std::move(contacts));
}
