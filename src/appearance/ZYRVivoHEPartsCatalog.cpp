#include "appearance/ZYRVivoHEPartsCatalog.h"

#include "PrivateInterfaces/ZYRHumanMaterialsServices.h"
#include "appearance/ZYRHumanCombineSectionCtl.h"
#include "appearance/ZYRVivoHEBody2DNavigator.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Files.h"
#include "human/plm/Combiner.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "scene/ZYRPixelImage.h"
#include "widgets/Buttons.h"

namespace {

constexpr const char* kLayoutFile = "ZYRVivoHEPartsCatalog.xml";
/// The frame of the brick worn, and where the brick's picture goes inside it.
constexpr int kFramedSide = 112, kFrameBorder = 4;

ZYRVivoExpHModCombine* CombinerOf(ZYRHumanKalvoEngine* starter) {
    ZYRVivoExpHumanApplication* application = starter ? starter->GetApplication() : nullptr;
    return application ? application->GetCombine() : nullptr;
}

/// The materials that a choice in the set replaces: those of the set's mesh.
MatAndSymMat MaterialsOf(ZYRRTHuman& human, const std::string& setName) {
    MatAndSymMat materials;
    materials.mesh = human.GetSkinnedMesh(human.GetSkinnedMeshIndexFromName(setName));
    if (materials.mesh) {
        materials.mat = materials.mesh->GetMaterial();
        materials.imported = materials.mat->diffuse().imported;
    }
    return materials;
}

}  // namespace

ZYRVivoHEPartsCatalogueUI::ZYRVivoHEPartsCatalogueUI(const std::string& setName, const ZYRUnicodeString& title,
                                                     ZYRVivoHEBody2DNavigator* navigator)
    : ZYRVivoHEScrollableCatalog(setName, ZYRCommandMode::Parallel, title, kLayoutFile, nullptr), _pFather(navigator) {
    ZYRHumanKalvoEngine* starter = navigator ? navigator->GetHumanStarter() : nullptr;
    BrickSet* set = CombinerOf(starter) ? CombinerOf(starter)->BrickSet_getByJname(setName) : nullptr;
    if (!HAN_ASSERT(set)) return;
    const std::string document = starter->GetDoc()->getName();
    for (int i = 0; i < set->brickCount(); ++i) {
        const Brick& brick = *set->getBrick(i);
        if (SUCCEEDED(AddItem(brick.getName(), ResourcePath(brick.getIconName(document)), false))) {
            _brickOfItem.push_back(i);
        } else {
            HAN_TRACE("No texture found for %s\n", brick.getJMeshName().c_str());
        }
    }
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
    if (BrickSet* set = FindSet()) set->catalogOpened = 0;
    return ZYRVivoHEScrollableCatalog::Desactivate(from, notification);
}

void ZYRVivoHEPartsCatalogueUI::CatalogClosed() {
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
    ZYRVivoExpHumanUndoRedo::AddTransaction(
        human->inst_provider,
        ZYRMsgCatalog::BuildMessage(ZYRHumanCombineSectionCtl::ClassName(), "CombineBodyPart.UndoTitle", {}, ""),
        nullptr);
    section.RebuildRefAndVisuForCombine();
    _currentItemIndex = index;
    _pFather->Update();
    return S_OK;
}

HRESULT ZYRVivoHEPartsCatalogueUI::IconDoubleClicked(int /*index*/) {
    return S_OK;
}

void ZYRVivoHEPartsCatalogueUI::Update() {
    BrickSet* set = FindSet();
    const Brick* worn = set ? set->getChosenBrick() : nullptr;
    int position = -1;
    for (int i = 0; worn && i < std::ssize(_brickOfItem); ++i)
        if (set->getBrick(_brickOfItem[i]) == worn) position = i;
    if (position == _currentItemIndex && position >= 0) return;
    if (_currentItemIndex >= 0 && _currentItemIndex < std::ssize(_items)) {
        if (const auto& thumbnail = _items[_currentItemIndex].thumbnail)
            thumbnail->SetIconPixelImage(_items[_currentItemIndex].image->Duplicate());
    }
    if (position < 0) return;
    Frame(position);
    _currentItemIndex = position;
}

void ZYRVivoHEPartsCatalogueUI::Frame(int index) {
    const Item& item = _items[index];
    const Ref<ZYRPixelImage> frame = ZYRPixelImage::CreateFromFile(ZYRGetImagePathName("I_Frame_Selected.png"));
    if (!frame || !item.thumbnail) return;
    frame->InsertPixelImage(kFrameBorder, kFrameBorder, *item.image->CreateZoomedImage(kFramedSide, kFramedSide));
    item.thumbnail->SetIconPixelImage(frame);
}
