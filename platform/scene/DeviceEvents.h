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
    /// The bits of GetMask.
    static constexpr int ShiftBit = 1, ControlBit = 2, AltBit = 4;

    bool shift = false;
    bool control = false;
    bool alt = false;

    int GetMask() const { return (shift ? ShiftBit : 0) | (control ? ControlBit : 0) | (alt ? AltBit : 0); }
};

struct ZYRKeybdEvent {
    /// What GetState gives.
    static constexpr int Pressed = 1, Released = 2;
    /// What GetKind gives: a key that types a character, or one that only has a key code.
    static constexpr int CharacterKind = 0, KeyCodeKind = 1;

    /// 0 for a key that has no code.
    std::uint32_t key = 0;
    /// Otherwise released.
    bool pressed = false;
    /// Sent by the key's auto-repeat, not by a finger.
    bool autoRepeat = false;
    /// As they are after this event.
    ZYRModifiers modifiers;
    /// The Unicode character that the key types, as the keyboard's layout and the modifiers make it ('a' where the key
    /// is 'A'); 0 for a key that types none, such as Escape or the arrows.
    std::uint32_t character = 0;
    /// The window system's own code of the key (on X11 its keysym); 0 when unknown.
    std::uint32_t virtualKey = 0;

    int GetState() const { return pressed ? Pressed : Released; }
    int GetKind() const { return character ? CharacterKind : KeyCodeKind; }
    int GetRepeat() const { return autoRepeat ? 1 : 0; }
};

enum class MouseButton { None = 0, Left = 1, Middle = 2, Right = 3 };

/// What moves the pointer.
enum class ZYRPointerDevice { Mouse = 0, Pen = 1, Touch = 2 };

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
    /// The buttons down after the event, as bits: 1 left, 2 middle, 4 right.
    int pressedButtons = 0;
    ZYRPointerDevice device = ZYRPointerDevice::Mouse;

    static constexpr int LeftBit = 1, MiddleBit = 2, RightBit = 4;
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
