/*
 * Shows a list of pictures as clickable thumbnails, in a window or popup generated from a layout
 * description. Items have to be added first: the first activation generates the interface and
 * makes one thumbnail for each item, and later activations show the same window again. A click
 * goes by the item's index to the derived class, whose answer decides whether the selection frame
 * moves. When the user closes the window, the handles to it are dropped but the items stay, so the
 * next activation can build it anew.
 */
#include "panels/ZYRVivoHEScrollableCatalog.h"

#include <algorithm>
#include <cctype>

#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "frame/ApplicationFrame.h"
#include "panels/generic/ZYRGenericUIHelpers.h"
#include "scene/ZYRPixelImage.h"
#include "widgets/Containers.h"
#include "widgets/Windows.h"

namespace {

constexpr int kBadgeSide = 14, kBadgeX = 110, kBadgeY = 5;
constexpr int kWindowWidth = 122;
/// The height that a window has beyond its rows, and a row beyond its cell.
constexpr int kWindowExtra = 20, kRowExtra = 9;
/// A longer catalogue scrolls, in a window whose rows are each allowed a little more.
constexpr int kMostRowsShown = 5, kScrolledRowExtra = 4;
constexpr int kScrollStep = 40;

/// What a person calls an item: its text in the catalogue of items, else its name with words for its underscores.
ZYRUnicodeString ShownName(const std::string& name) {
    // For "red_oak-door" the key is "Item.red_oak-door" and the fallback text "Red oak door". The
    // cast to unsigned char is needed because toupper is undefined for negative char values.
    std::string words = name;
    std::ranges::replace(words, '_', ' ');
    std::ranges::replace(words, '-', ' ');
    if (!words.empty()) words.front() = char(std::toupper(static_cast<unsigned char>(words.front())));
    return ZYRMsgCatalog::BuildMessage("ZYRVivoHEScrollableCatalog", "Item." + name, {}, words);
}

Ref<ZYRPixelImage> ReadIcon(std::string_view name) {
    return ZYRPixelImage::CreateFromFile(ZYRGetImagePathName(name));
}

void ShowBusyCursor() {
    if (ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame()) frame->SetBusyCursor();
}

}  // namespace

ZYRVivoHEScrollableCatalog::ZYRVivoHEScrollableCatalog(const ZYRString& name, ZYRCommandMode mode,
                                                       const ZYRUnicodeString& title,
                                                       const ZYRUnicodeString& layoutFile, ZYRCommand* parent)
    : ZYRVivoHECommand(name, mode), _layoutFile(layoutFile), _title(title), _parent(parent) {
    HAN_TRACE("CONSTRUCTOR");
}

ZYRVivoHEScrollableCatalog::~ZYRVivoHEScrollableCatalog() {
    HAN_TRACE("DESTRUCTOR");
}

// Thumbnails are made only in Build, so an item added while the interface exists gets none until
// the next build. A plus icon that cannot be read is no failure: the item is added without its
// badge.
HRESULT ZYRVivoHEScrollableCatalog::AddItem(const std::string& itemName, const ZYRString& imageFile, bool withPlus) {
    const Ref<ZYRPixelImage> image = ZYRPixelImage::CreateFromFile(imageFile);
    if (!image) return E_FAIL;
    if (const Ref<ZYRPixelImage> plus = withPlus ? ReadIcon("I_Plus.png") : nullptr) {
        // The badge is drawn into the stored picture itself, so the copies that ShowImage makes
        // carry it too.
        image->InsertPixelImage(kBadgeX, kBadgeY, *plus->CreateZoomedImage(kBadgeSide, kBadgeSide));
    }
    _items.push_back({itemName, image, nullptr});
    return S_OK;
}

// The hooks run in a fixed order: PreActivate before the build, where a derived class can still
// add items, PreShow once the widgets exist but before the window is visible, and Update after
// that.
ZYRStatusChange ZYRVivoHEScrollableCatalog::Activate(ZYRCommand* from, ZYRNotification* notification) {
    PreActivate(from, notification);
    // _ui stays set until OnClosed, so a window that was merely hidden is reused.
    if (!_ui) Build();

    _currentItemIndex = -1;
    PreShow();
    if (_window) _window->SetVisibleFlag(true);
    Update();
    // Both the interface and its scrollable area may be missing, as when the layout could not be
    // read.
    if (auto* area = _ui ? Cast<ZYRVidCtlAbstractScrollableArea>(_ui->GetUI("ScrollableArea")) : nullptr) {
        area->SetVSingleStep(kScrollStep);
        area->Update();
    }
    return ZYRStatusChange::Done;
}

ZYRStatusChange ZYRVivoHEScrollableCatalog::Desactivate(ZYRCommand*, ZYRNotification*) {
    _selected.reset();
    if (_window) _window->SetVisibleFlag(false);
    return ZYRStatusChange::Done;
}

void ZYRVivoHEScrollableCatalog::RequestDelayedDestruction() {
    _uiEvents.Reset();  // The window goes with the catalogue, which is not the user closing it.
    ZYRVivoHECommand::RequestDelayedDestruction();
}

// When generation fails, _ui stays null and the catalogue has no window; Activate copes with that
// and the next activation tries again.
void ZYRVivoHEScrollableCatalog::Build() {
    if (const auto manager = ZYRVivoExpGenericFactory::GetGenericUIManager()) {
        manager->GenerateUI(_layoutFile, _parent ? _parent.Get() : this, _ui, GetName());
    }
    if (!_ui) return;

    const ZYRIGenericParametersUI* root = _ui->GetGenericParametersUI("Catalogue");
    // The type in the description decides between the two forms, and only one of _window and
    // _popup is set. Code that needs a window therefore tests _window first.
    if (root && root->GetType().find("ZYRVidCtlPopup") != std::string::npos) {
        _popup = Cast<ZYRVidCtlPopup>(_ui->GetUI("Catalogue"));
    } else {
        _window = _ui->GetRootUI();
    }
    if (_window) {
        _window->SetTitle(_title);
        _uiEvents += Subscribe(_window, ZYRVidFraWindow::ZYRVID_BOX_DESTRUCTION_REQUESTED(), this, &Self::OnClosed);
    } else if (_popup) {
        _popup->SetFather(this);
        _uiEvents += _popup->AddHandler(ZYRVidCtlPopup::AutoHidden(), this, &Self::OnClosed);
    }

    const ZYRIGenericParametersUI* description = _ui->GetGenericParametersUI("ScrollableGrid");
    // Without a described grid there are no thumbnails, and the window keeps the size it was
    // generated with.
    if (!description) return;
    auto* layout = Cast<ZYRVidLayCollection>(_ui->GetUI("ScrollableGrid"));
    // The type must be spelled exactly like this, whereas _SetupConstraintsWithContainer ignores
    // case.
    if (layout && (description->GetType() == "ZYRVidLayFlow" || description->GetType() == "ZYRVidLayStack")) {
        for (int index = 0; index < std::ssize(_items); ++index) AddThumbnail(*layout, index, *description);
    }
    SizeWindow(*description);
}

void ZYRVivoHEScrollableCatalog::AddThumbnail(ZYRVidLayCollection& layout, int index,
                                              const ZYRIGenericParametersUI& description) {
    Item& item = _items[index];
    ZYRMathPoint2Df cell;
    ZYRGenericUIHelpers::GetZYRMathPoint2Df(description, "CellDimension", cell);

    ZYRVidCtlButton* thumbnail = ZYRVidCtlButton::CreateThumbnail(this, item.name);
    item.thumbnail = thumbnail;
    thumbnail->SetIconDimension(cell);
    thumbnail->SetIconPixelImage(item.image);
    thumbnail->SetTooltipShortHelp(ShownName(item.name));
    // The handlers keep the index and not a reference to the item, because a later AddItem may
    // reallocate _items. The same index is what IconClicked and IconDoubleClicked receive.
    _uiEvents += thumbnail->AddHandler(ZYRVidWidget::DoubleClick(), [this, index] { OnDoubleClick(index); });
    _uiEvents += thumbnail->AddHandler(ZYRVidWidget::Click(), [this, index] { OnClick(index); });

    // Each thumbnail sits alone in cell (0, 0) of a grid of its own, which has the cell's size;
    // the outer layout only stacks these grids.
    auto* grid = new ZYRVidLayGrid(&layout, item.name + "Grid");
    grid->SetDimension(cell);
    grid->SetConstraints(thumbnail, ZYRVidLayGridConstraints(0, 0));
    layout.SetConstraints(grid, ZYRVidLayStackConstraints());
}

void ZYRVivoHEScrollableCatalog::SizeWindow(const ZYRIGenericParametersUI& description) {
    if (!_window) return;
    ZYRMathPoint2Df cell(100, 100);
    int spacing = 0;
    ZYRGenericUIHelpers::GetZYRMathPoint2Df(description, "CellDimension", cell);
    ZYRGenericUIHelpers::GetIntValue(description, "CellSpacing", spacing);

    // With cells 100 high and a spacing of 2, a row is 2 * 2 + 100 + 9 = 113. Three items need 3 *
    // 113 + 20 = 359. Six would need 698 and are cut to 5 * (113 + 4) = 585, which is also what
    // exactly five rows need. This match holds because 5 * 4 equals kWindowExtra, so change these
    // constants together.
    const double row = std::trunc(2.0 * spacing + cell.y + kRowExtra);
    const double allRows = row * static_cast<double>(_items.size()) + kWindowExtra;
    _window->SetDimension({kWindowWidth, std::min(allRows, kMostRowsShown * (row + kScrolledRowExtra))});
}

void ZYRVivoHEScrollableCatalog::ShowImage(int index, bool framed) {
    const Item& item = _items[index];
    if (!item.thumbnail) return;
    // The frame goes onto a copy, so item.image stays unframed and a call with framed false is
    // enough to remove the frame.
    const Ref<ZYRPixelImage> shown = item.image->Duplicate();
    // Read at the first selection and then kept. If it cannot be read, the picture appears without
    // a frame and the next selection tries again.
    if (framed && !_selectionFrame) _selectionFrame = ReadIcon("I_Frame_Selected2.png");
    if (framed && _selectionFrame) {
        shown->InsertPixelImage(0, 0, *_selectionFrame->CreateZoomedImage(shown->GetWidth(), shown->GetHeight()));
    }
    item.thumbnail->SetIconPixelImage(shown);
}

void ZYRVivoHEScrollableCatalog::OnClick(int index) {
    ShowBusyCursor();
    // Taken before IconClicked, since the derived class may close the catalogue there, which
    // clears _selected and _ui. In that case there is nothing left to redraw.
    const std::optional<int> previous = _selected;
    if (IconClicked(index) != S_OK || !_ui) return;
    _selected = index;
    // The old frame goes before the new one is drawn, so a second click on the selected item
    // leaves it framed.
    if (previous) ShowImage(*previous, false);
    ShowImage(index, true);
}

void ZYRVivoHEScrollableCatalog::OnDoubleClick(int index) {
    ShowBusyCursor();
    IconDoubleClicked(index);
}

void ZYRVivoHEScrollableCatalog::OnClosed() {
    // The handlers go first, so that ending the interface below cannot lead back into this method.
    _uiEvents.Reset();
    _ui.Reset();
    _window.Reset();
    _popup.Reset();
    _selected.reset();
    for (Item& item : _items) item.thumbnail.Reset();
    // Called last, when the state is already cleared, so an override finds no window and may
    // activate the catalogue again.
    CatalogClosed();
}
