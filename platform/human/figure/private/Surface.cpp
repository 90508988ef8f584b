/*
 * Subdivide and Tube build a surface with normals and anchors, and the other operations change one
 * in place. Refine, CutAlong and Clip share a path: each decides edge by edge where to split, and
 * SplitEdges makes the points and divides the triangles to match. Splitting appends points, so old
 * indices stay good, whereas Clip and Subdivide end by renumbering. Deform, Refine and AddHem read
 * the normals, which must be of unit length before they run.
 */
#include "human/figure/private/Surface.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace {

std::uint64_t DirectedKey(int from, int to) {
    return std::uint64_t(from) << 32 | std::uint32_t(to);
}

// Gives both directions of an edge the same key, so that the two faces sharing it find one entry.
std::uint64_t EdgeKey(int a, int b) {
    return DirectedKey(std::min(a, b), std::max(a, b));
}

ZYRMathPoint2Df MixUV(const Corner& a, const Corner& b, double t) {
    return a.uv + (b.uv - a.uv) * t;
}

/// The new points come in the order: one for each old point, one for each face, one for each edge.
Cage SubdivideOnce(const Cage& cage) {
    const int pointCount = int(cage.points.size());
    Cage result;
    result.points.resize(pointCount + cage.faces.size());
    std::vector<int> valence(pointCount);
    std::unordered_map<std::uint64_t, int> edgePoints;

    int centre = pointCount;
    for (const std::vector<Corner>& face : cage.faces) {
        const std::size_t size = face.size();
        SurfacePoint middle;
        ZYRMathPoint2Df middleUV;
        for (const Corner& corner : face) {
            middle.Add(cage.points[corner.point], 1.0 / double(size));
            middleUV = middleUV + corner.uv * (1.0 / double(size));
        }
        result.points[centre] = middle;

        std::vector<Corner> onEdges;
        for (std::size_t i = 0; i < size; ++i) {
            const Corner &from = face[i], &to = face[(i + 1) % size];
            const auto [edge, isNew] = edgePoints.try_emplace(EdgeKey(from.point, to.point), int(result.points.size()));
            if (isNew) result.points.emplace_back();
            // The other face of the edge runs the other way, and adds the other half.
            result.points[edge->second].Add(cage.points[from.point], 0.25);
            result.points[edge->second].Add(middle, 0.25);
            // Gathers the neighbours and the middles of the faces around the old point, unscaled
            // until its valence is known. Each face adds only the edge that leaves the point, so
            // on a closed mesh a neighbour counts once.
            result.points[from.point].Add(cage.points[to.point], 1);
            result.points[from.point].Add(middle, 1);
            ++valence[from.point];
            onEdges.push_back({edge->second, MixUV(from, to, 0.5)});
        }
        for (std::size_t i = 0; i < size; ++i)
            result.faces.push_back({face[i], onEdges[i], {centre, middleUV}, onEdges[(i + size - 1) % size]});
        ++centre;
    }

    for (int i = 0; i < pointCount; ++i) {
        // A point that no face uses would divide by zero. It stays empty, and Subdivide drops it
        // at the end.
        if (valence[i] == 0) continue;
        const double n = valence[i];
        SurfacePoint moved;
        // The sum holds n neighbours and n middles, so the weights come to 2n / (n * n) + (n - 2)
        // / n = 1. With n = 4, each of those eight has 1/16 and the old point keeps 1/2.
        moved.Add(result.points[i], 1 / (n * n));
        moved.Add(cage.points[i], (n - 2) / n);
        result.points[i] = moved;
    }
    return result;
}

/// Where an edge is split, as a share of its length, and the point made there.
struct Split {
    double t;
    SurfacePoint point;
};

// Splits the edges for which `choose` returns a place. It receives points that existed before the
// call, the lower index first, and `t` counts from that one. It is asked again for each triangle
// on the edge, so it must answer alike each time, or one triangle would be divided and its
// neighbour not.
void SplitEdges(Surface& surface, const std::function<std::optional<Split>(int, int)>& choose) {
    struct Made {
        double t;
        int point;
    };
    std::unordered_map<std::uint64_t, Made> made;
    const auto splitOf = [&](Corner a, Corner b) -> std::optional<Corner> {
        if (a.point > b.point) std::swap(a, b);
        const std::optional<Split> split = choose(a.point, b.point);
        if (!split) return std::nullopt;
        // The first triangle to reach an edge makes its point and the next reuses it. Texture
        // coordinates are mixed from each triangle's own corners, which keeps the two sides of a
        // seam apart.
        const auto [entry, isNew] = made.try_emplace(EdgeKey(a.point, b.point), split->t, int(surface.points.size()));
        if (isNew) surface.points.push_back(split->point);
        return Corner{entry->second.point, MixUV(a, b, entry->second.t)};
    };

    std::vector<Triangle> result;
    result.reserve(surface.triangles.size() * 5 / 4);
    for (Triangle t : surface.triangles) {
        std::array<std::optional<Corner>, 3> on{splitOf(t[0], t[1]), splitOf(t[1], t[2]), splitOf(t[2], t[0])};
        const auto count = std::ranges::count_if(on, [](const auto& split) { return split.has_value(); });
        // Turned until the split edges come first.
        while ((count == 1 || count == 2) && !(on[0] && !on[2])) {
            // Both turn together, so that on[i] stays on the edge that starts at t[i]. Splits on
            // the first and third edges need two turns.
            std::ranges::rotate(t, t.begin() + 1);
            std::ranges::rotate(on, on.begin() + 1);
        }
        if (count == 0)
            result.push_back(t);
        else if (count == 1)
            result.insert(result.end(), {{t[0], *on[0], t[2]}, {*on[0], t[1], t[2]}});
        else if (count == 2)
            result.insert(result.end(), {{*on[0], t[1], *on[1]}, {t[0], *on[0], *on[1]}, {t[0], *on[1], t[2]}});
        else
            result.insert(
                result.end(),
                {{t[0], *on[0], *on[2]}, {*on[0], t[1], *on[1]}, {*on[1], t[2], *on[2]}, {*on[0], *on[1], *on[2]}});
    }
    surface.triangles = std::move(result);
}

// Numbers the points afresh in the order in which the triangles first use them, so indices held
// from before the call no longer fit.
void RemoveUnusedPoints(Surface& surface) {
    std::vector<int> renumbered(surface.points.size(), -1);
    std::vector<SurfacePoint> used;
    for (Triangle& triangle : surface.triangles) {
        for (Corner& corner : triangle) {
            int& number = renumbered[corner.point];
            if (number < 0) {
                number = int(used.size());
                used.push_back(surface.points[corner.point]);
            }
            corner.point = number;
        }
    }
    surface.points = std::move(used);
}

/// Cuts as CutAlong does, and gives the field at every point: exactly 0 on the cut, and outside the zone.
std::vector<double> Cut(Surface& surface, const PointField& field, const PointTest& zone) {
    // A point this near the line is on it, which spares the mesh its thinnest slivers.
    constexpr double kOnLine = 0.05;
    constexpr int kBisections = 8;
    std::vector<double> values;
    for (const SurfacePoint& point : surface.points) {
        const double value = !zone || zone(point) ? field(point) : 0;
        values.push_back(std::abs(value) < kOnLine ? 0 : value);
    }
    SplitEdges(surface, [&](int a, int b) -> std::optional<Split> {
        // Only a strict change of sign is cut. A 0 at either end, on the line or outside the zone,
        // leaves the edge whole.
        if (values[a] * values[b] >= 0) return std::nullopt;
        // Bisection: while the field at `t` has the sign it has at `a`, the crossing lies further
        // towards `b`. For a crossing at 0.3, `t` goes 0.5, 0.25, 0.375, 0.3125 and so on.
        double t = 0.5, step = 0.25;
        for (int i = 0; i < kBisections; ++i, step /= 2)
            t += field(Mix(surface.points[a], surface.points[b], t)) * values[a] > 0 ? step : -step;
        return Split{t, Mix(surface.points[a], surface.points[b], t)};
    });
    // The points appended by the split lie on the cut, and the resize gives them 0.
    values.resize(surface.points.size());
    return values;
}

}  // namespace

void SurfacePoint::Add(const SurfacePoint& other, double weight) {
    position += other.position * weight;
    normal += other.normal * weight;
    anchor += other.anchor * weight;
    for (int i = 0; i < Regions::Count; ++i) regions[i] += other.regions[i] * float(weight);
}

SurfacePoint Mix(const SurfacePoint& a, const SurfacePoint& b, double t) {
    SurfacePoint mixed;
    mixed.Add(a, 1 - t);
    mixed.Add(b, t);
    mixed.normal = mixed.normal.Normalized();
    return mixed;
}

void Surface::Append(const Surface& other) {
    for (Triangle triangle : other.triangles) {
        // Shifted before the points are added, while the size is still the index of the first new
        // one.
        for (Corner& corner : triangle) corner.point += int(points.size());
        triangles.push_back(triangle);
    }
    points.insert(points.end(), other.points.begin(), other.points.end());
}

Surface Subdivide(const Cage& cage, int steps) {
    Cage fine = SubdivideOnce(cage);
    for (int step = 1; step < steps; ++step) fine = SubdivideOnce(fine);
    Surface surface{std::move(fine.points), {}};
    for (const std::vector<Corner>& quad : fine.faces)
        surface.triangles.insert(surface.triangles.end(), {{quad[0], quad[1], quad[2]}, {quad[0], quad[2], quad[3]}});
    // From the quads, which do not lean to either diagonal.
    for (const std::vector<Corner>& quad : fine.faces) {
        const auto at = [&](int i) { return surface.points[quad[i].point].position; };
        // Of unit length, so that the quads around a point count alike whatever their size.
        const ZYRMathVector normal = Cross(at(2) - at(0), at(3) - at(1)).Normalized();
        for (const Corner& corner : quad) surface.points[corner.point].normal += normal;
    }
    for (SurfacePoint& point : surface.points) {
        point.normal = point.normal.Normalized();
        point.anchor = point.position;
    }
    RemoveUnusedPoints(surface);
    return surface;
}

void ComputeNormals(Surface& surface) {
    for (SurfacePoint& point : surface.points) point.normal = {};
    for (const Triangle& triangle : surface.triangles) {
        const auto at = [&](int i) { return surface.points[triangle[i].point].position; };
        // Its length is twice the triangle's area, so larger triangles weigh more in the sum.
        const ZYRMathVector normal = Cross(at(1) - at(0), at(2) - at(0));
        for (const Corner& corner : triangle) surface.points[corner.point].normal += normal;
    }
    for (SurfacePoint& point : surface.points) point.normal = ZYRMathDirection(point.normal);
}

void Deform(Surface& surface, const std::function<ZYRMathVector(const ZYRMathVector&, const SurfacePoint&)>& move) {
    constexpr double kStep = 0.4;
    for (SurfacePoint& point : surface.points) {
        const ZYRMathVector from = point.position;
        const ZYRMathVector moved = move(from, point);
        if (moved == from) continue;
        const ZYRMathVector first = AnyPerpendicular(point.normal) * kStep;
        // `first`, `second` and the normal are right-handed, so a function that merely shifts the
        // surface gives back the old normal. The position is written last, because `move` is also
        // handed the point and must see it unmoved in all its calls.
        const ZYRMathVector second = Cross(point.normal, first);
        point.normal = Cross(move(from + first, point) - move(from - first, point),
                             move(from + second, point) - move(from - second, point))
                           .Normalized();
        point.position = moved;
    }
}

void Refine(Surface& surface, const PointTest& zone) {
    std::vector<char> inZone;
    for (const SurfacePoint& point : surface.points) inZone.push_back(zone(point));
    SplitEdges(surface, [&](int first, int second) -> std::optional<Split> {
        if (!inZone[first] || !inZone[second]) return std::nullopt;
        const SurfacePoint &a = surface.points[first], &b = surface.points[second];
        SurfacePoint middle = Mix(a, b, 0.5);
        // Approximates the height of the arc over the middle of the edge, and is negative where
        // the surface is hollow. For two points 60 degrees apart on a sphere of radius 10 the dot
        // product is 10 and the bow 1.25, against a true height of about 1.34.
        const ZYRMathVector bow = middle.normal * (Dot(b.position - a.position, b.normal - a.normal) / 8);
        middle.position += bow;
        middle.anchor += bow;
        return Split{0.5, middle};
    });
}

void CutAlong(Surface& surface, const PointField& field, const PointTest& zone) {
    Cut(surface, field, zone);
}

void Clip(Surface& surface, const PointField& field) {
    const std::vector<double> values = Cut(surface, field, {});
    // After the cut no triangle has corners on both sides, so one positive corner puts all of it
    // inside. A triangle whose corners are all 0 goes too.
    std::erase_if(surface.triangles, [&](const Triangle& triangle) {
        return std::ranges::none_of(triangle, [&](const Corner& corner) { return values[corner.point] > 0; });
    });
    RemoveUnusedPoints(surface);
}

// Neighbours run along their shared edge in opposite directions, so an edge without its reverse is
// open. Only point indices are compared, so a texture seam is no boundary.
std::vector<std::array<Corner, 2>> BoundaryEdges(const Surface& surface) {
    std::unordered_set<std::uint64_t> edges;
    for (const Triangle& t : surface.triangles)
        for (int i = 0; i < 3; ++i) edges.insert(DirectedKey(t[i].point, t[(i + 1) % 3].point));
    std::vector<std::array<Corner, 2>> boundary;
    for (const Triangle& t : surface.triangles)
        for (int i = 0; i < 3; ++i)
            if (!edges.contains(DirectedKey(t[(i + 1) % 3].point, t[i].point)))
                boundary.push_back({t[i], t[(i + 1) % 3]});
    return boundary;
}

void AddHem(Surface& surface) {
    constexpr double kDepth = 2.5;
    std::unordered_map<int, int> turnedIn;
    for (const auto& [from, to] : BoundaryEdges(surface)) {
        const ZYRMathVector along = surface.points[to.point].position - surface.points[from.point].position;
        const auto inner = [&](const Corner& corner) {
            SurfacePoint point = surface.points[corner.point];
            // The surface lies to the left of its open edge, seen from outside, so this points to
            // the right, away from it.
            const ZYRMathVector outwards = Cross(along, point.normal);
            const auto [entry, isNew] = turnedIn.try_emplace(corner.point, int(surface.points.size()));
            // Must come before the normal is cleared, since the depth is measured along it.
            point.position = point.anchor - point.normal * kDepth;
            point.normal = {};
            if (isNew) surface.points.push_back(point);
            surface.points[entry->second].normal += outwards;
            return Corner{entry->second, corner.uv};
        };
        const Corner innerFrom = inner(from), innerTo = inner(to);
        // Runs the open edge backwards, as a neighbour would, so that the hem faces away from the
        // shell's interior.
        surface.triangles.insert(surface.triangles.end(), {{to, from, innerFrom}, {to, innerFrom, innerTo}});
    }
    for (const auto& [outer, inner] : turnedIn)
        surface.points[inner].normal = ZYRMathDirection(surface.points[inner].normal);
}

Surface Tube(int columns, int rows, const std::function<ZYRMathVector(double, double)>& place, const Chart& chart) {
    Surface tube;
    // A row that shrinks to one place becomes one point: a pole.
    std::vector<int> grid;
    for (int row = 0; row <= rows; ++row) {
        const double along = double(row) / rows;
        const bool pole = (place(0, along) - place(0.5, along)).Norm() < 1e-6;
        for (int column = 0; column < columns; ++column) {
            if (column == 0 || !pole) {
                const ZYRMathVector position = place(double(column) / columns, along);
                tube.points.push_back({position, {}, position, {}});
            }
            grid.push_back(int(tube.points.size()) - 1);
        }
    }
    const auto corner = [&](int column, int row) {
        // The point wraps round to the first column while the texture coordinate runs on to the
        // full width, so the seam exists only in the texture.
        return Corner{grid[row * columns + column % columns], chart.At(double(column) / columns, double(row) / rows)};
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Corner a = corner(column, row), b = corner(column, row + 1);
            const Corner c = corner(column + 1, row + 1), d = corner(column + 1, row);
            // At a pole two corners are one point, and the triangle without area is left out. With
            // 8 columns, 4 rows and a pole at each end, this makes 48 triangles on 26 points.
            if (b.point != c.point) tube.triangles.push_back({a, b, c});
            if (a.point != d.point) tube.triangles.push_back({a, c, d});
        }
    }
    ComputeNormals(tube);
    return tube;
}
