// The mesh that a figure is modelled in, and the modelling operations. Unlike a FigureMesh it is welded: texture
// coordinates belong to the corners of its faces.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "math/Vector.h"

/// How much a point belongs to the parts of the body that its position alone does not tell apart.
struct Regions {
    enum Index {
        Arm,
        /// 1 in the left leg, -1 in the right.
        LegSide,
        /// The neck and all above it.
        Neck,
        Head,
        Ear,
        /// The thumb, then the four fingers.
        FirstFinger,
        /// Not a part but a place along the last rings of the leg, the same on every body: 0 on the foot's rings
        /// below the ankle, 1 on the ankle's and 2 on the leg's.
        AnkleRing = FirstFinger + 5,
        Count,
    };

    float operator[](int region) const { return share[region]; }
    float& operator[](int region) { return share[region]; }

    std::array<float, Count> share{};
};

struct SurfacePoint {
    ZYRMathVector position;
    ZYRMathVector normal;
    /// The place on the unsculpted skin that the point comes from, which decides its weights and its paint.
    ZYRMathVector anchor;
    Regions regions;

    void Add(const SurfacePoint& other, double weight);
};

SurfacePoint Mix(const SurfacePoint& a, const SurfacePoint& b, double t);

struct Corner {
    int point = 0;
    ZYRMathPoint2Df uv;
};

using Triangle = std::array<Corner, 3>;

struct Surface {
    std::vector<SurfacePoint> points;
    std::vector<Triangle> triangles;

    void Append(const Surface& other);
};

/// A closed mesh of polygons, counter-clockwise from outside, that stands for the smooth surface inside it.
struct Cage {
    std::vector<SurfacePoint> points;
    std::vector<std::vector<Corner>> faces;
};

/// Steps of Catmull-Clark subdivision, at least one, with normals. The topology depends on that of the cage alone.
Surface Subdivide(const Cage& cage, int steps = 2);

void ComputeNormals(Surface& surface);

/// Moves every point by a smooth function of its position. The normals follow the function, not the triangles, so
/// they stay smooth however uneven the triangles are.
void Deform(Surface& surface, const std::function<ZYRMathVector(const ZYRMathVector&, const SurfacePoint&)>& move);

using PointTest = std::function<bool(const SurfacePoint&)>;
using PointField = std::function<double(const SurfacePoint&)>;

/// Halves the edges with both ends in `zone`, following the curve of the surface.
void Refine(Surface& surface, const PointTest& zone);

/// Inserts a line of edges where `field` is 0. Only edges with both ends in `zone`, if one is given, are cut.
void CutAlong(Surface& surface, const PointField& field, const PointTest& zone = {});

/// Keeps exactly the part where `field` is positive.
void Clip(Surface& surface, const PointField& field);

/// The edges that only one triangle has, each running as it does in that triangle.
std::vector<std::array<Corner, 2>> BoundaryEdges(const Surface& surface);

/// Turns the open edges in, to just under their anchors, so that no gap shows between a shell and the skin.
void AddHem(Surface& surface);

/// A rectangle of a texture.
struct Chart {
    double u = 0, v = 0, width = 1, height = 1;

    ZYRMathPoint2Df At(double across, double along) const { return {u + across * width, v + along * height}; }
};

/// The surface of `place(across, along)`, both in [0, 1], closed in `across`. Its outside is where `across` runs to
/// the right when `along` runs downwards.
Surface Tube(int columns, int rows, const std::function<ZYRMathVector(double, double)>& place, const Chart& chart = {});
