#include "scene/ZYRVisEnvMapGenerator.h"

#include <QImage>
#include <array>
#include <cmath>

#include "scene/ZYRViewer.h"
#include "scene/ZYRViewpoint.h"
#include "scene/private/Projection.h"
#include "scene/private/Renderer.h"
#include "scene/private/Snapshot.h"

struct ZYRVisEnvMapGenerator::GPUData::Target {
    RenderTarget target;
};

ZYRVisEnvMapGenerator::GPUData::GPUData() : target(std::make_unique<Target>()) {}
ZYRVisEnvMapGenerator::GPUData::~GPUData() = default;

std::optional<ZYRVisInfiniteEnvironment> ZYRVisRenderingQualityManager::CloneInfiniteEnvironment(
    const ZYRViewer& support, int mode) {
    if (mode != 1) return std::nullopt;
    return support.GetInfiniteEnvironment();
}

namespace {

/// Each panorama pixel is the mean of this many directions squared across it, seen on faces drawn as finely: an edge
/// or a thin part keeps its place and colour in the picture instead of stepping or dropping out.
constexpr int kSamples = 3;

/// One face of the cube about the eye: a square perspective of 90 degrees.
struct Face {
    ZYRMathVector sight, right, up;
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

struct ZYRVisTexture::Faces {
    Frame frame;
    int side = 0;
    std::array<Face, 6> faces;
};

ZYRVisTexture::ZYRVisTexture(int width, int height, std::unique_ptr<Faces> faces)
    : _width(width), _height(height), _faces(std::move(faces)) {}
ZYRVisTexture::~ZYRVisTexture() = default;

Ref<ZYRPixelImage> IVisTextureExporter::Export(const ZYRVisTexture& texture) {
    const int width = texture.GetWidth(), height = texture.GetHeight();
    Ref<ZYRPixelImage> panorama = ZYRPixelImage::Create(width, height, ZYRPixelImage::Format::RGB);
    if (!panorama) return nullptr;
    const ZYRVisTexture::Faces& cube = texture.GetFaces();
    const Frame& frame = cube.frame;
    const int side = cube.side;
    const std::span<std::uint8_t> bytes = panorama->GetPixelsToModify();
    const auto colourAt = [&](double latitude, double longitude) {
        const ZYRMathVector direction = frame.forward * (std::cos(latitude) * std::cos(longitude)) +
                                        frame.right * (std::cos(latitude) * std::sin(longitude)) +
                                        frame.up * std::sin(latitude);
        const Face* best = &cube.faces[0];
        double depth = -2;
        for (const Face& face : cube.faces) {
            const double along = Dot(direction, face.sight);
            if (along > depth) depth = along, best = &face;
        }
        const double x = side / 2.0 * (1 + Dot(direction, best->right) / depth);
        const double y = side / 2.0 * (1 - Dot(direction, best->up) / depth);
        return best->image.pixel(std::clamp(int(x), 0, side - 1), std::clamp(int(y), 0, side - 1));
    };
    constexpr double kRadiansPerDegree = ZYRPI / 180;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            int red = 0, green = 0, blue = 0;
            for (int i = 0; i < kSamples * kSamples; ++i) {
                const double down = row + (i / kSamples + 0.5) / kSamples,
                             across = column + (i % kSamples + 0.5) / kSamples;
                const QRgb pixel = colourAt((down * 180.0 / height - 90) * kRadiansPerDegree,
                                            (across * 360.0 / width - 180) * kRadiansPerDegree);
                red += qRed(pixel), green += qGreen(pixel), blue += qBlue(pixel);
            }
            std::uint8_t* out = &bytes[(std::size_t(row) * width + column) * 3];
            constexpr int kCount = kSamples * kSamples;
            out[0] = std::uint8_t((red + kCount / 2) / kCount), out[1] = std::uint8_t((green + kCount / 2) / kCount),
            out[2] = std::uint8_t((blue + kCount / 2) / kCount);
        }
    }
    panorama->SetBottomUp(true);
    return panorama;
}

Ref<ZYRVisTexture> ZYRVisEnvMapGenerator::CreateGPULatLongFromViewpoint(
    const ZYRCamera& camera, const SupportConfig& config, const std::optional<ZYRVisInfiniteEnvironment>& environment,
    int dataMode, int width, int height, GPUData& data) {
    const auto fits = [](int length) { return length >= 1 && length <= ZYRPixelImage::kMaxSide; };
    if (dataMode != 1 || !config.viewer || !fits(width) || !fits(height)) return nullptr;
    Renderer* renderer = Renderer::Get();
    if (!renderer) return nullptr;

    auto cube = std::make_unique<ZYRVisTexture::Faces>();
    // A face of width / 4 pixels spans the 90 degrees that as many panorama columns do; one more keeps the edges.
    cube->side = std::min((width / 4 + 1) * kSamples, ZYRPixelImage::kMaxSide);
    cube->frame = FrameOf(camera);
    const Frame& frame = cube->frame;
    constexpr std::size_t kAbove = 4, kBelow = 5;
    const std::array<std::pair<ZYRMathVector, ZYRMathVector>, 6> directions = {{
        {frame.forward, frame.up},
        {-frame.forward, frame.up},
        {frame.right, frame.up},
        {-frame.right, frame.up},
        {frame.up, -frame.forward},
        {-frame.up, frame.forward},
    }};
    ZYR3DBagRep& scene = config.viewer->GetMain3DViewpoint()->GetRootRep();
    for (std::size_t i = 0; i < cube->faces.size(); ++i) {
        Face& face = cube->faces[i];
        // The backdrop runs from its top colour to its bottom one down each face. The four faces about the sight
        // share their edges row for row; the faces above and below take one colour each, that of the edge they
        // meet, so that the sky has no seams.
        RenderSettings settings{config.viewer->GetLightSources(), environment, 1};
        if (settings.environment && i == kAbove) settings.environment->bottom = settings.environment->top;
        if (settings.environment && i == kBelow) settings.environment->top = settings.environment->bottom;
        ZYRCamera view = camera;
        view.sight = ZYRMathDirection(directions[i].first);
        view.up = ZYRMathDirection(directions[i].second);
        view.angle = 45;
        view.projection = ProjectionType::Perspective;
        view.nearPlane = std::min(camera.nearPlane, 5.0);
        view.clipping = ClippingMode::Near;
        const Projection projection(view, {float(cube->side), float(cube->side)});
        face.sight = ZYRMathVector(view.sight);
        face.right = projection.GetRight();
        face.up = projection.GetUp();
        face.image = QImage(cube->side, cube->side, QImage::Format_ARGB32_Premultiplied);
        const Snapshot snapshot(scene, projection, Snapshot::Highlights::LeftOut, Snapshot::Aids::LeftOut);
        if (!renderer->Render(snapshot, settings, data.target->target, face.image)) return nullptr;
    }
    return MakeRef<ZYRVisTexture>(width, height, std::move(cube));
}
