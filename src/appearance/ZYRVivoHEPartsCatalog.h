// The catalogue of the bricks of one body part, in a window of its own. A click on a brick puts it on the figure, as
// one undo step; the brick worn is framed.
#pragma once

#include "appearance/ZYRVivoHEBrickSetCatalog.h"

class ZYRVivoHEBody2DNavigator;

class ZYRVivoHEPartsCatalogueUI : public ZYRVivoHEBrickSetCatalogueUI {
    ZYR_COMPONENT(ZYRVivoHEPartsCatalogueUI, ZYRVivoHEBrickSetCatalogueUI);

    /// The catalogue bears the set's name.
    ZYRVivoHEPartsCatalogueUI(const std::string& setName, const ZYRUnicodeString& title,
                              ZYRVivoHEBody2DNavigator* navigator);
    ~ZYRVivoHEPartsCatalogueUI() override;

    /// Frames the brick worn.
    void Update() override;
    HRESULT IconClicked(int index) override;
    HRESULT IconDoubleClicked(int index) override;
    void CatalogClosed() override;

private:
    BrickSet* FindSet() const override;

    WeakRef<ZYRVivoHEBody2DNavigator> _pFather;
};
