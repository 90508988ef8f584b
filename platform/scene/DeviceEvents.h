// The mouse and the keyboard as a viewer's listeners see them.
#pragma once

#include <cstdint>
#include <string>

#include "core/Component.h"
#include "math/Vector.h"

/// Key codes are values, not masks. A key that is not named here has the code of its upper-case character.
struct ZYRKey {
    static constexpr std::uint32_t Escape = 0x100000;
    static constexpr std::uint32_t Space = 0xF00000;
    static constexpr std::uint32_t Shift = 0x1000000;
    static constexpr std::uint32_t Control = 0x2000000;
    static constexpr std::uint32_t Alt = 0x3000000;
};

struct ZYRModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

struct ZYRKeybdEvent {
    /// 0 for a key that has no code.
    std::uint32_t key = 0;
    /// Otherwise released.
    bool pressed = false;
    /// Sent by the key's auto-repeat, not by a finger.
    bool autoRepeat = false;
    /// As they are after this event.
    ZYRModifiers modifiers;
};

enum class MouseButton { None = 0, Left = 1, Middle = 2, Right = 3 };

struct ZYRMouseEvent {
    enum class Kind { Press, Release, Motion, Wheel };

    Kind kind = Kind::Motion;
    /// In device-independent pixels from the viewer's top-left corner.
    ZYRMathPoint2Df position;
    /// Of a press or a release.
    MouseButton button = MouseButton::None;
    /// Another button that is down meanwhile, if any.
    MouseButton heldButton = MouseButton::None;
    /// Of a press: it is the second of a double click.
    bool doubleClick = false;
    /// Of the wheel: notches away from the user.
    double wheelSteps = 0;
    ZYRModifiers modifiers;
};

enum class ListenerResult { Taken = 0, PassOn = 1 };

/// Sees a viewer's input before the viewer does (ZYRVizViewer::AddEventListener). By then the viewer's mouse position
/// and current pick path are those of the event. Keys arrive whichever widget of the application has the focus.
class ZYRIVisuEventListener : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIVisuEventListener, ZYRBaseUnknown);

    virtual ListenerResult KeyboardAction(const ZYRKeybdEvent& event) = 0;
    virtual ListenerResult DeviceAction(const ZYRMouseEvent& event) = 0;
};

/// A pointer shape for ZYRViewer::SetCursor.
struct ZYRCursor {
    /// Of an icon, as ZYRGetImagePathName takes it.
    std::string imageName;
    /// The pixel of the image that points.
    int hotX = 0, hotY = 0;

    bool operator==(const ZYRCursor&) const = default;
};
