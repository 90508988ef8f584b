// The parts of a run-time human that the pointer can find: each skinned mesh split by the region of the body that its
// triangles dress, with an overlay that lies over the part as the mesh is posed, to show it under the pointer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scene/MeshRep.h"

class ZYRRTHuman;
class ZYRRTHumanSkinnedMesh;
class ZYR3DManipulator;

/// The triangles of one part of a skinned mesh. Its name is "<set>.<part>": the set of bricks that dresses the part,
/// and the part, which holds no '.'.
struct HumanBaseMesh {
    int elementCount = 0;
    /// Numbers of the mesh's visible triangles.
    std::vector<std::uint32_t> elements;
    std::string name;
    /// Made by ZYRRTHumanMngVisu::BuildBaseMeshRep.
    Ref<VisPrimitiveGroupRep> visurep;
    /// Its user's.
    ZYR3DManipulator* manipulator = nullptr;
};

/// The parts of the mesh of that name, in the order of the body's regions; none for an unknown or excluded mesh.
std::vector<HumanBaseMesh> SplitIntoBaseMeshes(const ZYRRTHuman& human, std::string_view meshName);

class ZYRRTHumanMngVisu {
public:
    /// Sets the base mesh's overlay: its triangles, a little above the mesh, in a see-through colour. The skinned mesh
    /// moves it along at each skinning until it gets another shape.
    void BuildBaseMeshRep(ZYRRTHumanSkinnedMesh& mesh, HumanBaseMesh& baseMesh) const;
};
