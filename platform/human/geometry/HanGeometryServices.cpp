/*
 * Exports posed meshes as products, or one mesh as an OBJ file. The three product exporters differ
 * only in the title and in the conversion they hand to Export, which captures all meshes, converts
 * them one by one and then adds an assembly beside the human. Faults of single meshes go into the
 * report and do not stop the others. The document is not touched until every conversion is done
 * and the last chance to cancel has passed.
 */
#include "human/geometry/HanGeometryServices.h"

#include <algorithm>

#include "core/Catalogues.h"
#include "core/Files.h"
#include "core/Text.h"
#include "human/geometry/Welding.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/RTHuman.h"

namespace {

/// Reshapes a mesh; an error with triangles left means that pieces are missing.
using Conversion = std::function<ExportError(WeldedMesh&)>;

// Holds its own copy of the points, apart from the live mesh. The colour has red in bits 16 to 23,
// green in 8 to 15 and blue in 0 to 7.
struct PosedMesh {
    std::string name;
    ZYRUnicodeString displayName;
    WeldedMesh shape;
    std::uint32_t rgb;
};

/// The mean colour of the texture over the surface.
std::uint32_t MeanColor(const ZYRRTHumanSkinnedMesh& mesh) {
    const ZYRPixelImage* texture = mesh.visurep->GetMaterial().texture;
    const std::vector<FigureVertex>& vertices = mesh.GetFigureMesh().vertices;
    // Without a texture or vertices, the default colour of a product is used.
    if (!texture || vertices.empty()) return ProductMesh().rgb;
    ZYRMathVector sum;
    // Samples the texture once at each vertex, so densely meshed parts weigh more than their area.
    // Texture coordinates must lie between 0 and 1: in a picture 256 pixels wide, 0.5 reads column
    // 127.
    for (const FigureVertex& vertex : vertices) {
        const ZYRColorRGBA color = texture->GetPixel(int(vertex.uv.x * float(texture->GetWidth() - 1)),
                                                     int(vertex.uv.y * float(texture->GetHeight() - 1)));
        sum += ZYRMathVector(color.red, color.green, color.blue);
    }
    sum /= double(vertices.size());
    // Fractions are cut off: means of 200.7, 100 and 50 give 0xC86432.
    return std::uint32_t(sum.x) << 16 | std::uint32_t(sum.y) << 8 | std::uint32_t(sum.z);
}

PosedMesh Capture(const ZYRRTHumanSkinnedMesh& mesh) {
    const std::span<const ZYRMathPointf> positions = mesh.GetSkinnedPositions();
    PosedMesh posed{
        mesh.GetMeshName(), mesh.GetDisplayName(), {{positions.begin(), positions.end()}, {}}, MeanColor(mesh)};
    const std::vector<int> welded = WeldVertices(mesh.GetFigureMesh());
    const std::vector<std::uint32_t>& indices = mesh.GetFigureMesh().indices;
    // Triangles refer to welded points, since otherwise each texture seam would look like an
    // opening to the solid exporters. Duplicates stay in the point list unused, which keeps the
    // indices valid.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        posed.shape.triangles.push_back({welded[indices[i]], welded[indices[i + 1]], welded[indices[i + 2]]});
    return posed;
}

// Clearing the triangles is how a mesh is marked as failed for Export.
ExportError Convert(WeldedMesh& shape, const Conversion& conversion) {
    if (shape.triangles.empty()) return ExportError::NoTriangles;
    const ExportError error = conversion(shape);
    // Checked after the conversion, so that points it made are covered too. The length is narrowed
    // to float because a coordinate can be finite as a double and still too large for a float,
    // such as 1e39. One bad point rejects the mesh, even if no triangle uses it.
    if (std::ranges::all_of(shape.points,
                            [](const ZYRMathPoint& p) { return std::isfinite(float(p.AsVector().Norm())); }))
        return error;
    shape.triangles.clear();
    return ExportError::BadCoordinates;
}

/// All geometry is made before any of it is added, so that a cancel leaves nothing behind.
HRESULT Export(HumanData& data, const HanGeometryServices::Meshes& meshes, const HanExportOptions& options,
               HanProgressRange progress, ExportReport& report, std::string_view titleKey,
               const Conversion& conversion) {
    // The assembly becomes a sibling of the human, so a human without a father cannot be exported.
    const Ref<ZYRIPLMNavOccurrence> human = data.dataRef->GetOccurrence();
    if (!human || !human->GetFather()) return E_FAIL;
    // An animation may go on while the progress is shown.
    std::vector<PosedMesh> posed;
    for (const ZYRRTHumanSkinnedMesh* mesh : meshes) posed.push_back(Capture(*mesh));

    std::vector<Ref<ZYRIPLMNavReference>> parts;
    for (std::size_t i = 0; i < posed.size(); ++i) {
        auto& [name, displayName, shape, rgb] = posed[i];
        progress.SetComment(displayName);
        // Four meshes report 0, 25, 50 and 75 percent, each before its conversion. After a cancel,
        // the report keeps the faults found so far.
        if (!progress.Reach(100.0 * double(i) / double(posed.size()))) return E_ABORT;
        const ExportError error = Convert(shape, conversion);
        // Triangles that remain make the fault partial, and the mesh still gets its product.
        if (error != ExportError::None)
            (shape.triangles.empty() ? report.failed : report.partial).push_back({name, error});
        if (shape.triangles.empty()) continue;
        ProductShape product{ToProductMesh(shape, options.edgeMode)};
        product[0].rgb = rgb;
        parts.push_back(MakeRef<ZYRIPLMNavReference>(displayName, std::move(product)));
    }
    if (!progress.Reach(100)) return E_ABORT;
    if (parts.empty()) return E_FAIL;

    ZYRUnicodeString title =
        ZYRMsgCatalog::BuildMessage("HanGeometryServices", titleKey, {HanPLMServices::GetAlias(human)});
    if (!options.modeName.empty()) title += " (" + options.modeName + ")";
    // The assembly takes the human's position and the parts are added without one of their own, so
    // their points can stay as captured.
    const Ref<ZYRIPLMNavOccurrence> assembly =
        human->GetFather()->AddProduct(MakeRef<ZYRIPLMNavReference>(title), human->GetPosition());
    for (const Ref<ZYRIPLMNavReference>& part : parts) report.created.push_back(assembly->AddProduct(part));
    return S_OK;
}

}  // namespace

// The pointers are borrowed from the human and must not be used after its meshes are gone.
HanGeometryServices::Meshes HanGeometryServices::GetMeshesToExport(const HumanData& data) {
    Meshes meshes;
    if (data.valid && data.dataRef && data.dataRef->GetOccurrence())
        for (const auto& mesh : data.human->GetSkinnedMeshes()) meshes.push_back(mesh.get());
    return meshes;
}

HRESULT HanGeometryServices::ExportToSurface(HumanData& data, const Meshes& meshes, const HanExportOptions& options,
                                             HanProgressRange progress, ExportReport& report) {
    // Nothing is repaired: openings stay open, and faulty pieces are kept.
    return Export(data, meshes, options, progress, report, "Surfaces", [](WeldedMesh&) { return ExportError::None; });
}

HRESULT HanGeometryServices::ExportToSolid(HumanData& data, const Meshes& meshes, const HanExportOptions& options,
                                           HanProgressRange progress, ExportReport& report) {
    return Export(data, meshes, options, progress, report, "Solids", [&](WeldedMesh& shape) {
        // This has to come first, because tracing the openings relies on each directed edge
        // occurring once. The result is kept so that the loss is reported although the remaining
        // pieces become a solid.
        const bool whole = RemoveNonManifoldPieces(shape);
        // A positive offset thickens outwards and a negative one inwards.
        options.offset == 0 ? FillHoles(shape, options.edgeMode) : Thicken(shape, options.offset, options.edgeMode);
        return whole ? ExportError::None : ExportError::NotManifold;
    });
}

HRESULT HanGeometryServices::ExportToBQN(HumanData& data, const Meshes& meshes, const HanExportOptions& options,
                                         HanProgressRange progress, ExportReport& report) {
    return Export(data, meshes, options, progress, report, "Subdivision", [](WeldedMesh& shape) {
        // One round gives four triangles for each one, so 1000 become 4000.
        SubdivideSmoothly(shape);
        return ExportError::None;
    });
}

bool ExportOBJ(const ZYRRTHumanSkinnedMesh& mesh, const std::string& path) {
    const ZYRMeshData& posed = mesh.visurep->GetMesh();
    std::string text = "o " + mesh.GetMeshName() + '\n';
    for (const ZYRMathPointf& p : posed.positions) text += FormatText("v %.3f %.3f %.3f\n", p.x, p.y, p.z);
    // The format counts v from the bottom of the picture.
    for (const ZYRMathPoint2Df& uv : posed.uvs) text += FormatText("vt %.5f %.5f\n", uv.x, 1 - uv.y);
    for (const ZYRMathVectorf& n : posed.normals) text += FormatText("vn %.4f %.4f %.4f\n", n.x, n.y, n.z);
    const std::vector<std::uint32_t>& indices = mesh.GetFigureMesh().indices;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // OBJ counts from 1, and one number serves position, texture coordinate and normal because
        // the three lists run in parallel. Indices 0, 1, 2 become "f 1/1/1 2/2/2 3/3/3".
        const unsigned number = indices[i] + 1;
        text += FormatText("%s %u/%u/%u%s", i % 3 == 0 ? "f" : "", number, number, number, i % 3 == 2 ? "\n" : "");
    }
    return WriteEntireFile(path, text);
}
