// The picture of the body in the Combine section, with a button over each part. A part's button, or a click on the
// part in the 3D view, opens the catalogue of the bricks that can stand for it; the same again closes it. Its layout
// comes from "<figure document>_ZYRVivoHEBody2DNavigator.xml".
#pragma once

#include <string>
#include <vector>

#include "command/ZYRVivoHECommand.h"
#include "widgets/GenericUI.h"

class BrickSet;
struct HumanData;
class ZYRHumanCombineSectionCtl;
class ZYRHumanKalvoEngine;
class ZYRVidCtlPushButton;
class ZYRVivoHEPropsNavigator;
class ZYRVivoHEScrollableCatalog;

class ZYRVivoHEBody2DNavigator : public ZYRVivoHECommand {
    ZYR_COMPONENT(ZYRVivoHEBody2DNavigator, ZYRCommand);

    /// The UI is made in `fatherForUI`, a layout.
    ZYRVivoHEBody2DNavigator(ZYRCommand* fatherForUI, ZYRHumanCombineSectionCtl* combineCtl);
    ~ZYRVivoHEBody2DNavigator() override;

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    /// Brings the buttons and the open catalogues up to the figure.
    void Update() override;
    void RequestDelayedDestruction() override;

    ZYRHumanKalvoEngine* GetHumanStarter();
    /// Opens the catalogue of the part's set, or closes it when it is open. "Set.anything" stands for "Set".
    void MouseClickPart(const std::string& name);
    /// Lights the part's button while the pointer is over it; a part that follows its mirror lights the mirror's.
    void MouseEnterLeavePart(const std::string& name, bool entering);
    void MouseEnterPart(const std::string& name) { MouseEnterLeavePart(name, true); }
    void MouseLeavePart(const std::string& name) { MouseEnterLeavePart(name, false); }
    void SectionSelected() { Update(); }
    /// Closes the catalogues.
    void SectionUnselected();
    /// The user has closed the catalogue's window.
    void CatalogClosed(ZYRVivoHEScrollableCatalog* catalog);

    ZYRHumanCombineSectionCtl* const combineCtl;

private:
    void UpdateState(ZYRHumanKalvoEngine& starter);
    void RebuildUI(ZYRHumanKalvoEngine& starter);
    void SetTextColor(ZYRVidCtlPushButton& button, std::string_view key) const;
    bool IsListed(const std::vector<BrickSet*>& sets, std::string_view name) const;
    void Close(ZYRVivoHEScrollableCatalog* catalog);
    /// Closes the open catalogues whose windows float; docked ones stay.
    void CloseUndockedCatalogs();
    void OnPressProps();
    void CloseProps();
    /// The props button's image beside its label: "IconName" while the props are closed, "ActivatedIconName" while
    /// they are open.
    void ShowPropsState();
    /// Hovering follows the buttons' entry and leave; the props button is left alone while the props are open.
    void FollowHover(ZYRVidCtlPushButton& button, const std::string& name);

    Ref<ZYRIGenericUI> _hGenericUI;
    WeakRef<ZYRVidCtlPushButton> _propsButton;
    WeakRef<ZYRVivoHEPropsNavigator> _propsNavigator;
    bool _propsOpen = false;
    Subscription _propsClosing;
    bool _symmetricMode = true;
    std::vector<ZYRVivoHEScrollableCatalog*> _openedCatalogs;
    Subscriptions _buttonEvents;
    std::vector<BrickSet*> _hiddenSets;
    std::vector<BrickSet*> _slavedSets;
    WeakRef<ZYRCommand> _pFatherForUI;
    ZYRHumanKalvoEngine* _starter = nullptr;
};

/// Between the Combine section and its navigator.
class ZYRVivoHECombineSection : public ZYRVivoHECommand {
    ZYR_COMPONENT(ZYRVivoHECombineSection, ZYRCommand);

    ZYRVivoHECombineSection(ZYRCommand* grid, ZYRHumanCombineSectionCtl* section);

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    void Update() override;
    void RequestDelayedDestruction() override;

    void MouseClickPart(std::string name);
    void SectionSelected();
    void SectionUnselected();

private:
    WeakRef<ZYRVivoHEBody2DNavigator> _navigator;
    HumanData* _human = nullptr;
};
