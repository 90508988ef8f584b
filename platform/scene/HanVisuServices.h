// Redraw requests for callers that have no viewer at hand. Requests are merged: the frame is drawn from the event loop.
#pragma once

class ZYRViewer;

/// Whether markers, which usually lie over all surfaces, are hidden by those in front of them. The environment switch
/// ZYRAllZBufferElements asks for that.
bool ZYRGetAllZBufferElementMode();

class HanVisuServices {
public:
    /// Null stands for the current viewer.
    static void ViewerDraw(ZYRViewer* viewer = nullptr);
    /// Null stands for every viewer.
    static void ViewerDrawForce(ZYRViewer* viewer = nullptr);
};
