// Panoramas of a viewer's scene: all that surrounds a viewpoint, unrolled into one latitude-longitude picture.
#pragma once

#include "scene/Ambiance.h"
#include "scene/ZYRCamera.h"
#include "scene/ZYRPixelImage.h"

class ZYRViewer;

/// The viewer's ambiance as a renderer of other pictures of its scene takes it.
class ZYRVisRenderingQualityManager {
public:
    /// A copy of the viewer's infinite environment: its backdrop and floor. Only mode 1 (the whole environment) exists.
    static std::optional<ZYRVisInfiniteEnvironment> CloneInfiniteEnvironment(const ZYRViewer& support, int mode);
};

/// A panorama as the generator leaves it: the six faces of the cube about the eye, each a 90-degree perspective,
/// not yet unrolled. IVisTextureExporter makes the picture of it.
class ZYRVisTexture : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRVisTexture, ZYRBaseUnknown);

    struct Faces;
    /// Use CreateGPULatLongFromViewpoint.
    ZYRVisTexture(int width, int height, std::unique_ptr<Faces> faces);
    ~ZYRVisTexture() override;

    /// Of the picture that it unrolls into.
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    const Faces& GetFaces() const { return *_faces; }

private:
    int _width, _height;
    std::unique_ptr<Faces> _faces;
};

class IVisTextureExporter {
public:
    /// The texture unrolled into a latitude-longitude RGB picture of its size, as CreateGPULatLongFromViewpoint lays
    /// it out: each pixel takes the nearest pixel of the face that its direction goes through.
    static Ref<ZYRPixelImage> Export(const ZYRVisTexture& texture);
};

class ZYRVisEnvMapGenerator {
public:
    /// Which viewer's scene and lights a panorama shows.
    struct SupportConfig {
        explicit SupportConfig(const ZYRViewer& support) : viewer(&support) {}
        const ZYRViewer* viewer;
    };
    /// What a generation keeps on the graphics side between two panoramas: the faces' framebuffer.
    struct GPUData {
        GPUData();
        ~GPUData();
        GPUData(const GPUData&) = delete;
        GPUData& operator=(const GPUData&) = delete;

    private:
        friend class ZYRVisEnvMapGenerator;
        struct Target;
        std::unique_ptr<Target> target;
    };

    /// The scene's model representations (products, humans, floor and backdrop; no highlight, gizmo, marker or work
    /// aid such as the skeleton display) seen from the camera's eye in every direction, rendered in one context into
    /// one framebuffer, for a `width` x `height` picture whose row 0 is the bottom one. Column c looks at longitude
    /// (c + 0.5) * 360 / width - 180 degrees, growing to the right of the camera's sight; row r at latitude
    /// (r + 0.5) * 180 / height - 90, growing towards the camera's up direction. The sight is at the centre. Null for
    /// a side below 1 or above ZYRPixelImage::kMaxSide, for a mode other than 1, or without OpenGL.
    static Ref<ZYRVisTexture> CreateGPULatLongFromViewpoint(const ZYRCamera& camera, const SupportConfig& config,
                                                            const std::optional<ZYRVisInfiniteEnvironment>& environment,
                                                            int dataMode, int width, int height, GPUData& data);
};
