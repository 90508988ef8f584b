/*
 * Does the work common to the catalogues that show one brick set, with free helpers that the
 * colours' catalogue can use too. AddBrickItems fills the item list and, in step with it,
 * _brickOfItem, through which ItemOfWorn and the click handlers of the derived classes go between
 * item positions and brick indices. A choice passes MayChoose first, then the set is changed, then
 * CommitChange records and displays it. On a refresh the worn item's position goes to MoveFrame
 * and, if the frame has moved, on to ScrollToItem. The set is looked up again through FindSet
 * whenever its open mark changes, so a set that has gone is skipped.
 */
#include "appearance/ZYRVivoHEBrickSetCatalog.h"

#include <algorithm>
#include <cmath>

#include "PrivateInterfaces/HanUIServices.h"
#include "PrivateInterfaces/ZYRHumanMaterialsServices.h"
#include "appearance/ZYRHumanCombineSectionCtl.h"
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

/// The frame of the brick worn, and where the brick's picture goes inside it.
constexpr int kFramedSide = 112, kFrameBorder = 4;
/// Where a window of colours keeps against its catalogue's window: the toolkit's snap area 3.
constexpr ZYRVidSide kColorsSnapArea = ZYRVidSide::Left;

/// A copy of the item's image inside the selection frame, as the thumbnail of the choice worn.
void Frame(const ZYRVivoHEScrollableCatalog::Item& item) {
    const Ref<ZYRPixelImage> frame = ZYRPixelImage::CreateFromFile(ZYRGetImagePathName("I_Frame_Selected.png"));
    if (!frame || !item.thumbnail) return;
    // Scaled to 112 pixels and put in at 4, the picture covers pixels 4 to 115 both ways and
    // leaves the first 4 to the frame's edge.
    frame->InsertPixelImage(kFrameBorder, kFrameBorder, *item.image->CreateZoomedImage(kFramedSide, kFramedSide));
    item.thumbnail->SetIconPixelImage(frame);
}

/// Cell and spacing of the catalogue's grid, as its layout gives them.
struct GridCells {
    ZYRMathPoint2Df cell{100, 100};
    int spacing = 0;
};

}  // namespace

namespace BrickCatalog {

ZYRVivoExpHModCombine* CombinerOf(ZYRHumanKalvoEngine* starter) {
    ZYRVivoExpHumanApplication* application = starter ? starter->GetApplication() : nullptr;
    return application ? application->GetCombine() : nullptr;
}

MatAndSymMat MaterialsOf(ZYRRTHuman& human, const std::string& setName) {
    // Fills mesh and material through the references and tells whether the diffuse texture is an
    // imported one. A set without a mesh leaves both null and counts as not imported.
    const auto find = [&](std::string_view set, ZYRRTHumanSkinnedMesh*& mesh, ZYRRTHumanMaterial*& material) {
        mesh = human.GetSkinnedMesh(human.GetSkinnedMeshIndexFromName(set));
        material = mesh ? mesh->GetMaterial() : nullptr;
        return material && material->diffuse().imported;
    };
    MatAndSymMat materials;
    materials.imported = find(setName, materials.mesh, materials.mat);
    const ZYRVivoExpHModCombine* combine = CombinerOf(human.GetHumanData().starter);
    // The mirror's find must run even when the set's own texture is already imported, because it
    // also fills in the mirror's mesh and material. The |= below does that, where || would skip
    // the call.
    if (const std::string_view mirror = MirrorSetOf(setName); combine && combine->IsMirrored() && !mirror.empty())
        materials.imported |= find(mirror, materials.symetricMesh, materials.symetricMat);
    return materials;
}

// The read-only test stands first, so the user is not asked about a texture on a human that cannot
// change anyway. human.human is dereferenced here and must not be null.
bool MayChoose(HumanData& human, const std::string& setName) {
    return !RefusesEdit(human) &&
           HandleImportedMaterialOverwrite(MaterialsOf(*human.human, setName), human.inst_provider);
}

void CommitChange(ZYRHumanCombineSectionCtl& section, HumanData& human, const char* titleKey) {
    ZYRVivoExpHumanUndoRedo::AddTransaction(
        human.inst_provider, ZYRMsgCatalog::BuildMessage(ZYRHumanCombineSectionCtl::ClassName(), titleKey, {}, ""),
        nullptr);
    section.RebuildRefAndVisuForCombine();
}

void SimulateSunGlasses(HumanData& human) {
    // Read once, at the first call; a later change of the switch has no effect until the program
    // starts again.
    static const bool filtered = IsSwitchSet("ZYRHumanFPVColorFilter");
    if (filtered) HanUIServices::SimulateSunGlasses(&human);
}

bool MoveFrame(std::vector<ZYRVivoHEScrollableCatalog::Item>& items, int& current, std::optional<int>& selected,
               int position) {
    // When the worn item is framed already, no image is made again and the false result keeps
    // callers from scrolling the view away from where the user has it.
    if (position == current && position >= 0) return false;
    // The old frame comes off before the new position is checked, so a position of -1, nothing
    // worn, still takes it away. The range test covers a current index of -1 as well.
    if (current >= 0 && current < std::ssize(items) && items[current].thumbnail)
        items[current].thumbnail->SetIconPixelImage(items[current].image->Duplicate());
    if (position < 0 || position >= std::ssize(items)) return false;
    Frame(items[position]);
    current = position;
    selected = position;
    return true;
}

void ScrollToItem(const ZYRIGenericUI* ui, int position, bool alongRow) {
    auto* area = ui ? Cast<ZYRVidCtlAbstractScrollableArea>(ui->GetUI("ScrollableArea")) : nullptr;
    const ZYRIGenericParametersUI* grid = ui ? ui->GetGenericParametersUI("ScrollableGrid") : nullptr;
    if (!area || !grid) return;
    // The area measures its content again first, for the items may have changed their pictures.
    area->Update();
    GridCells cells;
    ZYRGenericUIHelpers::GetZYRMathPoint2Df(*grid, "CellDimension", cells.cell);
    ZYRGenericUIHelpers::GetIntValue(*grid, "CellSpacing", cells.spacing);
    // The item is centred only when the layout has the grid as a widget; with the grid's
    // parameters alone, the item goes to the start of the view.
    const bool centred = ui->GetUI("ScrollableGrid") != nullptr;
    const ZYRMathPoint2Df room = area->GetDimension();
    if (alongRow) {
        // With cells 100 wide and no spacing, a column counts 104, so item 5 starts at 520. In an
        // area 400 wide, 520 - (400 - 104 - 10) / 2 gives an offset of 377.
        const int column = int(2.0F * float(cells.spacing) + 4 + cells.cell.x);
        double target = double(column) * position;
        if (centred) target = std::trunc(target - (room.x - float(column) - 10) * 0.5);
        area->SetHScrollOffset(std::max(0, int(target)));
    } else {
        const int row = int(2.0F * float(cells.spacing) + cells.cell.y + 6);
        // One item per row is assumed. With cells 100 high and no spacing, a row counts 106 and
        // item 5 starts at 530; in an area 400 high the offset is 530 - (400 - 106 - 20) / 2 =
        // 393. Item 0 would get -137, which is raised to 0.
        double target = double(row) * position;
        if (centred) target = std::trunc(target - (room.y - float(row) - 20) * 0.5);
        area->SetVScrollOffset(std::max(0, int(target)));
    }
}

}  // namespace BrickCatalog

ZYRVivoHEBrickSetCatalogueUI::ZYRVivoHEBrickSetCatalogueUI(const std::string& setName, const ZYRUnicodeString& title)
    : ZYRVivoHEScrollableCatalog(setName, ZYRCommandMode::Parallel, title, kLayoutFile, nullptr) {}

ZYRVivoHEBrickSetCatalogueUI::~ZYRVivoHEBrickSetCatalogueUI() = default;

void ZYRVivoHEBrickSetCatalogueUI::AddBrickItems(BrickSet& set, const std::string& document, bool withPlus) {
    for (int i = 0; i < set.brickCount(); ++i) {
        const Brick& brick = *set.getBrick(i);
        // The index is kept only when the item was added, so that both lists stay in step. If
        // brick 1 of three has no readable picture, _brickOfItem is {0, 2} and item 1 stands for
        // brick 2.
        if (SUCCEEDED(AddItem(brick.getName(), ResourcePath(brick.getIconName(document)), withPlus))) {
            _brickOfItem.push_back(i);
        } else {
            HAN_TRACE("No texture found for %s\n", brick.getJMeshName().c_str());
        }
    }
}

int ZYRVivoHEBrickSetCatalogueUI::ItemOfWorn(BrickSet& set) const {
    const Brick* worn = set.getChosenBrick();
    int position = -1;
    // Compares the bricks by address. With nothing worn the loop does not start and -1 is
    // returned.
    for (int i = 0; worn && i < std::ssize(_brickOfItem); ++i)
        if (set.getBrick(_brickOfItem[i]) == worn) position = i;
    return position;
}

ZYRStatusChange ZYRVivoHEBrickSetCatalogueUI::Activate(ZYRCommand* from, ZYRNotification* notification) {
    const ZYRStatusChange status = ZYRVivoHEScrollableCatalog::Activate(from, notification);
    if (BrickSet* set = FindSet()) set->catalogOpened = 1;
    return status;
}

ZYRStatusChange ZYRVivoHEBrickSetCatalogueUI::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    // Comes before the base class's own closing, so the colours' window does not outlast the
    // catalogue it is attached to.
    CloseSet();
    return ZYRVivoHEScrollableCatalog::Desactivate(from, notification);
}

// Can run twice for one closing, from CatalogClosed and then from Desactivate: the second time
// there are no colours left and the same 0 is written.
void ZYRVivoHEBrickSetCatalogueUI::CloseSet() {
    if (_colors) _colors->RequestDelayedDestruction();
    _colors.Reset();
    if (BrickSet* set = FindSet()) set->catalogOpened = 0;
}

void ZYRVivoHEBrickSetCatalogueUI::OpenColors(BrickSet* set, ZYRHumanCombineSectionCtl& section) {
    const Brick* worn = set ? set->getChosenBrick() : nullptr;
    const std::string mesh = worn ? worn->getJMeshName() : "";
    // Keeps what follows the first dot: "A.B" gives "B", and "A.B.C" gives "B.C". A name without a
    // dot is kept whole, and with nothing worn the suffix is empty.
    const std::string suffix = mesh.substr(mesh.find('.') == std::string::npos ? 0 : mesh.find('.') + 1);

    if (_colors) _colors->RequestDelayedDestruction();
    _colors = new ZYRVivoHETexturesCatalogueUI(GetName(), suffix, &section);
    // The number of colours is known only once the catalogue is built, so it is built first and
    // dropped again, without being activated, when there is nothing to choose from.
    if (_colors->GetTextureCount() <= 1) {
        _colors->RequestDelayedDestruction();
        return;
    }
    _colors->Activate(nullptr, nullptr);
    if (ZYRVidFraWindow* window = _colors->GetWindow(), *beside = GetWindow(); window && beside) {
        window->AttachToWindow(*beside, kColorsSnapArea);
    }
}
