#include "scene/ZYRVisEnvMapGenerator.h"

#include <QImage>
#include <array>
#include <cmath>

#include "scene/ZYRViewer.h"
#include "scene/ZYRViewpoint.h"
#include "scene/private/Projection.h"
#include "scene/private/Renderer.h"
#include "scene/private/Snapshot.h"

struct ZYRVisEnvMapGenerator::GPUData::Faces {
    RenderTarget target;
};

ZYRVisEnvMapGenerator::GPUData::GPUData() : faces(std::make_unique<Faces>()) {}
ZYRVisEnvMapGenerator::GPUData::~GPUData() = default;

std::optional<ZYRVisInfiniteEnvironment> ZYRVisRenderingQualityManager::CloneInfiniteEnvironment(
    const ZYRViewer& support, int mode) {
    if (mode != 1) return std::nullopt;
    return support.GetInfiniteEnvironment();
}

namespace {

/// One face of the cube about the eye: a square perspective of 90 degrees.
struct Face {
    ZYRCamera camera;
    ZYRMathVector right, up;
    QImage image;
};

/// The camera's own frame: forward, to its right, up.
struct Frame {
    ZYRMathVector forward, right, up;
};

Frame FrameOf(const ZYRCamera& camera) {
    const ZYRMathVector forward = ZYRMathVector(camera.sight).Normalized();
    ZYRMathVector right = Cross(forward, ZYRMathVector(camera.up));
    if (right.Norm() < 1e-9) right = AnyPerpendicular(forward);
    right = right.Normalized();
    return {forward, right, Cross(right, forward)};
}

}  // namespace

Ref<ZYRPixelImage> ZYRVisEnvMapGenerator::CreateGPULatLongFromViewpoint(
    const ZYRCamera& camera, const SupportConfig& config, const std::optional<ZYRVisInfiniteEnvironment>& environment,
    int dataMode, int width, int height, GPUData& data) {
    if (dataMode != 1 || !config.viewer) return nullptr;
    Ref<ZYRPixelImage> panorama = ZYRPixelImage::Create(width, height, ZYRPixelImage::Format::RGB);
    Renderer* renderer = Renderer::Get();
    if (!panorama || !renderer) return nullptr;

    // A face of width / 4 pixels spans the 90 degrees that as many panorama columns do; one more keeps the edges.
    const int side = std::min(width / 4 + 1, ZYRPixelImage::kMaxSide);
    const Frame frame = FrameOf(camera);
    const std::array<std::pair<ZYRMathVector, ZYRMathVector>, 6> directions = {{
        {frame.forward, frame.up},
        {-frame.forward, frame.up},
        {frame.right, frame.up},
        {-frame.right, frame.up},
        {frame.up, -frame.forward},
        {-frame.up, frame.forward},
    }};
    ZYR3DBagRep& scene = config.viewer->GetMain3DViewpoint()->GetRootRep();
    const RenderSettings settings{config.viewer->GetLightSources(), environment, 1};
    std::array<Face, 6> faces;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        Face& face = faces[i];
        face.camera = camera;
        face.camera.sight = ZYRMathDirection(directions[i].first);
        face.camera.up = ZYRMathDirection(directions[i].second);
        face.camera.angle = 45;
        face.camera.projection = ProjectionType::Perspective;
        face.camera.nearPlane = std::min(camera.nearPlane, 5.0);
        face.camera.clipping = ClippingMode::Near;
        const Projection view(face.camera, {float(side), float(side)});
        face.right = view.GetRight();
        face.up = view.GetUp();
        face.image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        const Snapshot snapshot(scene, view, Snapshot::Highlights::LeftOut);
        if (!renderer->Render(snapshot, settings, data.faces->target, face.image)) return nullptr;
    }

    // Each panorama pixel takes the nearest pixel of the face that its direction goes through.
    const std::span<std::uint8_t> bytes = panorama->GetPixelsToModify();
    for (int row = 0; row < height; ++row) {
        const double latitude = ((row + 0.5) * 180.0 / height - 90) * ZYRPI / 180;
        for (int column = 0; column < width; ++column) {
            const double longitude = ((column + 0.5) * 360.0 / width - 180) * ZYRPI / 180;
            const ZYRMathVector direction = frame.forward * (std::cos(latitude) * std::cos(longitude)) +
                                            frame.right * (std::cos(latitude) * std::sin(longitude)) +
                                            frame.up * std::sin(latitude);
            const Face* best = &faces[0];
            double depth = -2;
            for (const Face& face : faces) {
                const double along = Dot(direction, ZYRMathVector(face.camera.sight));
                if (along > depth) depth = along, best = &face;
            }
            const double x = side / 2.0 * (1 + Dot(direction, best->right) / depth);
            const double y = side / 2.0 * (1 - Dot(direction, best->up) / depth);
            const QRgb pixel = best->image.pixel(std::clamp(int(x), 0, side - 1), std::clamp(int(y), 0, side - 1));
            std::uint8_t* out = &bytes[(std::size_t(row) * width + column) * 3];
            out[0] = std::uint8_t(qRed(pixel)), out[1] = std::uint8_t(qGreen(pixel)),
            out[2] = std::uint8_t(qBlue(pixel));
        }
    }
    panorama->SetBottomUp(true);
    return panorama;
}
