/*
 * Draws snapshots with one shared OpenGL context and copies the pixels into the caller's image.
 * Each frame runs in a fixed order: solids, backdrop, floor, see-through surfaces, then what
 * stands over the scene, and each step relies on the depth and blend state left by the one before.
 * Meshes and textures are cached by address and uploaded again when their revision changes;
 * entries whose owner is gone are freed as the next frame starts. A RenderTarget carries a view's
 * buffers and its layer of unmoved solids between frames, so a view gains from that layer only by
 * passing the same target again.
 */
#include "scene/private/Renderer.h"

#include <QGuiApplication>
#include <QOpenGLFunctions>
#include <algorithm>
#include <span>
#include <vector>

#include "scene/private/Shaders.h"

namespace {

std::unique_ptr<Renderer> theRenderer;
// Stays true after a failed start, so that later calls return null at once instead of trying
// again.
bool startWasTried = false;

QVector3D ToQt(const ZYRMathVector& v) {
    return {float(v.x), float(v.y), float(v.z)};
}

QVector4D ToQt(ZYRColorRGBA color) {
    return QVector4D(color.red, color.green, color.blue, color.alpha) / 255;
}

QMatrix4x4 ToQt(const ZYRMathTransformation& transformation) {
    QMatrix4x4 matrix;
    for (int i = 0; i < 3; ++i) matrix.setColumn(i, {ToQt(transformation.GetMatrix().Column(i)), 0});
    matrix.setColumn(3, {ToQt(transformation.GetVector()), 1});
    return matrix;
}

/// From the scene to clip space, upside down: OpenGL's first row is an image's last. The depth range hugs the surfaces.
QMatrix4x4 SceneToClip(const Snapshot& snapshot) {
    const Projection& view = snapshot.view;
    const ZYRCamera& camera = view.GetCamera();
    // Starting at the focus gives a usable range even when there are no surfaces.
    double nearest = camera.focus, farthest = camera.focus;
    for (const Snapshot::Surface& surface : snapshot.surfaces) {
        nearest = std::min(nearest, view.DepthOf(surface.box.Center()) - surface.box.Radius());
        farthest = std::max(farthest, view.DepthOf(surface.box.Center()) + surface.box.Radius());
    }
    // A tenth of margin on either side: with a focus of 2000 and surfaces from 1000 to 5000 deep,
    // the range is 900 to 5500. Near never falls below the camera's near plane, even when a
    // surface reaches behind the eye.
    const float near = std::max(nearest * 0.9, camera.nearPlane);
    double far = farthest * 1.1;
    // The camera's far plane replaces the computed one only when it lies beyond its near plane.
    if ((camera.clipping & ClippingMode::Far) && camera.farPlane > camera.nearPlane) far = camera.farPlane;
    // Half the view's width and height in scene units, measured at the near plane, where frustum
    // expects them.
    const ZYRMathVector2Df half = view.GetSize() * (view.PixelSizeAt(near) / 2);

    QMatrix4x4 matrix;
    if (view.IsPerspective()) {
        // Bottom and top are swapped, which turns the picture over. It also reverses the winding
        // of every triangle, which DrawSurface allows for.
        matrix.frustum(-half.x, half.x, half.y, -half.y, near, far);
    } else {
        matrix.ortho(-half.x, half.x, half.y, -half.y, near, far);
    }
    return matrix * ToQt(view.GetFrame().RigidInverse());
}

QVector4D BaseColor(const Snapshot::Surface& surface) {
    // White leaves the material's colour as it is; any other look colour multiplies it, alpha
    // included, so either of them can make a surface see-through.
    return ToQt(surface.mesh->GetShownMaterial().color) *
           ToQt(surface.look.color.value_or(ZYRColorRGBA{255, 255, 255}));
}

QVector4D Tint(const Snapshot::Surface& surface) {
    // The ground fills the view, which a full highlight would flood.
    const int strength = surface.IsGround() ? 60 : 255;
    switch (surface.look.emphasis) {
        case Emphasis::Selected:
            return ToQt(kSelectedElementColor.WithAlpha(strength));
        case Emphasis::Preselected:
            // Two thirds of a selection's strength: 170 on ordinary surfaces, 40 on the ground.
            return ToQt(kPreselectedElementColor.WithAlpha(strength * 2 / 3));
        case Emphasis::Lowlighted:
            return ToQt(kLowlightColor);
        case Emphasis::None:
            break;
    }
    // All zeros, so the tint of a surface without emphasis has no alpha.
    return {};
}

bool Build(QOpenGLShaderProgram& program, const char* vertex, const char* fragment, const char* defines = "") {
    // GLSL wants the version line before all else, so the defines go between it and the source.
    const QByteArray head = QByteArray("#version 330 core\n") + defines;
    return program.addShaderFromSourceCode(QOpenGLShader::Vertex, head + vertex) &&
           program.addShaderFromSourceCode(QOpenGLShader::Fragment, head + fragment) && program.link();
}

bool HasCutOuts(const ZYRPixelImage& image) {
    if (image.GetFormat() != ZYRPixelImage::Format::RGBA) return false;
    const std::span<const std::uint8_t> bytes = image.GetPixels();
    // The alpha of an RGBA pixel is its fourth byte, so the walk starts at 3 and steps by 4. A
    // single texel under half opacity is enough.
    for (std::size_t alpha = 3; alpha < bytes.size(); alpha += 4) {
        if (bytes[alpha] < 128) return true;
    }
    return false;
}

/// One level of a mipmap chain, made from the one above it: each texel is the mean of the four under it (of the two or
/// the one where an odd side leaves them short).
struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;

    MipLevel Halved(int channels) const {
        // Sides are halved rounding down but stay at least 1, as OpenGL sizes its levels: 8 by 1
        // gives 4 by 1.
        MipLevel half{std::max(width / 2, 1), std::max(height / 2, 1), {}};
        half.bytes.resize(std::size_t(half.width) * std::size_t(half.height) * std::size_t(channels));
        const auto at = [&](int x, int y, int channel) {
            return int(bytes[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * std::size_t(channels) +
                             std::size_t(channel)]);
        };
        std::uint8_t* out = half.bytes.data();
        for (int y = 0; y < half.height; ++y) {
            // The clamp serves a side that is already 1: top and bottom are then both row 0, which
            // is counted twice. Adding 2 before dividing by 4 rounds to the nearest, so a sum of
            // 10 gives 3.
            const int top = std::min(2 * y, height - 1), bottom = std::min(2 * y + 1, height - 1);
            for (int x = 0; x < half.width; ++x) {
                const int left = std::min(2 * x, width - 1), right = std::min(2 * x + 1, width - 1);
                for (int channel = 0; channel < channels; ++channel) {
                    *out++ = std::uint8_t((at(left, top, channel) + at(right, top, channel) +
                                           at(left, bottom, channel) + at(right, bottom, channel) + 2) /
                                          4);
                }
            }
        }
        return half;
    }
};

std::unique_ptr<QOpenGLFramebufferObject> MakeBuffer(QSize size, int samples) {
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::Depth);
    // One sample means a plain buffer, which can be read back directly; only higher counts are
    // multisampled.
    format.setSamples(samples > 1 ? samples : 0);
    return std::make_unique<QOpenGLFramebufferObject>(size, format);
}

// Flattened to plain numbers so that SolidsView can compare the lights of two frames with ==.
std::array<float, 8> LightsOf(const ZYRLightSources& lights) {
    const auto& [key, fill] = lights;
    return {float(key.direction.x),  float(key.direction.y),  float(key.direction.z),  key.intensity,
            float(fill.direction.x), float(fill.direction.y), float(fill.direction.z), fill.intensity};
}

}  // namespace

RenderTarget::~RenderTarget() {
    // The members free their OpenGL buffers after this body, which needs the context to be
    // current. Once the renderer has ended there is none to bind.
    if (theRenderer) theRenderer->MakeCurrent();
}

QOpenGLFramebufferObject& RenderTarget::GetBuffer(QSize size, int samples) {
    std::unique_ptr<QOpenGLFramebufferObject>& buffer = _buffers[samples];
    // Buffers for different sample counts live side by side, so asking for the single-sampled one
    // in ReadBack leaves the multisampled one intact. A changed size replaces only the buffer
    // asked for.
    if (!buffer || buffer->size() != size) buffer = MakeBuffer(size, samples);
    return *buffer;
}

SolidState::SolidState(const Snapshot::Surface& surface)
    : mesh(surface.mesh),
      topologyRevision(surface.mesh->GetTopologyRevision()),
      shapeRevision(surface.mesh->GetShapeRevision()),
      placement(surface.placement),
      color(surface.look.color),
      emphasis(surface.look.emphasis),
      ground(surface.IsGround()) {
    const ZYRGraphicMaterial& material = surface.mesh->GetShownMaterial();
    materialColor = material.color;
    texture = material.texture;
    // The revision catches an image whose pixels changed while its address stayed the same.
    textureRevision = texture ? texture->GetRevision() : 0;
    specular = material.specular;
    shininess = material.shininess;
    twoSided = material.twoSided;
    greyed = material.greyed;
    selfLit = material.selfLit;
}

Renderer* Renderer::Get() {
    // Without a GUI application the attempt is not used up, so a call made after one exists can
    // still start the renderer.
    if (!startWasTried && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        startWasTried = true;
        theRenderer.reset(new Renderer);
        if (!theRenderer->Start()) theRenderer.reset();
        // Runs as the application object is destroyed; left to static destruction, the context
        // would outlive the Qt application it depends on.
        qAddPostRoutine([] { theRenderer.reset(); });
    }
    return theRenderer.get();
}

/// The buffers and textures go with the context.
Renderer::~Renderer() {
    if (_context.isValid()) MakeCurrent();
}

bool Renderer::Start() {
    // The format has to be set before create(), which reads it. The surface shares it so that the
    // context can be made current on it.
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    _context.setFormat(format);
    _surface.setFormat(format);
    if (!_context.create()) return false;
    _surface.create();
    // The functions are resolved from the current context, so it must be bound first. This fails
    // when the driver cannot supply 3.3 core.
    if (!MakeCurrent() || !initializeOpenGLFunctions()) return false;

    const QByteArray device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // The names of Mesa's software rasterizers; BindTexture makes mipmaps differently for them.
    _isSoftware = device.contains("llvmpipe") || device.contains("softpipe");

    // A core profile draws nothing without a bound vertex array, even when the shader needs no
    // attributes.
    glGenVertexArrays(1, &_noVertices);
    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    // The default filter expects mipmaps, and this texture only ever gets its base level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are uploaded without padding. With the default alignment of 4, an RGB image 3 pixels
    // wide would be read as 12 bytes a row instead of 9.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Expects colours already multiplied by their alpha, which matches the premultiplied image
    // format.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    // Negative values pull towards the viewer. The offset acts only while DrawFloor enables it.
    glPolygonOffset(-1, -2);

    return Build(_backdrop, kBackdropVertexShader, kBackdropFragmentShader) &&
           Build(_floor, kFloorVertexShader, kFloorFragmentShader) &&
           Build(_plain, kSurfaceVertexShader, kSurfaceFragmentShader) &&
           Build(_textured, kSurfaceVertexShader, kSurfaceFragmentShader, "#define TEXTURED\n") &&
           Build(_cutOut, kSurfaceVertexShader, kSurfaceFragmentShader, "#define TEXTURED\n#define CUT_OUT\n");
}

bool Renderer::Render(const Snapshot& snapshot, const RenderSettings& settings, RenderTarget& target, QImage& image) {
    if (image.isNull() || !MakeCurrent()) return false;
    // Must follow MakeCurrent, since it deletes OpenGL objects, and precede the drawing, which
    // looks up the caches by address.
    FreeOrphans();
    QOpenGLFramebufferObject& buffer = target.GetBuffer(image.size(), std::max(settings.samples, 1));
    if (!buffer.isValid() || !buffer.bind()) return false;

    // Solids go from front to back, so that hidden pixels are not shaded; what is see-through must go the other way.
    // What stands over the scene goes last, from back to front among its own.
    std::vector<const Snapshot::Surface*> solids, seeThrough, overScene;
    for (const Snapshot::Surface& surface : snapshot.surfaces) {
        // Tested before transparency, so a see-through surface of this kind still goes into the
        // last group.
        if (surface.mesh->GetShownMaterial().overScene) {
            overScene.push_back(&surface);
        } else {
            (BaseColor(surface).w() < 1 ? seeThrough : solids).push_back(&surface);
        }
    }
    const auto depth = [&](const Snapshot::Surface* surface) {
        // The ground flag outranks depth: false sorts before true, so the ground is the last of
        // the solids, and under the reversed order the first of the see-through surfaces. Its
        // centre's depth says little about which parts of it lie behind other things.
        return std::pair(surface->IsGround(), snapshot.view.DepthOf(surface->box.Center()));
    };
    std::ranges::stable_sort(solids, std::less(), depth);
    std::ranges::stable_sort(seeThrough, std::greater(), depth);
    std::ranges::stable_sort(overScene, std::greater(), depth);
    const QMatrix4x4 toClip = SceneToClip(snapshot);
    const SolidsView solidsView{toClip, snapshot.view.GetFrame(), LightsOf(settings.lights), image.size(),
                                std::max(settings.samples, 1)};

    glViewport(0, 0, image.width(), image.height());
    // Needed before clearing, as glClear leaves the depths alone while the mask is off, and an
    // earlier frame may have ended that way.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // A backdrop covers every pixel that no solid covers, whatever its colour was.
    const GLbitfield clear = settings.environment ? GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT;
    DrawSolids(snapshot, solids, solidsView, settings, clear, target, buffer);

    // From here on depths are still tested but not written, so solids hide what follows while
    // see-through surfaces do not hide one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (settings.environment) DrawBackdrop(*settings.environment);
    // Only after the backdrop, which replaces pixels rather than mixing with them.
    glEnable(GL_BLEND);
    if (settings.environment && settings.environment->hasPlane) {
        DrawFloor(snapshot, toClip, settings.environment->grid, target._shadow, image.devicePixelRatio());
    }
    for (const Snapshot::Surface* surface : seeThrough) DrawSurface(*surface, snapshot.view, toClip, settings.lights);

    if (!overScene.empty()) {
        // The scene's depths are forgotten, so that none of it covers these; they still hide one another.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        for (const Snapshot::Surface* surface : overScene)
            DrawSurface(*surface, snapshot.view, toClip, settings.lights);
    }

    ReadBack(target, buffer, image);
    return true;
}

// Sorts the solids into those that match the last frame and those that do not. When layering pays,
// the unmoved ones come from a stored picture with depths and only the others are drawn; otherwise
// all are drawn into the frame's own buffer, which is bound on entry.
void Renderer::DrawSolids(const Snapshot& snapshot, const std::vector<const Snapshot::Surface*>& solids,
                          const SolidsView& view, const RenderSettings& settings, GLbitfield clear,
                          RenderTarget& target, QOpenGLFramebufferObject& buffer) {
    std::unordered_map<const VisPrimitiveGroupRep*, const SolidState*> last;
    // A mesh shown twice keeps only its first state here. Its other placements then count as
    // moving and are drawn each frame, which costs time but not correctness.
    for (const SolidState& state : target._lastSolids) last.emplace(state.mesh, &state);
    std::vector<SolidState> states;
    std::vector<SolidState> stillStates;
    std::vector<const Snapshot::Surface*> still, moving;
    for (const Snapshot::Surface* surface : solids) {
        const SolidState& state = states.emplace_back(*surface);
        const auto found = last.find(state.mesh);
        const bool same = found != last.end() && *found->second == state;
        (same ? still : moving).push_back(surface);
        if (same) stillStates.push_back(state);
    }
    // Only now may the old states go, because the map above points into them.
    target._lastSolids = std::move(states);

    const auto draw = [&](const std::vector<const Snapshot::Surface*>& surfaces) {
        for (const Snapshot::Surface* surface : surfaces)
            DrawSurface(*surface, snapshot.view, view.toClip, settings.lights);
    };
    // The layer pays while a few move among many.
    const bool layered = settings.moving && !moving.empty() && moving.size() < still.size();
    if (!settings.moving) target._still = {};
    if (!layered) {
        glClear(clear);
        return draw(solids);
    }
    RenderTarget::StillLayer& layer = target._still;
    // Any change of camera, light, size or samples, or of which solids stand still, makes the
    // stored picture stale. A solid that starts to move must vanish from it, or it would show in
    // both places.
    if (!layer.buffer || layer.view != view || layer.solids != stillStates) {
        // Here layer.view still describes the old picture. A change of camera or light alone
        // reuses the buffer and only redraws it.
        if (!layer.buffer || layer.buffer->size() != view.size || layer.view.samples != view.samples)
            layer.buffer = MakeBuffer(view.size, view.samples);
        layer.buffer->bind();
        glClear(clear);
        draw(still);
        layer.view = view;
        layer.solids = std::move(stillStates);
    }
    // Depths are copied too, so that still solids can hide moving ones. OpenGL wants equal sample
    // counts and sizes for such a multisampled copy, and nearest filtering for depth.
    QOpenGLFramebufferObject::blitFramebuffer(&buffer, layer.buffer.get(), GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                                              GL_NEAREST);
    // The layer may have been bound for its redraw, so the frame's buffer is bound again before
    // the moving solids are drawn.
    buffer.bind();
    ++target._layeredFrames;
    draw(moving);
}

void Renderer::DrawBackdrop(const ZYRVisInfiniteEnvironment& environment) {
    _backdrop.bind();
    _backdrop.setUniformValue("top", ToQt(environment.top.WithAlpha(255)));
    _backdrop.setUniformValue("bottom", ToQt(environment.bottom.WithAlpha(255)));
    glBindVertexArray(_noVertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void Renderer::DrawSurface(const Snapshot::Surface& surface, const Projection& view, const QMatrix4x4& toClip,
                           const ZYRLightSources& lights) {
    const ZYRGraphicMaterial& material = surface.mesh->GetShownMaterial();
    const ZYRMathTransformation toView = view.GetFrame().RigidInverse();
    const auto& [key, fill] = lights;

    QOpenGLShaderProgram& program =
        BindSurfaceProgram(surface.mesh->GetMesh().uvs.empty() ? nullptr : material.texture);
    program.setUniformValue("toClip", toClip * ToQt(surface.placement));
    // The inverse transpose keeps normals perpendicular to their surface when a placement scales
    // unevenly.
    program.setUniformValue("normalToView", ToQt(toView * surface.placement).normalMatrix());
    program.setUniformValue("baseColor", BaseColor(surface));
    program.setUniformValue("keyLight", QVector4D(ToQt(key.direction), key.intensity));
    program.setUniformValue("fillLight", QVector4D(ToQt(fill.direction), fill.intensity));
    // In the view's frame z points to the viewer, so this is halfway between the light and the
    // line of sight. The lights are given in that frame and turn with the camera, whereas the
    // zenith is converted from the scene.
    program.setUniformValue("keyHalfway", ToQt((key.direction + ZYRMathK).Normalized()));
    program.setUniformValue("zenith", ToQt(toView * ZYRMathK));
    program.setUniformValue("gloss", material.specular, std::max(material.shininess, 1.f));
    program.setUniformValue("tint", Tint(surface));
    program.setUniformValue("selfLit", material.selfLit ? 1.F : 0.F);
    if (&program != &_plain) program.setUniformValue("greyed", material.greyed ? 1.F : 0.F);

    material.twoSided ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
    // Counter-clockwise triangles arrive clockwise because SceneToClip turns the picture over. A
    // mirroring placement, with a negative determinant, reverses them once more.
    glFrontFace(surface.placement.GetMatrix().Determinant() < 0 ? GL_CCW : GL_CW);
    BindMesh(*surface.mesh);
    // The null pointer is an offset of zero into the index buffer that BindMesh left bound.
    glDrawElements(GL_TRIANGLES, GLsizei(surface.mesh->GetMesh().indices.size()), GL_UNSIGNED_INT, nullptr);
}

/// The floor is laid over the solids, so that it also shows on a slab whose top is at its height.
void Renderer::DrawFloor(const Snapshot& snapshot, const QMatrix4x4& toClip, ZYRColorRGBA gridColor,
                         ContactShadow& shadow, float pixelRatio) {
    constexpr double kSmallestRadius = 6000;
    const ZYRCamera& camera = snapshot.view.GetCamera();
    // Seen from below, the floor would cover the scene above it.
    if (camera.eye.z < 0) return;

    shadow.Update(snapshot.surfaces);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, shadow.GetColumns(), shadow.GetRows(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 shadow.GetCells().data());

    // The grid fades out round the scene, whatever the camera does.
    const ZYRMathBox box = snapshot.GetBoxOfInterest();
    _floor.bind();
    _floor.setUniformValue("toClip", toClip);
    // Twice the radius of the box, but at least the minimum: a radius of 1000 gives a disc of
    // 6000, one of 5000 gives 10000.
    _floor.setUniformValue("disc", box.Center().x, box.Center().y, std::max(kSmallestRadius, 2 * box.Radius()));
    _floor.setUniformValue("gridColor", ToQt(gridColor));
    // Reciprocals of the extent, so that an offset from the corner multiplied by them runs from 0
    // to 1 across the shadow.
    _floor.setUniformValue("shadowArea", shadow.GetCorner().x, shadow.GetCorner().y, 1 / shadow.GetExtent().x,
                           1 / shadow.GetExtent().y);
    _floor.setUniformValue("lineWidth", pixelRatio);

    // The depth range is fitted to the surfaces and the floor reaches well past them; clamping
    // keeps the near and far planes from cutting it off.
    glEnable(GL_DEPTH_CLAMP);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(_noVertices);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 8);
    // Both states are switched off again, because the surfaces drawn next share the context.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_DEPTH_CLAMP);
}

void Renderer::ReadBack(RenderTarget& target, QOpenGLFramebufferObject& drawn, QImage& image) {
    QOpenGLFramebufferObject& resolved = target.GetBuffer(image.size(), 1);
    // Multisampled pixels cannot be read directly, so they are first resolved into the
    // single-sampled buffer. When the frame was drawn with one sample, both names refer to the
    // same buffer and nothing is copied.
    if (&resolved != &drawn) QOpenGLFramebufferObject::blitFramebuffer(&resolved, &drawn);
    resolved.bind();
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV, image.bits());
}

QOpenGLShaderProgram& Renderer::BindSurfaceProgram(ZYRPixelImage* image) {
    // BindTexture has to run before the choice: it refreshes hasCutOuts, and it leaves the texture
    // bound for the draw.
    QOpenGLShaderProgram& program = !image ? _plain : BindTexture(*image).hasCutOuts ? _cutOut : _textured;
    program.bind();
    return program;
}

template <class Element>
void Renderer::UploadAttribute(const MeshBuffers& buffers, GLuint index, const std::vector<Element>& elements,
                               GLint size, GLenum type) {
    // With the array disabled the shader reads the attribute's constant value instead, which is
    // how BindMesh supplies white to meshes without colours.
    if (elements.empty()) return glDisableVertexAttribArray(index);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.buffers[index]);
    glBufferData(GL_ARRAY_BUFFER, elements.size() * sizeof(Element), elements.data(), GL_DYNAMIC_DRAW);
    // Types other than float are normalized, so a colour byte of 255 reaches the shader as 1.
    glVertexAttribPointer(index, size, type, type != GL_FLOAT, 0, nullptr);
    glEnableVertexAttribArray(index);
}

void Renderer::BindMesh(VisPrimitiveGroupRep& mesh) {
    enum : GLuint { kPositions, kNormals, kUvs, kColors, kIndices };
    // The key is a bare address, while the weak reference stored below tells FreeOrphans when the
    // mesh has gone.
    MeshBuffers& buffers = _meshes[&mesh];
    if (!buffers.vertexArray) {
        buffers.mesh = &mesh;
        glGenVertexArrays(1, &buffers.vertexArray);
        glGenBuffers(GLsizei(buffers.buffers.size()), buffers.buffers.data());
    }
    // Must precede the uploads: the vertex array records the attribute layout and the index buffer
    // bound while it is current.
    glBindVertexArray(buffers.vertexArray);

    const ZYRMeshData& data = mesh.GetMesh();
    // The two revisions are tracked apart, so a mesh that only changes shape sends its positions
    // and normals again but not its indices, colours or texture coordinates.
    if (std::exchange(buffers.topologyRevision, mesh.GetTopologyRevision()) != mesh.GetTopologyRevision()) {
        UploadAttribute(buffers, kUvs, data.uvs, 2, GL_FLOAT);
        UploadAttribute(buffers, kColors, data.colors, 4, GL_UNSIGNED_BYTE);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.buffers[kIndices]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(GLuint), data.indices.data(),
                     GL_STATIC_DRAW);
    }
    if (std::exchange(buffers.shapeRevision, mesh.GetShapeRevision()) != mesh.GetShapeRevision()) {
        UploadAttribute(buffers, kPositions, data.positions, 3, GL_FLOAT);
        UploadAttribute(buffers, kNormals, data.normals, 3, GL_FLOAT);
    }
    if (data.colors.empty()) _context.functions()->glVertexAttrib4f(kColors, 1, 1, 1, 1);
}

const Renderer::Texture& Renderer::BindTexture(ZYRPixelImage& image) {
    Texture& texture = _textures[&image];
    if (!texture.name) {
        texture.image = &image;
        glGenTextures(1, &texture.name);
    }
    glBindTexture(GL_TEXTURE_2D, texture.name);
    // The texture is bound before this return, so callers can rely on the binding whether or not
    // the pixels were uploaded.
    if (std::exchange(texture.revision, image.GetRevision()) == image.GetRevision()) return texture;

    const bool grey = image.GetFormat() == ZYRPixelImage::Format::Luminance;
    const GLenum layout = grey ? GL_RED : image.GetFormat() == ZYRPixelImage::Format::RGB ? GL_RGB : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.GetWidth(), image.GetHeight(), 0, layout, GL_UNSIGNED_BYTE,
                 image.GetPixels().data());
    if (_isSoftware) {
        // The software driver keeps some memory for good at each mipmap that it makes, so they are made here.
        const std::span<const std::uint8_t> pixels = image.GetPixels();
        MipLevel level{image.GetWidth(), image.GetHeight(), {pixels.begin(), pixels.end()}};
        // Goes on down to 1 by 1, as mipmapped sampling needs the whole chain: 4 by 2 is followed
        // by 2 by 1 and 1 by 1.
        for (GLint index = 1; level.width > 1 || level.height > 1; ++index) {
            level = level.Halved(image.GetBytesPerPixel());
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, layout, GL_UNSIGNED_BYTE,
                         level.bytes.data());
        }
    } else {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    _isSoftware ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    // A grey image is stored in the red channel alone, so green and blue read from red. The other
    // formats set the plain mapping again, in case the image had been grey before.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, grey ? GL_RED : GL_GREEN);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, grey ? GL_RED : GL_BLUE);
    texture.hasCutOuts = HasCutOuts(image);
    return texture;
}

/// Frees the copies of the meshes and images that are gone, before another can be born at the same address and be
/// drawn.
void Renderer::FreeOrphans() {
    std::erase_if(_meshes, [this](const auto& entry) {
        const MeshBuffers& buffers = entry.second;
        // The weak reference is still set while the mesh lives; once it is null, nothing can ask
        // for this entry again.
        if (buffers.mesh) return false;
        glDeleteVertexArrays(1, &buffers.vertexArray);
        glDeleteBuffers(GLsizei(buffers.buffers.size()), buffers.buffers.data());
        return true;
    });
    std::erase_if(_textures, [this](const auto& entry) {
        if (entry.second.image) return false;
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}
