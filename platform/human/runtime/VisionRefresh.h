// How the runtime tells vision panels that what a human sees has changed.
#pragma once

/// Says that a human's pose or place has changed. The layout gets a ZYRHumanVisionPanelUpdateNotification, without
/// object, at once when none went out in the last 0.2 s, and once more 0.2 s after the last change.
void RequestVisionRefresh();
