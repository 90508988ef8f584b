#include "human/figure/Mass.h"

double EnclosedVolume(const FigureMesh& mesh) {
    // The divergence theorem over the triangles: each adds the signed volume of its tetrahedron with the origin.
    double sixTimes = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const ZYRMathPointf& a = mesh.vertices[mesh.indices[i]].position;
        const ZYRMathPointf& b = mesh.vertices[mesh.indices[i + 1]].position;
        const ZYRMathPointf& c = mesh.vertices[mesh.indices[i + 2]].position;
        sixTimes += double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) -
                    double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
                    double(a.z) * (double(b.x) * c.y - double(b.y) * c.x);
    }
    return sixTimes / 6;
}

double FigureMass(const Figure& figure) {
    if (figure.meshes.empty()) return 0;
    return EnclosedVolume(figure.meshes.front()) * kBodyDensity;
}
