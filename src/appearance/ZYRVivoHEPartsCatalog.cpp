/*
 * Lets the user pick the brick of one body part, working through the navigator that opened the
 * catalogue. The navigator gives access to the figure and to the Combine section, and each change
 * ends with a call to its Update. IconClicked wears a brick; on the item that is already current
 * it hands over to IconDoubleClicked, which opens the colours. Without the navigator, FindSet
 * returns null and the clicks fail.
 */
#include "appearance/ZYRVivoHEPartsCatalog.h"

#include "PrivateInterfaces/ZYRHumanMaterialsServices.h"
#include "appearance/ZYRHumanCombineSectionCtl.h"
#include "appearance/ZYRVivoHEBody2DNavigator.h"
#include "core/Diagnostics.h"
#include "human/plm/Combiner.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"

using namespace BrickCatalog;

ZYRVivoHEPartsCatalogueUI::ZYRVivoHEPartsCatalogueUI(const std::string& setName, const ZYRUnicodeString& title,
                                                     ZYRVivoHEBody2DNavigator* navigator)
    : ZYRVivoHEBrickSetCatalogueUI(setName, title), _pFather(navigator) {
    ZYRHumanKalvoEngine* starter = navigator ? navigator->GetHumanStarter() : nullptr;
    BrickSet* set = CombinerOf(starter) ? CombinerOf(starter)->BrickSet_getByJname(setName) : nullptr;
    // The plus is decided for the whole set, by its number of textures, so all its items have it
    // or none.
    if (!HAN_ASSERT(set)) return;
    // A brick whose picture cannot be read has no item.
    AddBrickItems(*set, starter->GetDoc()->getName(), set->getTextures().size() > 1);
}

ZYRVivoHEPartsCatalogueUI::~ZYRVivoHEPartsCatalogueUI() = default;

BrickSet* ZYRVivoHEPartsCatalogueUI::FindSet() const {
    // The set is searched by name at each call and no pointer to it is kept, so a changed or
    // missing figure is noticed here.
    ZYRVivoExpHModCombine* combine = _pFather ? CombinerOf(_pFather->GetHumanStarter()) : nullptr;
    return combine ? combine->BrickSet_getByJname(GetName()) : nullptr;
}

void ZYRVivoHEPartsCatalogueUI::CatalogClosed() {
    CloseSet();
    if (_pFather) _pFather->CatalogClosed(this);
}

// The index is a position in the catalogue, not a brick index. A refused choice returns S_FALSE,
// which SUCCEEDED still counts as success, while a missing section, human or set returns E_FAIL.
HRESULT ZYRVivoHEPartsCatalogueUI::IconClicked(int index) {
    HAN_REQUIRE(_pFather && _pFather->combineCtl, E_FAIL);
    ZYRHumanCombineSectionCtl& section = *_pFather->combineCtl;
    HumanData* human = section.GetHumanData();
    HAN_REQUIRE(human && human->editable, E_FAIL);
    BrickSet* set = FindSet();
    HAN_REQUIRE(set && index >= 0 && index < std::ssize(_brickOfItem), E_FAIL);
    if (index == _currentItemIndex) return IconDoubleClicked(index);

    if (!MayChoose(*human, GetName())) {
        _pFather->Update();
        return S_FALSE;
    }
    const int brick = _brickOfItem[index];
    set->preChoose(brick);
    set->choose(brick);
    set->preChoose(brick);
    // The props attached to the part follow the new brick before CommitChange, so that the rebuilt
    // figure already has them.
    human->starter->GetApplication()->GetCombine()->BrickSet_updateAttachedProps(GetName());
    CommitChange(section, *human, "CombineBodyPart.UndoTitle");
    _currentItemIndex = index;
    _pFather->Update();
    return S_OK;
}

HRESULT ZYRVivoHEPartsCatalogueUI::IconDoubleClicked(int index) {
    HAN_REQUIRE(_pFather && _pFather->combineCtl, E_FAIL);
    ZYRHumanCombineSectionCtl& section = *_pFather->combineCtl;
    HumanData* human = section.GetHumanData();
    HAN_REQUIRE(human && human->is_reference && human->editable, E_FAIL);
    // An index outside the list is ignored here, while IconClicked reports it as a failure.
    if (index < 0 || index >= std::ssize(_brickOfItem)) return S_OK;
    BrickSet* set = FindSet();
    // An item not worn yet is put on first, so that OpenColors below, which reads the brick worn,
    // shows the colours of the item clicked.
    if (set && index != _currentItemIndex) {
        // The same question as a click, so that a refusal changes nothing here either.
        if (!MayChoose(*human, GetName())) {
            _pFather->Update();
            return S_FALSE;
        }
        set->choose(_brickOfItem[index]);
        CommitChange(section, *human, "CombineTexture.UndoTitle");
        _currentItemIndex = index;
        _pFather->Update();
    }
    OpenColors(set, section);
    return S_OK;
}

void ZYRVivoHEPartsCatalogueUI::Update() {
    BrickSet* set = FindSet();
    // Without a set the position is -1: MoveFrame then takes the frame off and nothing is
    // scrolled.
    const int position = set ? ItemOfWorn(*set) : -1;
    if (MoveFrame(_items, _currentItemIndex, _selected, position)) ScrollToItem(_ui, position, false);
}
