/*
 * Splits a skinned mesh into body regions and builds a tinted overlay for one of them. The split
 * stores triangle numbers, which the overlay step later looks up in the mesh's visible indices, so
 * both steps must see the same visible triangles.
 */
#include "human/runtime/BaseMeshes.h"

#include <array>

#include "human/runtime/RTHuman.h"

namespace {

// Amber, which shows on skin and on the usual blue and grey cloth alike.
constexpr ZYRColorRGBA kOverlayColor{255, 176, 32, 120};

// A region's position in the table is its BodyPart value, so the order of the rows must follow
// that enum.
struct Region {
    std::string_view set;
    std::string_view part;
};

/// By BodyPart: the set of bricks that dresses each region of the skin.
constexpr std::array<Region, 10> kRegions = {{
    {"Hair", "Head"},
    {"Top", "Torso"},
    {"Top", "LeftArm"},
    {"Top", "RightArm"},
    {"LeftGloves", "LeftHand"},
    {"RightGloves", "RightHand"},
    {"Bottom", "LeftLeg"},
    {"Bottom", "RightLeg"},
    {"Shoes", "LeftFoot"},
    {"Shoes", "RightFoot"},
}};

}  // namespace

std::vector<HumanBaseMesh> SplitIntoBaseMeshes(const ZYRRTHuman& human, std::string_view meshName) {
    const ZYRRTHumanSkinnedMesh* mesh = human.GetSkinnedMesh(human.GetSkinnedMeshIndexFromName(meshName));
    if (!mesh || mesh->excluded) return {};
    const FigureMesh& figure = mesh->GetFigureMesh();
    // Mesh 0 is the skin. Its region 4 is named LeftGloves.LeftHand, while on a mesh named Coat
    // that region is Coat.LeftHand.
    const bool skin = human.GetSkinnedMeshIndexFromName(meshName) == 0;

    std::array<HumanBaseMesh, kRegions.size()> parts;
    const std::size_t triangles = mesh->GetVisibleIndices().size() / 3;
    // The shorter of the two lists ends the loop, so a triangle without a region is left out.
    for (std::uint32_t t = 0; t < triangles && t < figure.parts.size(); ++t)
        parts[std::size_t(figure.parts[t])].elements.push_back(t);

    std::vector<HumanBaseMesh> found;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].elements.empty()) continue;
        HumanBaseMesh& part = found.emplace_back(std::move(parts[i]));
        part.elementCount = int(part.elements.size());
        // The skin's parts open the set that dresses them; a brick's, its own set.
        part.name =
            std::string(skin ? kRegions[i].set : std::string_view(meshName)) + "." + std::string(kRegions[i].part);
    }
    return found;
}

void ZYRRTHumanMngVisu::BuildBaseMeshRep(ZYRRTHumanSkinnedMesh& mesh, HumanBaseMesh& baseMesh) const {
    const std::span<const std::uint32_t> indices = mesh.GetVisibleIndices();
    ZYRMeshData data;
    // All the positions are copied, not just those of the part, so the mesh's own indices stay
    // valid without renumbering.
    data.positions.assign(mesh.GetSkinnedPositions().begin(), mesh.GetSkinnedPositions().end());
    // Triangle 4 takes indices 12, 13 and 14; a number whose triple runs past the end is skipped.
    for (const std::uint32_t t : baseMesh.elements)
        if (3 * std::size_t(t) + 2 < indices.size())
            data.indices.insert(data.indices.end(), {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]});
    ZYRGraphicMaterial material;
    material.color = kOverlayColor;
    material.specular = 0;
    baseMesh.visurep = VisPrimitiveGroupRep::CreateRep(std::move(data), material);
    mesh.AddOverlay(*baseMesh.visurep);
}
