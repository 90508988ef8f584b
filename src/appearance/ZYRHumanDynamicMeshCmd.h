// Lets the human's long hair and loose clothes swing: a viewer animation steps their simulation and skins the human
// anew, for as long as the Combine section's check box is on, also while another section shows.
#pragma once

#include "framework/ZYRHumanBaseCmd.h"

class ZYRVisuAnimation;

class ZYRHumanDynamicMeshCmd : public ZYRHumanBaseCmd {
    ZYR_COMPONENT(ZYRHumanDynamicMeshCmd, ZYRHumanBaseCmd);

    ZYRHumanDynamicMeshCmd(ZYRCommand* father, const ZYRString& name);
    ~ZYRHumanDynamicMeshCmd() override;

    /// Starts the animation when the human's switch is on; otherwise it deactivates again.
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    /// Stops the animation.
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;

    void DynMeshInit();
    /// Prepares the meshes if need be, and starts the animation unless it runs.
    void DynMeshStart();
    /// Stops the animation, and the meshes come to rest.
    void DynMeshStop();
    void DynMeshStopAnim();
    bool IsAnimating() const;

private:
    void OnEnd() override;
    bool HasValidHuman() const;

    WeakRef<ZYRVisuAnimation> _animation;
};
