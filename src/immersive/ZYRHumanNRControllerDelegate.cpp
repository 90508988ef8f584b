/*
 * Answers the session's UI controller with fixed choices and keeps no state. The ray and the
 * chooser are offered, teleporting and a chooser that stays open are refused. At the end of a
 * session it looks up the activated skill set and deactivates it if it is the incarnation.
 */
#include "immersive/ZYRHumanNRControllerDelegate.h"

#include "core/Dictionary.h"
#include "headset/Session.h"
#include "immersive/ZYRHumanIncarnationSkillSet.h"

namespace {

constexpr const char* kNavigationWheel = "ZYRNRNavigationWheelSkillSet";

HRESULT Answer(bool& answer, bool value) {
    answer = value;
    return S_OK;
}

}  // namespace

HRESULT ZYRHumanNRControllerDelegate::GetSkillSetNames(std::vector<ZYRString>& names) {
    names.push_back(kNavigationWheel);
    names.push_back(ZYRHumanIncarnationSkillSet::ClassName());
    return S_OK;
}

HRESULT ZYRHumanNRControllerDelegate::GetFirstSkillSetName(ZYRString& name) {
    // The name is appended, so the caller must pass an empty string to get the bare class name.
    name += kNavigationWheel;
    return S_OK;
}

HRESULT ZYRHumanNRControllerDelegate::ShouldTeleport(bool& answer) {
    return Answer(answer, false);
}

HRESULT ZYRHumanNRControllerDelegate::ShouldKeepChooserOpen(bool& answer) {
    return Answer(answer, false);
}

HRESULT ZYRHumanNRControllerDelegate::ShouldShowRay(bool& answer) {
    return Answer(answer, true);
}

HRESULT ZYRHumanNRControllerDelegate::ShouldOfferChooser(bool& answer) {
    return Answer(answer, true);
}

HRESULT ZYRHumanNRControllerDelegate::OnSessionEnding() {
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    const ZYRIVSkillSetUIController* ui = session ? session->UIController(1) : nullptr;
    // The cast gives null both for another skill set and when none is activated, so only a running
    // incarnation is stopped here.
    if (ui && dynamic_cast<ZYRHumanIncarnationSkillSet*>(ui->ActivatedSkillSetDataSource())) {
        ui->ActivatedSkillSetDataSource()->OnDeactivate();
    }
    return E_NOTIMPL;
}

ZYR_REGISTER(ZYRHumanNRControllerDelegate);
ZYR_REGISTER_IMPLEMENTATION(ZYRHumanNRControllerDelegate, ZYRINRUIControllerDelegate);
