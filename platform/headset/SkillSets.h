// Skill sets: the modes that a user chooses in the headset, from the chooser shown at the secondary controller. The
// session's UI controller asks its delegate which skill sets to offer, makes them by class name, and routes the pad
// clicks to the activated one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/Component.h"
#include "core/Result.h"
#include "core/Signal.h"
#include "core/Strings.h"
#include "headset/HeadsetState.h"
#include "headset/Scenario.h"

class ZYRImmersiveSessionController;

/// A skill set's operations, in this order.
class ZYRINRSkillSet : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRINRSkillSet, ZYRBaseUnknown);

    /// The name that the chooser shows.
    virtual HRESULT GetName(ZYRUnicodeString& name) = 0;
    /// Its icon; null for none.
    virtual ZYRBaseUnknown* GetIcon() = 0;
    /// The colour of its entry in the chooser, each channel 0 to 255.
    virtual HRESULT GetColor(std::uint32_t& red, std::uint32_t& green, std::uint32_t& blue, std::uint32_t& alpha) = 0;
    /// The user chose it.
    virtual HRESULT OnActivate() = 0;
    /// The user chose another, or the session ends.
    virtual HRESULT OnDeactivate() = 0;
    /// The session is interrupted (the headset taken off).
    virtual HRESULT OnSuspend() = 0;
    /// The session goes on after an interruption, with this skill set still chosen.
    virtual HRESULT OnResume() = 0;
    virtual HRESULT GetTooltip(ZYRUnicodeString& text) = 0;
    virtual HRESULT GetHelp(ZYRUnicodeString& text) = 0;

    /// A click on a pad zone while it is activated (1 left, 2 up, 3 right, 4 down, 5 centre).
    virtual void OnPadClick(Headset::Hand hand, int zone) = 0;
};

/// The base of skill sets: grey, nameless, and deaf to the pads.
class ZYRNRSkillSet : public ZYRINRSkillSet {
    ZYR_COMPONENT(ZYRNRSkillSet, ZYRINRSkillSet);

    HRESULT GetName(ZYRUnicodeString& name) override;
    ZYRBaseUnknown* GetIcon() override { return nullptr; }
    HRESULT GetColor(std::uint32_t& red, std::uint32_t& green, std::uint32_t& blue, std::uint32_t& alpha) override;
    HRESULT OnActivate() override { return S_OK; }
    HRESULT OnDeactivate() override { return S_OK; }
    HRESULT OnSuspend() override { return S_OK; }
    HRESULT OnResume() override { return S_OK; }
    HRESULT GetTooltip(ZYRUnicodeString& text) override;
    HRESULT GetHelp(ZYRUnicodeString& text) override;
    void OnPadClick(Headset::Hand, int) override {}
};

/// Moves the user with the pad: a click on its left or right zone turns them by kTurn, on its up zone moves them
/// kStep along their heading, on its down zone back.
class ZYRNRNavigationWheelSkillSet : public ZYRNRSkillSet {
    ZYR_COMPONENT(ZYRNRNavigationWheelSkillSet, ZYRNRSkillSet);

    static constexpr double kTurn = 0.5235987755982988;  // 30 degrees
    static constexpr double kStep = 500;                 // millimetres of the room

    HRESULT GetName(ZYRUnicodeString& name) override;
    HRESULT GetColor(std::uint32_t& red, std::uint32_t& green, std::uint32_t& blue, std::uint32_t& alpha) override;
    void OnPadClick(Headset::Hand hand, int zone) override;
};

/// Answers the session's UI controller, in this order of operations.
class ZYRINRUIControllerDelegate : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRINRUIControllerDelegate, ZYRBaseUnknown);

    /// When the delegate is installed; 0 when it is content.
    virtual int OnInstalled() = 0;
    /// The class names of the skill sets that the chooser offers, in its order.
    virtual HRESULT GetSkillSetNames(std::vector<ZYRString>& names) = 0;
    /// The class name of the skill set that is activated when the session starts.
    virtual HRESULT GetFirstSkillSetName(ZYRString& name) = 0;
    /// Whether the pads teleport the user, outside any skill set.
    virtual HRESULT ShouldTeleport(bool& answer) = 0;
    /// Whether the chooser closes after a choice is made, rather than staying open.
    virtual HRESULT ShouldKeepChooserOpen(bool& answer) = 0;
    /// Whether the controllers cast their ray.
    virtual HRESULT ShouldShowRay(bool& answer) = 0;
    /// Whether the chooser may be opened.
    virtual HRESULT ShouldOfferChooser(bool& answer) = 0;
    /// A help text for the headset; E_NOTIMPL for none.
    virtual HRESULT GetHelpText(ZYRUnicodeString& text) = 0;
    /// The session ends.
    virtual HRESULT OnSessionEnding() = 0;
    virtual bool ShouldSupportStylus() = 0;
    virtual bool ShouldSupportWMR() = 0;
};

/// The delegate that a session has without another: it offers the navigation wheel alone, and lets the pads move
/// the user.
class ZYRNRUIControllerDelegate : public ZYRINRUIControllerDelegate {
    ZYR_COMPONENT(ZYRNRUIControllerDelegate, ZYRINRUIControllerDelegate);

    int OnInstalled() override { return 0; }
    HRESULT GetSkillSetNames(std::vector<ZYRString>& names) override;
    HRESULT GetFirstSkillSetName(ZYRString& name) override;
    HRESULT ShouldTeleport(bool& answer) override;
    HRESULT ShouldKeepChooserOpen(bool& answer) override;
    HRESULT ShouldShowRay(bool& answer) override;
    HRESULT ShouldOfferChooser(bool& answer) override;
    HRESULT GetHelpText(ZYRUnicodeString&) override { return E_NOTIMPL; }
    HRESULT OnSessionEnding() override { return S_OK; }
    bool ShouldSupportStylus() override { return false; }
    bool ShouldSupportWMR() override { return false; }
};

/// One entry of the chooser.
struct SkillSetEntry {
    ZYRString className;
    ZYRUnicodeString name;
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 255;
    Ref<ZYRINRSkillSet> skillSet;
};

/// The skill sets of a session and the chooser that switches them.
class ZYRIVSkillSetUIController : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRIVSkillSetUIController, ZYRBaseUnknown);

    /// The activated skill set, or null.
    ZYRINRSkillSet* ActivatedSkillSetDataSource() const;
    int GetActivatedIndex() const { return _activated; }
    const std::vector<SkillSetEntry>& GetEntries() const { return _entries; }

    bool IsChooserOpen() const { return _chooserOpen; }
    /// Does nothing when the delegate does not offer the chooser.
    void OpenChooser();
    void CloseChooser() { _chooserOpen = false; }
    /// The highlighted entry while the chooser is open.
    int GetHighlighted() const { return _highlighted; }
    void Highlight(int index);
    /// Deactivates the activated skill set and activates that one; the chooser closes unless the delegate keeps it.
    void Choose(int index);

    /// After each change of the entries, the activated one or the chooser.
    Signal<> Changed;

protected:
    void LoadSkillSets(ZYRINRUIControllerDelegate& delegate);
    void DeactivateAll();

    Ref<ZYRINRUIControllerDelegate> _delegate;
    std::vector<SkillSetEntry> _entries;
    int _activated = -1;
    int _highlighted = 0;
    bool _chooserOpen = false;
};

/// The session's UI controller: the delegate, the skill sets and the controllers' ray.
class ZYRIVUIController : public ZYRIVSkillSetUIController {
    ZYR_COMPONENT(ZYRIVUIController, ZYRIVSkillSetUIController);

    /// Loads the delegate's skill sets and activates its first; null puts the default delegate back.
    void SetDelegate(ZYRINRUIControllerDelegate* delegate);
    ZYRINRUIControllerDelegate* GetDelegate() const { return _delegate; }
    /// Whether the primary controller casts its ray: the delegate asks for one and no command hid it.
    bool ShowsRay() const;
    /// A command shows or hides the ray of a hand (a hand id of ZYRImmersiveServices); shown again at each start.
    void DisplayControllerRay(std::uint32_t hand);
    void HideControllerRay(std::uint32_t hand);

private:
    friend class ZYRImmersiveSessionController;
    void Begin();
    void End();
    void OnPadClick(Headset::Hand hand, int zone);
    bool _running = false;
    Headset::PerHand<bool> _rayHidden;
};

/// The zones of a pad where a command may put a button, as Headset::PadZone numbers them.
namespace NRPosition {
constexpr int Left = 1, Up = 2, Right = 3, Down = 4, Center = 5;
}

/// Of a control's select event.
class ZYRNRUIControlEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(ZYRNRUIControlEventArgs, ZYRSYPEventArgs);

    explicit ZYRNRUIControlEventArgs(ZYRString name) : _name(std::move(name)) {}
    const ZYRString& GetName() const { return _name; }

private:
    ZYRString _name;
};

/// A button that a command put on a pad with ZYRIVTrackerUIController::AddAnalogButton. A click at its zone selects
/// it: its select handlers are called with the control as sender and its name in the arguments.
class ZYRNRUIControl : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRNRUIControl, ZYRBaseUnknown);

    enum class Event { Select };
    static constexpr Event SelectEvent = Event::Select;

    ZYRNRUIControl(ZYRString name, Headset::Hand hand, int position)
        : _name(std::move(name)), _hand(hand), _position(position) {}
    const ZYRString& GetName() const { return _name; }
    Headset::Hand GetHand() const { return _hand; }
    int GetPosition() const { return _position; }

    HRESULT AddEventHandler(Event event, ZYREventHandler* handler);
    /// 1 when the handler was there, 0 otherwise.
    int RemoveEventHandler(Event event, ZYREventHandler* handler);
    void Select();

private:
    ZYRString _name;
    Headset::Hand _hand;
    int _position;
    ZYREventHandlerList _selected;
};

/// Pad buttons and trigger names that commands show at the controllers, for the session's length.
class ZYRIVTrackerUIController : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRIVTrackerUIController, ZYRBaseUnknown);

    struct PadButton {
        ZYRUnicodeString text;
        /// Files found along the graphic path; may be empty. The selected one shows while a thumb rests on the zone.
        ZYRString icon;
        ZYRString selectedIcon;
        /// Of a button that a command added; null for one set by SetPadButton.
        Ref<ZYRNRUIControl> control;
    };

    /// At a zone of a pad (1 left, 2 up, 3 right, 4 down, 5 centre); an empty text and icon take it away.
    void SetPadButton(Headset::Hand hand, int zone, const PadButton& button);
    const PadButton& GetPadButton(Headset::Hand hand, int zone) const;
    void SetTriggerText(Headset::Hand hand, const ZYRUnicodeString& text);
    const ZYRUnicodeString& GetTriggerText(Headset::Hand hand) const { return _triggers[hand]; }
    void Clear();

    // What commands call, with the hand ids of ZYRImmersiveServices (0 right, 1 left).

    /// Puts a button of that name at a zone (NRPosition) of the hand's pad, in place of any there. The controller keeps
    /// the control until it is removed or the session ends; null for an unknown hand or zone, or an empty name.
    ZYRNRUIControl* AddAnalogButton(std::uint32_t hand, int position, const ZYRString& name,
                                    const ZYRUnicodeString& text, const ZYRString& icon, const ZYRString& selectedIcon);
    /// E_FAIL when the hand has no button of that name.
    HRESULT RemoveAnalogButton(std::uint32_t hand, const ZYRString& name);
    /// A text shown at the hand's trigger; `position` is kept for the devices that place it, this one has one place.
    HRESULT DisplayTriggerName(std::uint32_t hand, const ZYRUnicodeString& text, int position);
    HRESULT RemoveTriggerName(std::uint32_t hand);

    /// Selects the control at a zone of the hand's pad; false when there is none.
    bool SelectAt(Headset::Hand hand, int zone);

    Signal<> Changed;

private:
    /// Of each hand, by zone; zone 0 stays empty, as the button of no zone.
    Headset::PerHand<std::array<PadButton, 6>> _pads;
    Headset::PerHand<ZYRUnicodeString> _triggers;
};
