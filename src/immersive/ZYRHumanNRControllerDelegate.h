// The delegate that the headset panel gives to the session's UI controller: it offers the navigation wheel and the
// incarnation, and stops the incarnation when the session ends.
#pragma once

#include "headset/SkillSets.h"

class ZYRHumanNRControllerDelegate : public ZYRNRUIControllerDelegate {
    ZYR_COMPONENT(ZYRHumanNRControllerDelegate, ZYRINRUIControllerDelegate);

    HRESULT GetSkillSetNames(std::vector<ZYRString>& names) override;
    HRESULT GetFirstSkillSetName(ZYRString& name) override;
    HRESULT ShouldTeleport(bool& answer) override;
    HRESULT ShouldKeepChooserOpen(bool& answer) override;
    HRESULT ShouldShowRay(bool& answer) override;
    HRESULT ShouldOfferChooser(bool& answer) override;
    /// Always E_NOTIMPL, after stopping the incarnation when it is the activated skill set.
    HRESULT OnSessionEnding() override;
};
