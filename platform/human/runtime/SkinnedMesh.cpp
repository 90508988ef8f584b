/*
 * Keeps a mesh at rest in `_mesh` and writes what is to be seen into `visurep`. A new shape goes
 * through SetFigureMesh, which reloads only what differs; a pose goes through Skin, which always
 * starts from the rest vertices, so poses do not add up. Changes of colour, texture, look or
 * appearance end in UpdateMaterial, which builds the whole graphic material anew from the stored
 * state. Overlays are moved last, because they copy the skinned result.
 */
#include "human/runtime/SkinnedMesh.h"

#include <algorithm>
#include <cmath>

#include "human/figure/Skinning.h"
#include "human/runtime/SharedFigures.h"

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
    const ZYRRTHumanMaterial* first = GetMaterial();
    // Both comparisons need the old `_mesh`, so they come before the move. Textures are compared
    // by pointer, not by pixels.
    const bool sameTexture = first && first->diffuse().image && mesh.material.texture == _mesh.material.texture;
    // A body reshaped on the same triangles moves its vertices, and the view need not load the triangles again.
    const bool sameTopology =
        !_mesh.vertices.empty() && mesh.indices == _mesh.indices && mesh.visibleIndexCount == _mesh.visibleIndexCount &&
        std::ranges::equal(mesh.vertices, _mesh.vertices,
                           [](const auto& a, const auto& b) { return a.uv.x == b.uv.x && a.uv.y == b.uv.y; });
    _mesh = std::move(mesh);
    simulation.reset();
    _overlays.clear();

    // Only positions and normals are written here, which is why the texture coordinates had to be
    // equal as well. Either way the mesh stands at rest until the next Skin.
    if (sameTopology) {
        const auto [positions, normals] = visurep->Deform();
        for (std::size_t i = 0; i < _mesh.vertices.size(); ++i) {
            positions[i] = _mesh.vertices[i].position;
            normals[i] = _mesh.vertices[i].normal;
        }
        return sameTexture ? UpdateMaterial() : SetGeneratedTexture(_mesh.material.texture);
    }
    ZYRMeshData data;
    for (const FigureVertex& vertex : _mesh.vertices) {
        data.positions.push_back(vertex.position);
        data.normals.push_back(vertex.normal);
        data.uvs.push_back(vertex.uv);
    }
    // Only the leading visibleIndexCount indices are loaded; the covered triangles behind them
    // stay in `_mesh`.
    const auto indices = GetVisibleIndices();
    data.indices.assign(indices.begin(), indices.end());
    visurep->SetMesh(std::move(data));
    if (sameTexture) return UpdateMaterial();
    SetGeneratedTexture(_mesh.material.texture);
}

void ZYRRTHumanSkinnedMesh::SetGeneratedTexture(std::shared_ptr<const FigureImage> texture) {
    _mesh.material.texture = std::move(texture);
    // Emptying the slot makes UpdateMaterial fetch the picture of the new texture; an imported
    // image is left in place.
    if (ZYRRTHumanMaterial* first = GetMaterial(); first && !first->diffuse().imported) first->diffuse() = {};
    UpdateMaterial();
}

void ZYRRTHumanSkinnedMesh::UpdateMaterial() {
    // Clamped first, since a channel outside [0, 1] would not fit the byte: 0.5 gives 127.5 and so
    // 128, 1.2 gives 255.
    const auto toByte = [](float channel) { return std::uint8_t(std::lround(std::clamp(channel, 0.F, 1.F) * 255)); };
    ZYRGraphicMaterial material;
    float gloss = _mesh.material.gloss;
    if (_appearance) {
        material.color = _appearance->color;
        gloss = _appearance->gloss;
    } else if (ZYRRTHumanMaterial* first = GetMaterial()) {
        HanTexture& diffuse = first->diffuse();
        // Filled on first need and then kept in the slot, even while textures are hidden, so that
        // showing them again needs no new picture.
        if (!diffuse.image && first->parameters.generated)
            diffuse = {SharedPixelImage(_mesh.material.texture), {}, false};
        const auto& [r, g, b, a] = first->color;
        material.color = {toByte(r), toByte(g), toByte(b), toByte(a)};
        if (!_texturesHidden) material.texture = diffuse.image;
    }
    // A rounded product of two bytes that stand for 0 to 1: 128 times 128 gives 16511 / 255 = 64,
    // and 255 leaves the other factor as it is.
    const auto times = [](std::uint8_t a, std::uint8_t b) { return std::uint8_t((a * b + 127) / 255); };
    material.color = {times(material.color.red, _look.color.red), times(material.color.green, _look.color.green),
                      times(material.color.blue, _look.color.blue), times(material.color.alpha, _look.color.alpha)};
    material.greyed = _look.greyed;
    // Gloss runs from matt to polished: 0.2 gives a specular of 0.184 and a shininess of 26.
    material.specular = std::lerp(0.03f, 0.8f, gloss);
    material.shininess = std::lerp(10.0f, 90.0f, gloss);
    visurep->SetMaterial(std::move(material));
}

void ZYRRTHumanSkinnedMesh::SetLook(const HanMeshLook& look) {
    _look = look;
    UpdateMaterial();
}

void ZYRRTHumanSkinnedMesh::SetAppearance(const std::optional<HanMeshAppearance>& appearance) {
    _appearance = appearance;
    UpdateMaterial();
}

void ZYRRTHumanSkinnedMesh::SetTexturesHidden(bool hidden) {
    _texturesHidden = hidden;
    UpdateMaterial();
}

void ZYRRTHumanMaterial::MakePlain() {
    color = {1, 1, 1, 1};
    for (HanTexture& texture : textures) texture.Release();
    parameters = {};
    // Otherwise the next UpdateMaterial would fill the emptied colour map with the generated
    // texture.
    parameters.generated = false;
}

void ZYRRTHumanSkinnedMesh::Skin(const SkinningPose& pose) {
    const auto [positions, normals] = visurep->Deform();
    pose.Skin(_mesh.vertices, _mesh.swell, positions, normals);
    // The swing is added to freshly skinned positions, so it must follow the skinning and come
    // before the overlays.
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
        // Vertex i of an overlay follows vertex i of the mesh, so both must list their vertices in
        // the same order. Vertices beyond the shorter list are left alone.
        for (std::size_t i = 0; i < positions.size() && i < skinned.positions.size(); ++i)
            positions[i] = skinned.positions[i] + skinned.normals[i] * kLift;
    }
}
