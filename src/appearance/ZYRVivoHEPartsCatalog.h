// The catalogue of the bricks of one body part, in a window of its own. A click on a brick puts it on the figure, as
// one undo step; the brick worn is framed.
#pragma once

#include <vector>

#include "panels/ZYRVivoHEScrollableCatalog.h"

class BrickSet;
class ZYRVivoHEBody2DNavigator;
class ZYRVivoHETexturesCatalogueUI;

class ZYRVivoHEPartsCatalogueUI : public ZYRVivoHEScrollableCatalog {
    ZYR_COMPONENT(ZYRVivoHEPartsCatalogueUI, ZYRVivoHEScrollableCatalog);

    /// The catalogue bears the set's name.
    ZYRVivoHEPartsCatalogueUI(const std::string& setName, const ZYRUnicodeString& title,
                              ZYRVivoHEBody2DNavigator* navigator);
    ~ZYRVivoHEPartsCatalogueUI() override;

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    /// Frames the brick worn.
    void Update() override;
    HRESULT IconClicked(int index) override;
    HRESULT IconDoubleClicked(int index) override;
    void CatalogClosed() override;

private:
    BrickSet* FindSet() const;

    WeakRef<ZYRVivoHEBody2DNavigator> _pFather;
    /// The colours of the brick worn, once asked for.
    WeakRef<ZYRVivoHETexturesCatalogueUI> _colors;
    /// Of each item, the index of its brick: a brick whose picture cannot be read has no item.
    std::vector<int> _brickOfItem;
};

class ZYRHumanCombineSectionCtl;
class ZYRVivoHEPropsNavigator;

/// The catalogue of one set of props: its bricks, then "Remover", which takes the prop off.
class ZYRVivoHEPropsCatalogueUI : public ZYRVivoHEScrollableCatalog {
    ZYR_COMPONENT(ZYRVivoHEPropsCatalogueUI, ZYRVivoHEScrollableCatalog);

    /// `navigator` may be null: the catalogue then refreshes nobody after a click.
    ZYRVivoHEPropsCatalogueUI(const std::string& setName, const ZYRUnicodeString& title,
                              ZYRVivoHEPropsNavigator* navigator, ZYRHumanCombineSectionCtl* combineCtl);

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    /// Frames the prop worn, or the remover.
    void Update() override;
    HRESULT IconClicked(int index) override;
    HRESULT IconDoubleClicked(int index) override;
    void CatalogClosed() override;
    /// A catalogue that the body's picture opened, for a prop clicked in the view, tells it when its window closes.
    void SetOpener(ZYRVivoHEBody2DNavigator* opener);

private:
    BrickSet* FindSet() const;

    WeakRef<ZYRVivoHEPropsNavigator> _navigator;
    WeakRef<ZYRVivoHEBody2DNavigator> _opener;
    ZYRHumanCombineSectionCtl* const _combineCtl;
    /// The colours of the prop worn, once asked for.
    WeakRef<ZYRVivoHETexturesCatalogueUI> _colors;
    /// Of each item, the index of its brick; the remover's is the brick count.
    std::vector<int> _brickOfItem;
};
