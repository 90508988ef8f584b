// The two toggles at the foot of the editing panels: symmetry and the first-person camera. The parent acts on its
// events. The symmetry shown is the starter's or, while the skeleton is being posed, the human's own flag.
#pragma once

#include "panels/ZYRHumanVidCtl.h"

class ZYRHumanSkeleton3DManipCmd;
class ZYRVidCtlButton;

/// To casts it is a plain control, not a panel: nothing takes its human from it.
class ZYRVidCtlHumanFooterSection : public ZYRHumanVidCtl {
    ZYR_COMPONENT(ZYRVidCtlHumanFooterSection, ZYRVidCtl);
    ZYR_EVENT(ToggleSymmetry, ZYRSYPEventArgs);
    ZYR_EVENT(ToggleAttachCam, ZYRSYPEventArgs);

    explicit ZYRVidCtlHumanFooterSection(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRString GetResourceFilename(int level) const override;
    void TemplateDataUpdated() override;

    void SetSymmetryState(bool on);
    void SetAttachCameraState(bool on);

    /// From now on the button toggles the human's flag itself, and is disabled while a symmetric move would reach a
    /// bone that a mechanism holds.
    void UpdateSymmetryFromSkeleton();
    /// From now on the button only tells the parent.
    void UpdateSymmetryFromStarter();

    void OnToggleSymmetry();
    void OnToggleAttachCam();

private:
    ZYRVidCtlButton* SymmetryButton() const;
    void GuardConnectedBones(ZYRVidCtlButton& button);
    void OnSelectionChanged();
    /// Changes the human's flag against the user's choice, or back to it, and tells the parent.
    void ImposeSymmetry(bool on);
    bool LeaveSkeletonMode();

    Subscription _selectionChanged;
    Ref<ZYRHumanSkeleton3DManipCmd> _skeletonManipCmd;
    bool _savedSymmetry = true;
    bool _skeletonDriven = false;
};

/// The check header of the first-person camera; null where there is none.
ZYRCommandHeader* CameraToggle();
/// What a parent does about ToggleAttachCam: starts or stops the first-person camera of its human.
void ToggleCameraAttachment(const HanCommandContext& parent);
