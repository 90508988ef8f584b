/*
 * Lets the user put on or take off the prop of one set, with the remover as the item after the
 * bricks. It works through the Combine section, because the navigator may be null, and tells the
 * navigator and the opener, where present, what has happened. In _brickOfItem the remover bears
 * the set's brick count, an index that no brick has, and the click handlers recognise it by that.
 * A click changes the set, commits the change and then refreshes the portrait, the navigator and
 * the section's view.
 */
#include "appearance/ZYRVivoHEPropsCatalog.h"

#include "PrivateInterfaces/ZYRHumanMaterialsServices.h"
#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "appearance/ZYRHumanCombineSectionCtl.h"
#include "appearance/ZYRVivoHEBody2DNavigator.h"
#include "appearance/ZYRVivoHEPropsNavigator.h"
#include "core/Diagnostics.h"
#include "human/plm/Combiner.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "scene/ZYRPixelImage.h"

using namespace BrickCatalog;

ZYRVivoHEPropsCatalogueUI::ZYRVivoHEPropsCatalogueUI(const std::string& setName, const ZYRUnicodeString& title,
                                                     ZYRVivoHEPropsNavigator* navigator,
                                                     ZYRHumanCombineSectionCtl* combineCtl)
    : ZYRVivoHEBrickSetCatalogueUI(setName, title), _navigator(navigator), _combineCtl(combineCtl) {
    // FindSet can be called here because _combineCtl is already initialised; in the base class's
    // constructor it would still be pure virtual.
    BrickSet* set = FindSet();
    // An empty set gets no items, not even the remover, and Update returns early on the empty
    // list.
    if (!HAN_ASSERT(set) || set->brickCount() == 0) return;
    AddBrickItems(*set, _combineCtl->GetHumanData()->starter->GetDoc()->getName(), false);
    // The remover's brick is the brick count.
    if (SUCCEEDED(AddItem("Remover", ZYRGetImagePathName("I_None.png"), false)))
        _brickOfItem.push_back(set->brickCount());
}

BrickSet* ZYRVivoHEPropsCatalogueUI::FindSet() const {
    const HumanData* human = _combineCtl ? _combineCtl->GetHumanData() : nullptr;
    ZYRVivoExpHModCombine* combine = human && human->editable ? CombinerOf(human->starter) : nullptr;
    return combine ? combine->BrickSet_getByJname(GetName()) : nullptr;
}

void ZYRVivoHEPropsCatalogueUI::SetOpener(ZYRVivoHEBody2DNavigator* opener) {
    _opener = opener;
}

void ZYRVivoHEPropsCatalogueUI::CatalogClosed() {
    // The navigator only requests a delayed destruction of this catalogue, so the object is still
    // there for the call to the opener.
    CloseSet();
    if (_navigator) _navigator->CatalogClosed(this);
    if (_opener) _opener->CatalogClosed(this);
}

HRESULT ZYRVivoHEPropsCatalogueUI::IconClicked(int index) {
    HAN_REQUIRE(_combineCtl, E_FAIL);
    HumanData* human = _combineCtl->GetHumanData();
    HAN_REQUIRE(human && human->is_reference && human->editable, E_FAIL);
    BrickSet* set = FindSet();
    HAN_REQUIRE(set && index >= 0 && index < std::ssize(_brickOfItem), E_FAIL);
    HAN_REQUIRE(!set->isForbidden(), E_FAIL);
    // A click on the item already current changes nothing and makes no undo step; it goes on to
    // open the colours.
    if (index == _currentItemIndex) return IconDoubleClicked(index);

    if (!MayChoose(*human, GetName())) {
        if (_navigator) _navigator->updatePropsNavigator();
        return S_FALSE;
    }
    const int brick = _brickOfItem[index];
    // With three bricks of which brick 1 has no picture, _brickOfItem is {0, 2, 3}: item 2 gives
    // 3, the brick count, and hides the prop instead of choosing a brick.
    if (brick == set->brickCount()) {
        set->setShown(false);
    } else {
        set->choose(brick);
    }
    CommitChange(*_combineCtl, *human, "CombineProps.UndoTitle");
    SimulateSunGlasses(*human);
    ZYRVivoExpHumanUIServices::UpdateHumanPortrait(human->human);
    // Set before the refresh, so that Update finds the item current already and does not scroll
    // the list under the user's pointer.
    _currentItemIndex = index;
    if (_navigator) _navigator->updatePropsNavigator();
    // A prop may cover a part, whose button then greys.
    _combineCtl->UpdateView(nullptr, false);
    return S_OK;
}

HRESULT ZYRVivoHEPropsCatalogueUI::IconDoubleClicked(int index) {
    HAN_REQUIRE(_combineCtl, E_FAIL);
    HumanData* human = _combineCtl->GetHumanData();
    HAN_REQUIRE(human && human->is_reference && human->editable, E_FAIL);
    if (index < 0 || index >= std::ssize(_brickOfItem)) return S_OK;
    BrickSet* set = FindSet();
    if (set && index != _currentItemIndex) {
        // The same question and the same rebuild as a click: a refusal changes nothing, and the prop shows at once.
        if (!MayChoose(*human, GetName())) {
            if (_navigator) _navigator->updatePropsNavigator();
            return S_FALSE;
        }
        // With symmetric moves on, the mirror set takes the same brick index, so both sets must
        // keep their bricks in the same order. Without a mirror the pointer is null and the loop
        // passes over it.
        BrickSet* mirror = human->starter->GetManipulator()->isSymetricMove() ? set->symetricBrickSet() : nullptr;
        const int brick = _brickOfItem[index];
        for (BrickSet* chosen : {set, mirror}) {
            if (!chosen) continue;
            if (brick == set->brickCount()) {
                chosen->setShown(false);
            } else {
                chosen->preChoose(brick);
                chosen->choose(brick);
            }
        }
        // Both sides are changed by now, so one undo step covers the pair.
        CommitChange(*_combineCtl, *human, "CombineTexture.UndoTitle");
        // _currentItemIndex still holds the old item here, which lets Update see the difference,
        // move the frame and scroll to the new one.
        if (_navigator) _navigator->updatePropsNavigator();
    }
    OpenColors(set, *_combineCtl);
    return S_OK;
}

void ZYRVivoHEPropsCatalogueUI::Update() {
    BrickSet* set = FindSet();
    if (!set || _brickOfItem.empty()) return;
    // Without a prop worn, the remover.
    int position = ItemOfWorn(*set);
    // The remover was added last, so the last position is its own.
    if (position < 0) position = int(_brickOfItem.size()) - 1;
    if (MoveFrame(_items, _currentItemIndex, _selected, position)) ScrollToItem(_ui, position, false);
}
