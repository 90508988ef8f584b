// The Qt widget that shows a viewer and feeds it the user's input.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

#include "scene/ZYRViewer.h"

class GizmoLayer;
class Renderer;
class RenderTarget;

/// An ordinary widget: frames are drawn offscreen and painted as an image, so it can be docked, covered by other
/// widgets and grabbed like any other. Its object name is the viewer's name.
class ViewerWidget : public QWidget {
public:
    /// Keeps `viewer` alive, but does not destroy it.
    explicit ViewerWidget(ZYRViewer& viewer, QWidget* parent = nullptr);
    ~ViewerWidget() override;

    /// The widget that shows `viewer`, or null.
    static ViewerWidget* Of(const ZYRViewer& viewer) { return viewer._widget; }
    ZYRViewer& GetViewer() const { return *_viewer; }

    /// Makes the next paint draw a new frame, in place of showing the last again.
    void Invalidate();
    void UpdateCursor();
    /// How many frames it has drawn.
    int GetFrameCount() const { return _frameCount; }
    /// How many of them drew only what moved over the layer of what stood still, as they do during a drag or a play.
    int GetLayeredFrameCount() const;
    /// Makes the next paint draw a new frame with every surface drawn anew, as the view's first frame is.
    void InvalidateAll();

    /// While this is set, frames are counted but not rendered; each view renders its last when next painted after. A
    /// test that looks at no pixels then spends no time on them.
    static inline bool skipsRendering = false;

    QSize sizeHint() const override { return {320, 240}; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    /// While the pointer holds a button or an animation plays, and for the first picture.
    bool IsMoving() const;
    int ChooseSamples(const Renderer& renderer, bool moving) const;
    /// Where no widget that covers viewers hides it.
    QRegion UncoveredRegion() const;
    void DrawFrame();
    void Forward(const ZYRMouseEvent& event);
    bool FilterKey(QObject* receiver, const QKeyEvent& event);

    Ref<ZYRViewer> _viewer;
    std::unique_ptr<RenderTarget> _target;
    QImage _frame;
    std::vector<GizmoLayer> _gizmoLayers;
    bool _stale = true;
    bool _skipped = false;
    /// The last frame was drawn at the dynamic quality.
    bool _draft = false;
    /// Whether a picture was drawn: the first one is a draft, as during a drag, so that the window shows sooner.
    bool _drawn = false;
    int _frameCount = 0;
};
