#include "appearance/ZYRVivoHEPartsCatalog.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "PrivateInterfaces/HanUIServices.h"
#include "PrivateInterfaces/ZYRHumanMaterialsServices.h"
#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "appearance/ZYRHumanCombineSectionCtl.h"
#include "appearance/ZYRVivoHEBody2DNavigator.h"
#include "appearance/ZYRVivoHEPropsNavigator.h"
#include "appearance/ZYRVivoHETexturesCatalog.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "human/plm/Combiner.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "panels/generic/ZYRGenericUIHelpers.h"
#include "scene/ZYRPixelImage.h"
#include "widgets/Buttons.h"
#include "widgets/Containers.h"
#include "widgets/Windows.h"

namespace {

constexpr const char* kLayoutFile = "ZYRVivoHEPartsCatalog.xml";
constexpr const char* kTexturesLayoutFile = "ZYRVivoHETexturesCatalog.xml";
/// The colours' popup: its height, the width of a long one, and where a short one opens from the pointer.
constexpr float kColorsHeight = 115, kLongColorsWidth = 330;
constexpr ZYRMathPoint2Df kOneColorOffset{-8, -110}, kTwoColorsOffset{-116, -110};
/// The frame of the brick worn, and where the brick's picture goes inside it.
constexpr int kFramedSide = 112, kFrameBorder = 4;
/// Where a window of colours keeps against its catalogue's window: the toolkit's snap area 3.
constexpr ZYRVidSide kColorsSnapArea = ZYRVidSide::Left;

ZYRVivoExpHModCombine* CombinerOf(ZYRHumanKalvoEngine* starter) {
    ZYRVivoExpHumanApplication* application = starter ? starter->GetApplication() : nullptr;
    return application ? application->GetCombine() : nullptr;
}

/// The materials that a choice in the set replaces: those of the set's mesh and, while edits are mirrored, those of
/// the mirror set's mesh, which takes the same choice.
MatAndSymMat MaterialsOf(ZYRRTHuman& human, const std::string& setName) {
    const auto find = [&](std::string_view set, ZYRRTHumanSkinnedMesh*& mesh, ZYRRTHumanMaterial*& material) {
        mesh = human.GetSkinnedMesh(human.GetSkinnedMeshIndexFromName(set));
        material = mesh ? mesh->GetMaterial() : nullptr;
        return material && material->diffuse().imported;
    };
    MatAndSymMat materials;
    materials.imported = find(setName, materials.mesh, materials.mat);
    const ZYRVivoExpHModCombine* combine = CombinerOf(human.GetHumanData().starter);
    if (const std::string_view mirror = MirrorSetOf(setName); combine && combine->IsMirrored() && !mirror.empty())
        materials.imported |= find(mirror, materials.symetricMesh, materials.symetricMat);
    return materials;
}

/// Adds the items of the set's bricks, and gives the brick of each item.
std::vector<int> AddBrickItems(BrickSet& set, const std::string& document,
                               const std::function<HRESULT(const Brick&, const std::string& path)>& add) {
    std::vector<int> brickOfItem;
    for (int i = 0; i < set.brickCount(); ++i) {
        const Brick& brick = *set.getBrick(i);
        if (SUCCEEDED(add(brick, ResourcePath(brick.getIconName(document))))) {
            brickOfItem.push_back(i);
        } else {
            HAN_TRACE("No texture found for %s\n", brick.getJMeshName().c_str());
        }
    }
    return brickOfItem;
}

/// The undo step of a change just made, and the figure rebuilt to show it.
void CommitChange(ZYRHumanCombineSectionCtl& section, HumanData& human, const char* titleKey) {
    ZYRVivoExpHumanUndoRedo::AddTransaction(
        human.inst_provider, ZYRMsgCatalog::BuildMessage(ZYRHumanCombineSectionCtl::ClassName(), titleKey, {}, ""),
        nullptr);
    section.RebuildRefAndVisuForCombine();
}

/// With the first-person colour filter switched on, a prop or a colour is tried as the view through it; the platform
/// offers no such filter, so this changes nothing.
void SimulateSunGlasses(HumanData& human) {
    static const bool filtered = IsSwitchSet("ZYRHumanFPVColorFilter");
    if (filtered) HanUIServices::SimulateSunGlasses(&human);
}

/// Ends the colours open before, and opens those of the brick worn in the set; a brick of one colour has none to
/// show. The colours keep beside the catalogue when both are windows.
void OpenColors(WeakRef<ZYRVivoHETexturesCatalogueUI>& colors, BrickSet* set, const std::string& setName,
                ZYRHumanCombineSectionCtl& section, const ZYRVidFraWindow* beside) {
    const Brick* worn = set ? set->getChosenBrick() : nullptr;
    const std::string mesh = worn ? worn->getJMeshName() : "";
    const std::string suffix = mesh.substr(mesh.find('.') == std::string::npos ? 0 : mesh.find('.') + 1);

    if (colors) colors->RequestDelayedDestruction();
    colors = new ZYRVivoHETexturesCatalogueUI(setName, suffix, &section);
    if (colors->GetTextureCount() <= 1) {
        colors->RequestDelayedDestruction();
        return;
    }
    colors->Activate(nullptr, nullptr);
    if (ZYRVidFraWindow* window = colors->GetWindow(); window && beside) {
        window->AttachToWindow(*beside, kColorsSnapArea);
    }
}

/// A copy of the item's image inside the selection frame, as the thumbnail of the choice worn.
void Frame(const ZYRVivoHEScrollableCatalog::Item& item) {
    const Ref<ZYRPixelImage> frame = ZYRPixelImage::CreateFromFile(ZYRGetImagePathName("I_Frame_Selected.png"));
    if (!frame || !item.thumbnail) return;
    frame->InsertPixelImage(kFrameBorder, kFrameBorder, *item.image->CreateZoomedImage(kFramedSide, kFramedSide));
    item.thumbnail->SetIconPixelImage(frame);
}

/// Cell and spacing of the catalogue's grid, as its layout gives them.
struct GridCells {
    ZYRMathPoint2Df cell{100, 100};
    int spacing = 0;
};

/// Scrolls the catalogue's view so that the item at `position` stands in its middle: down a column for parts and
/// props, along the row for colours. Nothing without the area or the grid's description.
void ScrollToItem(const ZYRIGenericUI* ui, int position, bool alongRow) {
    auto* area = ui ? Cast<ZYRVidCtlAbstractScrollableArea>(ui->GetUI("ScrollableArea")) : nullptr;
    const ZYRIGenericParametersUI* grid = ui ? ui->GetGenericParametersUI("ScrollableGrid") : nullptr;
    if (!area || !grid) return;
    // The area measures its content again first, for the items may have changed their pictures.
    area->Update();
    GridCells cells;
    ZYRGenericUIHelpers::GetZYRMathPoint2Df(*grid, "CellDimension", cells.cell);
    ZYRGenericUIHelpers::GetIntValue(*grid, "CellSpacing", cells.spacing);
    const bool centred = ui->GetUI("ScrollableGrid") != nullptr;
    const ZYRMathPoint2Df room = area->GetDimension();
    if (alongRow) {
        const int column = int(2.0F * float(cells.spacing) + 4 + cells.cell.x);
        double target = double(column) * position;
        if (centred) target = std::trunc(target - (room.x - float(column) - 10) * 0.5);
        area->SetHScrollOffset(std::max(0, int(target)));
    } else {
        const int row = int(2.0F * float(cells.spacing) + cells.cell.y + 6);
        double target = double(row) * position;
        if (centred) target = std::trunc(target - (room.y - float(row) - 20) * 0.5);
        area->SetVScrollOffset(std::max(0, int(target)));
    }
}

/// Moves the frame from the current item to that of `position`, which becomes the current and the selected item: the
/// next click then gives the framed item its plain image back, so that one item only shows framed. True when the frame
/// has moved.
bool MoveFrame(std::vector<ZYRVivoHEScrollableCatalog::Item>& items, int& current, std::optional<int>& selected,
               int position) {
    if (position == current && position >= 0) return false;
    if (current >= 0 && current < std::ssize(items) && items[current].thumbnail)
        items[current].thumbnail->SetIconPixelImage(items[current].image->Duplicate());
    if (position < 0 || position >= std::ssize(items)) return false;
    Frame(items[position]);
    current = position;
    selected = position;
    return true;
}

}  // namespace

ZYRVivoHEPartsCatalogueUI::ZYRVivoHEPartsCatalogueUI(const std::string& setName, const ZYRUnicodeString& title,
                                                     ZYRVivoHEBody2DNavigator* navigator)
    : ZYRVivoHEScrollableCatalog(setName, ZYRCommandMode::Parallel, title, kLayoutFile, nullptr), _pFather(navigator) {
    ZYRHumanKalvoEngine* starter = navigator ? navigator->GetHumanStarter() : nullptr;
    BrickSet* set = CombinerOf(starter) ? CombinerOf(starter)->BrickSet_getByJname(setName) : nullptr;
    if (!HAN_ASSERT(set)) return;
    const bool colours = set->getTextures().size() > 1;
    _brickOfItem = AddBrickItems(*set, starter->GetDoc()->getName(), [&](const Brick& brick, const auto& path) {
        return AddItem(brick.getName(), path, colours);
    });
}

ZYRVivoHEPartsCatalogueUI::~ZYRVivoHEPartsCatalogueUI() = default;

BrickSet* ZYRVivoHEPartsCatalogueUI::FindSet() const {
    ZYRVivoExpHModCombine* combine = _pFather ? CombinerOf(_pFather->GetHumanStarter()) : nullptr;
    return combine ? combine->BrickSet_getByJname(GetName()) : nullptr;
}

ZYRStatusChange ZYRVivoHEPartsCatalogueUI::Activate(ZYRCommand* from, ZYRNotification* notification) {
    const ZYRStatusChange status = ZYRVivoHEScrollableCatalog::Activate(from, notification);
    if (BrickSet* set = FindSet()) set->catalogOpened = 1;
    return status;
}

ZYRStatusChange ZYRVivoHEPartsCatalogueUI::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (_colors) _colors->RequestDelayedDestruction();
    _colors.Reset();
    if (BrickSet* set = FindSet()) set->catalogOpened = 0;
    return ZYRVivoHEScrollableCatalog::Desactivate(from, notification);
}

void ZYRVivoHEPartsCatalogueUI::CatalogClosed() {
    if (_colors) _colors->RequestDelayedDestruction();
    _colors.Reset();
    if (BrickSet* set = FindSet()) set->catalogOpened = 0;
    if (_pFather) _pFather->CatalogClosed(this);
}

HRESULT ZYRVivoHEPartsCatalogueUI::IconClicked(int index) {
    HAN_REQUIRE(_pFather && _pFather->combineCtl, E_FAIL);
    ZYRHumanCombineSectionCtl& section = *_pFather->combineCtl;
    HumanData* human = section.GetHumanData();
    HAN_REQUIRE(human && human->editable, E_FAIL);
    BrickSet* set = FindSet();
    HAN_REQUIRE(set && index >= 0 && index < std::ssize(_brickOfItem), E_FAIL);
    if (index == _currentItemIndex) return IconDoubleClicked(index);

    if (!HandleImportedMaterialOverwrite(MaterialsOf(*human->human, GetName()), human->inst_provider)) {
        _pFather->Update();
        return S_FALSE;
    }
    const int brick = _brickOfItem[index];
    set->preChoose(brick);
    set->choose(brick);
    set->preChoose(brick);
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
    if (index < 0 || index >= std::ssize(_brickOfItem)) return S_OK;
    BrickSet* set = FindSet();
    if (set && index != _currentItemIndex) {
        // The same question as a click, so that a refusal changes nothing here either.
        if (!HandleImportedMaterialOverwrite(MaterialsOf(*human->human, GetName()), human->inst_provider)) {
            _pFather->Update();
            return S_FALSE;
        }
        set->choose(_brickOfItem[index]);
        CommitChange(section, *human, "CombineTexture.UndoTitle");
        _currentItemIndex = index;
        _pFather->Update();
    }
    OpenColors(_colors, set, GetName(), section, GetWindow());
    return S_OK;
}

void ZYRVivoHEPartsCatalogueUI::Update() {
    BrickSet* set = FindSet();
    const Brick* worn = set ? set->getChosenBrick() : nullptr;
    int position = -1;
    for (int i = 0; worn && i < std::ssize(_brickOfItem); ++i)
        if (set->getBrick(_brickOfItem[i]) == worn) position = i;
    if (MoveFrame(_items, _currentItemIndex, _selected, position)) ScrollToItem(_ui, position, false);
}

// Props.

ZYRVivoHEPropsCatalogueUI::ZYRVivoHEPropsCatalogueUI(const std::string& setName, const ZYRUnicodeString& title,
                                                     ZYRVivoHEPropsNavigator* navigator,
                                                     ZYRHumanCombineSectionCtl* combineCtl)
    : ZYRVivoHEScrollableCatalog(setName, ZYRCommandMode::Parallel, title, kLayoutFile, nullptr),
      _navigator(navigator),
      _combineCtl(combineCtl) {
    BrickSet* set = FindSet();
    if (!HAN_ASSERT(set) || set->brickCount() == 0) return;
    const std::string document = _combineCtl->GetHumanData()->starter->GetDoc()->getName();
    _brickOfItem = AddBrickItems(
        *set, document, [this](const Brick& brick, const auto& path) { return AddItem(brick.getName(), path, false); });
    if (SUCCEEDED(AddItem("Remover", ZYRGetImagePathName("I_None.png"), false)))
        _brickOfItem.push_back(set->brickCount());
}

BrickSet* ZYRVivoHEPropsCatalogueUI::FindSet() const {
    const HumanData* human = _combineCtl ? _combineCtl->GetHumanData() : nullptr;
    ZYRVivoExpHModCombine* combine = human && human->editable ? CombinerOf(human->starter) : nullptr;
    return combine ? combine->BrickSet_getByJname(GetName()) : nullptr;
}

ZYRStatusChange ZYRVivoHEPropsCatalogueUI::Activate(ZYRCommand* from, ZYRNotification* notification) {
    const ZYRStatusChange status = ZYRVivoHEScrollableCatalog::Activate(from, notification);
    if (BrickSet* set = FindSet()) set->catalogOpened = 1;
    return status;
}

ZYRStatusChange ZYRVivoHEPropsCatalogueUI::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (_colors) _colors->RequestDelayedDestruction();
    _colors.Reset();
    if (BrickSet* set = FindSet()) set->catalogOpened = 0;
    return ZYRVivoHEScrollableCatalog::Desactivate(from, notification);
}

void ZYRVivoHEPropsCatalogueUI::SetOpener(ZYRVivoHEBody2DNavigator* opener) {
    _opener = opener;
}

void ZYRVivoHEPropsCatalogueUI::CatalogClosed() {
    if (_colors) _colors->RequestDelayedDestruction();
    _colors.Reset();
    if (BrickSet* set = FindSet()) set->catalogOpened = 0;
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
    if (index == _currentItemIndex) return IconDoubleClicked(index);

    if (!HandleImportedMaterialOverwrite(MaterialsOf(*human->human, GetName()), human->inst_provider)) {
        if (_navigator) _navigator->updatePropsNavigator();
        return S_FALSE;
    }
    const int brick = _brickOfItem[index];
    if (brick == set->brickCount()) {
        set->setShown(false);
    } else {
        set->choose(brick);
    }
    CommitChange(*_combineCtl, *human, "CombineProps.UndoTitle");
    SimulateSunGlasses(*human);
    ZYRVivoExpHumanUIServices::UpdateHumanPortrait(human->human);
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
        if (!HandleImportedMaterialOverwrite(MaterialsOf(*human->human, GetName()), human->inst_provider)) {
            if (_navigator) _navigator->updatePropsNavigator();
            return S_FALSE;
        }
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
        CommitChange(*_combineCtl, *human, "CombineTexture.UndoTitle");
        if (_navigator) _navigator->updatePropsNavigator();
    }
    OpenColors(_colors, set, GetName(), *_combineCtl, GetWindow());
    return S_OK;
}

void ZYRVivoHEPropsCatalogueUI::Update() {
    BrickSet* set = FindSet();
    if (!set || _brickOfItem.empty()) return;
    const Brick* worn = set->getChosenBrick();
    int position = int(_brickOfItem.size()) - 1;
    for (int i = 0; worn && i < std::ssize(_brickOfItem); ++i)
        if (set->getBrick(_brickOfItem[i]) == worn) position = i;
    if (MoveFrame(_items, _currentItemIndex, _selected, position)) ScrollToItem(_ui, position, false);
}

// Colours.

ZYRVivoHETexturesCatalogueUI::ZYRVivoHETexturesCatalogueUI(const std::string& setName, const std::string& suffix,
                                                           ZYRHumanCombineSectionCtl* combineCtl)
    : ZYRVivoHEScrollableCatalog(suffix + " Colors", ZYRCommandMode::Parallel,
                                 ZYRMsgCatalog::BuildMessage(ZYRHumanCombineSectionCtl::ClassName(),
                                                             "ColorsCatalog.Title", {suffix}, suffix + " Colors"),
                                 kTexturesLayoutFile, nullptr),
      _setName(setName),
      _combineCtl(combineCtl) {
    const HumanData* human = HAN_ASSERT(_combineCtl) ? _combineCtl->GetHumanData() : nullptr;
    ZYRVivoExpHModCombine* combine = human && human->editable ? CombinerOf(human->starter) : nullptr;
    const auto infos = combine ? combine->BrickSet_getTextureInfos(setName) : std::nullopt;
    if (!infos) return;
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
    if (_items.size() >= 3) return area->SetRequestedMinimumDimension({kLongColorsWidth, kColorsHeight});
    ZYRMathPoint2Df cell(100, 100);
    int spacing = 0;
    ZYRGenericUIHelpers::GetZYRMathPoint2Df(*grid, "CellDimension", cell);
    ZYRGenericUIHelpers::GetIntValue(*grid, "CellSpacing", spacing);
    const float width = std::trunc(2.0F * float(spacing) + 8 + cell.x) * float(_items.size());
    area->SetRequestedMinimumDimension({width, kColorsHeight});
    if (_popup) _popup->SetPositionOffset(_items.size() == 2 ? kTwoColorsOffset : kOneColorOffset);
}

HRESULT ZYRVivoHETexturesCatalogueUI::IconClicked(int index) {
    HAN_REQUIRE(_combineCtl, E_FAIL);
    HumanData* human = _combineCtl->GetHumanData();
    HAN_REQUIRE(human && human->is_reference && human->editable, E_FAIL);
    HAN_REQUIRE(index >= 0 && index < std::ssize(_TextureNames), E_FAIL);
    if (index == _currentItemIndex) return S_OK;
    ZYRVivoExpHModCombine* combine = CombinerOf(human->starter);
    HAN_REQUIRE(combine && FindSet(), E_FAIL);
    if (!HandleImportedMaterialOverwrite(MaterialsOf(*human->human, _setName), human->inst_provider)) return S_FALSE;
    combine->BrickSet_activateTexture(_setName, _TextureNames[index], 0, false);
    CommitChange(*_combineCtl, *human, "CombineTexture.UndoTitle");
    SimulateSunGlasses(*human);
    ZYRVivoExpHumanUIServices::UpdateHumanPortrait(human->human);
    _currentItemIndex = index;
    return S_OK;
}

void ZYRVivoHETexturesCatalogueUI::Update() {
    BrickSet* set = FindSet();
    if (!set) return;
    int position = -1;
    for (int i = 0; i < std::ssize(_TextureNames); ++i)
        if (set->isTextureActive(_TextureNames[i], 0, false)) position = i;
    MoveFrame(_items, _currentItemIndex, _selected, position);
    ScrollToItem(_ui, position >= 0 ? position : int(_items.size()), true);
}
