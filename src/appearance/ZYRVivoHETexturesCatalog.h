// The colours of the brick worn in a set, in a popup beside its catalogue. A click gives the brick that colour, as one
// undo step.
#pragma once

#include <vector>

#include "panels/ZYRVivoHEScrollableCatalog.h"

class BrickSet;
class ZYRHumanCombineSectionCtl;

class ZYRVivoHETexturesCatalogueUI : public ZYRVivoHEScrollableCatalog {
    ZYR_COMPONENT(ZYRVivoHETexturesCatalogueUI, ZYRVivoHEScrollableCatalog);

    /// `suffix` names the brick worn: "polo" of "Top.polo". The catalogue is named after it.
    ZYRVivoHETexturesCatalogueUI(const std::string& setName, const std::string& suffix,
                                 ZYRHumanCombineSectionCtl* combineCtl);

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT IconClicked(int index) override;
    HRESULT IconDoubleClicked(int /*index*/) override { return S_OK; }
    /// Frames the colour worn.
    void Update() override;
    void PreShow() override;

    /// How many colours it offers; a catalogue of one or none is never shown.
    int GetTextureCount() const { return int(_TextureNames.size()); }

private:
    BrickSet* FindSet() const;

    std::string _setName;
    ZYRHumanCombineSectionCtl* const _combineCtl;
    /// Of each item, in order.
    std::vector<std::string> _TextureNames;
};
