// All the OpenGL of the program: one offscreen context, shared by every view and picture, that draws a snapshot's
// backdrop, surfaces and floor into an image.
#pragma once

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>
#include <map>
#include <unordered_map>

#include "scene/Ambiance.h"
#include "scene/private/ContactShadow.h"

/// What a view keeps from one frame to the next.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();

private:
    friend class Renderer;

    QOpenGLFramebufferObject& GetBuffer(QSize size, int samples);

    /// By their number of samples.
    std::map<int, std::unique_ptr<QOpenGLFramebufferObject>> _buffers;
    ContactShadow _shadow;
};

struct RenderSettings {
    ZYRLightSources lights;
    /// Without one the background is transparent.
    std::optional<ZYRVisInfiniteEnvironment> environment;
    int samples = 1;
};

/// The context, as a base that the OpenGL functions come after: they let go of it before it ends, or it keeps them.
struct RenderContext {
    QOffscreenSurface _surface;
    QOpenGLContext _context;
};

class Renderer : private RenderContext, private QOpenGLFunctions_3_3_Core {
public:
    /// Made at the first call and ended with the application. Null without an application, or without OpenGL 3.3.
    static Renderer* Get();
    ~Renderer();

    bool IsSoftware() const { return _isSoftware; }
    /// Fills `image`, whose format is RGB32 or ARGB32_Premultiplied. False when it is too large to draw.
    bool Render(const Snapshot& snapshot, const RenderSettings& settings, RenderTarget& target, QImage& image);

private:
    friend class RenderTarget;

    struct MeshBuffers {
        WeakRef<VisPrimitiveGroupRep> mesh;
        std::uint64_t topologyRevision = 0, shapeRevision = 0;
        GLuint vertexArray = 0;
        /// Positions, normals, texture coordinates and colours, as the shader numbers them; then the indices.
        std::array<GLuint, 5> buffers{};
    };

    struct Texture {
        WeakRef<ZYRPixelImage> image;
        std::uint64_t revision = 0;
        GLuint name = 0;
        bool hasCutOuts = false;
    };

    Renderer() = default;
    bool Start();
    bool MakeCurrent() { return _context.makeCurrent(&_surface); }

    void DrawBackdrop(const ZYRVisInfiniteEnvironment& environment);
    void DrawSurface(const Snapshot::Surface& surface, const Projection& view, const QMatrix4x4& toClip,
                     const ZYRLightSources& lights);
    void DrawFloor(const Snapshot& snapshot, const QMatrix4x4& toClip, ZYRColorRGBA gridColor, ContactShadow& shadow,
                   float pixelRatio);
    void ReadBack(RenderTarget& target, QOpenGLFramebufferObject& drawn, QImage& image);

    QOpenGLShaderProgram& BindSurfaceProgram(ZYRPixelImage* image);
    void BindMesh(VisPrimitiveGroupRep& mesh);
    template <class Element>
    void UploadAttribute(const MeshBuffers& buffers, GLuint index, const std::vector<Element>& elements, GLint size,
                         GLenum type);
    const Texture& BindTexture(ZYRPixelImage& image);
    void FreeOrphans();

    bool _isSoftware = false;
    QOpenGLShaderProgram _backdrop, _floor, _plain, _textured, _cutOut;
    /// For the shaders that make up their own vertices.
    GLuint _noVertices = 0;
    GLuint _shadowTexture = 0;
    std::unordered_map<const VisPrimitiveGroupRep*, MeshBuffers> _meshes;
    std::unordered_map<const ZYRPixelImage*, Texture> _textures;
};
