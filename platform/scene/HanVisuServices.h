// Redraw requests for callers that have no viewer at hand. Requests are merged: the frame is drawn from the event loop.
#pragma once

class ZYRViewer;

class HanVisuServices {
public:
    /// Null stands for the current viewer.
    static void ViewerDraw(ZYRViewer* viewer = nullptr);
    /// Null stands for every viewer.
    static void ViewerDrawForce(ZYRViewer* viewer = nullptr);
};
