// Finds the vertices of a figure's mesh that are one point of its surface.
#pragma once

#include <vector>

struct FigureMesh;

/// For each vertex, the first vertex that rests at the same place: itself, unless it lies on a seam of the texture.
std::vector<int> WeldVertices(const FigureMesh& mesh);
