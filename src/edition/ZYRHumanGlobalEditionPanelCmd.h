// The docked panel in which one human is edited: a bar of section buttons, one section at a time, and the footer. While
// it runs its human is the edited one, and its child command lets the skeleton be picked.
#pragma once

#include "edition/HanWorkbenchMemo.h"
#include "panels/HanEditionSections.h"

class ZYRHumanSkeleton3DManipCmd;
class ZYRISpecObject;
class ZYRVidCtlHumanFooterSection;

/// An editor that shows the panel's sections on pages of its own.
class HanSectionHost {
public:
    /// Each may be null.
    virtual ZYRIPLMNavOccurrence* GetHostedHuman() const = 0;
    virtual ZYRIMovable* GetHostedMovable() const = 0;
    virtual ZYRVidCtlHumanFooterSection* GetFooterView() const = 0;
    virtual ZYRVidWidget* GetPageBorder() const = 0;

protected:
    ~HanSectionHost() = default;
};

class ZYRHumanGlobalEditionPanelCmd : public ZYRHumanVidCtl {
    ZYR_COMPONENT(ZYRHumanGlobalEditionPanelCmd, ZYRHumanVidCtl);

    /// Reads the optional header arguments "HumanMovable", "EditSection" and "ForceDIWO_Spec".
    ZYRHumanGlobalEditionPanelCmd();
    /// A panel without window, which only makes sections for `host`; the host outlives it.
    explicit ZYRHumanGlobalEditionPanelCmd(HanSectionHost& host);

    /// The header that opens the editor of a human: this panel's toggle, or the universal editor's. May be null.
    static ZYRCommandHeader* GetOpeningHeader();

    /// Shows a section, or the first when that one is not offered. S_FALSE when it shows already, or must wait for the
    /// window.
    HRESULT SetSection(EEditSection iSection);
    EEditSection GetCurrentSection() const;
    /// Null when none is shown.
    ZYRHumanVidCtl* GetCurrentSectionCmd() const;
    HRESULT InitializeSectionButtons();
    /// A new, active section for the host; null when there is no such section.
    ZYRHumanVidCtl* CreateSectionHUE(EEditSection section);

    /// S_FALSE when the panel had to make its human UI-active, and has handed over to a new panel.
    HRESULT Initialize() override;
    HRESULT SetupMainPanel(ZYRVidFraPanel* ioPanel) override;
    ZYRStatusChange Cancel(ZYRCommand* from, ZYRNotification* notification) override;
    void EnableUI(ZYRCommand* from, ZYRNotification* notification) override;
    void DisableUI(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT UIActivationChanged(ZYREventName event, ZYRBaseUnknown* publisher) override;
    ZYRString GetResourceFilename(int level) const override;
    ZYRSysPreferenceRepository* GetPreferenceRepository() override;
    HRESULT ReadPreferences() override;
    HRESULT WritePreferences() override;
    void OnSettingsChanged(const ZYRCallbackEvent& event) override;

private:
    void HandOverToPickedHuman() const;
    void OnEnd() override;

    // The human.
    HRESULT UpdateModel();
    void DefineRequestedPosture();
    HRESULT UIActivateHuman();
    /// E_FAIL unless the human has exactly one representation; S_FALSE when that is not on the UI-active path.
    HRESULT CheckHumanIsUIActive() const;
    void RestoreWorkbench() const;

    // The window.
    void SetupWindow(ZYRVidFraPanel& panel) const;
    void FollowPlayer();
    ZYRVidCtlHumanFooterSection* GetFooter() const;
    void ListenToFooter(ZYRVidCtlHumanFooterSection& footer);
    void OnToggleSymmetry();
    void OnToggleAttachCam();
    void OnCameraAttachHdrCheckEvent();
    void OnAfterUndoOrRedo();

    std::vector<WeakRef<ZYRHumanVidCtl>> _sections;
    WeakRef<ZYRHumanSkeleton3DManipCmd> _skeletonManipCmd;
    Ref<ZYRIMovable> _movable;
    Ref<ZYRISpecObject> _postureToDefine;
    EEditSection _requestedSection = EEditSection::eNone;
    bool _ready = false;
    bool _uiActivationPending = false;
    HanWorkbenchMemo _workbench;
    HanSectionHost* _HUEMode = nullptr;
    Subscriptions _subscriptions;
    Subscriptions _sectionButtons;
    Subscriptions _footerHandlers;
};
