// Which bone lies under a click on the skin: of the joints that move the nearest vertex, their fathers and their
// children, the one whose bone passes closest to the line of sight.

#include <algorithm>
#include <limits>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Diagnostics.h"
#include "human/runtime/RTHuman.h"
#include "model/Product.h"
#include "scene/ZYRManipulator.h"

namespace {

/// From the pick to the nearest vertex, in millimetres.
constexpr float kMaxVertexDistance = 40;
// The starting value for each search of a minimum. The comparisons are strict, so a joint left at
// this distance is never picked.
constexpr double kFar = std::numeric_limits<double>::max();

struct Segment {
    ZYRMathPoint from;
    ZYRMathPoint to;
};

// Minimises the length of w + u * s - v * t, with s and t held between 0 and 1 so that the points
// stay on their segments. For (0,0,0)-(10,0,0) and (4,3,-5)-(4,3,5), s is first 0.4, t becomes
// 0.5, s stays 0.4, and the distance is 3.
double SegmentDistance(const Segment& first, const Segment& second) {
    constexpr double kTiny = 3e-5;
    const ZYRMathVector u = first.to - first.from, v = second.to - second.from, w = first.from - second.from;
    const double uu = Dot(u, u), uv = Dot(u, v), vv = Dot(v, v), uw = Dot(u, w), vw = Dot(v, w);
    const auto parameter = [](double numerator, double denominator) {
        // The denominator nears zero when a segment has almost no length or the two run parallel.
        // Taking 0 then avoids the division; for parallel segments, the later steps still fit t
        // and s to each other.
        return denominator < kTiny ? 0 : std::clamp(numerator / denominator, 0.0, 1.0);
    };
    // The nearest points of the two lines, each then fitted again to where the other was clamped.
    const double t = parameter(uv * parameter(uv * vw - vv * uw, uu * vv - uv * uv) + vw, vv);
    const double s = parameter(uv * t - uw, uu);
    return (w + u * s - v * t).Norm();
}

// A joint's bones run from its origin to that of each child, and the closest one counts. A joint
// without children has no bone and stays at kFar. The view must be in the same frame as the
// joints' matrices.
double getBoneDist(const ZYRRTHumanSkeletonJoint& joint, const Segment& view) {
    double distance = kFar;
    const ZYRMathPoint origin = joint.GetJointWMatrix().GetOrigin();
    for (const ZYRRTHumanSkeletonJoint* child : joint.GetChildren()) {
        distance = std::min(distance, SegmentDistance(view, {origin, child->GetJointWMatrix().GetOrigin()}));
    }
    return distance;
}

std::optional<std::size_t> FindNearestVertex(std::span<const ZYRMathPointf> positions, const ZYRMathPointf& point) {
    const auto squaredDistance = [&point](const ZYRMathPointf& position) {
        const float x = position.x - point.x, y = position.y - point.y, z = position.z - point.z;
        return x * x + y * y + z * z;
    };
    std::size_t nearest = 0;
    float least = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Strictly less, so the first of several equally near vertices is kept.
        if (const float distance = squaredDistance(positions[i]); distance < least) {
            least = distance;
            nearest = i;
        }
    }
    // Compares squares, which spares a root: the limit is 1600, so a vertex 30 away passes with
    // 900 and one 50 away fails with 2500. With no positions, `least` keeps its starting value and
    // the result is empty.
    return least <= kMaxVertexDistance * kMaxVertexDistance ? std::optional(nearest) : std::nullopt;
}

}  // namespace

std::optional<ZYRMathPoint> HanUIServices::getPickPoint(const ZYRPickNotification* activateNotif) {
    HAN_REQUIRE(activateNotif, std::nullopt);
    return activateNotif->GetPickPath().GetGlobalIntersection();
}

// Gathers what the other overload needs from the pick, and returns the ID of the joint or -1 if
// none is found. The mesh is looked up by the manipulator's name.
int HanUIServices::getPickedBoneID(ZYRRTHuman* human, ZYRIMovable* movable, ZYR3DManipulator* manipulator,
                                   const ZYRPickNotification* activateNotif, ZYR3DViewpoint* viewpoint) {
    HAN_REQUIRE(activateNotif, -1);
    const auto* primitiveGroupRep = Cast<VisPrimitiveGroupRep>(activateNotif->GetPickPath().GetCurrentRep());
    HAN_REQUIRE(human && movable && manipulator && viewpoint && primitiveGroupRep, -1);
    if (human->GetSkeleton() != human->GetHumanData().skeleton) return -1;
    ZYRRTHumanSkinnedMesh* mesh = human->GetSkinnedMesh(human->GetSkinnedMeshIndexFromName(manipulator->GetName()));
    HAN_REQUIRE(mesh, -1);

    // The eye of a parallel view is, for each pixel, straight back along the sight.
    const ZYRCamera& camera = viewpoint->GetCamera();
    const ZYRMathPoint point = *getPickPoint(activateNotif);
    const ZYRMathPoint eye =
        camera.projection == ProjectionType::Parallel ? point - camera.sight * camera.focus : camera.eye;
    // The skinned positions and the joints are in the human's own frame, while the pick and the
    // camera are in the scene's. Both points must be converted before they are compared.
    const ZYRMathTransformation toHuman = movable->GetAbsPosition().Inverse();
    return getPickedBoneID(human->GetSkeleton(), mesh->GetVertices(), primitiveGroupRep->GetMesh().positions,
                           toHuman * eye, toHuman * point);
}

int HanUIServices::getPickedBoneID(const ZYRRTHumanSkeleton* skeleton, std::span<const FigureVertex> vertices,
                                   std::span<const ZYRMathPointf> skinned, const ZYRMathPoint& eye,
                                   const ZYRMathPoint& point) {
    // The two spans run in parallel: the vertex found in `skinned` is looked up by the same number
    // in `vertices`, so their sizes must agree.
    HAN_REQUIRE(skeleton && !skinned.empty() && skinned.size() == vertices.size(), -1);
    const std::optional<std::size_t> nearest = FindNearestVertex(skinned, point);
    if (!nearest) return -1;

    // Goes on beyond the picked point for as far again, since the bones lie behind the skin. With
    // the eye 1000 from the pick, the segment is 2000 long.
    const Segment view{eye, eye + (point - eye) * 2};
    double least = kFar;
    int picked = -1;
    const auto consider = [&](const ZYRRTHumanSkeletonJoint& joint) {
        if (const double distance = getBoneDist(joint, view); distance < least) {
            least = distance;
            picked = joint.GetJointID();
        }
    };
    for (const float id : vertices[*nearest].joints) {
        // A negative entry ends the vertex's list of joints, so those in use must come first.
        if (id < 0) break;
        const ZYRRTHumanSkeletonJoint* bone = skeleton->GetJoint(static_cast<int>(id));
        if (!HAN_ASSERT(bone)) continue;
        consider(*bone);
        // The bone that leads to this joint belongs to its father, so without this a joint at the
        // end of a chain would have no bone to offer.
        if (bone->GetFather()) consider(*bone->GetFather());
        for (const ZYRRTHumanSkeletonJoint* child : bone->GetChildren()) consider(*child);
    }
    return picked;
}
