// What tells a vision panel that the human it looks through has moved.
#pragma once

#include "core/Callbacks.h"

class ZYRHumanMovable;

/// Published on the layout while a human's pose or place changes. Its object, when it has one, is the human to look
/// through; the runtime sends it without one.
class ZYRHumanVisionPanelUpdateNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanVisionPanelUpdateNotification, ZYRNotification);

    explicit ZYRHumanVisionPanelUpdateNotification(ZYRHumanMovable* object = nullptr) : _object(object) {}
    ZYRHumanMovable* GetObject() const { return _object; }

private:
    ZYRHumanMovable* _object;
};
