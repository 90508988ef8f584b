/*
 * Repairs, closes, thickens and refines welded triangle meshes, and turns them into product meshes
 * with normals. Most of it rests on directed edges: two neighbours that face the same way run
 * along their shared edge in opposite directions, so an edge without its reverse borders an
 * opening. FillHoles and Thicken trace these edges into loops and attach new triangles against
 * their direction, which keeps the surface facing one way. They need RemoveNonManifoldPieces to
 * have run before, since a repeated directed edge would confuse the loops. Points are added or
 * moved but not removed, so indices stay valid.
 */
#include "human/geometry/Solids.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

using Face = std::array<int, 3>;
using Edge = std::pair<int, int>;

// Direction matters: 1 to 2 and 2 to 1 give different keys.
std::uint64_t KeyOf(int from, int to) {
    return std::uint64_t(from) << 32 | std::uint32_t(to);
}

std::array<Edge, 3> EdgesOf(const Face& face) {
    return {{{face[0], face[1]}, {face[1], face[2]}, {face[2], face[0]}}};
}

int AddPoint(WeldedMesh& mesh, const ZYRMathPoint& point) {
    mesh.points.push_back(point);
    return int(mesh.points.size()) - 1;
}

/// Its length is twice the area.
ZYRMathVector NormalOf(const WeldedMesh& mesh, const Face& face) {
    return Cross(mesh.points[face[1]] - mesh.points[face[0]], mesh.points[face[2]] - mesh.points[face[0]]);
}

// Normals are summed at their full length, so larger triangles weigh more.
std::vector<ZYRMathVector> PointNormals(const WeldedMesh& mesh) {
    std::vector<ZYRMathVector> normals(mesh.points.size());
    for (const Face& face : mesh.triangles)
        for (const int point : face) normals[point] += NormalOf(mesh, face);
    for (ZYRMathVector& normal : normals) normal = normal.Normalized();
    return normals;
}

/// Each runs as it does in its one triangle.
std::vector<Edge> OpenEdges(const WeldedMesh& mesh) {
    // All edges are gathered first, because the reverse of an edge may belong to a later triangle.
    std::unordered_set<std::uint64_t> all;
    for (const Face& face : mesh.triangles)
        for (const auto& [from, to] : EdgesOf(face)) all.insert(KeyOf(from, to));
    std::vector<Edge> open;
    for (const Face& face : mesh.triangles)
        for (const auto& [from, to] : EdgesOf(face))
            if (!all.contains(KeyOf(to, from))) open.emplace_back(from, to);
    return open;
}

/// The points round each opening, in the order of their edges.
std::vector<std::vector<int>> Holes(const WeldedMesh& mesh) {
    const std::vector<Edge> open = OpenEdges(mesh);
    // A multimap, since two openings can touch at a point, which then has two edges leaving it.
    std::unordered_multimap<int, int> next(open.begin(), open.end());
    std::vector<std::vector<int>> holes;
    for (const auto& [start, unused] : open) {
        std::vector<int> hole;
        // Follows edges from end to start and removes each one used, so none lands in two loops.
        // Edges 4 to 7, 7 to 9 and 9 to 4 give the loop 4, 7, 9. The walk ends back at its start
        // or where no edge leads on.
        for (auto edge = next.find(start); edge != next.end();) {
            // Copied, because erasing the entry invalidates the iterator.
            const auto [from, to] = *edge;
            hole.push_back(from);
            next.erase(edge);
            edge = to == start ? next.end() : next.find(to);
        }
        if (!hole.empty()) holes.push_back(std::move(hole));
    }
    return holes;
}

/// Continues a surface from the loop `edge` to a loop of as many points.
void Bridge(WeldedMesh& mesh, const std::vector<int>& edge, const std::vector<int>& further) {
    // Each step adds two triangles that run against `edge`. Along `further` they run in loop
    // order, so that loop is open in the same sense and can be bridged or filled next.
    for (std::size_t i = 0; i < edge.size(); ++i) {
        const std::size_t j = (i + 1) % edge.size();
        mesh.triangles.insert(mesh.triangles.end(),
                              {{edge[j], edge[i], further[i]}, {edge[j], further[i], further[j]}});
    }
}

void Smooth(std::vector<ZYRMathVector>& values, const WeldedMesh& mesh) {
    constexpr int kPasses = 4;
    for (int pass = 0; pass < kPasses; ++pass) {
        // Sums go into a separate list, so that a pass reads only values from the one before.
        std::vector<ZYRMathVector> sums(values.size());
        for (const Face& face : mesh.triangles)
            for (const int point : face) sums[point] += values[face[0]] + values[face[1]] + values[face[2]];
        std::ranges::transform(sums, values.begin(), &ZYRMathVector::Normalized);
    }
}

}  // namespace

bool RemoveNonManifoldPieces(WeldedMesh& mesh) {
    // Merges points joined by edges into pieces, where each piece is known by its root point. The
    // lookup shortens the chains as it follows them.
    std::vector<int> joined(mesh.points.size());
    std::iota(joined.begin(), joined.end(), 0);
    const auto pieceOf = [&](int point) {
        while (joined[point] != point) point = joined[point] = joined[joined[point]];
        return point;
    };
    std::unordered_set<std::uint64_t> edges;
    std::vector<int> faulty;
    for (const Face& face : mesh.triangles) {
        for (const auto& [from, to] : EdgesOf(face)) {
            const int piece = pieceOf(to);
            joined[pieceOf(from)] = piece;
            // A directed edge seen twice means that too many triangles meet there or that
            // neighbours face opposite ways: (0, 1, 2) and (0, 1, 3) both run from 0 to 1.
            if (!edges.insert(KeyOf(from, to)).second) faulty.push_back(from);
        }
    }
    std::unordered_set<int> faultyPieces;
    // Roots are looked up only now, since later triangles may have merged a faulty piece with
    // others. One fault removes the whole piece.
    for (const int point : faulty) faultyPieces.insert(pieceOf(point));
    std::erase_if(mesh.triangles, [&](const Face& face) { return faultyPieces.contains(pieceOf(face[0])); });
    return faulty.empty();
}

void FillHoles(WeldedMesh& mesh, EdgeMode mode) {
    // Of the opening's radius.
    constexpr double kDomeHeight = 0.2;
    for (std::vector<int>& hole : Holes(mesh)) {
        ZYRMathVector sum, area;
        for (std::size_t i = 0; i < hole.size(); ++i) {
            sum += mesh.points[hole[i]].AsVector();
            // Taking the next point before the current one makes this vector point out of the
            // opening, as the cap's triangles do. Its length is the area of a flat opening.
            area += Cross(mesh.points[hole[(i + 1) % hole.size()]].AsVector(), mesh.points[hole[i]].AsVector()) / 2;
        }
        ZYRMathPoint centre(sum / double(hole.size()));
        if (mode == EdgeMode::Soft) {
            // The radius is that of a circle of equal area. An opening of 314 square millimetres
            // has a radius of 10 mm and gets a dome 2 mm high, with a ring of points 7 mm from the
            // centre and 1.4 mm up.
            const ZYRMathVector rise = area.Normalized() * (kDomeHeight * std::sqrt(area.Norm() / ZYRPI));
            std::vector<int> shoulder;
            for (const int point : hole)
                shoulder.push_back(AddPoint(mesh, Lerp(centre, mesh.points[point], 0.7) + rise * 0.7));
            Bridge(mesh, hole, shoulder);
            // The fan below then closes the ring instead of the rim. The centre is raised only
            // after the ring has been placed from its flat position.
            hole = shoulder;
            centre += rise;
        }
        const int middle = AddPoint(mesh, centre);
        for (std::size_t i = 0; i < hole.size(); ++i)
            mesh.triangles.push_back({hole[(i + 1) % hole.size()], hole[i], middle});
    }
}

void Thicken(WeldedMesh& mesh, double offset, EdgeMode mode) {
    // Openings and normals are taken before the surface is doubled, as the copies would bring open
    // edges of their own.
    const std::vector<std::vector<int>> holes = Holes(mesh);
    std::vector<ZYRMathVector> normals = PointNormals(mesh);
    if (mode != EdgeMode::Hard) Smooth(normals, mesh);

    // The given points become the outer side, and their copies the inner one.
    const int count = int(mesh.points.size());
    // With an offset of 3, the given points move out by 3 mm and the copies stay; with -3, the
    // copies move in and the given points stay. The copy must be made before its original moves.
    for (int i = 0; i < count; ++i) {
        AddPoint(mesh, mesh.points[i] + normals[i] * std::min(offset, 0.0));
        mesh.points[i] += normals[i] * std::max(offset, 0.0);
    }
    // Reversed corners make the inner side face the other way. The loop runs over a copy of the
    // list because it adds to it.
    for (const Face& face : std::vector(mesh.triangles))
        mesh.triangles.push_back({face[2] + count, face[1] + count, face[0] + count});

    for (const std::vector<int>& outer : holes) {
        std::vector<int> inner, round;
        for (const int point : outer) inner.push_back(point + count);
        if (mode != EdgeMode::Soft) {
            Bridge(mesh, outer, inner);
            continue;
        }
        for (std::size_t i = 0; i < outer.size(); ++i) {
            // The edge crossed with the normal points away from the surface. For a wall of 4 mm,
            // the middle ring stands out by 2 mm, which rounds the rim.
            const ZYRMathVector along = mesh.points[outer[(i + 1) % outer.size()]] - mesh.points[outer[i]];
            const ZYRMathVector bulge = Cross(along, normals[outer[i]]).Normalized() * (std::abs(offset) / 2);
            round.push_back(AddPoint(mesh, Lerp(mesh.points[outer[i]], mesh.points[inner[i]], 0.5) + bulge));
        }
        Bridge(mesh, outer, round);
        Bridge(mesh, round, inner);
    }
}

void SubdivideSmoothly(WeldedMesh& mesh) {
    // Taken while only the given points exist; the middles added later have no entry here, and
    // none is needed.
    const std::vector<ZYRMathVector> normals = PointNormals(mesh);
    std::unordered_map<std::uint64_t, int> middles;
    const auto middleOf = [&](int a, int b) {
        // The smaller index goes first in the key, so both triangles at an edge share one middle
        // and no crack opens. The stored index is the one that AddPoint is about to give.
        const auto [middle, isNew] =
            middles.try_emplace(KeyOf(std::min(a, b), std::max(a, b)), int(mesh.points.size()));
        if (isNew) {
            // Lifts the middle from the chord onto the curve that the normals suggest. On a sphere
            // of radius 100 mm, an edge of 20 mm gives 20 * 20 / 100 / 8 = 0.5 mm. Flat places
            // give 0, and hollow ones a negative value.
            const double bow = Dot(mesh.points[b] - mesh.points[a], normals[b] - normals[a]) / 8;
            AddPoint(mesh, Lerp(mesh.points[a], mesh.points[b], 0.5) + (normals[a] + normals[b]).Normalized() * bow);
        }
        return middle->second;
    };
    // Three corner triangles and a middle one replace each triangle, with its winding. The old
    // list is moved out first so that the new one can grow meanwhile.
    for (const auto& [a, b, c] : std::exchange(mesh.triangles, {})) {
        const int ab = middleOf(a, b), bc = middleOf(b, c), ca = middleOf(c, a);
        mesh.triangles.insert(mesh.triangles.end(), {{a, ab, ca}, {ab, b, bc}, {bc, c, ca}, {ab, bc, ca}});
    }
}

ProductMesh ToProductMesh(const WeldedMesh& mesh, EdgeMode mode) {
    // No cosine is below -1, so -2 lets all triangles at a point share one vertex. Otherwise the
    // limit is about 0.77: a bend of 30 degrees is shaded smoothly, while one of 90 degrees gets
    // separate vertices and a sharp edge.
    const double leastCosine = mode == EdgeMode::Soft ? -2 : std::cos(ToRadians(40));
    ProductMesh result;
    // For each vertex, the normal of the first triangle that used it, and the sum of all.
    std::vector<ZYRMathVector> firstNormals, sums;
    std::vector<std::vector<std::uint32_t>> verticesOfPoint(mesh.points.size());
    for (const Face& face : mesh.triangles) {
        const ZYRMathVector normal = NormalOf(mesh, face), unit = normal.Normalized();
        for (const int point : face) {
            std::vector<std::uint32_t>& made = verticesOfPoint[point];
            auto vertex =
                std::ranges::find_if(made, [&](std::uint32_t i) { return Dot(firstNormals[i], unit) > leastCosine; });
            if (vertex == made.end()) {
                // The insertion may move the list's storage, so the iterator is taken anew from
                // its result. Positions, first normals and sums grow together, and one index
                // serves all three.
                vertex = made.insert(vertex, std::uint32_t(result.positions.size()));
                result.positions.push_back(mesh.points[point]);
                firstNormals.push_back(unit);
                sums.emplace_back();
            }
            // Uses the normal at full length, so that larger triangles count for more in the
            // shading.
            sums[*vertex] += normal;
            result.indices.push_back(*vertex);
        }
    }
    for (const ZYRMathVector& sum : sums) result.normals.push_back(ZYRMathVector(ZYRMathDirection(sum)));
    return result;
}
