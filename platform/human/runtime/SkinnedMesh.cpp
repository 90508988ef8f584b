#include "human/runtime/SkinnedMesh.h"

#include <algorithm>
#include <cmath>

#include "human/figure/Skinning.h"

Ref<ZYRPixelImage> ToPixelImage(const FigureImage& source) {
    Ref<ZYRPixelImage> image = ZYRPixelImage::Create(source.width, source.height, ZYRPixelImage::Format::RGBA);
    if (image) std::ranges::copy(source.pixels, image->GetPixelsToModify().begin());
    return image;
}

ZYRRTHumanSkinnedMesh::ZYRRTHumanSkinnedMesh(FigureMesh mesh) {
    SetFigureMesh(std::move(mesh));
}

void ZYRRTHumanSkinnedMesh::SetFigureMesh(FigureMesh mesh) {
    // A body reshaped with the same texture keeps its image, and the view need not load it again.
    const bool sameTexture = _material.diffuse.image && mesh.material.texture == _mesh.material.texture;
    _mesh = std::move(mesh);
    simulation.reset();
    _overlays.clear();

    ZYRMeshData data;
    for (const FigureVertex& vertex : _mesh.vertices) {
        data.positions.push_back(vertex.position);
        data.normals.push_back(vertex.normal);
        data.uvs.push_back(vertex.uv);
    }
    const auto indices = GetVisibleIndices();
    data.indices.assign(indices.begin(), indices.end());
    visurep->SetMesh(std::move(data));
    if (sameTexture) return UpdateMaterial();
    SetGeneratedTexture(_mesh.material.texture);
}

void ZYRRTHumanSkinnedMesh::SetGeneratedTexture(std::shared_ptr<const FigureImage> texture) {
    _mesh.material.texture = std::move(texture);
    if (!_material.diffuse.imported) _material.diffuse = {};
    UpdateMaterial();
}

void ZYRRTHumanSkinnedMesh::UpdateMaterial() {
    if (!_material.diffuse.image) _material.diffuse = {ToPixelImage(*_mesh.material.texture), {}, false};

    ZYRGraphicMaterial material;
    material.texture = _material.diffuse.image;
    material.specular = std::lerp(0.03f, 0.8f, _mesh.material.gloss);
    material.shininess = std::lerp(10.0f, 90.0f, _mesh.material.gloss);
    visurep->SetMaterial(std::move(material));
}

void ZYRRTHumanSkinnedMesh::Skin(const SkinningPose& pose) {
    const auto [positions, normals] = visurep->Deform();
    pose.Skin(_mesh.vertices, positions, normals);
    if (simulation) simulation->Apply(positions);
    MoveOverlays();
}

void ZYRRTHumanSkinnedMesh::AddOverlay(VisPrimitiveGroupRep& overlay) {
    _overlays.emplace_back(&overlay);
    MoveOverlays();
}

void ZYRRTHumanSkinnedMesh::MoveOverlays() {
    // Enough to lie over the mesh in the depth buffer, too little to be seen apart from it.
    constexpr float kLift = 1.5F;
    std::erase_if(_overlays, [](const auto& overlay) { return !overlay; });
    const ZYRMeshData& skinned = visurep->GetMesh();
    for (const auto& overlay : _overlays) {
        const auto [positions, normals] = overlay->Deform();
        for (std::size_t i = 0; i < positions.size() && i < skinned.positions.size(); ++i)
            positions[i] = skinned.positions[i] + skinned.normals[i] * kLift;
    }
}
