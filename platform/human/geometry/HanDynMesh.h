// The dynamic meshes of a human, and the files in which developers keep their parameters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Component.h"
#include "human/geometry/DynMesh.h"

class ZYRPixelImage;
class ZYRRTHumanSkinnedMesh;
struct HumanData;

class HanDynMesh {
public:
    /// Stands for all meshes in place of a mesh's name.
    static constexpr const char* kAllMeshes = "Global";
    /// The switch whose value is the folder of the files.
    static constexpr const char* kFolderSwitch = "HanDynMeshPhysPath";

    /// "<folder>/<skeleton>/phys.<mesh>.<extension>", or without the skeleton for kAllMeshes. Nothing without the
    /// switch, for a name that could lead out of the folder, and for a path beyond 4096 bytes.
    static std::optional<std::string> GetFilePath(std::string_view skeletonID, std::string_view meshName,
                                                  std::string_view extension);

    /// From the mesh's own file, else from that of all meshes, else the defaults.
    static DynMeshParams dynMeshGetMeshParams(std::string_view skeletonID, std::string_view meshName);

    /// Sets up a simulation at rest, with its stored parameters, for each mesh that can swing.
    static void InitializeMeshes(HumanData& data);
    /// Gives the simulation of one mesh other parameters; that of every mesh for a negative index.
    static void UpdateRTHumanDynMesh(HumanData& data, const DynMeshParams& params, int meshIndex);

    /// Shows how free the mesh is, from blue (held) to red. Null for a mesh that cannot swing.
    static Ref<ZYRPixelImage> getPhysicTexture(const ZYRRTHumanSkinnedMesh& mesh);
};
