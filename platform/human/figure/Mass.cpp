/*
 * Sums the signed tetrahedra over a mesh's triangles, with one template shared by both forms of
 * vertex storage, and turns the skin's volume into a mass.
 */
#include "human/figure/Mass.h"

namespace {

/// The divergence theorem over the triangles: each adds the signed volume of its tetrahedron with the origin.
template <class Position>
double SignedVolume(std::span<const std::uint32_t> indices, const Position& position) {
    double sixTimes = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // For a = (1, 0, 0), b = (0, 1, 0), c = (0, 0, 1) the determinant is 1, so the tetrahedron
        // adds 1/6. Swapping two corners flips the sign, so the winding must be consistent.
        const ZYRMathPointf& a = position(indices[i]);
        const ZYRMathPointf& b = position(indices[i + 1]);
        const ZYRMathPointf& c = position(indices[i + 2]);
        sixTimes += double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) -
                    double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
                    double(a.z) * (double(b.x) * c.y - double(b.y) * c.x);
    }
    return sixTimes / 6;
}

}  // namespace

double EnclosedVolume(const FigureMesh& mesh) {
    return SignedVolume(mesh.indices,
                        [&](std::uint32_t i) -> const ZYRMathPointf& { return mesh.vertices[i].position; });
}

double EnclosedVolume(std::span<const ZYRMathPointf> positions, std::span<const std::uint32_t> indices) {
    return SignedVolume(indices, [&](std::uint32_t i) -> const ZYRMathPointf& { return positions[i]; });
}

double FigureMass(const Figure& figure) {
    // front() of an empty vector is undefined, so this test comes first.
    if (figure.meshes.empty()) return 0;
    return EnclosedVolume(figure.meshes.front()) * kBodyDensity;
}
