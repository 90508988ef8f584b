// What is painted over a view's rendered surfaces. Being flat and never hidden, it needs no depth buffer, and QPainter
// keeps it smooth even in frames that are drawn without multisampling.
#pragma once

#include <QFont>
#include <QImage>

#include "scene/Ambiance.h"
#include "scene/private/GizmoDrawing.h"
#include "scene/private/Snapshot.h"

class QPainter;

void PaintMarkers(QPainter& painter, const Snapshot& snapshot);
/// Paints a gizmo into a layer of its own, and lays that layer on the next frames while the gizmo's shapes stay as they
/// were, as they do while other things move.
class GizmoLayer {
public:
    void Paint(QPainter& painter, const GizmoDrawing& drawing);

private:
    std::vector<GizmoDrawing::Shape> _shapes;
    QFont _font;
    qreal _pixelRatio = 0;
    QImage _image;
    QPointF _corner;
};
/// The scene's axes, in the bottom-right corner.
void PaintReferenceAxis(QPainter& painter, const Projection& view);

/// `image` has the format RGB32.
void ApplyEffect(QImage& image, const ZYRVisEffectData& effect);
