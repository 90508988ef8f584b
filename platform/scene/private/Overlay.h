// What is painted over a view's rendered surfaces. Being flat and never hidden, it needs no depth buffer, and QPainter
// keeps it smooth even in frames that are drawn without multisampling.
#pragma once

#include "scene/Ambiance.h"
#include "scene/private/Snapshot.h"

class GizmoDrawing;
class QImage;
class QPainter;

void PaintMarkers(QPainter& painter, const Snapshot& snapshot);
void PaintGizmo(QPainter& painter, const GizmoDrawing& drawing);
/// The scene's axes, in the bottom-right corner.
void PaintReferenceAxis(QPainter& painter, const Projection& view);

/// `image` has the format RGB32.
void ApplyEffect(QImage& image, const ZYRVisEffectData& effect);
