// Exports a human in its current pose, as products of its document.
#pragma once

#include <string>
#include <vector>

#include "human/geometry/Solids.h"
#include "widgets/Progress.h"

class ZYRRTHumanSkinnedMesh;
struct HumanData;

struct HanExportOptions {
    /// Of a solid: the thickness of its wall in millimetres, or 0 for a filled one.
    double offset = 0;
    EdgeMode edgeMode = EdgeMode::Soft;
    /// Tells the variants apart in the tree; may be empty.
    std::string modeName;
};

enum class ExportError {
    None = 0,
    NoTriangles = 1,
    /// A vertex is at no finite place.
    BadCoordinates = 2,
    NotManifold = 3,
};

struct MeshFault {
    std::string meshName;
    ExportError error = ExportError::None;
};

struct ExportReport {
    /// The meshes that gave nothing, and those of which pieces are missing.
    std::vector<MeshFault> failed, partial;
    /// One product for each mesh, in a new assembly beside the human.
    std::vector<Ref<ZYRIPLMNavOccurrence>> created;
};

/// The exporters give E_ABORT when the user cancels and E_FAIL when no mesh gave anything, and have then added nothing.
class HanGeometryServices {
public:
    using Meshes = std::vector<const ZYRRTHumanSkinnedMesh*>;
    using Exporter = HRESULT (*)(HumanData&, const Meshes&, const HanExportOptions&, HanProgressRange, ExportReport&);

    /// Empty for a human that is not valid or is in no document.
    static Meshes GetMeshesToExport(const HumanData& data);

    static HRESULT ExportToSurface(HumanData& data, const Meshes& meshes, const HanExportOptions& options,
                                   HanProgressRange progress, ExportReport& report);
    static HRESULT ExportToSolid(HumanData& data, const Meshes& meshes, const HanExportOptions& options,
                                 HanProgressRange progress, ExportReport& report);
    /// Subdivision surfaces.
    static HRESULT ExportToBQN(HumanData& data, const Meshes& meshes, const HanExportOptions& options,
                               HanProgressRange progress, ExportReport& report);
};

/// Writes the mesh as it is posed, in the human's frame, as a Wavefront OBJ file.
[[nodiscard]] bool ExportOBJ(const ZYRRTHumanSkinnedMesh& mesh, const std::string& path);
