// The window of the props: one button a set of props, which shows whether a prop of it is worn, or why none can be.
// A button opens the set's catalogue; pressed again, it closes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "command/Command.h"
#include "widgets/GenericUI.h"

class BrickSet;
class ZYRPixelImage;
class ZYRHumanCombineSectionCtl;
class ZYRHumanKalvoEngine;
class ZYRVidCtlButton;
class ZYRVidFraWindow;
class ZYRVidLayCollection;
class ZYRVivoHEPropsCatalogueUI;

/// Of the same size and format, each pixel grey as the eye weighs its colours; an alpha stays as it was, and an image
/// that is grey already comes back as it is.
Ref<ZYRPixelImage> GreyImage(const ZYRPixelImage& image);

/// Why a forbidden set of the given kind offers nothing: the message of its condition when there is one, else the
/// set that conflicts with it, else a general word.
ZYRUnicodeString ForbiddenPropsTooltip(int kind, std::string_view condition, std::string_view conflict);
/// The key of a props catalogue's title: the set's name after its qualifier (up to the later of its first "." and its
/// first "%"), then "CatalogTitle".
std::string PropsCatalogTitleKey(std::string_view setName);

class ZYRVivoHEPropsNavigator : public ZYRCommand {
    ZYR_COMPONENT(ZYRVivoHEPropsNavigator, ZYRCommand);

    ZYRVivoHEPropsNavigator();
    ~ZYRVivoHEPropsNavigator() override;

    /// Builds and shows the window, unless it is there.
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    /// Closes the catalogues and the window.
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    void RequestDelayedDestruction() override;

    /// Null without window.
    ZYRVidFraWindow* getRootUI() const;
    /// The buttons, then the open catalogues.
    void update();
    void updatePropsNavigator();
    ZYRHumanKalvoEngine* GetHumanStarter() const;
    /// Hides the open catalogues whose windows float, which stay open; true when one of them is docked or has no
    /// window.
    bool DesactivateUndockedCatalogs();
    /// The user has closed the catalogue's window.
    void CatalogClosed(ZYRVivoHEPropsCatalogueUI* catalog);

    /// Set by its owner before the first activation.
    ZYRHumanCombineSectionCtl* combineCtl = nullptr;

private:
    HRESULT _setButtonIcon(ZYRVidCtlButton& button, bool selected, BrickSet& set) const;
    void OnPress(const std::string& name);
    void Close(ZYRVivoHEPropsCatalogueUI* catalog);

    std::vector<BrickSet*> _sets;
    Ref<ZYRIGenericUI> _ui;
    WeakRef<ZYRVidLayCollection> _props_laystack;
    std::vector<ZYRVivoHEPropsCatalogueUI*> _openedCatalogs;
    Subscriptions _events;
};
