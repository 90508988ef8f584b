/*
 * Connects the simulation to a human's meshes and to parameter files in a folder named by an
 * environment variable. InitializeMeshes looks up the parameters of each dynamic mesh and creates
 * its simulation, which UpdateRTHumanDynMesh can later retune while it runs. Both do nothing for a
 * human that is not valid. The freedom that drives the simulation can also be painted as a
 * picture.
 */
#include "human/geometry/HanDynMesh.h"

#include "core/Environment.h"
#include "core/Files.h"
#include "human/figure/private/Paint.h"
#include "human/runtime/RTHuman.h"

namespace {

constexpr std::size_t kMaxPathSize = 4096;

// Refuses two dots anywhere, so "a..b" fails while "a.b" passes.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == name.npos && name.find("..") == name.npos;
}

}  // namespace

std::optional<std::string> HanDynMesh::GetFilePath(std::string_view skeletonID, std::string_view meshName,
                                                   std::string_view extension) {
    const char* folder = ZYRGetEnv(kFolderSwitch);
    // The skeleton's name is checked even for kAllMeshes, where the path does not use it, so a bad
    // one also rules out the shared file.
    if (!folder || !IsPlainName(skeletonID) || !IsPlainName(meshName)) return std::nullopt;
    const std::string path = JoinPath(meshName == kAllMeshes ? folder : JoinPath(folder, skeletonID),
                                      std::string("phys.").append(meshName).append(".").append(extension));
    return path.size() < kMaxPathSize ? std::optional(path) : std::nullopt;
}

DynMeshParams HanDynMesh::dynMeshGetMeshParams(std::string_view skeletonID, std::string_view meshName) {
    // A file that cannot be parsed counts as absent, and the search goes on. Files are not merged:
    // what a mesh's own file leaves out takes the default, not the value for all meshes.
    for (const std::string_view name : {meshName, std::string_view(kAllMeshes)}) {
        const std::optional<std::string> path = GetFilePath(skeletonID, name, "txt");
        const std::optional<std::string> text = path ? ReadEntireFile(*path) : std::nullopt;
        if (const std::optional<DynMeshParams> params = text ? ParseDynMeshParams(*text) : std::nullopt) return *params;
    }
    return {};
}

void HanDynMesh::InitializeMeshes(HumanData& data) {
    if (!data.valid) return;
    for (const auto& mesh : data.human->GetSkinnedMeshes())
        if (mesh->IsDynamic())
            mesh->simulation.emplace(mesh->GetFigureMesh(),
                                     dynMeshGetMeshParams(data.human->GetSkeletonID(), mesh->GetMeshName()));
}

void HanDynMesh::UpdateRTHumanDynMesh(HumanData& data, const DynMeshParams& params, int meshIndex) {
    if (!data.valid) return;
    // Meshes without a simulation are passed over. The index is looked up only when it is not
    // negative.
    for (const auto& mesh : data.human->GetSkinnedMeshes())
        if (mesh->simulation && (meshIndex < 0 || mesh.get() == data.human->GetSkinnedMesh(meshIndex)))
            mesh->simulation->SetParams(params);
}

Ref<ZYRPixelImage> HanDynMesh::getPhysicTexture(const ZYRRTHumanSkinnedMesh& mesh) {
    constexpr int kSize = 256;
    constexpr FigureColor kHeld{0.12F, 0.48F, 0.88F}, kFree{0.9F, 0.2F, 0.15F};
    if (!mesh.IsDynamic()) return nullptr;
    const FigureMesh& source = mesh.GetFigureMesh();
    // The brush is handed the anchors, so they carry the freedom.
    Surface surface;
    // One point for each vertex, in the same order, lets the triangles below use the mesh's
    // indices unchanged.
    for (const float freedom : source.freedom) surface.points.emplace_back().anchor.x = freedom;
    for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
        const auto corner = [&](std::size_t at) {
            return Corner{int(source.indices[at]), source.vertices[source.indices[at]].uv};
        };
        surface.triangles.push_back({corner(i), corner(i + 1), corner(i + 2)});
    }
    return ToPixelImage(
        *PaintSurface(kSize, kSize, kHeld, surface, [&](const ZYRMathVector& p) { return Mix(kHeld, kFree, p.x); }));
}
