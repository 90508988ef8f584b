/*
 * Decides what the controllers' pads and triggers do during a session. A delegate names the skill
 * sets and answers policy questions; the UI controller instantiates those skill sets, keeps at
 * most one activated and sends it the pad clicks. Begin and End, called by the session, activate
 * the delegate's first skill set and deactivate the current one. The tracker UI controller
 * separately holds the buttons and trigger names that commands put on each hand, and a button
 * there takes a click before the skill set does.
 */
#include "headset/SkillSets.h"

#include "core/Catalogues.h"
#include "core/Dictionary.h"
#include "headset/Session.h"

using namespace Headset;

namespace {

ZYRUnicodeString Text(std::string_view key) {
    return ZYRMsgCatalog::BuildMessage("ZYRHeadset", key);
}

HRESULT SetColor(std::uint32_t (&channels)[4], std::uint32_t& red, std::uint32_t& green, std::uint32_t& blue,
                 std::uint32_t& alpha) {
    red = channels[0];
    green = channels[1];
    blue = channels[2];
    alpha = channels[3];
    return S_OK;
}

/// The hand of a hand id of ZYRImmersiveServices (0 right, 1 left); nothing for another id.
std::optional<Hand> HandOf(std::uint32_t id) {
    // The result indexes per-hand arrays in the callers, so other ids are stopped here instead of
    // being cast.
    if (id == std::uint32_t(Hand::Right) || id == std::uint32_t(Hand::Left)) return Hand(id);
    return std::nullopt;
}

}  // namespace

HRESULT ZYRNRSkillSet::GetName(ZYRUnicodeString& name) {
    name.clear();
    return S_OK;
}

HRESULT ZYRNRSkillSet::GetColor(std::uint32_t& red, std::uint32_t& green, std::uint32_t& blue, std::uint32_t& alpha) {
    std::uint32_t grey[4] = {128, 128, 128, 255};
    return SetColor(grey, red, green, blue, alpha);
}

HRESULT ZYRNRSkillSet::GetTooltip(ZYRUnicodeString& text) {
    text.clear();
    return S_OK;
}

HRESULT ZYRNRSkillSet::GetHelp(ZYRUnicodeString& text) {
    text.clear();
    return S_OK;
}

HRESULT ZYRNRNavigationWheelSkillSet::GetName(ZYRUnicodeString& name) {
    name = Text("NavigationWheel.Name");
    return S_OK;
}

HRESULT ZYRNRNavigationWheelSkillSet::GetColor(std::uint32_t& red, std::uint32_t& green, std::uint32_t& blue,
                                               std::uint32_t& alpha) {
    std::uint32_t teal[4] = {64, 176, 160, 255};
    return SetColor(teal, red, green, blue, alpha);
}

void ZYRNRNavigationWheelSkillSet::OnPadClick(Hand, int zone) {
    // Passes 0 so that a click does not create the controller; with no session running there is no
    // scenario and nothing moves.
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    IVISUIScenario* scenario = session ? session->Scenario() : nullptr;
    if (!scenario) return;
    IVISUIInteractionContext& context = *scenario->GetInteractionContext();
    // The user turns about, and walks from, where they stand in the room.
    const Pose& head = HeadsetSystem::Get().GetState().head;
    const ZYRMathTransformation placement = context.GetTransformation();
    const ZYRMathPoint feet = placement * ZYRMathPoint(head.position.x, 0, head.position.z);
    const ZYRMathVector up = placement.GetMatrix().Column(1).Normalized();
    ZYRMathVector heading = placement * (head.orientation.ToMatrix() * ZYRMathVector(0, 0, -1));
    heading = (heading - up * Dot(heading, up)).Normalized();
    switch (zone) {
        case 1:
        case 3: {
            const double angle = zone == 1 ? kTurn : -kTurn;
            context.SetTransformation(ZYRMathTransformation::Rotation(feet, up, angle) * placement);
            break;
        }
        case 2:
        case 4: {
            // Multiplied by the context's scale so that a step spans the same distance in the room
            // at any scale: at scale 2 it covers twice kStep in the model.
            const ZYRMathVector step = heading * (zone == 2 ? kStep : -kStep) * context.GetScale();
            context.SetTransformation(ZYRMathTransformation(step) * placement);
            break;
        }
        default:
            break;
    }
}

HRESULT ZYRNRUIControllerDelegate::GetSkillSetNames(std::vector<ZYRString>& names) {
    names.push_back("ZYRNRNavigationWheelSkillSet");
    return S_OK;
}

HRESULT ZYRNRUIControllerDelegate::GetFirstSkillSetName(ZYRString& name) {
    // Must be one of the names that GetSkillSetNames lists: Begin compares it with the loaded
    // class names and activates nothing if none matches.
    name = "ZYRNRNavigationWheelSkillSet";
    return S_OK;
}

HRESULT ZYRNRUIControllerDelegate::ShouldTeleport(bool& answer) {
    answer = true;
    return S_OK;
}

HRESULT ZYRNRUIControllerDelegate::ShouldKeepChooserOpen(bool& answer) {
    answer = false;
    return S_OK;
}

HRESULT ZYRNRUIControllerDelegate::ShouldShowRay(bool& answer) {
    answer = true;
    return S_OK;
}

HRESULT ZYRNRUIControllerDelegate::ShouldOfferChooser(bool& answer) {
    answer = true;
    return S_OK;
}

ZYR_REGISTER(ZYRNRNavigationWheelSkillSet);
ZYR_REGISTER_IMPLEMENTATION(ZYRNRNavigationWheelSkillSet, ZYRINRSkillSet);
ZYR_REGISTER(ZYRNRUIControllerDelegate);
ZYR_REGISTER_IMPLEMENTATION(ZYRNRUIControllerDelegate, ZYRINRUIControllerDelegate);

ZYRINRSkillSet* ZYRIVSkillSetUIController::ActivatedSkillSetDataSource() const {
    return _activated >= 0 && _activated < int(_entries.size()) ? _entries[_activated].skillSet.Get() : nullptr;
}

void ZYRIVSkillSetUIController::OpenChooser() {
    bool offered = false;
    if (!_delegate || FAILED(_delegate->ShouldOfferChooser(offered)) || !offered || _entries.empty()) return;
    _chooserOpen = true;
    _highlighted = std::max(_activated, 0);
    Changed.Emit();
}

void ZYRIVSkillSetUIController::Highlight(int index) {
    if (!_chooserOpen || _entries.empty()) return;
    const int count = int(_entries.size());
    // The % operator keeps the sign of index, so count is added to bring the result back into
    // range: with 3 entries, -1 stays -1, then becomes 2, while 3 wraps to 0.
    _highlighted = ((index % count) + count) % count;
    Changed.Emit();
}

void ZYRIVSkillSetUIController::Choose(int index) {
    if (index < 0 || index >= int(_entries.size())) return;
    const Ref<ZYRIVSkillSetUIController> alive(this);
    bool keepOpen = false;
    if (_delegate) _delegate->ShouldKeepChooserOpen(keepOpen);
    // Choosing can close the chooser but not open it. Without a delegate keepOpen stays false, and
    // the chooser closes.
    _chooserOpen = _chooserOpen && keepOpen;
    if (index != _activated) {
        // Must run before _activated changes, since the lookup goes through that index. Choosing
        // the active entry again skips both calls but still emits Changed.
        if (ZYRINRSkillSet* previous = ActivatedSkillSetDataSource()) previous->OnDeactivate();
        _activated = index;
        _entries[index].skillSet->OnActivate();
    }
    Changed.Emit();
}

void ZYRIVSkillSetUIController::LoadSkillSets(ZYRINRUIControllerDelegate& delegate) {
    // Comes before the clear: finding the active skill set needs its entry, and without that
    // OnDeactivate would not be called.
    DeactivateAll();
    _entries.clear();
    std::vector<ZYRString> names;
    delegate.GetSkillSetNames(names);
    for (const ZYRString& name : names) {
        SkillSetEntry entry;
        entry.className = name;
        entry.skillSet = ZYRInstantiateComponent<ZYRINRSkillSet>(name);
        // A name that cannot be instantiated is skipped, so an entry added here has a skill set,
        // which Choose relies on. Entry indexes may therefore differ from the positions in names.
        if (!entry.skillSet) continue;
        entry.skillSet->GetName(entry.name);
        entry.skillSet->GetColor(entry.red, entry.green, entry.blue, entry.alpha);
        _entries.push_back(std::move(entry));
    }
}

void ZYRIVSkillSetUIController::DeactivateAll() {
    // Fetched before the index is reset. The state is cleared before the call, so OnDeactivate
    // already sees no active skill set.
    ZYRINRSkillSet* active = ActivatedSkillSetDataSource();
    _activated = -1;
    _chooserOpen = false;
    if (active) active->OnDeactivate();
}

void ZYRIVUIController::SetDelegate(ZYRINRUIControllerDelegate* delegate) {
    _delegate = delegate ? Ref<ZYRINRUIControllerDelegate>(delegate) : MakeRef<ZYRNRUIControllerDelegate>();
    _delegate->OnInstalled();
    LoadSkillSets(*_delegate);
    // LoadSkillSets leaves nothing active, so a running session has to choose the new delegate's
    // first skill set.
    if (_running) Begin();
    Changed.Emit();
}

bool ZYRIVUIController::ShowsRay() const {
    bool shown = false;
    return !_rayHidden[HeadsetSystem::Get().GetState().primary] && _delegate &&
           SUCCEEDED(_delegate->ShouldShowRay(shown)) && shown;
}

void ZYRIVUIController::DisplayControllerRay(std::uint32_t hand) {
    const std::optional<Hand> side = HandOf(hand);
    if (!side || !_rayHidden[*side]) return;
    _rayHidden[*side] = false;
    Changed.Emit();
}

void ZYRIVUIController::HideControllerRay(std::uint32_t hand) {
    const std::optional<Hand> side = HandOf(hand);
    if (!side || _rayHidden[*side]) return;
    _rayHidden[*side] = true;
    Changed.Emit();
}

void ZYRIVUIController::Begin() {
    _running = true;
    _rayHidden = {};
    // With _running already true, SetDelegate calls Begin again and the first skill set is chosen
    // there; the test of _activated in the loop keeps this outer pass from choosing it a second
    // time.
    if (!_delegate) SetDelegate(nullptr);
    ZYRString first;
    _delegate->GetFirstSkillSetName(first);
    for (int i = 0; i < int(_entries.size()); ++i) {
        if (_entries[i].className == first && _activated != i) Choose(i);
    }
}

void ZYRIVUIController::End() {
    if (!_running) return;
    _running = false;
    const Ref<ZYRIVUIController> alive(this);
    // Called while the skill set is still active; DeactivateAll follows. The entries stay loaded,
    // so the next Begin need not load them again.
    if (_delegate) _delegate->OnSessionEnding();
    DeactivateAll();
    Changed.Emit();
}

void ZYRIVUIController::OnPadClick(Hand hand, int zone) {
    if (ZYRINRSkillSet* active = ActivatedSkillSetDataSource()) active->OnPadClick(hand, zone);
}

void ZYRIVTrackerUIController::SetPadButton(Hand hand, int zone, const PadButton& button) {
    if (zone < 1 || zone > 5) return;
    _pads[hand][zone] = button;
    Changed.Emit();
}

const ZYRIVTrackerUIController::PadButton& ZYRIVTrackerUIController::GetPadButton(Hand hand, int zone) const {
    // Slot 0 stays empty because SetPadButton refuses zone 0, so an out-of-range zone reads as a
    // pad without a button.
    return _pads[hand][zone >= 1 && zone <= 5 ? zone : 0];
}

void ZYRIVTrackerUIController::SetTriggerText(Hand hand, const ZYRUnicodeString& text) {
    _triggers[hand] = text;
    Changed.Emit();
}

HRESULT ZYRNRUIControl::AddEventHandler(Event, ZYREventHandler* handler) {
    if (!handler) return E_INVALIDARG;
    _selected.Add(handler);
    return S_OK;
}

int ZYRNRUIControl::RemoveEventHandler(Event, ZYREventHandler* handler) {
    return _selected.Remove(handler);
}

void ZYRNRUIControl::Select() {
    // A handler may remove its own button, which drops the pad's reference to this control.
    const Ref<ZYRNRUIControl> alive(this);
    ZYRNRUIControlEventArgs args(_name);
    _selected.Call(this, &args);
}

ZYRNRUIControl* ZYRIVTrackerUIController::AddAnalogButton(std::uint32_t hand, int position, const ZYRString& name,
                                                          const ZYRUnicodeString& text, const ZYRString& icon,
                                                          const ZYRString& selectedIcon) {
    const std::optional<Hand> side = HandOf(hand);
    if (!side || position < NRPosition::Left || position > NRPosition::Center || name.empty()) return nullptr;
    const auto control = MakeRef<ZYRNRUIControl>(name, *side, position);
    // The pad now holds the control, and an earlier button at that position is replaced. The
    // returned pointer may dangle once the button is replaced, removed or cleared, unless the
    // caller takes a reference of its own.
    SetPadButton(*side, position, {text, icon, selectedIcon, control});
    return control;
}

HRESULT ZYRIVTrackerUIController::RemoveAnalogButton(std::uint32_t hand, const ZYRString& name) {
    const std::optional<Hand> side = HandOf(hand);
    if (!side) return E_INVALIDARG;
    for (PadButton& button : _pads[*side]) {
        if (!button.control || button.control->GetName() != name) continue;
        button = {};
        Changed.Emit();
        return S_OK;
    }
    return E_FAIL;
}

HRESULT ZYRIVTrackerUIController::DisplayTriggerName(std::uint32_t hand, const ZYRUnicodeString& text, int) {
    const std::optional<Hand> side = HandOf(hand);
    if (!side) return E_INVALIDARG;
    SetTriggerText(*side, text);
    return S_OK;
}

HRESULT ZYRIVTrackerUIController::RemoveTriggerName(std::uint32_t hand) {
    // An empty text stands for no trigger name, so removing one that was not set also succeeds.
    return DisplayTriggerName(hand, {}, 0);
}

bool ZYRIVTrackerUIController::SelectAt(Hand hand, int zone) {
    const Ref<ZYRNRUIControl> control = GetPadButton(hand, zone).control;
    // Without a control the click is left to the skill set; true uses it up, even when the control
    // has no handlers.
    if (!control) return false;
    control->Select();
    return true;
}

void ZYRIVTrackerUIController::Clear() {
    for (auto& pads : _pads) {
        for (PadButton& pad : pads) pad = {};
    }
    for (ZYRUnicodeString& text : _triggers) text.clear();
    Changed.Emit();
}
