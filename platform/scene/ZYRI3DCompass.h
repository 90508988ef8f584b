// The interfaces of an editor's 3D compass, the gizmo with which things are moved and turned. One object has both.
#pragma once

#include <array>
#include <optional>

#include "core/Callbacks.h"
#include "math/Transformation.h"

/// Switching a group switches its members.
enum class CompassElement {
    None = 0,
    /// The group of the next six and of TranslateFree.
    Translations = 1,
    TranslateFirst = 2,
    TranslateSecond = 3,
    TranslateThird = 4,
    PlaneFirstSecond = 5,
    PlaneSecondThird = 6,
    PlaneThirdFirst = 7,
    /// The group of the next four.
    Rotations = 8,
    RotateFirst = 9,
    RotateSecond = 10,
    RotateThird = 11,
    RotateFree = 12,
    TranslateFree = 13,
    /// The group of the letters at the arrows' tips.
    Labels = 14,
    LabelFirst = 15,
    LabelSecond = 16,
    LabelThird = 17,
    /// The group of the axles through the rings; each shows only with its ring.
    Axles = 18,
    AxleFirst = 19,
    AxleSecond = 20,
    AxleThird = 21,
    /// A ring that marks the origin.
    Origin = 22,
};

constexpr bool IsTranslation(CompassElement element) {
    return (element >= CompassElement::Translations && element <= CompassElement::PlaneThirdFirst) ||
           element == CompassElement::TranslateFree;
}
/// RotateFree is not among them.
constexpr bool IsAxisRotation(CompassElement element) {
    return element >= CompassElement::Rotations && element <= CompassElement::RotateThird;
}

/// The compass itself is the publisher: `Subscribe(compass, ZYRI3DCompass::MOVE(), ...)`. A drag sends BEGIN_MOVE at
/// the pointer's first move, then MOVE for each, then END_MOVE; a mere click sends nothing.
class ZYRI3DCompass : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRI3DCompass, ZYRBaseUnknown);

    static constexpr ZYREventName BEGIN_MOVE() { return "ZYRGliderAgentBEGINEvt"; }
    static constexpr ZYREventName MOVE() { return "ZYRGliderAgentMOVEEvt"; }
    static constexpr ZYREventName END_MOVE() { return "ZYRGliderAgentENDEvt"; }

    /// In the scene's frame; during a drag, where it has been dragged to. The directions may be any.
    virtual ZYRMathAxis GetPosition() const = 0;
    /// Notifies nobody.
    virtual void SetPosition(const ZYRMathAxis& position) = 0;

    /// The rigid motion in the scene's frame since the press; the identity in BEGIN_MOVE and outside a drag. What an
    /// END_MOVE handler writes here is the motion that the compass ends on, unless a handler also sets the position.
    virtual ZYRMathTransformation& GetCurrentTransformation() = 0;
    /// From BEGIN_MOVE to END_MOVE, both included; otherwise nothing.
    virtual std::optional<CompassElement> GetElementInUse() const = 0;

    /// Whether Shift was down at the drag's last event; false outside a drag.
    virtual bool IsPrimaryModifierDown() const = 0;
    /// The same for Ctrl.
    virtual bool IsSecondaryModifierDown() const = 0;

    /// Whether its drags move its target, the selected product. True by default; false while a client holds it.
    virtual void SetMovesTarget(bool moves) = 0;
    /// A held compass is shown even without a target. False by default.
    virtual void SetHeld(bool held) = 0;

    /// How many other parties have taken over its axes, in each of five ways. All 0 by default.
    using OverrideCounts = std::array<int, 5>;
    virtual OverrideCounts GetOverrideCounts() const = 0;
    virtual void SetOverrideCounts(const OverrideCounts& counts) = 0;

    /// Shows a panel in the view with its position, until the next call or until its holder gives it back.
    virtual void ShowCoordinateParameters() = 0;

    /// Asks for a redraw, as every change of the compass also does.
    virtual void Refresh() = 0;
    /// For a BEGIN_MOVE handler whose client may not move now: the drag ends at once where it began, with END_MOVE
    /// and no MOVE, and the pointer moves nothing until it is released.
    virtual void RefuseDrag() = 0;
};

class ZYRI3DCompassPilot : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRI3DCompassPilot, ZYRBaseUnknown);

    /// The compass is about to go, with its editor.
    static constexpr ZYREventName DESTROYED() { return "ZYR3DCompassDestroyedEvt"; }

    /// Only elements that are on are shown and can be taken. A drag goes on whatever is switched.
    virtual void SwitchOn(CompassElement element) = 0;
    virtual void SwitchOff(CompassElement element) = 0;
    /// A group is on while any member is.
    virtual bool IsOn(CompassElement element) const = 0;

    /// Whether a drag shows its length or angle in the view. Off by default.
    virtual void SetCoordinatePanelShown(bool shown) = 0;
    /// Whether it goes to its target whenever that changes or moves. True by default; false while a client holds it.
    virtual void SetFollowsTarget(bool follows) = 0;
};
