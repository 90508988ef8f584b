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

/// What decides the pixels and depths of an opaque surface, besides the view: two frames that draw a surface in the
/// same state draw the same.
struct SolidState {
    const VisPrimitiveGroupRep* mesh = nullptr;
    std::uint64_t topologyRevision = 0, shapeRevision = 0;
    ZYRMathTransformation placement;
    std::optional<ZYRColorRGBA> color;
    Emphasis emphasis = Emphasis::None;
    bool ground = false;
    ZYRColorRGBA materialColor;
    const ZYRPixelImage* texture = nullptr;
    std::uint64_t textureRevision = 0;
    float specular = 0, shininess = 0;
    bool twoSided = false, greyed = false, selfLit = false;

    explicit SolidState(const Snapshot::Surface& surface);
    bool operator==(const SolidState&) const = default;
};

/// What every opaque surface of a frame is drawn with.
struct SolidsView {
    QMatrix4x4 toClip;
    ZYRMathTransformation frame;
    std::array<float, 8> lights{};
    QSize size;
    int samples = 1;

    bool operator==(const SolidsView&) const = default;
};

/// What a view keeps from one frame to the next.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();

    /// The next frame draws every surface anew, as the first frame of a view does.
    void DropStillLayer() {
        _still = {};
        _lastSolids.clear();
    }
    /// How many frames started from the layer of what stood still.
    int GetLayeredFrameCount() const { return _layeredFrames; }

private:
    friend class Renderer;

    QOpenGLFramebufferObject& GetBuffer(QSize size, int samples);

    /// The opaque surfaces that did not change from one frame to the next, drawn with their depths, and what they were
    /// drawn with. While a few others move, as in a drag or a play among many humans, a frame starts from a copy of it
    /// and draws only those; the backdrop, the floor and its shadow and what is see-through follow as in any frame.
    /// It is kept only while frames follow one another.
    struct StillLayer {
        std::unique_ptr<QOpenGLFramebufferObject> buffer;
        SolidsView view;
        std::vector<SolidState> solids;
    };

    /// By their number of samples.
    std::map<int, std::unique_ptr<QOpenGLFramebufferObject>> _buffers;
    StillLayer _still;
    /// The opaque surfaces of the last frame.
    std::vector<SolidState> _lastSolids;
    int _layeredFrames = 0;
    ContactShadow _shadow;
};

struct RenderSettings {
    ZYRLightSources lights;
    /// Without one the background is transparent.
    std::optional<ZYRVisInfiniteEnvironment> environment;
    int samples = 1;
    /// Frames follow one another, as in a drag, a play or a turn of the camera: the opaque surfaces that stay as they
    /// were are kept in a layer while others move. A frame at rest lets it go.
    bool moving = false;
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

    void DrawSolids(const Snapshot& snapshot, const std::vector<const Snapshot::Surface*>& solids,
                    const SolidsView& view, const RenderSettings& settings, GLbitfield clear, RenderTarget& target,
                    QOpenGLFramebufferObject& buffer);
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
