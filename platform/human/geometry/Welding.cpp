#include "human/geometry/Welding.h"

#include <bit>
#include <map>

#include "human/figure/Figure.h"

std::vector<int> WeldVertices(const FigureMesh& mesh) {
    // The vertices of a seam are copies, equal to the bit, and their normals tell them from sheets that only touch.
    using Bits = std::array<std::uint32_t, 3>;
    std::map<std::pair<Bits, Bits>, int> firstAt;
    std::vector<int> welded;
    for (const FigureVertex& vertex : mesh.vertices) {
        const std::pair place(std::bit_cast<Bits>(vertex.position), std::bit_cast<Bits>(vertex.normal));
        welded.push_back(firstAt.try_emplace(place, int(welded.size())).first->second);
    }
    return welded;
}
