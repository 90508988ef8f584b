// The headset's view in the Headset window: it draws what the headset sees, and turns the desk's keys and mouse into
// the simulated headset's input (HeadsetWindow.h lists them).
#pragma once

#include <functional>

#include "headset/HeadsetState.h"
#include "scene/private/ViewerWidget.h"

class HeadsetScene;

class HeadsetView : public ViewerWidget {
public:
    /// A view of the scene's viewer, owned by the widget it is put in.
    static HeadsetView* Make(ZYRViewer& viewer, HeadsetScene& scene);

    /// The controller that the mouse and the trigger's keys drive; Tab switches it.
    virtual Headset::Hand GetActiveHand() const = 0;
    std::function<void()> onActiveHandChanged;

protected:
    using ViewerWidget::ViewerWidget;
};
