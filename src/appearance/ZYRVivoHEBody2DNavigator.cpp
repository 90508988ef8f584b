/*
 * Runs a clickable 2D map of the body, whose buttons open and close a catalogue for each part,
 * along with a window for the props. A thin host command forwards the section's calls to the
 * navigator. The navigator sorts the combiner's brick sets into hidden ones, ones slaved to their
 * mirror and free ones, then builds the buttons from a layout. The sorting has to come first,
 * because the buttons, hovers and clicks all read its two lists. Open catalogues are tracked in
 * one list, and leaving the section or destroying the navigator closes them.
 */
#include "appearance/ZYRVivoHEBody2DNavigator.h"

#include <algorithm>

#include "appearance/ZYRHumanCombineSectionCtl.h"
#include "appearance/ZYRVivoHEPartsCatalog.h"
#include "appearance/ZYRVivoHEPropsCatalog.h"
#include "appearance/ZYRVivoHEPropsNavigator.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Text.h"
#include "human/plm/Combiner.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanData.h"
#include "panels/generic/ZYRGenericUIHelpers.h"
#include "scene/ZYRPixelImage.h"
#include "widgets/Buttons.h"
#include "widgets/Windows.h"

namespace {

// The text colour of an unavailable part whose layout gives no "NoColor".
constexpr ZYRVidColor kNoColor(0, 0, 0);
constexpr float kPropsIconSide = 18;

// A document named "X" gives "X_ZYRVivoHEBody2DNavigator.xml", so the layout goes with the
// engine's document.
std::string LayoutFileOf(ZYRHumanKalvoEngine& starter) {
    return starter.GetDoc()->getName() + "_ZYRVivoHEBody2DNavigator.xml";
}

/// What precedes the last '.', or the whole name.
std::string SetOfPart(const std::string& name) {
    // Cuts at the last dot, so "A.B.3" gives "A.B". MouseEnterLeavePart cuts at the first one and
    // would give "A".
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Null as long as the engine has no application, so the callers test the result.
ZYRVivoExpHModCombine* CombinerOf(ZYRHumanKalvoEngine& starter) {
    ZYRVivoExpHumanApplication* application = starter.GetApplication();
    return application ? application->GetCombine() : nullptr;
}

}  // namespace

// The host.

ZYRVivoHECombineSection::ZYRVivoHECombineSection(ZYRCommand* grid, ZYRHumanCombineSectionCtl* section)
    : ZYRVivoHECommand(ClassName(), ZYRCommandMode::Parallel), _navigator(new ZYRVivoHEBody2DNavigator(grid, section)) {
    // A human that is not editable is not kept; Activate then still starts the navigator, but sets
    // no current module.
    HumanData* human = section ? section->GetHumanData() : nullptr;
    if (human && human->editable) _human = human;
}

ZYRStatusChange ZYRVivoHECombineSection::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (_navigator) _navigator->Activate(from, notification);
    if (ZYRVivoExpHumanApplication* application = _human ? _human->starter->GetApplication() : nullptr)
        application->SetCurrentModule(1, nullptr);
    return ZYRStatusChange::Done;
}

void ZYRVivoHECombineSection::Update() {
    if (_navigator) _navigator->Update();
}

void ZYRVivoHECombineSection::MouseClickPart(std::string name) {
    if (_navigator) _navigator->MouseClickPart(name);
}

void ZYRVivoHECombineSection::SectionSelected() {
    if (_navigator) _navigator->SectionSelected();
}

void ZYRVivoHECombineSection::SectionUnselected() {
    if (_navigator) _navigator->SectionUnselected();
}

// The navigator is asked to go before its reference is dropped, and the base comes last. The
// forwarding methods test _navigator, so a call that arrives later does nothing.
void ZYRVivoHECombineSection::RequestDelayedDestruction() {
    if (_navigator) _navigator->RequestDelayedDestruction();
    _navigator.Reset();
    _human = nullptr;
    ZYRVivoHECommand::RequestDelayedDestruction();
}

// The navigator.

ZYRVivoHEBody2DNavigator::ZYRVivoHEBody2DNavigator(ZYRCommand* fatherForUI, ZYRHumanCombineSectionCtl* section)
    : ZYRVivoHECommand(ClassName(), ZYRCommandMode::Parallel), combineCtl(section), _pFatherForUI(fatherForUI) {}

// Catalogues, handlers and the panel are taken down in RequestDelayedDestruction, not here.
ZYRVivoHEBody2DNavigator::~ZYRVivoHEBody2DNavigator() = default;

ZYRStatusChange ZYRVivoHEBody2DNavigator::Activate(ZYRCommand*, ZYRNotification*) {
    Update();
    return ZYRStatusChange::Done;
}

// Looks the engine up on first need and then keeps it. As long as the section has no editable
// reference human the result is null, and the next call tries again.
ZYRHumanKalvoEngine* ZYRVivoHEBody2DNavigator::GetHumanStarter() {
    if (_starter) return _starter;
    const HumanData* human = combineCtl ? combineCtl->GetHumanData() : nullptr;
    if (human && human->is_reference && human->editable) _starter = human->starter;
    return _starter;
}

// Without a father for the panel or an engine nothing happens, and a panel already shown stays as
// it is.
void ZYRVivoHEBody2DNavigator::Update() {
    ZYRHumanKalvoEngine* starter = GetHumanStarter();
    if (!_pFatherForUI || !starter) return;
    UpdateState(*starter);
    RebuildUI(*starter);
}

// Compares the full name: with a set "Hat", the part "Hat.2" is not found. That is why clicks and
// hovers cut the part's name down to its set first.
bool ZYRVivoHEBody2DNavigator::IsListed(const std::vector<BrickSet*>& sets, std::string_view name) const {
    return std::ranges::count(sets, name, &BrickSet::getJname) > 0;
}

// Sorts the sets anew and closes the catalogues whose set is no longer free. Without a combiner
// both lists stay empty and the open catalogues are left alone.
void ZYRVivoHEBody2DNavigator::UpdateState(ZYRHumanKalvoEngine& starter) {
    _hiddenSets.clear();
    _slavedSets.clear();
    const JManipulator* manipulator = starter.GetManipulator();
    _symmetricMode = manipulator && manipulator->isSymetricMove();
    ZYRVivoExpHModCombine* combine = CombinerOf(starter);
    if (!combine) return;
    for (BrickSet* set : combine->GetBrickSets()) {
        // A set that fails this test is hidden whatever the mode. One that passes it but fails the
        // next, made with the symmetric mode, follows its mirror. With symmetry off the two tests
        // are the same, so no set counts as slaved.
        if (!set->isVisible(false)) {
            _hiddenSets.push_back(set);
        } else if (!set->isVisible(_symmetricMode)) {
            _slavedSets.push_back(set);
        } else if (const Brick* brick = set->getChosenBrick()) {
            // The brick chosen in a visible set hides the sets that it covers. Such a set may also
            // be in _slavedSets, or be added here twice; MouseClickPart tests the hidden list
            // first, so hidden wins.
            for (const std::string& covered : brick->getImpactedBricksetsJid())
                if (BrickSet* found = combine->BrickSet_getByJname(covered)) _hiddenSets.push_back(found);
        }
    }
    // The catalogues to keep are moved to the front, and the range returned holds those to close.
    const auto closed = std::ranges::partition(_openedCatalogs, [&](ZYRVivoHEScrollableCatalog* catalog) {
        return !IsListed(_hiddenSets, catalog->GetName()) && !IsListed(_slavedSets, catalog->GetName());
    });
    // Copied and taken out of the list before the first Close, so that a CatalogClosed arriving
    // meanwhile finds no entry and does not ask for destruction again.
    std::vector<ZYRVivoHEScrollableCatalog*> closing(closed.begin(), closed.end());
    _openedCatalogs.erase(closed.begin(), closed.end());
    for (ZYRVivoHEScrollableCatalog* catalog : closing) Close(catalog);
}

// Replaces the whole panel rather than updating its buttons, so the handlers and colours are set
// again for the present state. The open catalogues and the props window are refreshed, not
// reopened.
void ZYRVivoHEBody2DNavigator::RebuildUI(ZYRHumanKalvoEngine& starter) {
    if (_hGenericUI) {
        if (ZYRVidWidget* panel = _hGenericUI->GetUI("Body2DNavigatorPanel")) panel->RemoveFromFather();
    }
    // The handlers go before the interface that holds their buttons, and _propsButton is cleared
    // because it refers to a button of the old panel.
    _buttonEvents.Reset();
    _hGenericUI.Reset();
    _propsButton.Reset();

    if (const auto manager = ZYRVivoExpGenericFactory::GetGenericUIManager()) {
        starter.Connect2Factory();
        manager->GenerateUI(LayoutFileOf(starter), _pFatherForUI, _hGenericUI, "");
    }
    // When no interface came out, the buttons are skipped but the open catalogues are still
    // refreshed below.
    if (_hGenericUI) {
        if (ZYRCommand* panel = _hGenericUI->GetUICmd("Body2DNavigatorPanel")) panel->SetFather(this);
        for (const auto& element : _hGenericUI->GetAllGenericParametersUI()) {
            if (element->GetType() != ZYRVidCtlPushButton::ClassName()) continue;
            const std::string& name = element->GetName();
            auto* button = Cast<ZYRVidCtlPushButton>(_hGenericUI->GetUI(name));
            if (!button || name == "BackgroundPicture") continue;
            // The props button stands for no brick set, so it is handled before the lists are
            // consulted.
            if (name == "PropsButton") {
                _propsButton = button;
                ShowPropsState();
                _buttonEvents += button->AddHandler(ZYRVidWidget::Click(), [this] { OnPressProps(); });
                FollowHover(*button, name);
                continue;
            }
            // An unavailable part gets its colour but no handlers. A slaved one can still be
            // clicked through the host's MouseClickPart, which goes on to its mirror.
            if (IsListed(_hiddenSets, name) || IsListed(_slavedSets, name)) {
                SetTextColor(*button, "NoColor");
                continue;
            }
            // The name is captured as a copy, so the handler does not depend on the layout
            // element.
            _buttonEvents += button->AddHandler(ZYRVidWidget::Click(), [this, name] { MouseClickPart(name); });
            FollowHover(*button, name);
            SetTextColor(*button, "TextColor");
            const std::string label = button->GetLabel();
            button->SetTooltipType(ZYRVidTooltipType::Short);
            // Drops the leading blanks: "  Head" gives "Head". For a label of nothing but blanks
            // the search returns npos, which min turns into the size, so substr gives an empty
            // text instead of throwing.
            button->SetTooltipShortHelp(label.substr(std::min(label.find_first_not_of(' '), label.size())));
        }
    }
    for (ZYRVivoHEScrollableCatalog* catalog : _openedCatalogs) catalog->Update();
    if (_propsOpen && _propsNavigator) _propsNavigator->update();
}

// Opens and closes the props window in turn. Its navigator is made at the first opening and kept,
// so closing merely deactivates it.
void ZYRVivoHEBody2DNavigator::OnPressProps() {
    if (_propsOpen) return CloseProps();
    if (!_propsNavigator) {
        _propsNavigator = new ZYRVivoHEPropsNavigator();
        _propsNavigator->combineCtl = combineCtl;
    }
    _propsNavigator->Activate(this, nullptr);
    _propsOpen = true;
    ShowPropsState();
    if (ZYRVidFraWindow* window = _propsNavigator->getRootUI())
        _propsClosing = Subscribe(window, ZYRVidFraWindow::ZYRVID_BOX_DESTRUCTION_REQUESTED(), [this] {
            // Its window goes; the navigator stays, for the next press.
            _propsClosing.Reset();
            CloseProps();
        });
    // Opening the props closes the floating part catalogues, just as a click on a part makes the
    // floating props give way.
    CloseUndockedCatalogs();
}

// The subscription and the flag go before Desactivate, so that a destruction request set off by it
// does not come back here.
void ZYRVivoHEBody2DNavigator::CloseProps() {
    _propsClosing.Reset();
    _propsOpen = false;
    ShowPropsState();
    if (_propsNavigator) _propsNavigator->Desactivate(this, nullptr);
}

// Picks the icon by _propsOpen, so the callers change the flag first. When the button, its
// parameter or the image is missing, the present icon stays.
void ZYRVivoHEBody2DNavigator::ShowPropsState() {
    ZYRVidCtlPushButton* button = _propsButton;
    const ZYRIGenericParametersUI* element = button ? _hGenericUI->GetGenericParametersUI(button->GetName()) : nullptr;
    ZYRUnicodeString name;
    if (!element ||
        FAILED(ZYRGenericUIHelpers::GetStringValue(*element, _propsOpen ? "ActivatedIconName" : "IconName", name)))
        return;
    const Ref<ZYRPixelImage> image = ZYRPixelImage::CreateFromFile(ZYRGetImagePathName(name));
    if (!image) return;
    // The layout's size is the button's: the image is an icon beside the label, not a picture over it.
    button->SetIconDimension({kPropsIconSide, kPropsIconSide});
    button->SetIconPixelImage(image);
}

// Uses the colour that the layout gives under the key. Failing that, "NoColor" falls back to
// kNoColor, while the other keys change the icon instead: "MouseOverTextColor" takes
// "MouseOverIconName" and "TextColor" takes "IconName". _hGenericUI must be set.
void ZYRVivoHEBody2DNavigator::SetTextColor(ZYRVidCtlPushButton& button, std::string_view key) const {
    const ZYRIGenericParametersUI* element = _hGenericUI->GetGenericParametersUI(button.GetName());
    if (!element) return;
    ZYRVidColor color;
    if (SUCCEEDED(ZYRGenericUIHelpers::GetColorValue(*element, key, color))) {
        button.SetTextColor(color);
    } else if (key == "NoColor") {
        button.SetTextColor(kNoColor);
    } else {
        ZYRUnicodeString icon;
        const char* parameter = key == "MouseOverTextColor" ? "MouseOverIconName" : "IconName";
        if (SUCCEEDED(ZYRGenericUIHelpers::GetStringValue(*element, parameter, icon)) && !icon.empty())
            button.SetIcon(icon);
    }
}

void ZYRVivoHEBody2DNavigator::FollowHover(ZYRVidCtlPushButton& button, const std::string& name) {
    const auto hover = [this, name](bool entering) {
        // While the props are open their button keeps its activated icon, which a leave could
        // otherwise replace with the normal one.
        if (name == "PropsButton" && _propsOpen) return;
        MouseEnterLeavePart(name, entering);
    };
    // Both handlers join the click handlers in _buttonEvents, so a rebuild releases them together.
    _buttonEvents += button.AddHandler(ZYRVidCtlButton::Entry(), [hover] { hover(true); });
    _buttonEvents += button.AddHandler(ZYRVidCtlButton::Leave(), [hover] { hover(false); });
}

void ZYRVivoHEBody2DNavigator::MouseEnterLeavePart(const std::string& name, bool entering) {
    const std::string_view key = entering ? "MouseOverTextColor" : "TextColor";
    const std::string setName = name.substr(0, name.find('.'));
    ZYRHumanKalvoEngine* starter = GetHumanStarter();
    if (!_hGenericUI || !starter) return;
    auto* button = Cast<ZYRVidCtlPushButton>(_hGenericUI->GetUI(setName));
    if (!button) return;
    const JMeshDatabase* meshes = starter->GetMeshDB();
    // Outside the symmetric mode this stays empty, and hovering an unavailable part then lights
    // nothing.
    const std::string mirror = _symmetricMode && meshes ? meshes->getSymetricMeshSetName(setName) : "";
    if (!IsListed(_hiddenSets, setName) && !IsListed(_slavedSets, setName)) {
        SetTextColor(*button, key);
    } else if (!mirror.empty()) {
        // Hovering a part that follows its mirror lights the part that drives it.
        if (auto* driving = Cast<ZYRVidCtlPushButton>(_hGenericUI->GetUI(mirror))) SetTextColor(*driving, key);
    }
}

// Toggles the catalogue of the part's set: if it is open the click closes it, otherwise the click
// opens it. A hidden set ignores the click.
void ZYRVivoHEBody2DNavigator::MouseClickPart(const std::string& name) {
    ZYRHumanKalvoEngine* starter = GetHumanStarter();
    if (!starter) return;
    // Sorted again because the sets may have changed since the last Update. This can itself close
    // catalogues, so it comes before the search for an open one.
    UpdateState(*starter);
    std::string setName = SetOfPart(name);
    if (IsListed(_hiddenSets, setName)) return;
    if (const auto slaved = std::ranges::find(_slavedSets, setName, &BrickSet::getJname); slaved != _slavedSets.end()) {
        // If "ArmL" follows "ArmR", a click on "ArmL" opens or closes the catalogue of "ArmR".
        const BrickSet* mirror = (*slaved)->symetricBrickSet();
        if (!mirror) return;
        setName = mirror->getJname();
    }

    const auto open = std::ranges::find(_openedCatalogs, setName, &ZYRVivoHEScrollableCatalog::GetName);
    // Remembered until the end: the floating catalogues go in either case, but a set whose
    // catalogue was just closed must not be opened again.
    const bool closed = open != _openedCatalogs.end();
    if (closed) {
        ZYRVivoHEScrollableCatalog* catalog = *open;
        _openedCatalogs.erase(open);
        Close(catalog);
    }
    // A part's catalogue takes the place of the floating ones; those that the user docked stay.
    if (_propsOpen && _propsNavigator && !_propsNavigator->DesactivateUndockedCatalogs()) CloseProps();
    CloseUndockedCatalogs();

    ZYRVivoExpHModCombine* combine = CombinerOf(*starter);
    BrickSet* set = combine ? combine->BrickSet_getByJname(setName) : nullptr;
    if (!set || closed) return;

    ZYRVivoHEScrollableCatalog* catalog = nullptr;
    if (set->kind() == BrickSet::Props) {
        // A prop clicked in the view: its own catalogue, with its remover, which no props window refreshes.
        ZYRUnicodeString title =
            ZYRMsgCatalog::BuildMessage(ZYRVivoHEPropsNavigator::ClassName(), PropsCatalogTitleKey(setName), {}, "");
        if (title.empty()) title = set->getTitle();
        auto* props = new ZYRVivoHEPropsCatalogueUI(setName, title, nullptr, combineCtl);
        props->SetOpener(this);
        catalog = props;
    } else {
        ZYRUnicodeString title = ZYRMsgCatalog::BuildMessage(ClassName(), setName + "CatalogTitle", {}, "");
        if (title.empty()) title = set->getTitle();
        catalog = new ZYRVivoHEPartsCatalogueUI(setName, title, this);
    }
    // Listed before it is activated, so that a CatalogClosed sent during the activation would find
    // it.
    _openedCatalogs.push_back(catalog);
    catalog->Activate(this, nullptr);
}

// Deactivates before asking for destruction. The pointer must not stay in _openedCatalogs
// afterwards.
void ZYRVivoHEBody2DNavigator::Close(ZYRVivoHEScrollableCatalog* catalog) {
    catalog->Desactivate(this, nullptr);
    catalog->RequestDelayedDestruction();
}

// A catalogue without a window is treated like a docked one and stays. Close runs while the list
// is being walked, so nothing that it sets off may alter _openedCatalogs.
void ZYRVivoHEBody2DNavigator::CloseUndockedCatalogs() {
    std::erase_if(_openedCatalogs, [this](ZYRVivoHEScrollableCatalog* catalog) {
        const ZYRVidFraWindow* window = catalog->GetWindow();
        if (!window || window->GetDockedFlag()) return false;
        Close(catalog);
        return true;
    });
}

// For a catalogue that has closed by itself: it is dropped and destroyed without the Desactivate
// that Close would send. One that is no longer listed is ignored, so its destruction is not
// requested twice.
void ZYRVivoHEBody2DNavigator::CatalogClosed(ZYRVivoHEScrollableCatalog* catalog) {
    const auto found = std::ranges::find(_openedCatalogs, catalog);
    if (found == _openedCatalogs.end()) return;
    _openedCatalogs.erase(found);
    catalog->RequestDelayedDestruction();
}

void ZYRVivoHEBody2DNavigator::SectionUnselected() {
    // The exchange empties the member before the first Close, so the loop walks a list that no
    // callback can reach.
    for (ZYRVivoHEScrollableCatalog* catalog : std::exchange(_openedCatalogs, {})) Close(catalog);
    if (_propsOpen) CloseProps();
}

// The catalogues and props are closed while the interface still exists, because CloseProps reaches
// the button's parameters through _hGenericUI. The handlers and the panel follow, then the
// interface, and the base comes last.
void ZYRVivoHEBody2DNavigator::RequestDelayedDestruction() {
    SectionUnselected();
    if (_propsNavigator) _propsNavigator->RequestDelayedDestruction();
    _propsNavigator.Reset();
    _buttonEvents.Reset();
    if (_hGenericUI) {
        if (ZYRVidWidget* panel = _hGenericUI->GetUI("Body2DNavigatorPanel")) panel->RemoveFromFather();
    }
    _hGenericUI.Reset();
    ZYRVivoHECommand::RequestDelayedDestruction();
}
