// The catalogue of one set of props: its bricks, then "Remover", which takes the prop off. A click puts the prop on,
// as one undo step; the prop worn, or the remover, is framed.
#pragma once

#include "appearance/ZYRVivoHEBrickSetCatalog.h"

class ZYRVivoHEBody2DNavigator;
class ZYRVivoHEPropsNavigator;

class ZYRVivoHEPropsCatalogueUI : public ZYRVivoHEBrickSetCatalogueUI {
    ZYR_COMPONENT(ZYRVivoHEPropsCatalogueUI, ZYRVivoHEBrickSetCatalogueUI);

    /// `navigator` may be null: the catalogue then refreshes nobody after a click.
    ZYRVivoHEPropsCatalogueUI(const std::string& setName, const ZYRUnicodeString& title,
                              ZYRVivoHEPropsNavigator* navigator, ZYRHumanCombineSectionCtl* combineCtl);

    /// Frames the prop worn, or the remover.
    void Update() override;
    HRESULT IconClicked(int index) override;
    HRESULT IconDoubleClicked(int index) override;
    void CatalogClosed() override;
    /// A catalogue that the body's picture opened, for a prop clicked in the view, tells it when its window closes.
    void SetOpener(ZYRVivoHEBody2DNavigator* opener);

private:
    BrickSet* FindSet() const override;

    WeakRef<ZYRVivoHEPropsNavigator> _navigator;
    WeakRef<ZYRVivoHEBody2DNavigator> _opener;
    ZYRHumanCombineSectionCtl* const _combineCtl;
};
