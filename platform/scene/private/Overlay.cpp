/*
 * Paints over the scene with QPainter: markers, gizmos with their readout, and the small axes in
 * the corner. Markers are projected here, while gizmo shapes arrive in pixels and are kept as an
 * image until they change. ApplyEffect stands apart: it needs no painter and rewrites the colors
 * of a finished image in place.
 */
#include "scene/private/Overlay.h"

#include <QImage>
#include <QPainter>

#include "scene/private/GizmoDrawing.h"

namespace {

constexpr ZYRColorRGBA kDefaultMarkerColor{60, 70, 82};
/// Under thick lines, so that they also show against dark clothes.
const QColor kHaloColor(255, 255, 255, 130);

QColor ToQt(ZYRColorRGBA color) {
    return {color.red, color.green, color.blue, color.alpha};
}

QPointF ToQt(const ZYRMathPoint2Df& pixel) {
    return {pixel.x, pixel.y};
}

// Emphasis outranks the marker's own color, which in turn outranks the default.
QColor ColorOf(const Look& look) {
    switch (look.emphasis) {
        case Emphasis::Selected:
            return ToQt(kSelectedElementColor);
        case Emphasis::Preselected:
            return ToQt(kPreselectedElementColor);
        case Emphasis::Lowlighted:
            return ToQt(kLowlightColor);
        case Emphasis::None:
            break;
    }
    return ToQt(look.color.value_or(kDefaultMarkerColor));
}

QPen Pen(const QColor& color, double width, LineStyle style = LineStyle::Solid) {
    const Qt::PenStyle dashes = style == LineStyle::Dotted   ? Qt::DotLine
                                : style == LineStyle::Dashed ? Qt::DashLine
                                                             : Qt::SolidLine;
    return {color, width, dashes, Qt::SquareCap, Qt::BevelJoin};
}

// The points are read in pairs, each pair a separate line, so a connected path must repeat its
// inner points.
void PaintLines(QPainter& painter, const Snapshot::Marker& marker, const Projection& view) {
    QList<QPointF> ends;
    for (const ZYRMathPoint& point : marker.points) ends.append(ToQt(view.ToPixel(point)));

    // Dashed and dotted lines get no halo, since its solid stroke would fill their gaps.
    const bool thick = marker.thickness > 1 && marker.lineStyle == LineStyle::Solid;
    // Some commands show their preselection by giving a line that colour themselves.
    const bool standsOut =
        marker.look.emphasis >= Emphasis::Preselected || marker.look.color == kPreselectedElementColor;
    // A solid line of thickness 3 that stands out is 5 wide over a halo of 6.5, which leaves 0.75
    // of halo on either side.
    const double width = marker.thickness + (thick && standsOut ? 2 : 0);
    if (thick) {
        painter.setPen(Pen(kHaloColor, width + 1.5));
        // All halos go down before the first line, so that none covers a neighboring line of the
        // same marker.
        painter.drawLines(ends);
    }
    painter.setPen(Pen(ColorOf(marker.look), width, marker.lineStyle));
    painter.drawLines(ends);
}

void PaintCuboid(QPainter& painter, const Snapshot::Marker& cuboid, const Projection& view) {
    // Needs eight corners, numbered so that each bit of the index picks a side along one
    // direction. Neighbors in a row differ in one bit, which makes the row run round its face, and
    // corners 0 and 7 are opposite.
    constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    const std::vector<ZYRMathPoint>& corners = cuboid.points;
    const ZYRMathPoint center = Lerp(corners.front(), corners.back(), 0.5);
    // The light is turned from the view's frame into the scene's, so the shading follows the
    // camera.
    const ZYRMathVector light = view.GetFrame() * StudioLights()[0].direction;

    painter.setPen(QPen(kHaloColor, 0.8));
    for (const auto& face : kFaces) {
        const ZYRMathPoint middle = Lerp(corners[face[0]], corners[face[2]], 0.5);
        const ZYRMathVector normal = (middle - center).Normalized();
        // Faces turned away or seen edge on are skipped. Those left of a convex body do not
        // overlap on the screen, so they need no sorting.
        if (Dot(normal, view.SightTo(middle)) >= 0) continue;

        QPointF outline[4];
        for (int i = 0; i < 4; ++i) outline[i] = ToQt(view.ToPixel(corners[face[i]]));
        // In Qt 100 leaves a color as it is. A face squarely towards the light gets 95, slightly
        // lighter; one at right angles to it gets 125, and one facing away 155.
        painter.setBrush(ColorOf(cuboid.look).darker(int(125 - 30 * Dot(normal, light))));
        painter.drawConvexPolygon(outline, 4);
    }
}

// Shared by PaintLabel and ShapesBounds, so that labels are measured in the font they are painted
// in.
QFont LabelFont(QFont font) {
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

void PaintLabel(QPainter& painter, const QPointF& center, const QString& text, const QColor& color) {
    painter.setFont(LabelFont(painter.font()));
    painter.setPen(color);
    // The rectangle is empty: centered and unclipped, the text spreads evenly round the point
    // without being measured.
    painter.drawText(QRectF(center, center), Qt::AlignCenter | Qt::TextDontClip, text);
}

/// A dark plate with light text, at the bottom of the view.
void PaintReadout(QPainter& painter, const QString& text, const Projection& view) {
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(false);
    painter.setFont(font);
    // The font must be set on the painter before this, or the width would be that of another font.
    // The text gets 12 pixels of plate at either end.
    QRectF plate(0, 0, painter.fontMetrics().horizontalAdvance(text) + 24, 24);
    plate.moveCenter({view.GetSize().x / 2, view.GetSize().y - 24});

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 47, 57, 205));
    painter.drawRoundedRect(plate, 6, 6);
    painter.setPen(Qt::white);
    painter.drawText(plate, Qt::AlignCenter, text);
}

/// Rows of a matrix over red, green and blue. Those of the dichromats are from Machado, Oliveira and Fernandes (2009).
using ColorMatrix = std::array<std::array<float, 3>, 3>;

// A row gives one seen channel from the three that come in. Its entries add up to 1 but for
// rounding, so grays stay gray; the negative ones can push a result out of range, which
// ApplyEffect clamps.
ColorMatrix MatrixOf(ColorVision vision) {
    switch (vision) {
        case ColorVision::Protanopia:
            return {{{0.152286f, 1.052583f, -0.204868f},
                     {0.114503f, 0.786281f, 0.099216f},
                     {-0.003882f, -0.048116f, 1.051998f}}};
        case ColorVision::Deuteranopia:
            return {{{0.367322f, 0.860646f, -0.227968f},
                     {0.280085f, 0.672501f, 0.047413f},
                     {-0.011820f, 0.042940f, 0.968881f}}};
        case ColorVision::Tritanopia:
            return {{{1.255528f, -0.076749f, -0.178779f},
                     {-0.078411f, 0.930809f, 0.147602f},
                     {0.004733f, 0.691367f, 0.303900f}}};
        case ColorVision::Monochromacy:
            return {{{0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f}}};
        case ColorVision::Normal:
            break;
    }
    return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

void PaintShapes(QPainter& painter, const std::vector<GizmoDrawing::Shape>& shapes) {
    for (const GizmoDrawing::Shape& shape : shapes) {
        QPolygonF points;
        for (const ZYRMathPoint2Df& pixel : shape.pixels) points.append(ToQt(pixel));
        const QColor color = ToQt(shape.style.color);
        switch (shape.kind) {
            case GizmoDrawing::Kind::Stroke:
                painter.setPen(Pen(color, shape.style.width, shape.style.lineStyle));
                painter.drawPolyline(points);
                break;
            case GizmoDrawing::Kind::Fill:
                // A Qt pen of width 0 would still draw a line one pixel wide, so a fill without an
                // outline needs no pen at all.
                painter.setPen(shape.style.width > 0 ? Pen(ToQt(shape.style.color.WithAlpha(255)), shape.style.width)
                                                     : Qt::NoPen);
                painter.setBrush(color);
                // Where an outline overlaps itself in the same sense, the overlap stays filled
                // instead of becoming a hole.
                painter.drawPolygon(points, Qt::WindingFill);
                break;
            case GizmoDrawing::Kind::Label:
                PaintLabel(painter, points.front(), QString::fromStdString(shape.text), color);
                break;
        }
    }
}

/// Where the shapes paint, with their pens' width and their labels' text.
QRectF ShapesBounds(const QPainter& painter, const std::vector<GizmoDrawing::Shape>& shapes) {
    QRectF bounds;
    for (const GizmoDrawing::Shape& shape : shapes) {
        QPolygonF points;
        for (const ZYRMathPoint2Df& pixel : shape.pixels) points.append(ToQt(pixel));
        // For a label this is just its center, round which the measured text is then placed.
        QRectF painted = points.boundingRect();
        if (shape.kind == GizmoDrawing::Kind::Label) {
            const QFontMetricsF metrics(LabelFont(painter.font()));
            QRectF text = metrics.boundingRect(QString::fromStdString(shape.text));
            text.moveCenter(painted.center());
            painted = text;
        }
        // A stroke of width 3 is given 5 pixels on every side. Half its width would cover the line
        // itself; the rest leaves room for square caps and smoothed edges.
        const double reach = shape.style.width + (shape.kind == GizmoDrawing::Kind::Label ? 4 : 2);
        bounds |= painted.adjusted(-reach, -reach, reach, reach);
    }
    return bounds;
}

}  // namespace

void PaintMarkers(QPainter& painter, const Snapshot& snapshot) {
    // Markers are painted in the snapshot's order, so later ones cover earlier ones whatever their
    // depth.
    for (const Snapshot::Marker& marker : snapshot.markers) {
        (marker.isCuboid ? PaintCuboid : PaintLines)(painter, marker, snapshot.view);
    }
}

void GizmoLayer::Paint(QPainter& painter, const GizmoDrawing& drawing) {
    const qreal pixelRatio = painter.device()->devicePixelRatioF();
    // The shapes are compared in pixels, so a camera move that shifts them on the screen also
    // renews the image. The null check covers a first call with nothing to draw, when the empty
    // lists are equal.
    if (drawing.GetShapes() != _shapes || painter.font() != _font || pixelRatio != _pixelRatio || _image.isNull()) {
        _shapes = drawing.GetShapes();
        _font = painter.font();
        _pixelRatio = pixelRatio;
        // On whole pixels of the device, so that the layer's pixels fall on the frame's.
        const QRectF bounds = ShapesBounds(painter, _shapes);
        // At a ratio of 1.5, a left edge at 10.5 is device pixel 15.75; it is widened to 15, which
        // puts the corner at 10.
        const QRect pixels = QRectF(bounds.topLeft() * pixelRatio, bounds.size() * pixelRatio).toAlignedRect();
        _corner = QPointF(pixels.topLeft()) / pixelRatio;
        // Without shapes the rectangle is empty, and an image of no size would be null: it could
        // not be painted on, and would be made again at every call.
        _image = QImage(pixels.size().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
        _image.setDevicePixelRatio(pixelRatio);
        // The memory of a new QImage is not cleared.
        _image.fill(Qt::transparent);
        QPainter layer(&_image);
        layer.setRenderHints(painter.renderHints());
        layer.setFont(_font);
        // The shapes are in the view's coordinates, while the image begins at `_corner`.
        layer.translate(-_corner);
        PaintShapes(layer, _shapes);
    }
    painter.drawImage(_corner, _image);
    // The readout is painted afresh each time and stays out of the image, so a change of text
    // alone does not renew the layer.
    if (!drawing.GetReadout().empty()) {
        PaintReadout(painter, QString::fromStdString(drawing.GetReadout()), drawing.GetView());
    }
}

void PaintReferenceAxis(QPainter& painter, const Projection& view) {
    constexpr double kLength = 24, kMargin = 46;
    const QPointF origin(view.GetSize().x - kMargin, view.GetSize().y - kMargin);
    for (int i = 0; i < 3; ++i) {
        // Component `i` of the camera's right and up vectors is how far that scene axis points
        // right and up on the screen. Up is negated because pixels count downwards. An axis along
        // the sight shrinks to a dot.
        const QPointF direction(view.GetRight()[i], -view.GetUp()[i]);
        painter.setPen(Pen(ToQt(kAxisColors[i]), 2));
        painter.drawLine(origin, origin + direction * kLength);
        PaintLabel(painter, origin + direction * (kLength + 10), kAxisNames[i], ToQt(kAxisColors[i]));
    }
}

void ApplyEffect(QImage& image, const ZYRVisEffectData& effect) {
    // The light passes the glass before it meets the eye. Both act on linear values, here the squares of the stored
    // ones.
    ColorMatrix matrix = MatrixOf(effect.vision);
    const ZYRColorRGBA mask = effect.colorMask;
    const int glass[] = {mask.red, mask.green, mask.blue};
    for (int channel = 0; channel < 3; ++channel) {
        // A channel of 0 at alpha 51 lets through 1 - 51 / 255 = 0.8 of the stored value, so 0.64
        // of the linear one.
        const float passed = 1 - (255 - glass[channel]) * mask.alpha / (255.f * 255.f);
        // Scaling a column dims the incoming channel, as glass in front of the eye does. Scaling a
        // row would dim what is seen instead.
        for (auto& row : matrix) row[channel] *= passed * passed;
    }
    // With normal vision and a mask that is white or has alpha 0, the factors are exactly 1, so
    // the exact comparison holds and the image stays untouched.
    if (matrix == MatrixOf(ColorVision::Normal)) return;

    // Reads the image as one run of 32-bit pixels, so it must be in such a format; its rows then
    // follow each other without padding.
    const std::span pixels(reinterpret_cast<QRgb*>(image.bits()), std::size_t(image.width()) * image.height());
    for (QRgb& pixel : pixels) {
        const float red = qRed(pixel) * qRed(pixel), green = qGreen(pixel) * qGreen(pixel);
        const float blue = qBlue(pixel) * qBlue(pixel);
        const auto seen = [&](const std::array<float, 3>& row) {
            // The clamp must come before the root, which has no value for a negative sum. Under
            // protanopia, pure red (255, 0, 0) becomes (100, 86, 0), its blue clamped up from
            // below 0.
            return int(std::sqrt(std::clamp(row[0] * red + row[1] * green + row[2] * blue, 0.f, 255.f * 255.f)) + 0.5f);
        };
        // `qRgb` sets alpha to 255, so the result is opaque whatever the pixel held.
        pixel = qRgb(seen(matrix[0]), seen(matrix[1]), seen(matrix[2]));
    }
}
