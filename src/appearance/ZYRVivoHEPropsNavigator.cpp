/*
 * Shows a scrolling list of picture buttons for the visible prop sets, where a press opens or
 * closes the set's catalogue. Activate generates the layout, fills it through updatePropsNavigator
 * and shows the window; Desactivate empties all of it, so that Activate can run again.
 * updatePropsNavigator closes the catalogues whose sets no longer qualify, makes the buttons anew
 * and updates the catalogues still open. OnPress and CatalogClosed change _openedCatalogs first
 * and call it afterwards, because the buttons take their open look from that list.
 */
#include "appearance/ZYRVivoHEPropsNavigator.h"

#include <algorithm>

#include "appearance/ZYRHumanCombineSectionCtl.h"
#include "appearance/ZYRVivoHEPropsCatalog.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Files.h"
#include "human/plm/Combiner.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanData.h"
#include "scene/ZYRPixelImage.h"
#include "scene/ZYRViewer.h"
#include "widgets/Buttons.h"
#include "widgets/Containers.h"
#include "widgets/Layouts.h"
#include "widgets/Windows.h"

namespace {

constexpr const char* kLayoutFile = "ZYRVivoHEPropsNavigator.xml";
// The inner side and the border belong together: 4 + 77 + 4 = 85, so a picture of the inner side
// sits centred in a frame of kSide. A badge put at 55 ends 10 pixels before the edge.
constexpr int kSide = 85, kBadgeSide = 20, kBadgeAt = kSide - 30, kInnerSide = kSide - 8, kBorder = 4;
constexpr float kDefaultHeight = 450, kBesideCatalogues = 140, kWindowExtraWidth = 44;
constexpr int kButtonMargins = 8;

// Callers take an empty result as a missing message and fall back on another text.
ZYRUnicodeString Text(std::string_view key, const ZYRMsgCatalog::Parameters& parameters = {}) {
    return ZYRMsgCatalog::BuildMessage(ZYRVivoHEPropsNavigator::ClassName(), key, parameters, "");
}

// Null when the file cannot be read; each caller then leaves the badge out or does without the
// frame.
Ref<ZYRPixelImage> ReadIcon(std::string_view name, int side) {
    const Ref<ZYRPixelImage> icon = ZYRPixelImage::CreateFromFile(ZYRGetImagePathName(name));
    return icon ? icon->CreateZoomedImage(side, side) : nullptr;
}

}  // namespace

// Works on a copy, so the image passed in keeps its colours. The bytes are taken as one run of
// pixels, without padding between rows.
Ref<ZYRPixelImage> GreyImage(const ZYRPixelImage& image) {
    Ref<ZYRPixelImage> grey = image.Duplicate();
    const int size = grey->GetBytesPerPixel();
    // With fewer than three bytes per pixel there are no three colour channels to mix, and the
    // plain copy is returned.
    if (size < 3) return grey;
    const std::span<std::uint8_t> pixels = grey->GetPixelsToModify();
    for (std::size_t i = 0; i + 2 < pixels.size(); i += std::size_t(size)) {
        // The weights add up to 1, so the result fits in a byte: 200, 100, 50 gives 42 + 72 + 3.5,
        // cut to 117. A fourth byte in the pixel is left as it is.
        const auto value = std::uint8_t(0.21 * pixels[i] + 0.72 * pixels[i + 1] + 0.07 * pixels[i + 2]);
        pixels[i] = pixels[i + 1] = pixels[i + 2] = value;
    }
    return grey;
}

// Looks for the most precise reason first: the message for the condition, then the name of the
// conflicting set, then a general text. Only sets of the Props kind have messages for conditions.
ZYRUnicodeString ForbiddenPropsTooltip(int kind, std::string_view condition, std::string_view conflict) {
    if (kind == BrickSet::Props) {
        std::string key = "PropSetForbiddenWhen_" + std::string(condition);
        // Message keys have '_' where the condition has '%': "A%B" is looked up as
        // "PropSetForbiddenWhen_A_B". When there is no such message, the conflict is tried next.
        std::ranges::replace(key, '%', '_');
        if (const ZYRUnicodeString when = Text(key); !when.empty()) return Text("PropSetForbiddenWhen") + when + ".";
    }
    if (!conflict.empty()) return Text("PropSetForbidden") + Text("PropSetForbiddenConflict") + std::string(conflict);
    return Text("PropSetForbiddenUnknown");
}

std::string PropsCatalogTitleKey(std::string_view setName) {
    const size_t dot = setName.find('.'), percent = setName.find('%');
    size_t cut = std::string_view::npos;
    if (dot != std::string_view::npos) cut = dot;
    // A percent sign counts only when it comes after the first dot or when there is no dot.
    // "A.B%C" gives "CCatalogTitle", "A%B.C" is cut at the dot and also gives "CCatalogTitle", and
    // a name with neither is kept whole.
    if (percent != std::string_view::npos && (cut == std::string_view::npos || percent > cut)) cut = percent;
    if (cut != std::string_view::npos) setName.remove_prefix(cut + 1);
    return std::string(setName) + "CatalogTitle";
}

// A navigator can be made by name; its owner then gives it its Combine section.
ZYR_REGISTER(ZYRVivoHEPropsNavigator);

ZYRVivoHEPropsNavigator::ZYRVivoHEPropsNavigator() : ZYRCommand(nullptr, "PropsNavigator", ZYRCommandMode::Parallel) {}

ZYRVivoHEPropsNavigator::~ZYRVivoHEPropsNavigator() = default;

// Null unless the section's human is both the reference and editable; callers must test the
// result.
ZYRHumanKalvoEngine* ZYRVivoHEPropsNavigator::GetHumanStarter() const {
    const HumanData* human = HAN_ASSERT(combineCtl) ? combineCtl->GetHumanData() : nullptr;
    return human && human->is_reference && human->editable ? human->starter : nullptr;
}

ZYRVidFraWindow* ZYRVivoHEPropsNavigator::getRootUI() const {
    return _ui ? _ui->GetRootUI() : nullptr;
}

ZYRStatusChange ZYRVivoHEPropsNavigator::Activate(ZYRCommand*, ZYRNotification*) {
    // An existing layout means that the navigator is active already. If the layout cannot be
    // generated, _ui stays empty and a later activation tries again.
    if (_ui) return ZYRStatusChange::Done;
    if (const auto manager = ZYRVivoExpGenericFactory::GetGenericUIManager())
        manager->GenerateUI(kLayoutFile, this, _ui, "");
    if (!_ui) return ZYRStatusChange::Done;
    // Must be found before updatePropsNavigator, which returns without doing anything while there
    // is no layout for the buttons.
    _props_laystack = Cast<ZYRVidLayCollection>(_ui->GetUI("ScrollableGrid"));
    updatePropsNavigator();
    if (ZYRVidFraWindow* window = _ui->GetRootUI()) {
        const ZYRViewer* viewer = ZYRViewer::GetCurrentViewer();
        // Two thirds of the view's height, so a view 900 high gives a window of 600.
        const float height = viewer ? viewer->GetGraphicSize().y * 2 / 3 : kDefaultHeight;
        window->SetTitle(Text("Window.Title"));
        // As wide as a button, its margins and the scroll bar.
        window->SetDimension({kSide + kButtonMargins + kWindowExtraWidth, height});
        // Beside the catalogues, which float in the corner.
        window->SetFloatConstraints({{ZYRVidSideAttachment::FromStart, kBesideCatalogues}, {}});
        window->SetVisibleFlag(true);
    }
    return ZYRStatusChange::Done;
}

ZYRStatusChange ZYRVivoHEPropsNavigator::Desactivate(ZYRCommand*, ZYRNotification*) {
    // The list is emptied before the catalogues are closed, so a catalogue that reports its
    // closing to CatalogClosed is no longer found there and is not handled twice.
    for (ZYRVivoHEPropsCatalogueUI* catalog : std::exchange(_openedCatalogs, {})) Close(catalog);
    _events.Reset();
    if (ZYRVidFraWindow* window = getRootUI()) window->SetVisibleFlag(false);
    _ui.Reset();
    _props_laystack.Reset();
    return ZYRStatusChange::Done;
}

void ZYRVivoHEPropsNavigator::RequestDelayedDestruction() {
    Desactivate(nullptr, nullptr);
    ZYRCommand::RequestDelayedDestruction();
}

void ZYRVivoHEPropsNavigator::update() {
    updatePropsNavigator();
}

void ZYRVivoHEPropsNavigator::updatePropsNavigator() {
    ZYRHumanKalvoEngine* starter = GetHumanStarter();
    ZYRVivoExpHumanApplication* app = starter ? starter->GetApplication() : nullptr;
    if (!HAN_ASSERT(app) || !_props_laystack) return;
    const bool symmetric = starter->GetManipulator()->isSymetricMove();
    ZYRVivoExpHModCombine& combine = *app->GetCombine();
    // Rebuilt at each call, since the visible sets depend on the symmetric mode and on the current
    // figure.
    _sets.clear();
    for (int i = 0; i < combine.GetBrickSetSize(); ++i)
        if (BrickSet* set = combine.GetBrickSet(i); set->kind() == BrickSet::Props && set->isVisible(symmetric))
            _sets.push_back(set);

    // Partition moves the catalogues to keep to the front and returns the range of the others:
    // those whose set is gone, forbidden or no longer visible.
    const auto forbidden = std::ranges::partition(_openedCatalogs, [&](ZYRVivoHEPropsCatalogueUI* catalog) {
        const BrickSet* set = combine.BrickSet_getByJname(catalog->GetName());
        return set && !set->isForbidden() && std::ranges::count(_sets, set) > 0;
    });
    // Copied out first, because erasing ends the validity of the range. The list is already
    // shortened when Close runs.
    const std::vector<ZYRVivoHEPropsCatalogueUI*> closing(forbidden.begin(), forbidden.end());
    _openedCatalogs.erase(forbidden.begin(), forbidden.end());
    for (ZYRVivoHEPropsCatalogueUI* catalog : closing) Close(catalog);

    // _ui needs no test of its own, since Desactivate clears it together with _props_laystack,
    // which was tested above.
    auto* area = Cast<ZYRVidCtlAbstractScrollableArea>(_ui->GetUI("ScrollableArea"));
    // The buttons are made again; the user's place in their list is not lost.
    const int scrolled = area ? area->GetVScrollOffset() : 0;
    // The button whose click led here may be among these and still be running its handler, so it
    // is taken out now and destroyed later.
    for (ZYRVidWidget* button : _props_laystack->GetItems()) {
        button->RemoveFromFather();
        button->RequestDelayedDestruction();
    }
    _events.Reset();
    for (BrickSet* set : _sets) {
        if (!HAN_ASSERT(set->getBrick(0))) break;
        auto* button = new ZYRVidCtlButton(_props_laystack, set->getJname());
        button->SetLook(ZYRVidButtonLook::Flat);
        button->SetLabelShownFlag(false);
        button->SetLabel(set->getTitle());
        button->SetIconDimension({kSide, kSide});
        // The button's own margins go around the picture.
        button->SetDimension({kSide + kButtonMargins, kSide + kButtonMargins});
        button->SetMinimumDimension({kSide + kButtonMargins, kSide + kButtonMargins});
        _props_laystack->SetConstraints(button, ZYRVidLayStackConstraints());
        const bool open = std::ranges::count(_openedCatalogs, set->getJname(), &ZYRCommand::GetName) > 0;
        _setButtonIcon(*button, open, *set);
        // A forbidden set keeps its button, so that the tooltip can tell the reason, but a press
        // on it does nothing.
        if (!set->isForbidden())
            _events += button->AddHandler(ZYRVidWidget::Click(), [this, name = set->getJname()] { OnPress(name); });
    }
    // The area measures the new buttons before the old offset is set again, as the offset refers
    // to their full height.
    if (area) {
        area->Update();
        area->SetVScrollOffset(scrolled);
    }
    for (ZYRVivoHEPropsCatalogueUI* catalog : _openedCatalogs) catalog->Update();
}

// The set's first brick stands for the whole set. The picture is built in layers: the check mark
// or the forbidden look first, then the selection frame around the result. On failure the button
// keeps no new icon, and the caller goes on.
HRESULT ZYRVivoHEPropsNavigator::_setButtonIcon(ZYRVidCtlButton& button, bool selected, BrickSet& set) const {
    ZYRHumanKalvoEngine* starter = GetHumanStarter();
    const Brick* brick = set.getBrick(0);
    HAN_REQUIRE(starter && brick, E_FAIL);
    const Ref<ZYRPixelImage> image =
        ZYRPixelImage::CreateFromFile(ResourcePath(brick->getIconName(starter->GetDoc()->getName())));
    HAN_REQUIRE(image, E_FAIL);
    Ref<ZYRPixelImage> icon = image->CreateZoomedImage(kSide, kSide);
    // A brick worn is tested before the ban, so a set with a prop on shows the check mark and gets
    // no ban tooltip.
    if (set.getChosenBrick()) {
        if (const auto check = ReadIcon("I_Small_Checked.png", kBadgeSide))
            icon->InsertPixelImage(kBadgeAt, kBadgeAt, *check);
    } else if (set.isForbidden()) {
        button.SetTooltip(ForbiddenPropsTooltip(set.kind(), set.forbiddenWhen(), set.getConflict()));
        const Ref<ZYRPixelImage> grey = GreyImage(*icon->CreateZoomedImage(kInnerSide, kInnerSide));
        // The grey picture goes into the frame, not the frame over the picture, so the frame's
        // image becomes the icon. Without the frame's file, the full-size picture is greyed
        // instead.
        if (Ref<ZYRPixelImage> frame = ReadIcon("I_Frame_Forbidden.png", kSide)) {
            frame->InsertPixelImage(kBorder, kBorder, *grey);
            if (const auto badge = ReadIcon("I_Small_Forbidden.png", kBadgeSide))
                frame->InsertPixelImage(kBadgeAt, kBadgeAt, *badge);
            icon = frame;
        } else {
            icon = GreyImage(*icon);
        }
    }
    if (selected) {
        if (Ref<ZYRPixelImage> frame = ReadIcon("I_Frame_Selected.png", kSide)) {
            frame->InsertPixelImage(kBorder, kBorder, *icon->CreateZoomedImage(kInnerSide, kInnerSide));
            icon = frame;
        } else {
            icon = GreyImage(*icon);
        }
    }
    button.SetIconPixelImage(icon);
    return S_OK;
}

// The name comes from the click handler, which updatePropsNavigator drops when it makes the
// buttons anew. That call is therefore the last step on both paths, and the name must not be used
// after it.
void ZYRVivoHEPropsNavigator::OnPress(const std::string& name) {
    const auto open = std::ranges::find(_openedCatalogs, name, &ZYRCommand::GetName);
    if (open != _openedCatalogs.end()) {
        ZYRVivoHEPropsCatalogueUI* catalog = *open;
        // Taken out of the list before Close, so that the refresh below draws the button as
        // closed.
        _openedCatalogs.erase(open);
        Close(catalog);
        updatePropsNavigator();
        return;
    }
    ZYRHumanKalvoEngine* starter = GetHumanStarter();
    const BrickSet* set = starter && starter->GetApplication()
                              ? starter->GetApplication()->GetCombine()->BrickSet_getByJname(name)
                              : nullptr;
    if (!set || set->isForbidden()) return;
    // Another set's floating catalogue gives way; a docked one stays.
    std::erase_if(_openedCatalogs, [this](ZYRVivoHEPropsCatalogueUI* catalog) {
        // The test runs exactly once for each catalogue, so closing within it closes none twice. A
        // catalogue without a window is kept like a docked one.
        const ZYRVidFraWindow* window = catalog->GetWindow();
        if (!window || window->GetDockedFlag()) return false;
        Close(catalog);
        return true;
    });
    ZYRUnicodeString title = Text(PropsCatalogTitleKey(name));
    if (title.empty()) title = set->getTitle();
    auto* catalog = new ZYRVivoHEPropsCatalogueUI(name, title, this, combineCtl);
    // Listed before the refresh, which then draws this set's button as open and lets the catalogue
    // frame the item worn.
    _openedCatalogs.push_back(catalog);
    catalog->Activate(this, nullptr);
    updatePropsNavigator();
}

// Puts the floating catalogues away without destroying them or taking them out of the list. True
// means that at least one, docked or without a window, remains in place.
bool ZYRVivoHEPropsNavigator::DesactivateUndockedCatalogs() {
    bool kept = false;
    for (ZYRVivoHEPropsCatalogueUI* catalog : _openedCatalogs) {
        const ZYRVidFraWindow* window = catalog->GetWindow();
        if (window && !window->GetDockedFlag()) {
            catalog->Desactivate(this, nullptr);
        } else {
            kept = true;
        }
    }
    return kept;
}

// Leaves _openedCatalogs alone; the callers take the catalogue out of it themselves. The
// destruction is delayed, so a catalogue may still be at work when it is closed.
void ZYRVivoHEPropsNavigator::Close(ZYRVivoHEPropsCatalogueUI* catalog) {
    catalog->Desactivate(this, nullptr);
    catalog->RequestDelayedDestruction();
}

void ZYRVivoHEPropsNavigator::CatalogClosed(ZYRVivoHEPropsCatalogueUI* catalog) {
    const auto found = std::ranges::find(_openedCatalogs, catalog);
    // A catalogue no longer listed has been dealt with by the navigator already, so its
    // destruction is not requested again.
    if (found == _openedCatalogs.end()) return;
    _openedCatalogs.erase(found);
    catalog->RequestDelayedDestruction();
    updatePropsNavigator();
}
