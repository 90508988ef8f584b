// Posture editing in a panel that a script twin builds (resources/ZK/ZYRVivoExpHumanUIES/HanEditPostureCmd.mjs),
// while the posing itself stays with a posing section of the command's own, shown in no window: the twin's lists and
// expander are filled by the section's panels, and its buttons call the section's selectors and pose actions.
#pragma once

#include "PrivateInterfaces/Presets.h"
#include "scripting/ZYRHumanCmdTemplate.h"

class ZYRHumanPosingSectionCtl;

class HanEditPostureCmd : public ZYRHumanCmdTemplate {
    ZYR_COMPONENT(HanEditPostureCmd, ZYRHumanCmdTemplate);

    HanEditPostureCmd(ZYRCommand* father, const ZYRString& name);
    HanEditPostureCmd();
    ~HanEditPostureCmd() override;

    // For scripts.

    /// {"groups": [{"type", "name", "nls", "postures": [{"n", "i"}...]}...]}
    std::string GetPosturePresets();
    /// {"symmetry": true or false}
    std::string GetHumanEditionState();
    int SetSymmetry(int on);
    int FillBodyPostures(int id);
    int FillHandPostures(int id);
    int AddMotionRootWidget(int id);
    int OnBodySelectorClicked();
    int OnLeftHandSelectorClicked();
    int OnRightHandSelectorClicked();
    int OnMirrorClicked();
    int OnSetTPoseClicked();
    int OnSwitchClicked();
    int OnToggleAttachCam();

    ZYRHumanPosingSectionCtl* GetPosingSection() const { return _pPosturesSrcVidCtl; }

protected:
    void OnEnd() override;

private:
    HRESULT _scan_init_datamodel();
    int FillPostures(int id, bool body);
    /// Runs a pose action of the section, which makes its own undo step.
    int Pose(void (ZYRHumanPosingSectionCtl::*action)());

    PosturePresets _presets;
    WeakRef<ZYRHumanPosingSectionCtl> _pPosturesSrcVidCtl;
};
