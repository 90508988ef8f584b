/*
 * Flattens a scene graph into lists of surfaces and markers for one view, and answers picks from
 * those lists. The collector walks the graph once, carrying placement, look and parent node down
 * to the leaves. Markers are then optionally thinned out by what surfaces cover them, and sorted
 * into drawing order. A pick at a pixel tries markers, then surfaces, then near misses of cubes,
 * and falls back to a point on the floor or in space. A hit stores a node index, from which the
 * path is rebuilt through the parents.
 */
#include "scene/private/Snapshot.h"

#include <tuple>

#include "core/Environment.h"
#include "core/Scoped.h"
#include "scene/HanVisuServices.h"
#include "scene/Markers.h"

namespace {

/// How far from a marker the pointer still takes it, in pixels.
constexpr float kPickTolerance = 4;
/// Further away than this many focus distances, the floor counts as empty space.
constexpr double kFloorReach = 50;

// An own colour replaces the inherited one unless an ancestor forces its colour. One unpickable
// ancestor makes the whole branch unpickable. Priority only rises: 3 below 5 stays 5, and a
// negative one has no effect on the initial 0.
Look With(Look look, const ZYRGraphicAttributeSet& attributes) {
    if (attributes.color && !look.colorIsForced) look.color = attributes.color;
    look.pickable &= attributes.pickable;
    look.priority = std::max(look.priority, attributes.priority);
    return look;
}

// The strongest state is tested first, so a representation that is both selected and
// prehighlighted counts as selected.
Emphasis EmphasisOf(const ZYRRep& rep) {
    if (rep.IsHighlighted() || rep.GetGraphicAttributeSet().selected) return Emphasis::Selected;
    if (rep.IsPrehighlighted()) return Emphasis::Preselected;
    return rep.IsLowlighted() ? Emphasis::Lowlighted : Emphasis::None;
}

// Holds the inherited state in members, since the Visit overloads take only the representation.
// Each level replaces that state for the length of its own visit.
class Collector final : public ZYRRepVisitor {
public:
    Collector(Snapshot& snapshot, Snapshot::Highlights highlights, Snapshot::Aids aids)
        : _snapshot(snapshot), _highlights(highlights), _aids(aids) {}

    // Hidden representations end the walk here, with all below them. If that is the root, the
    // snapshot stays without nodes.
    void Collect(ZYR3DRep& rep) {
        if (rep.IsHidden() || (_aids == Snapshot::Aids::LeftOut && rep.IsWorkAid())) return;
        Look look = With(_look, rep.GetGraphicAttributeSet());
        // Set only after With has run, because the representation's own colour must still be
        // taken. From here on, its descendants cannot change it.
        look.colorIsForced |= rep.GetInheritanceMode() == Inheritance::ForceColor && rep.GetGraphicAttributeSet().color;
        // Relies on the order of the Emphasis values: a preselected child of a selected group
        // stays selected.
        if (_highlights == Snapshot::Highlights::Shown) look.emphasis = std::max(look.emphasis, EmphasisOf(rep));

        // A parent is stored before its children, so the root has index 0 and a parent's index is
        // below its child's. Indices are kept because growth of the vector would invalidate
        // pointers into it.
        _snapshot.nodes.push_back({&rep, _node});
        const ScopedValue node(_node, int(_snapshot.nodes.size()) - 1);
        const ScopedValue inherited(_look, look);
        // Invisibility passes to the whole branch, but the walk goes on, as invisible meshes can
        // still be picked.
        const ScopedValue invisible(_invisible, _invisible || rep.IsInvisible());
        rep.Accept(*this);
    }

private:
    void Visit(ZYR3DBagRep& bag) override { CollectChildren(bag, _placement * bag.GetMatrix()); }

    void Visit(Vis3DFixedSizeNodeGroupRep& group) override {
        const ZYRMathTransformation placement = _placement * group.GetMatrix();
        const ZYRMathPoint center = group.GetContentBox().Center();
        // The length in the scene that covers the fixed size on screen at the group's centre. If
        // this is 40 and the inherited scale is 2, the content is scaled by 20 about that centre,
        // which stays in place.
        const double unit =
            group.GetFixedSize() * kPixelsPerMillimetre * _snapshot.view.PixelSizeAt(placement * center);
        // One column stands for the whole scale, which presumes that it is uniform. The lower
        // bound prevents a division by zero for a collapsed placement.
        const double inheritedScale = std::max(placement.GetMatrix().Column(0).Norm(), ZYREpsilon);
        CollectChildren(
            group, placement * ZYRMathTransformation::About(center, ZYRMath3x3Matrix::Scaling(unit / inheritedScale)));
    }

    void Visit(VisPrimitiveGroupRep& mesh) override {
        if (mesh.GetMesh().indices.empty()) return;
        (_invisible ? _snapshot.pickOnlySurfaces : _snapshot.surfaces)
            .push_back({&mesh, _placement, _placement * mesh.GetBoundingBox(), _look, _node});
    }

    // Unlike meshes, invisible lines are dropped altogether and cannot be picked.
    void Visit(ZYR3DCustomRep& lines) override {
        if (_invisible) return;
        for (const auto& [primitive, attributes] : lines.GetGPs()) {
            std::vector<ZYRMathPoint> points;
            points.reserve(primitive.points.size());
            // Points are taken in pairs, and an odd last one is ignored: five points give two
            // segments.
            for (std::size_t i = 0; i + 1 < primitive.points.size(); i += 2) {
                ZYRMathPoint a = _placement * primitive.points[i], b = _placement * primitive.points[i + 1];
                if (_snapshot.view.Clip(a, b)) points.insert(points.end(), {a, b});
            }
            // A thickness outside the range is drawn as 1. The marker is added even if clipping
            // left it no points, so later code must allow for an empty list.
            const bool regular = attributes.thickness >= 1 && attributes.thickness <= attributes.kMaxThickness;
            _snapshot.markers.push_back({std::move(points), false, regular ? attributes.thickness : 1,
                                         attributes.lineStyle, With(_look, attributes), _node});
        }
    }

    void Visit(ZYR3DCuboidRep& cuboid) override {
        if (_invisible) return;
        std::vector<ZYRMathPoint> corners;
        corners.reserve(8);
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the corner: 5 gives (1, 0, 1). Corners 0 and 7 are therefore
            // opposite, which later code uses to find the centre.
            corners.push_back(_placement * (cuboid.GetShape() * ZYRMathPoint(i & 1, i >> 1 & 1, i >> 2)));
            // Cuboids are not clipped, so one corner that is not in front of the camera drops the
            // whole cuboid.
            if (!_snapshot.view.IsInFront(corners.back())) return;
        }
        _snapshot.markers.push_back({std::move(corners), true, 1, LineStyle::Solid, _look, _node});
    }

    void CollectChildren(const ZYR3DBagRep& bag, const ZYRMathTransformation& placement) {
        const ScopedValue placed(_placement, placement);
        for (const Ref<ZYR3DRep>& child : bag.GetChildren()) Collect(*child);
    }

    Snapshot& _snapshot;
    Snapshot::Highlights _highlights;
    Snapshot::Aids _aids;
    ZYRMathTransformation _placement;
    Look _look;
    int _node = -1;
    bool _invisible = false;
};

struct MarkerHit {
    /// From the pointer, in pixels.
    float distance;
    ZYRMathPoint point;
};

/// A hit on the marker itself, or a near miss of a cube, which only counts where nothing else is hit.
enum class Reach { Exact, NearMiss };

std::optional<MarkerHit> HitCuboid(const Snapshot::Marker& cuboid, const Projection& view, const ZYRMathPoint2Df& pixel,
                                   Reach reach) {
    const ZYRMathPoint center = Lerp(cuboid.points.front(), cuboid.points.back(), 0.5);
    const double radius = Distance(center, cuboid.points.front()) / view.PixelSizeAt(center);
    const float distance = (view.ToPixel(center) - pixel).Norm();
    const double taken = std::max<double>(radius, kPickTolerance) + (reach == Reach::NearMiss ? kHandleReach : 0);
    if (distance > taken) return std::nullopt;
    return MarkerHit{distance, center};
}

std::optional<MarkerHit> HitLines(const Snapshot::Marker& lines, const Projection& view, const ZYRMathPoint2Df& pixel) {
    std::optional<MarkerHit> nearest;
    for (std::size_t i = 0; i < lines.points.size(); i += 2) {
        const ZYRMathPoint &a = lines.points[i], &b = lines.points[i + 1];
        const float distance = DistanceToSegment(pixel, view.ToPixel(a), view.ToPixel(b));
        // The first segment has to lie within the tolerance, 5.5 pixels for a thickness of 3.
        // Later ones must be at least as near as the best so far.
        if (distance > (nearest ? nearest->distance : kPickTolerance + lines.thickness / 2.f)) continue;
        const ZYRMathLine line{a, b - a};
        // The point is sought in the scene, as near as possible to the pointer's ray, and then
        // clamped so that it stays on the segment.
        const double along = line.NearestParameter(view.RayThrough(pixel)).value_or(0);
        nearest = {distance, line.PointAt(std::clamp(along, 0.0, Distance(a, b)))};
    }
    return nearest;
}

// Climbs from the leaf and inserts at the front, so the outermost comes first. The root, node 0,
// is left out: a chain 5, 2, 0 gives the path 2, 5.
ZYRPickPath PathTo(const Snapshot& snapshot, int node, const ZYRMathPoint& point) {
    std::vector<Ref<ZYR3DRep>> reps;
    for (; node > 0; node = snapshot.nodes[node].parent) reps.insert(reps.begin(), snapshot.nodes[node].rep);
    return {std::move(reps), point};
}

/// Near misses are of cubes only: a line is as easy to hit as a compass's arrow.
std::optional<ZYRPickPath> PickMarker(const Snapshot& snapshot, const ZYRMathPoint2Df& pixel, Reach reach) {
    std::optional<ZYRPickPath> path;
    std::tuple<int, bool, float> best;
    for (const Snapshot::Marker& marker : snapshot.markers) {
        if (!marker.look.pickable || (reach == Reach::NearMiss && !marker.isCuboid)) continue;
        const auto hit =
            marker.isCuboid ? HitCuboid(marker, snapshot.view, pixel, reach) : HitLines(marker, snapshot.view, pixel);
        if (!hit) continue;
        const std::tuple rank(marker.look.priority, marker.isCuboid, -hit->distance);
        if (path && rank <= best) continue;
        best = rank;
        path = PathTo(snapshot, marker.node, hit->point);
    }
    return path;
}

std::optional<ZYRPickPath> PickSurface(const Snapshot& snapshot, const ZYRMathLine& ray) {
    std::optional<ZYRPickPath> path;
    double nearest = std::numeric_limits<double>::max();
    for (const auto* surfaces : {&snapshot.surfaces, &snapshot.pickOnlySurfaces}) {
        for (const Snapshot::Surface& surface : *surfaces) {
            // A box that the ray misses yields nearest itself, which fails the comparison too, so
            // one test covers both cases.
            if (!surface.look.pickable || surface.box.Intersect(ray).value_or(nearest) >= nearest) continue;
            const ZYRMathLine local = surface.placement.Inverse() * ray;
            const std::optional<double> distance = surface.mesh->Intersect(local);
            if (!distance) continue;
            // A distance along the local ray cannot be compared between surfaces whose placements
            // scale differently. The point is taken back to the scene and measured along the
            // common ray.
            const ZYRMathPoint point = surface.placement * local.PointAt(*distance);
            if (ray.ParameterOf(point) >= nearest) continue;
            nearest = ray.ParameterOf(point);
            path = PathTo(snapshot, surface.node, point);
        }
    }
    return path;
}

/// Judged by the marker's middle.
bool IsBehindSurface(const Snapshot& snapshot, const Snapshot::Marker& marker) {
    if (marker.points.empty()) return false;
    // For a cuboid this is its centre. For lines it lies between the first and the last point, and
    // need not be on a segment.
    const ZYRMathPoint middle = Lerp(marker.points.front(), marker.points.back(), 0.5);
    const ZYRMathLine ray = snapshot.view.RayThrough(snapshot.view.ToPixel(middle));
    const std::optional<ZYRPickPath> surface = PickSurface(snapshot, ray);
    return surface && ray.ParameterOf(surface->GetGlobalIntersection()) < ray.ParameterOf(middle);
}

}  // namespace

// When the switch is set, markers whose middle lies behind a surface are removed, from drawing and
// picking alike.
bool ZYRGetAllZBufferElementMode() {
    return IsSwitchSet("ZYRAllZBufferElements");
}

Snapshot::Snapshot(ZYR3DRep& root, const Projection& projection, Highlights highlights, Aids aids) : view(projection) {
    Collector(*this, highlights, aids).Collect(root);
    if (ZYRGetAllZBufferElementMode()) {
        // Must follow the walk, since a surface met late can cover a marker met early.
        std::erase_if(markers, [this](const Marker& marker) { return IsBehindSurface(*this, marker); });
    }
    // Later markers are drawn over earlier ones. Within a priority, lines come before cubes, and
    // emphasised lines after plain ones.
    std::ranges::stable_sort(markers, {}, [](const Marker& marker) {
        // Cubes keep their order, so that a see-through one can lie over another in the same place.
        return std::tuple(marker.look.priority, marker.isCuboid,
                          marker.isCuboid ? Emphasis::None : marker.look.emphasis);
    });
}

ZYRPickPath Snapshot::Pick(const ZYRMathPoint2Df& pixel) const {
    // Whatever the pointer is on comes before a cube that it nearly touches.
    if (auto path = PickMarker(*this, pixel, Reach::Exact)) return *path;
    const ZYRMathLine ray = view.RayThrough(pixel);
    if (auto path = PickSurface(*this, ray)) return *path;
    if (auto path = PickMarker(*this, pixel, Reach::NearMiss)) return *path;

    const double focus = view.GetCamera().focus;
    const std::optional<ZYRMathPoint> floor = ZYRMathPlane().Intersect(ray);
    // The limit matters near the horizon, where the ray meets the floor very far away: with a
    // focus of 1000, hits from 50000 on are ignored. A path without representations still carries
    // a point.
    if (floor && ray.ParameterOf(*floor) > 0 && ray.ParameterOf(*floor) < kFloorReach * focus) return {{}, *floor};
    return {{}, view.ToPoint(pixel, focus)};
}

namespace {

/// The point of a triangle nearest to `p` (Ericson, Real-Time Collision Detection, 5.1.5).
ZYRMathPoint NearestOnTriangle(const ZYRMathPoint& p, const ZYRMathPoint& a, const ZYRMathPoint& b,
                               const ZYRMathPoint& c) {
    const ZYRMathVector ab = b - a, ac = c - a, ap = p - a;
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    // The regions of corners and edges are ruled out one by one, and the face remains. For corners
    // (0,0,0), (4,0,0), (0,4,0) and p (1,-2,0), d1 is 4, d3 is -12 and vc is -128, so edge ab
    // answers with 4 / 16 of its length: (1,0,0).
    if (d1 <= 0 && d2 <= 0) return a;
    const ZYRMathVector bp = p - b;
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const ZYRMathVector cp = p - c;
    const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // The three values are the corners' weights, still to be divided by their sum.
    const double denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// Gives 0 inside the box. A point 3 beyond it in x and 4 in y is at distance 5.
double DistanceToBox(const ZYRMathPoint& p, const ZYRMathBox& box) {
    const auto outside = [](double v, double low, double high) { return std::max({low - v, 0.0, v - high}); };
    return ZYRMathVector(outside(p.x, box.low.x, box.high.x), outside(p.y, box.low.y, box.high.y),
                         outside(p.z, box.low.z, box.high.z))
        .Norm();
}

template <class Visit>
void ForEachPickableSurface(const Snapshot& snapshot, const Visit& visit) {
    for (const auto* surfaces : {&snapshot.surfaces, &snapshot.pickOnlySurfaces}) {
        for (const Snapshot::Surface& surface : *surfaces) {
            if (surface.look.pickable) visit(surface);
        }
    }
}

// Sorts by distance alone; surfaces at equal distance keep the order in which they were found.
std::vector<ZYRPickPath> Nearest(std::vector<std::pair<double, ZYRPickPath>> hits) {
    std::ranges::stable_sort(hits, {}, &std::pair<double, ZYRPickPath>::first);
    std::vector<ZYRPickPath> paths;
    paths.reserve(hits.size());
    for (auto& [distance, path] : hits) paths.push_back(std::move(path));
    return paths;
}

}  // namespace

std::vector<ZYRPickPath> Snapshot::PickInSphere(const ZYRMathPoint& centre, double radius) const {
    std::vector<std::pair<double, ZYRPickPath>> hits;
    ForEachPickableSurface(*this, [&](const Surface& surface) {
        // The box encloses the surface, so its distance is never the greater one, and nothing
        // within reach is skipped.
        if (DistanceToBox(centre, surface.box) > radius) return;
        const ZYRMeshData& mesh = surface.mesh->GetMesh();
        std::optional<std::pair<double, ZYRMathPoint>> nearest;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            // Corners are moved into the scene before measuring, so that the radius holds there
            // even under a scaled placement.
            const auto corner = [&](std::size_t k) {
                const ZYRMathPoint local = mesh.positions[mesh.indices[i + k]];
                return surface.placement * local;
            };
            const ZYRMathPoint point = NearestOnTriangle(centre, corner(0), corner(1), corner(2));
            const double distance = Distance(point, centre);
            if (distance <= radius && (!nearest || distance < nearest->first)) nearest = {distance, point};
        }
        if (nearest) hits.emplace_back(nearest->first, PathTo(*this, surface.node, nearest->second));
    });
    return Nearest(std::move(hits));
}

ZYRMathBox Snapshot::GetBoxOfInterest() const {
    ZYRMathBox box;
    for (const Surface& surface : surfaces) {
        if (!surface.IsGround()) box.Extend(surface.box);
    }
    // With no surface but the ground, the root's box serves instead. If the root itself was hidden
    // there are no nodes, and the result is an empty box.
    return box.IsEmpty() && !nodes.empty() ? nodes.front().rep->GetBoundingBox() : box;
}
