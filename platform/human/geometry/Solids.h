// Turns triangle meshes into surfaces and closed solids.
#pragma once

#include <array>
#include <vector>

#include "model/Product.h"

/// Triangles that share their points, counter-clockwise from outside.
struct WeldedMesh {
    std::vector<ZYRMathPoint> points;
    std::vector<std::array<int, 3>> triangles;
};

enum class EdgeMode {
    /// Openings are closed by domes, rims are rounded, and the shading is smooth everywhere.
    Soft = 0,
    /// Openings and rims are flat, and sharp edges are shaded as such.
    Hard = 1,
    /// As Hard, but the offset side is smoothed.
    HardWithSoftOffset = 2,
};

/// Removes the connected pieces that cannot bound a solid: those with an edge that two triangles run along the same
/// way. False when there was one.
bool RemoveNonManifoldPieces(WeldedMesh& mesh);

void FillHoles(WeldedMesh& mesh, EdgeMode mode);

/// Makes a wall between the mesh and a copy of it `offset` millimetres further out, or in when that is negative.
void Thicken(WeldedMesh& mesh, double offset, EdgeMode mode);

/// Splits each triangle into four that follow the curve of the surface.
void SubdivideSmoothly(WeldedMesh& mesh);

/// With normals; points on sharp edges are doubled unless the mode is Soft.
ProductMesh ToProductMesh(const WeldedMesh& mesh, EdgeMode mode);
