// The section's life: its parts, activation, refresh, portrait and preferences.
#include "appearance/ZYRHumanIdentitySectionCtl.h"

#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "appearance/ZYRHuman3DProportionCmd.h"
#include "appearance/ZYRHumanIsoHumanSectionCtl.h"
#include "appearance/ZYRHumanKalvoProportionGridCtl.h"
#include "command/Application.h"
#include "core/Catalogues.h"
#include "core/Clock.h"
#include "core/Environment.h"
#include "core/Settings.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "panels/HanEditionSections.h"
#include "scene/ZYRPixelImage.h"
#include "scene/ZYRViewer.h"
#include "scene/ZYRViewpoint.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"
#include "skeleton/ZYRVidCtlHumanFooterSection.h"
#include "widgets/Buttons.h"
#include "widgets/Containers.h"
#include "widgets/Inputs.h"
#include "widgets/Layouts.h"

HAN_REGISTER_SECTION(ZYRHumanIdentitySectionCtl);

// The style binds to these names, and the setters pass the same strings to ModifyProperty and
// DispatchModifyProperty. A name changed in one place only would cut the display off from its
// value.
ZYR_INTROSPECT(ZYRHumanIdentitySectionCtl) {
    meta.Property("PortraitPicture", &Self::GetPortraitPicture, &Self::SetPortraitPicture);
    meta.Property("KalvoProportionGridVisibleFlag", &Self::GetKalvoProportionGridVisibleFlag,
                  &Self::SetKalvoProportionGridVisibleFlag);
    meta.Property("Edit3DButtonVisibleFlag", &Self::GetEdit3DButtonVisibleFlag, &Self::SetEdit3DButtonVisibleFlag);
    meta.Property("Title", &Self::GetTitle, &Self::SetTitle);
    meta.Property("Gender", &Self::GetGender, &Self::SetGender);
    meta.Property("Height", &Self::GetHeight, &Self::SetHeight);
    meta.Property("Weight", &Self::GetWeight, &Self::SetWeight);
    meta.Handler("IdPhotoCmdClickedCB", &Self::IdPhotoCmdClickedCB);
}

namespace {

constexpr const char* kCatalogue = "ZYRHumanIdentitySectionCtl";
constexpr const char* kEditionPanelClass = "ZYRHumanGlobalEditionPanelCmd";
/// After the application has first rested.
constexpr double kPortraitDelay = 0.5;
/// The settings whose change shows the measures anew.
constexpr std::string_view kUnitSettings[] = {"LENGTH", "MASS"};

ZYRUnicodeString Text(const std::string& key) {
    return ZYRMsgCatalog::BuildMessage(kCatalogue, key);
}

/// The gender's message in the model's catalogue, else in the PLM layer's, else the gender's own word.
ZYRUnicodeString GenderText(const ZYRUnicodeString& gender) {
    // An empty text means that the catalogue has no such entry, which is what sends the search on
    // to the next one.
    ZYRUnicodeString text =
        ZYRMsgCatalog::BuildMessage("VELHumanModel", "VELHumanModel.V_Gender_Enum." + gender, {}, "");
    if (text.empty()) text = ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanPLM", "V_Gender_Enum." + gender, {}, "");
    return text.empty() ? gender : text;
}

// Null when the section's father is not the edition panel or the panel has no such footer, so the
// caller has to test the result.
ZYRVidCtlHumanFooterSection* FooterOfEditionPanel(ZYRCommand* command) {
    const auto* panel = Cast<ZYRHumanVidCtl>(command);
    if (!panel || !panel->IsAKindOf(kEditionPanelClass)) return nullptr;
    return Cast<ZYRVidCtlHumanFooterSection>(panel->FindSypNamedObject("FooterSection"));
}

}  // namespace

ZYRHumanIdentitySectionCtl::ZYRHumanIdentitySectionCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanVidCtl(father, name) {
    SetHumanFromFatherCommand();
    SetCustomStyle("ZYRHumanIdentitySectionCtl.sypstyle");
}

ZYRHumanIdentitySectionCtl::~ZYRHumanIdentitySectionCtl() = default;

// The gate for nearly everything below: once it has passed, the methods use _humanData and its
// run-time human without testing them again. The order of the tests matters, since the first one
// guards the pointer.
bool ZYRHumanIdentitySectionCtl::HasEditableHuman() const {
    return _humanData && _humanData->valid && _humanData->is_reference && _humanData->editable;
}

// Level 0 or less names this class's own resources; each level above goes to the base class one
// lower, so level 2 here is level 1 there.
ZYRString ZYRHumanIdentitySectionCtl::GetResourceFilename(int level) const {
    return level <= 0 ? ClassName() : ZYRHumanVidCtl::GetResourceFilename(level - 1);
}

// The resources are loaded first, the parts that this human does not need are hidden next, and the
// stored expander states come last, over whatever the template has set.
void ZYRHumanIdentitySectionCtl::TemplateDataUpdated() {
    ZYRSYP::LoadResources(this);  // also the texts of the labels and of the buttons
    if (!IsSwitchSet("ZYRHumanCustomThumbnail")) {
        if (ZYRVidWidget* photo = RetrieveSypNamedObject("ZYRHumanTakeIDPhotoButton")) photo->SetVisibleFlag(false);
    }
    if (HasEditableHuman()) {
        // The kind decides what can be edited. A combinable figure gets the grid and the 3D
        // button, a parametric body its own section; for a kind other than combinable the 3D
        // button shows only with the bone length switch.
        const FigureKind kind = _humanData->human->human_type;
        const bool figure = kind == FigureKind::Combinable;
        SetEdit3DButtonVisibleFlag(figure || IsSwitchSet("ZYRHumanBoneLengthEditionLA"));
        SetKalvoProportionGridVisibleFlag(figure);
        SetIsoHumanEditionVisibleFlag(kind == FigureKind::Parametric);
    }
    // Called although the two setters do so too: they return early when their flag keeps its
    // value. With both flags still false, only this call hides the expander that the template may
    // show.
    UpdateExpanderVisibility();
    ReadPreferences();
}

// Both widgets must exist in the template, otherwise the section reports E_UNEXPECTED. The
// handlers capture this, and their subscriptions are kept in _handlers.
HRESULT ZYRHumanIdentitySectionCtl::Initialize() {
    if (const HRESULT result = ZYRHumanVidCtl::Initialize(); FAILED(result)) return result;
    auto* scale = RetrieveSypNamedObject<ZYRVidCtlDoubleSpinBox>("ScaleEditor");
    HAN_REQUIRE(scale, E_UNEXPECTED);
    // The scale is applied when the typing is finished or an arrow button is let go, not at each
    // intermediate value.
    _handlers += scale->AddHandler(ZYRVidCtlAbstractSpinBox::EditingFinished(), [this] { _OnScaleChanged(); });
    _handlers += scale->AddHandler(ZYRVidCtlAbstractSpinBox::UpOrDownButtonReleased(), [this] { _OnScaleChanged(); });
    auto* edit3D = RetrieveSypNamedObject<ZYRVidCtlButton>("EditIn3DBtn");
    HAN_REQUIRE(edit3D, E_UNEXPECTED);
    // A click has toggled the button by the time it is reported.
    _handlers +=
        edit3D->AddHandler(ZYRVidWidget::Click(), [this, edit3D] { _OnEditIn3DStateChanged(edit3D->GetCheckState()); });
    return S_OK;
}

// The child commands that exist are activated here; those created later are activated where they
// are made. Title, gender and measures are read anew each time, since they may have changed while
// another section showed.
ZYRStatusChange ZYRHumanIdentitySectionCtl::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (IsActivated()) return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRHumanVidCtl::Activate(from, notification);
    SetPromptMessage(Text("StatusBar.Message"));
    if (!HasEditableHuman()) return ZYRStatusChange::NothingToDo;

    // Rendered at once, without the delay that UpdateView uses, so that the section opens with a
    // picture.
    UpdatePortrait();
    if (ZYRVidCtlHumanFooterSection* footer = FooterOfEditionPanel(GetFather())) footer->UpdateSymmetryFromSkeleton();
    // An editor from an earlier activation can still exist, because Desactivate does not end it.
    // It gets the human's current symmetry before it is activated again.
    if (ZYRHuman3DProportionCmd* edit3D = _edit3D) edit3D->SymmetryChangedAction(_humanData->symmetry, true);

    HumanDataRef* reference = _humanData->dataRef;
    SetTitle(HanPLMServices::GetTitleFromHumanInstance(_humanData->inst_provider));
    SetGender(GenderText(HanPLMServices::GetErgoHumanGender(reference)));
    ShowMeasures();
    // The skeleton is taken before the children start, and Desactivate goes the other way round:
    // the children first, then the skeleton.
    TakeSkeletonCommand(from, notification);
    if (ZYRHuman3DProportionCmd* edit3D = _edit3D) edit3D->Activate(this, nullptr);
    if (ZYRHumanKalvoProportionGridCtl* grid = _grid) grid->Activate(this, nullptr);
    if (ZYRHumanIsoHumanSectionCtl* iso = _isoSection) iso->Activate(this, nullptr);
    SetAfrContextualHelp(":HelpRsc::WHURL:QevUserMap/qev-t-Identity-Display.htm");
    return status;
}

// The children are only deactivated and stay in place for the next activation; OnEnd is what ends
// them. The skeleton command is let go and taken again next time.
ZYRStatusChange ZYRHumanIdentitySectionCtl::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (!IsActivated()) return ZYRStatusChange::NothingToDo;
    if (ZYRHuman3DProportionCmd* edit3D = _edit3D) edit3D->Desactivate(this, nullptr);
    if (ZYRHumanKalvoProportionGridCtl* grid = _grid) grid->Desactivate(this, nullptr);
    if (ZYRHumanIsoHumanSectionCtl* iso = _isoSection) iso->Desactivate(this, nullptr);
    ReleaseSkeletonCommand();
    return ZYRHumanVidCtl::Desactivate(from, notification);
}

ZYRStatusChange ZYRHumanIdentitySectionCtl::Cancel(ZYRCommand* from, ZYRNotification* notification) {
    if (ZYRHuman3DProportionCmd* edit3D = _edit3D) edit3D->Cancel(this, nullptr);
    if (ZYRHumanKalvoProportionGridCtl* grid = _grid) grid->Cancel(this, nullptr);
    return ZYRHumanVidCtl::Cancel(from, notification);
}

// The preferences are written first, while the expanders whose states they hold are still in use.
// The pending portrait calls capture this, so both subscriptions are dropped before the base class
// ends.
void ZYRHumanIdentitySectionCtl::OnEnd() {
    WritePreferences();
    EndCommand(_edit3D);
    EndCommand(_grid);
    EndCommand(_isoSection);
    _portraitIdle = false;
    _portraitIdleCall.Reset();
    _portraitTimeOut.Reset();
    _portrait.Reset();
    ZYRHumanVidCtl::OnEnd();
}

/// Adopts the command that already draws the human's skeleton, or starts one; either shows it without manipulators.
void ZYRHumanIdentitySectionCtl::TakeSkeletonCommand(ZYRCommand* from, ZYRNotification* notification) {
    _skeletonCommand = ZYRHumanSkeleton3DManipCmd::Of(_humanData);
    if (_skeletonCommand) {
        _skeletonCommand->SetManipBehavior(ManipBehavior::Default);
        _skeletonCommand->SetVisuParam(SkeletonView::Constraints);
    } else {
        _skeletonCommand = new ZYRHumanSkeleton3DManipCmd(this, ZYRHumanSkeleton3DManipCmd::ClassName(),
                                                          ManipBehavior::Default, SkeletonView::Constraints);
        _skeletonCommand->Activate(from, notification);
    }
    // Done last and for both branches, because the section wants the skeleton seen but not
    // dragged.
    _skeletonCommand->DisableManipulators();
}

// The command is made to show nothing, but it is not ended, since it may be one that was adopted
// and not started here. One that is already ending is left alone and only the reference goes.
void ZYRHumanIdentitySectionCtl::ReleaseSkeletonCommand() {
    if (_skeletonCommand && !_skeletonCommand->IsEnding()) {
        _skeletonCommand->SetManipBehavior(ManipBehavior::None);
        _skeletonCommand->SetVisuParam(SkeletonView::None);
        _skeletonCommand->DisableManipulators();
    }
    _skeletonCommand.Reset();
}

// Expects an editable human. The weight and the height go through their setters, which also
// refresh the spin boxes of a parametric body.
void ZYRHumanIdentitySectionCtl::ShowMeasures() {
    if (auto* scale = RetrieveSypNamedObject<ZYRVidCtlDoubleSpinBox>("ScaleEditor"))
        scale->SetValue(double(_humanData->human->humanScale));
    SetWeight(HanPLMServices::GetErgoHumanWeight(_humanData->dataRef));
    SetHeight(HanPLMServices::GetErgoHumanHeight(_humanData->dataRef));
}

// The sender is left out of the refresh, so a child that asks for one is not called back. The grid
// follows only with propagate, the parametric section in either case. A change of proportions
// arrives as (nullptr, false): the measures, the parametric section and the portrait follow, but
// not the grid.
HRESULT ZYRHumanIdentitySectionCtl::UpdateView(ZYRCommand* sender, bool propagate) {
    HAN_REQUIRE(HasEditableHuman() && RetrieveSypNamedObject("ScaleEditor"), E_FAIL);
    ShowMeasures();
    if (ZYRHumanKalvoProportionGridCtl* grid = _grid; propagate && grid && grid != sender) grid->UpdateView(this, true);
    if (ZYRHumanIsoHumanSectionCtl* iso = _isoSection; iso && iso != sender) iso->UpdateView(this, false);
    if (ZYRHuman3DProportionCmd* edit3D = _edit3D) edit3D->FollowTheBone();
    // Only scheduled, so that a quick run of refreshes ends in one rendering.
    SchedulePortrait();
    return ZYRHumanVidCtl::UpdateView(sender, propagate);
}

ZYRSysPreferenceRepository* ZYRHumanIdentitySectionCtl::GetPreferenceRepository() {
    return ZYRSysPreferenceRepository::GetPreferenceRepository("HanIdentity");
}

// Looks at the direct items of the stack only; an expander nested deeper is not found, and its
// state is neither stored nor restored. Without the stack the list is empty.
std::vector<ZYRVidCtlExpander*> ZYRHumanIdentitySectionCtl::GetExpanders() const {
    std::vector<ZYRVidCtlExpander*> expanders;
    if (const auto* stack = Cast<ZYRVidLayStack>(FindSypNamedObject("IdentityLayStack"))) {
        for (ZYRVidWidget* widget : stack->GetItems())
            if (auto* expander = Cast<ZYRVidCtlExpander>(widget)) expanders.push_back(expander);
    }
    return expanders;
}

HRESULT ZYRHumanIdentitySectionCtl::ReadPreferences() {
    const ZYRSysPreferenceRepository* repository = GetPreferenceRepository();
    if (!repository) return E_FAIL;
    // The expander's name is the key of its preference, so renaming one in the template loses its
    // stored state. An expander without a stored value keeps the state it has.
    for (ZYRVidCtlExpander* expander : GetExpanders()) {
        if (const auto expanded = repository->ReadPreference<int>(expander->GetName()))
            expander->SetExpandedFlag(*expanded != 0);
    }
    return S_OK;
}

HRESULT ZYRHumanIdentitySectionCtl::WritePreferences() {
    ZYRSysPreferenceRepository* repository = GetPreferenceRepository();
    HAN_REQUIRE(repository, E_FAIL);
    for (const ZYRVidCtlExpander* expander : GetExpanders())
        repository->WritePreference(expander->GetName(), expander->GetExpandedFlag() ? 1 : 0);
    // The values written above are saved to the repository once, after the last expander.
    repository->SaveRepository();
    return S_OK;
}

void ZYRHumanIdentitySectionCtl::OnSettingsChanged(const ZYRCallbackEvent& event) {
    const auto* settings = Cast<ZYRSettingNotif>(event.notification);
    if (!settings) return;
    // One matching name among the changed ones is enough: a change of "MASS" together with
    // unrelated settings still refreshes, while unrelated settings alone do nothing.
    const bool units = std::ranges::any_of(settings->changedNames, [](const std::string& name) {
        return std::ranges::find(kUnitSettings, name) != std::end(kUnitSettings);
    });
    if (units && HasEditableHuman()) UpdateView(nullptr, false);
}

HRESULT ZYRHumanIdentitySectionCtl::SymmetryChangedAction(bool symmetry, bool refresh) {
    ZYRHuman3DProportionCmd* edit3D = _edit3D;
    return edit3D ? edit3D->SymmetryChangedAction(symmetry, refresh) : S_FALSE;
}

// Acts only when the state really changes: on without an editor creates one, off with an editor
// ends it, and a repeated report of the same state does nothing.
void ZYRHumanIdentitySectionCtl::_OnEditIn3DStateChanged(bool on) {
    if (on && !_edit3D) {
        auto* edit3D = new ZYRHuman3DProportionCmd(this);
        _edit3D = edit3D;
        _handlers +=
            edit3D->AddHandler(ZYRHuman3DProportionCmd::ProportionChanged(), [this] { _OnProportionChanged(); });
        edit3D->Activate(this, nullptr);
    } else if (!on && _edit3D) {
        EndCommand(_edit3D);
        // Gives the skeleton the same look as TakeSkeletonCommand does, whatever the editor has
        // made of it in the meantime.
        if (_skeletonCommand && !_skeletonCommand->IsEnding()) {
            _skeletonCommand->SetManipBehavior(ManipBehavior::Default);
            _skeletonCommand->SetVisuParam(SkeletonView::Constraints);
            _skeletonCommand->DisableManipulators();
        }
    }
}

void ZYRHumanIdentitySectionCtl::SetKalvoProportionGridVisibleFlag(bool visible) {
    if (visible == _gridVisible) return;
    // The grid works on a combinable figure only. The test stands before the flag is stored, so a
    // refused call leaves the property as it was.
    HAN_REQUIRE(HasEditableHuman() && _humanData->human->human_type == FigureKind::Combinable);
    _gridVisible = visible;
    if (visible && !_grid) {
        auto* container = RetrieveSypNamedObject<ZYRVidCtl>("KalvoProportionGridCtl");
        if (!container) return;
        ZYRHumanKalvoProportionGridCtl* grid = new ZYRHumanKalvoProportionGridCtl(this);
        _grid = grid;
        _handlers +=
            grid->AddHandler(ZYRHumanKalvoProportionGridCtl::ProportionChanged(), [this] { _OnProportionChanged(); });
        container->SetEmbeddedWidget(grid);
        // A grid made before the section is activated waits for Activate, which starts it with the
        // other children.
        if (IsActivated()) grid->Activate(this, nullptr);
    } else if (!visible) {
        EndCommand(_grid);
    }
    UpdateExpanderVisibility();
    DispatchModifyProperty("KalvoProportionGridVisibleFlag");
}

void ZYRHumanIdentitySectionCtl::SetEdit3DButtonVisibleFlag(bool visible) {
    if (visible == _edit3DVisible) return;
    _edit3DVisible = visible;
    UpdateExpanderVisibility();
    DispatchModifyProperty("Edit3DButtonVisibleFlag");
}

// The expander holds both the grid and the 3D button, so it shows while at least one of them does.
void ZYRHumanIdentitySectionCtl::UpdateExpanderVisibility() {
    auto* expander = RetrieveSypNamedObject<ZYRVidCtlExpander>("EditProportionExpander");
    const bool shown = _gridVisible || _edit3DVisible;
    if (expander && expander->GetVisibleFlag() != shown) expander->SetVisibleFlag(shown);
}

void ZYRHumanIdentitySectionCtl::SchedulePortrait() {
    _portraitTimeOut.Reset();
    // This switch does away with the wait and renders in the same call.
    if (IsSwitchSet("WBR_PVN_OUT")) return UpdatePortrait();
    // While an idle call is pending, further refreshes share it and do not register another.
    if (std::exchange(_portraitIdle, true)) return;
    _portraitIdleCall = ZYRApplication::OnIdle([this] { IdleDelayedUpdatePortrait(); });
}

// Second stage of the wait. Dropping the subscription keeps the idle call from coming again, and
// clearing the flag lets the next SchedulePortrait register a new one.
void ZYRHumanIdentitySectionCtl::IdleDelayedUpdatePortrait() {
    _portraitTimeOut = Clock::After(kPortraitDelay, [this] { UpdatePortrait(); });
    _portraitIdleCall.Reset();
    _portraitIdle = false;
}

// When the rendering fails or gives no image, the former portrait stays on show.
void ZYRHumanIdentitySectionCtl::UpdatePortrait(ZYR3DViewpoint* viewpoint) {
    if (!HasEditableHuman()) return;
    Ref<ZYRPixelImage> image;
    if (SUCCEEDED(ZYRVivoExpHumanUIServices::GetHumanPortrait(_humanData->human, image, viewpoint)) && image)
        SetPortraitPicture(image);
}

void ZYRHumanIdentitySectionCtl::SetPortraitPicture(ZYRPixelImage* picture) {
    if (!picture) return;
    _portrait = picture;
    DispatchModifyProperty("PortraitPicture");
}

void ZYRHumanIdentitySectionCtl::IdPhotoCmdClickedCB() {
    const ZYRViewer* viewer = ZYRViewer::GetCurrentViewer();
    const ZYR3DViewpoint* seen = viewer ? viewer->GetMain3DViewpoint() : nullptr;
    if (!seen || !_humanMovable) return;
    // The viewpoint is in the scene's frame, the portrait's in the human's.
    const ZYRMathTransformation toHuman = _humanMovable->GetAbsPosition().Inverse();
    // Works on a copy, so the viewer's own camera does not move.
    ZYRCamera camera = seen->GetCamera();
    camera.eye = toHuman * camera.eye;
    // The eye is a point and takes the whole transformation, while sight and up are directions,
    // wrapped as vectors so that the translation leaves them alone. For an unrotated human at x =
    // 2000, an eye at x = 5000 becomes x = 3000 and the sight stays as it is.
    camera.sight = toHuman * ZYRMathVector(camera.sight);
    camera.up = toHuman * ZYRMathVector(camera.up);
    const auto inHumanFrame = MakeRef<ZYR3DViewpoint>(camera);
    UpdatePortrait(inHumanFrame);
}
