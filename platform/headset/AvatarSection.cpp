/*
 * Connects the section's template parts to its events and holds the two values that its widgets do
 * not: whether the avatar runs, and its height in millimetres. TemplateDataUpdated looks the parts
 * up by name, attaches the handlers and sets the first state; a part that the template lacks is
 * skipped. User input reaches the owner as events, after which the owner reads the values back
 * through the getters. The height box is only a view of the stored height, so a change of unit
 * redraws it without altering the height.
 */
#include "headset/AvatarSection.h"

#include <algorithm>
#include <cmath>

#include "core/Catalogues.h"
#include "core/Scoped.h"
#include "human/plm/LengthUnits.h"
#include "widgets/Buttons.h"
#include "widgets/Inputs.h"
#include "widgets/Introspection.h"

namespace {

constexpr const char* kCatalogue = "ZYRHumanIV";

}  // namespace

ZYR_INTROSPECT(ZYRHumanHmdSectionCtl) {}

ZYRHumanHmdSectionCtl::ZYRHumanHmdSectionCtl(ZYRCommand* father, const ZYRString& name) : ZYRVidCtl(father, name) {
    SetCustomStyle("ZYRHumanHmdSectionCtl.sypstyle");
}

void ZYRHumanHmdSectionCtl::TemplateDataUpdated() {
    ZYRSYP::LoadResources(this);
    // Drops the handlers of the previous template first; otherwise a second call would leave them
    // attached beside the new ones.
    _handlers = {};
    const auto raise = [this](const char* part, const ZYRSYPEventOf<ZYRSYPEventArgs>& event) {
        // The handler keeps a reference to the event, so the event object must outlive it.
        if (auto* button = RetrieveSypNamedObject<ZYRVidCtlButton>(part))
            _handlers += button->AddHandler(ZYRVidWidget::Click(), [this, &event] { Raise(event); });
    };
    raise("Woman", GenderChanged());
    raise("Man", GenderChanged());
    raise("ShowAvatar", ShowAvatarChanged());
    raise("UseCalibrated", UseCaliResChanged());
    raise("ImportButton", ImportCalibrate());
    if (auto* start = RetrieveSypNamedObject<ZYRVidCtlButton>("StartButton")) {
        _handlers += start->AddHandler(ZYRVidWidget::Click(), [this] {
            // The state changes before the event is raised, so an owner that cannot start the
            // avatar may call SetStopped from its handler and have the last word.
            SetRunning(!_running);
            Raise(_running ? StartAvatar() : StopAvatar());
        });
    }
    if (auto* parts = RetrieveSypNamedObject<ZYRVidCtlBaseCombo>("BodyParts")) {
        for (const char* key : {"AvatarSection.WholeBody", "AvatarSection.UpperBody", "AvatarSection.Hands"})
            parts->SetLine(ZYRMsgCatalog::BuildMessage(kCatalogue, key));
        // The lines above follow the order of BodyPart, so the selected index is the enum's value.
        // Selecting before the handler is attached keeps this first choice from raising an event
        // through it.
        parts->SetSelectedIndex(WholeBody);
        // A change of body parts arrives as GenderChanged too, so a listener has to read both the
        // gender and the body part.
        _handlers += parts->AddHandler(ZYRVidCtlBaseCombo::ComboSelect(), [this] { Raise(GenderChanged()); });
    }
    if (auto* height = RetrieveSypNamedObject<ZYRVidCtlDoubleSpinBox>("Height")) {
        _handlers += height->AddHandler(ZYRVidCtlDoubleSpinBox::ValueChanged(), [this] {
            // Set while UpdateValueForUnitChange fills the box, whose changes are not the user's.
            if (_showingHeight) return;
            // Kept in millimetres, whole centimetres apart, as the command reads it.
            const double typed = HanIVServices::ConvertCurrentLengthUnitToMM(
                RetrieveSypNamedObject<ZYRVidCtlDoubleSpinBox>("Height")->GetValue());
            // A typed 1.734 m is 1734 mm and is kept as 1730; 3 m is held at 2500.
            _heightMM = std::clamp(std::round(typed / 10) * 10, kLeastHeight * 10.0, kGreatestHeight * 10.0);
            Raise(HeightChanged());
        });
    }
    UpdateValueForUnitChange();
    if (auto* man = RetrieveSypNamedObject<ZYRVidCtlButton>("Man")) man->SetCheckState(true);
    ShowCalibrationResult(false);
    SetRunning(false);
}

bool ZYRHumanHmdSectionCtl::IsWoman() const {
    const auto* woman = RetrieveSypNamedObject<ZYRVidCtlButton>("Woman");
    return woman && woman->GetCheckState();
}

int ZYRHumanHmdSectionCtl::GetSelectedBodyPart() const {
    const auto* parts = RetrieveSypNamedObject<ZYRVidCtlBaseCombo>("BodyParts");
    // Without the list, or with a negative index for no selection, the whole body is meant.
    return parts ? std::max(0, parts->GetSelectedIndex()) : WholeBody;
}

int ZYRHumanHmdSectionCtl::GetHeight() const {
    return int(std::lround(_heightMM / 10));
}

void ZYRHumanHmdSectionCtl::UpdateValueForUnitChange() {
    auto* height = RetrieveSypNamedObject<ZYRVidCtlDoubleSpinBox>("Height");
    if (!height) return;
    // Covers the limits as well as the value, as setting either could make the box report a change
    // and round the stored height.
    const ScopedFlag showing(_showingHeight);
    const std::string symbol = HanIVServices::GetCurrentLengthUnitSymbol();
    height->SetSuffix(" " + symbol);
    // Metres need two decimals to show whole centimetres; millimetres need none, and other units
    // get one.
    height->SetDecimals(symbol == "mm" ? 0 : symbol == "m" ? 2 : 1);
    // The limits are changed before the value, which would otherwise meet the range of the
    // previous unit: 170 cm lies outside 1000 to 2500.
    height->SetMinimumValue(HanIVServices::GetLengthInActiveUnits(kLeastHeight * 10.0));
    height->SetMaximumValue(HanIVServices::GetLengthInActiveUnits(kGreatestHeight * 10.0));
    // A height of 1700 mm shows as 66.9 in inches, yet the stored 1700 stays exact for the next
    // change of unit.
    height->SetValue(HanIVServices::GetLengthInActiveUnits(_heightMM));
}

bool ZYRHumanHmdSectionCtl::GetShowAvatarIn3DViewer() const {
    const auto* show = RetrieveSypNamedObject<ZYRVidCtlButton>("ShowAvatar");
    return show && show->GetCheckState();
}

bool ZYRHumanHmdSectionCtl::GetUseCalibratedResult() const {
    const auto* use = RetrieveSypNamedObject<ZYRVidCtlButton>("UseCalibrated");
    return use && use->GetCheckState();
}

void ZYRHumanHmdSectionCtl::SetUseCalibratedResult(bool use, bool notify) {
    if (auto* box = RetrieveSypNamedObject<ZYRVidCtlButton>("UseCalibrated")) box->SetCheckState(use);
    if (notify) Raise(UseCaliResChanged());
}

void ZYRHumanHmdSectionCtl::ShowHeightModif(bool shown) {
    // Despite the name, the box is greyed rather than hidden.
    if (ZYRVidWidget* height = FindSypNamedObject("Height")) height->SetEnableFlag(shown);
}

void ZYRHumanHmdSectionCtl::ShowCalibrationResult(bool shown) {
    if (ZYRVidWidget* text = FindSypNamedObject("CalibResultText")) text->SetVisibleFlag(shown);
}

void ZYRHumanHmdSectionCtl::UpdateAvatarIn3DViewer() {
    SetRunning(_running);
}

void ZYRHumanHmdSectionCtl::SetStopped() {
    // Raises no StopAvatar, since it is the owner that reports the stop.
    SetRunning(false);
}

void ZYRHumanHmdSectionCtl::SetRunning(bool running) {
    // The state is written only here, so the button's label cannot disagree with it.
    _running = running;
    if (auto* start = RetrieveSypNamedObject<ZYRVidCtlButton>("StartButton"))
        start->SetLabel(
            ZYRMsgCatalog::BuildMessage(kCatalogue, running ? "AvatarSection.Stop" : "AvatarSection.Start"));
}
