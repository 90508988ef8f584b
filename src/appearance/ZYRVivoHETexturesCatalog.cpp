/*
 * Builds the row of colours for one set from the texture names that its combiner reports, and
 * turns a click into an undoable change of texture. The constructor fills the item list once and
 * keeps _TextureNames parallel to it, so an item's index is also the index of its texture name.
 * The combiner and the set are looked up anew on each call, so no pointer to them is held between
 * calls. Update reads the active texture back from the set and moves the frame to it.
 */
#include "appearance/ZYRVivoHETexturesCatalog.h"

#include <algorithm>
#include <cmath>

#include "PrivateInterfaces/ZYRHumanMaterialsServices.h"
#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "appearance/ZYRHumanCombineSectionCtl.h"
#include "appearance/ZYRVivoHEBrickSetCatalog.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "human/plm/Combiner.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "panels/generic/ZYRGenericUIHelpers.h"
#include "widgets/Containers.h"
#include "widgets/Windows.h"

using namespace BrickCatalog;

namespace {

constexpr const char* kTexturesLayoutFile = "ZYRVivoHETexturesCatalog.xml";
/// The colours' popup: its height, the width of a long one, and where a short one opens from the pointer.
constexpr float kColorsHeight = 115, kLongColorsWidth = 330;
constexpr ZYRMathPoint2Df kOneColorOffset{-8, -110}, kTwoColorsOffset{-116, -110};

}  // namespace

ZYRVivoHETexturesCatalogueUI::ZYRVivoHETexturesCatalogueUI(const std::string& setName, const std::string& suffix,
                                                           ZYRHumanCombineSectionCtl* combineCtl)
    : ZYRVivoHEScrollableCatalog(suffix + " Colors", ZYRCommandMode::Parallel,
                                 ZYRMsgCatalog::BuildMessage(ZYRHumanCombineSectionCtl::ClassName(),
                                                             "ColorsCatalog.Title", {suffix}, suffix + " Colors"),
                                 kTexturesLayoutFile, nullptr),
      _setName(setName),
      _combineCtl(combineCtl) {
    // Without a control, a human, or an editable one, the constructor stops before it adds an
    // item, and GetTextureCount gives 0.
    const HumanData* human = HAN_ASSERT(_combineCtl) ? _combineCtl->GetHumanData() : nullptr;
    ZYRVivoExpHModCombine* combine = human && human->editable ? CombinerOf(human->starter) : nullptr;
    const auto infos = combine ? combine->BrickSet_getTextureInfos(setName) : std::nullopt;
    if (!infos) return;
    // The set's name doubles as a folder path: for "Body.Top" the pictures are sought in
    // "Body/Top/_n_textures/_n_ui".
    std::string folder = setName;
    std::ranges::replace(folder, '.', '/');
    std::vector<std::string> files, names;
    human->starter->GetDoc()->getCachedGUIFiles(folder + "/_n_textures/_n_ui", suffix + "_", infos->names, files,
                                                names);
    // Item i must be texture i: a colour without its picture gets no item, and the others keep their names.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (SUCCEEDED(AddItem(names[i], files[i], false))) _TextureNames.push_back(names[i]);
}

BrickSet* ZYRVivoHETexturesCatalogueUI::FindSet() const {
    const HumanData* human = _combineCtl ? _combineCtl->GetHumanData() : nullptr;
    ZYRVivoExpHModCombine* combine = human && human->editable ? CombinerOf(human->starter) : nullptr;
    return combine ? combine->BrickSet_getByJname(_setName) : nullptr;
}

ZYRStatusChange ZYRVivoHETexturesCatalogueUI::Activate(ZYRCommand* from, ZYRNotification* notification) {
    const ZYRStatusChange status = ZYRVivoHEScrollableCatalog::Activate(from, notification);
    Update();
    return status;
}

void ZYRVivoHETexturesCatalogueUI::PreShow() {
    const ZYRIGenericParametersUI* grid = _ui ? _ui->GetGenericParametersUI("ScrollableGrid") : nullptr;
    ZYRVidWidget* area = _ui ? _ui->GetUI("ScrollableArea") : nullptr;
    if (!grid || !area) return;
    // Three colours or more get the fixed long width and keep the popup's offset; fewer shrink the
    // area to fit and move the popup.
    if (_items.size() >= 3) return area->SetRequestedMinimumDimension({kLongColorsWidth, kColorsHeight});
    ZYRMathPoint2Df cell(100, 100);
    int spacing = 0;
    ZYRGenericUIHelpers::GetZYRMathPoint2Df(*grid, "CellDimension", cell);
    ZYRGenericUIHelpers::GetIntValue(*grid, "CellSpacing", spacing);
    // With a cell 100 wide and a spacing of 4, an item takes trunc(8 + 8 + 100) = 116, so two
    // items ask for 232.
    const float width = std::trunc(2.0F * float(spacing) + 8 + cell.x) * float(_items.size());
    area->SetRequestedMinimumDimension({width, kColorsHeight});
    if (_popup) _popup->SetPositionOffset(_items.size() == 2 ? kTwoColorsOffset : kOneColorOffset);
}

HRESULT ZYRVivoHETexturesCatalogueUI::IconClicked(int index) {
    HAN_REQUIRE(_combineCtl, E_FAIL);
    HumanData* human = _combineCtl->GetHumanData();
    HAN_REQUIRE(human && human->is_reference && human->editable, E_FAIL);
    HAN_REQUIRE(index >= 0 && index < std::ssize(_TextureNames), E_FAIL);
    // A click on the colour already framed succeeds without touching the human, so it adds no undo
    // step.
    if (index == _currentItemIndex) return S_OK;
    ZYRVivoExpHModCombine* combine = CombinerOf(human->starter);
    HAN_REQUIRE(combine && FindSet(), E_FAIL);
    // Asked before anything changes: a refusal leaves the texture, the undo stack and the current
    // index as they were.
    if (!MayChoose(*human, _setName)) return S_FALSE;
    combine->BrickSet_activateTexture(_setName, _TextureNames[index], 0, false);
    CommitChange(*_combineCtl, *human, "CombineTexture.UndoTitle");
    SimulateSunGlasses(*human);
    ZYRVivoExpHumanUIServices::UpdateHumanPortrait(human->human);
    // Recorded only after the change is committed, so that an early return above cannot make a
    // later click on this item look like a repeat.
    _currentItemIndex = index;
    return S_OK;
}

void ZYRVivoHETexturesCatalogueUI::Update() {
    BrickSet* set = FindSet();
    if (!set) return;
    // Stays -1 when none of the listed textures is active; if several are, the last one wins.
    int position = -1;
    for (int i = 0; i < std::ssize(_TextureNames); ++i)
        if (set->isTextureActive(_TextureNames[i], 0, false)) position = i;
    MoveFrame(_items, _currentItemIndex, _selected, position);
    // With no active texture, the index passed is the item count, one past the last item.
    ScrollToItem(_ui, position >= 0 ? position : int(_items.size()), true);
}
