// The section's life: its parts, activation, refresh, preferences and own window.
#include "posing/panel/ZYRHumanPosingSectionCtl.h"

#include "PrivateInterfaces/HanDlgServices.h"
#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "core/Settings.h"
#include "frame/PLMCompass.h"
#include "human/geometry/HanDynMesh.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/HumanNotifications.h"
#include "human/runtime/HanRTServices.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "panels/HanEditionSections.h"
#include "posing/manipulators/ZYRHumanCollisionVidCtl.h"
#include "posing/manipulators/ZYRHumanGrabVidCtl.h"
#include "posing/manipulators/ZYRHumanIKConstraintVidCtl.h"
#include "posing/manipulators/ZYRHumanLookAtVidCtl.h"
#include "posing/manipulators/ZYRHumanMotionRootVidCtl.h"
#include "posing/panel/PosingTips.h"
#include "posing/panel/ZYRHumanBoneManipCmd.h"
#include "posing/panel/ZYRHumanBonesManipCmd.h"
#include "posing/panel/ZYRHumanDynMeshVidCtl.h"
#include "posing/panel/ZYRHumanPosingBlendCmd.h"
#include "posing/panel/ZYRHumanPosturesVidCtl.h"
#include "scene/HanVisuServices.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"
#include "skeleton/ZYRVidCtlHumanFooterSection.h"
#include "widgets/Containers.h"
#include "widgets/Windows.h"

// Runs a posing panel for one human, from the loading of its template to its end.
// TemplateDataUpdated fills the grid and restores the expanders, Initialize creates the blend
// command, and Activate takes a skeleton command and subscribes to undo, settings and selection,
// which Desactivate gives back. Motions reach BonesHaveMoved, which settles grab and collisions
// before it refreshes skin, sliders and viewer. In a window of its own, the section also follows
// the compass mode, which enables or disables it. Subscriptions are grouped by lifetime: those of
// the active period, and those kept until OnEnd.
HAN_REGISTER_SECTION(ZYRHumanPosingSectionCtl);

// The style reaches the section through these strings, so a renamed entry must be renamed there
// too. The grab, collision and cyclop-eye flags are not published here; code sets them through
// their setters.
ZYR_INTROSPECT(ZYRHumanPosingSectionCtl) {
    meta.Property("BtnActionsVisible", &Self::GetBtnActionsVisible, &Self::SetBtnActionsVisible);
    meta.Property("BoneManipVisible", &Self::GetBoneManipVisible, &Self::SetBoneManipVisible);
    meta.Property("JointLimitsVisible", &Self::GetJointLimitsVisible, &Self::SetJointLimitsVisible);
    meta.Property("IKConstraintsVisibleFlag", &Self::GetIKConstraintsVisibleFlag, &Self::SetIKConstraintsVisibleFlag);
    meta.Property("LookAtVisibleFlag", &Self::GetLookAtVisibleFlag, &Self::SetLookAtVisibleFlag);
    meta.Property("MotionRootVisibleFlag", &Self::GetMotionRootVisibleFlag, &Self::SetMotionRootVisibleFlag);
    meta.Property("SelectionText", &Self::GetSelectionText, &Self::SetSelectionText);
    meta.Property("SelectionList", &Self::GetSelectionList, &Self::SetSelectionList);
    meta.Handler("OnBodySelectorClicked", &Self::_OnBodySelectorClicked);
    meta.Handler("OnLeftHandSelectorClicked", &Self::_OnLeftHandSelectorClicked);
    meta.Handler("OnRightHandSelectorClicked", &Self::_OnRightHandSelectorClicked);
    meta.Handler("OnBothHandsSelectorClicked", &Self::_OnBothHandsSelectorClicked);
    meta.Handler("OnMirrorClicked", &Self::_OnMirrorClicked);
    meta.Handler("OnSwitchClicked", &Self::_OnSwitchClicked);
    meta.Handler("OnSetTPose", &Self::_OnSetTPose);
    meta.Handler("OnUseJointLimitsClicked", &Self::OnUseJointLimitsClicked);
}

namespace {

constexpr const char* kSharedCatalogue = "ZYRVivoExpHumanUI";
constexpr const char* kEditionPanelClass = "ZYRHumanGlobalEditionPanelCmd";
constexpr int kPostureLibraryRow = 1;
constexpr ZYRMathPoint2Df kWindowSize{386, 400};

// Pairs the stored text of the setting with a view. The match is on the whole string, and
// ReadSkeletonView returns its fallback for any text that is not in this table.
constexpr std::pair<std::string_view, SkeletonView> kSkeletonViews[] = {
    {"ComboItem0", SkeletonView::PosingBonesOnHover},
    {"ComboItem1", SkeletonView::PosingAllOnHover},
    {"ComboItem2", SkeletonView::Posing},
};

ZYRSysSettingRepository& GeneralSettings() {
    return *ZYRSysSettingRepository::GetRepository("QEVGeneralSettings");
}

// Runs on every activation that passes the guards of Activate, so the message comes back each time
// the section is activated while the mode is on.
void WarnOfDepthTestedHandles() {
    if (!ZYRGetAllZBufferElementMode()) return;
    HanDlgServices::showPopupError(ZYRMsgCatalog::BuildMessage(kSharedCatalogue, "ChangePosture.ZBuffer.Title"),
                                   ZYRMsgCatalog::BuildMessage(kSharedCatalogue, "ChangePosture.ZBuffer.Message"));
}

// Gives null when the father is another kind of command or its panel has no such footer; Activate
// then skips the footer and only lays out its own selectors.
ZYRVidCtlHumanFooterSection* FooterOfEditionPanel(ZYRCommand* command) {
    const auto* panel = Cast<ZYRHumanVidCtl>(command);
    if (!panel || !panel->IsAKindOf(kEditionPanelClass)) return nullptr;
    return Cast<ZYRVidCtlHumanFooterSection>(panel->FindSypNamedObject("FooterSection"));
}

// A null compass counts as not editing. A caller that wants a missing compass to leave the section
// enabled must test for null first, as CreateMainPanel does.
bool IsEditingMode(const ZYRIAfrPLMCompass* compass) {
    return compass && !compass->GetMode().GetSimulationMode();
}

}  // namespace

ZYRHumanPosingSectionCtl::ZYRHumanPosingSectionCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanVidCtl(father, name) {
    // The human has to be known from here on: Initialize fails and Activate does nothing without
    // one.
    SetHumanFromFatherCommand();
    SetCustomStyle("ZYRHumanPosingSectionCtl.sypstyle");
}

ZYRHumanPosingSectionCtl::~ZYRHumanPosingSectionCtl() = default;

// The data can outlive its validity, so a non-null pointer is not enough. Test this before
// following _humanData to the human or its skeleton.
bool ZYRHumanPosingSectionCtl::HasValidHuman() const {
    return _humanData && _humanData->valid;
}

ZYRString ZYRHumanPosingSectionCtl::GetResourceFilename(int level) const {
    // Level 0 is this class's own resource and higher levels move up the bases: level 2 asks the
    // base for its level 1.
    return level <= 0 ? ClassName() : ZYRHumanVidCtl::GetResourceFilename(level - 1);
}

void ZYRHumanPosingSectionCtl::TemplateDataUpdated() {
    // The named widgets looked up below come from these resources, so loading has to be the first
    // step.
    ZYRSYP::LoadResources(this);
    if (HanRTServices::IsRecord() && !IsSwitchSet("HanEnablePosingPartSelector")) {
        if (ZYRVidWidget* selectors = RetrieveSypNamedObject("PartSelectorLayGrid")) selectors->SetVisibleFlag(false);
    }
    if (auto* grid = RetrieveSypNamedObject<ZYRVidLayGrid>("ExpanderSectionLayGrid")) {
        // A library left from an earlier template is ended before the new one is made, so a second
        // call does not leave two in the grid.
        EndCommand(_posturesSection);
        _posturesSection = new ZYRHumanPosturesVidCtl(this);
        grid->Append(_posturesSection, ZYRVidLayGridConstraints(kPostureLibraryRow, 0));
        _posturesSection->Activate(this, nullptr);
    }

    // The setters run before ReadPreferences so that an expander they bring into the grid is there
    // to receive its stored state. The bone and joint-limit flags start as true in the class, so
    // here they really change.
    SetIKConstraintsVisibleFlag(false);
    SetLookAtVisibleFlag(false);
    SetMotionRootVisibleFlag(true);
    SetGrabVisibleFlag(true);
    SetCollisionVisibleFlag(true);
    SetBtnActionsVisible(true);
    SetJointLimitsVisible(false);
    SetBoneManipVisible(false);
    ReadPreferences();
}

HRESULT ZYRHumanPosingSectionCtl::Initialize() {
    ZYRHumanVidCtl::Initialize();
    // A second call stops here with E_UNEXPECTED, which keeps a single blend command and a single
    // handler on it.
    HAN_REQUIRE(!_blendCmd, E_UNEXPECTED);
    _blendCmd = new ZYRHumanPosingBlendCmd(this);
    // Kept in _childEvents and not in _whileActive, so that motions of the blend command are still
    // followed while the section is inactive; OnEnd drops the handler.
    _childEvents += _blendCmd->AddHandler(ZYRHumanPosingBlendCmd::BonesMoved(), [this](const auto& motion) {
        BonesHaveMoved(motion.moveType, motion.passive, motion.joint);
    });
    // Checked after the blend command is made, so that command exists even when this returns
    // E_FAIL. ShowDynMeshSection relies on the check, as it dereferences the human.
    HAN_REQUIRE(HasValidHuman(), E_FAIL);
    return IsSwitchSet(HanDynMesh::kFolderSwitch) ? ShowDynMeshSection() : S_OK;
}

HRESULT ZYRHumanPosingSectionCtl::ShowDynMeshSection() {
    auto* expander = RetrieveSypNamedObject<ZYRVidCtlExpander>("DynMeshSection");
    if (!expander) return E_FAIL;
    _dynMeshSection = new ZYRHumanDynMeshVidCtl(this, *_humanData->human);
    expander->SetEmbeddedWidget(_dynMeshSection);
    expander->SetVisibleFlag(true);
    // The expander is already filled and visible at this point, so a failure here reports an
    // incomplete control without hiding it.
    return _dynMeshSection->IsComplete() ? S_OK : E_FAIL;
}

ZYRStatusChange ZYRHumanPosingSectionCtl::Activate(ZYRCommand* from, ZYRNotification* notification) {
    HAN_TRACE("ENTER");
    // EnableUI calls this whatever the state. Without the guard, a second call would add every
    // subscription again and each event would be handled twice.
    if (IsActivated()) return ZYRStatusChange::NothingToDo;
    HAN_REQUIRE(_humanMovable && HasValidHuman(), ZYRStatusChange::NothingToDo);
    WarnOfDepthTestedHandles();

    // The base goes first because UpdateView, called further down, returns S_FALSE as long as
    // IsActivated is false.
    const ZYRStatusChange status = ZYRHumanVidCtl::Activate(from, notification);
    SetPromptMessage(PosingText("StatusBar.Message"));
    SetAfrContextualHelp(":HelpRsc::WHURL:QevUserMap/qev-m-Postures-Change-sb.htm");
    // An undo or redo can change joints behind the controls' backs, so it asks for the full
    // refresh. The sender is the section itself, which keeps UpdateView off its short path for the
    // posture library.
    _whileActive += ZYROmbUndoRedoObserverServices::ObserverSubscription([this](auto) { UpdateView(this, true); });
    _whileActive += Subscribe(&GeneralSettings(), ZYRSysSettingRepository::ZYRSysSettingRepository_Updated(), this,
                              &Self::_OnSettingRepositoryUpdated);
    _whileActive += Subscribe(_humanData->dataRef, ZYRHumanVisuBuildRepNotification::ClassName(),
                              [this] { HAN_ASSERT(HasValidHuman()); });

    // With a window of its own, the section has the footer made by SetupMainPanel, so the one in
    // the father's panel is looked for only when there is no such window.
    if (auto* footer = GetSecondaryWindow(0) ? nullptr : FooterOfEditionPanel(GetFather())) {
        footer->UpdateSymmetryFromSkeleton();
    }
    _UpdateSymmetry();
    TakeSkeletonCommand(from, notification);

    // A light refresh: the action buttons and the robot position, without the sliders or the
    // option controls.
    UpdateView(nullptr, false);
    UpdateSelectionText();
    ShowBonesManip();
    ShowPosingTip(PosingTip::Posing);
    HanVisuServices::ViewerDrawForce();
    return status;
}

ZYRStatusChange ZYRHumanPosingSectionCtl::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (!IsActivated()) return ZYRStatusChange::NothingToDo;
    HAN_TRACE("ENTER");
    // Dropped first, so that no undo or settings event arrives during the teardown.
    // _OnSettingRepositoryUpdated, for one, needs the skeleton command that is released below.
    _whileActive.Reset();
    if (_dynMeshSection) _dynMeshSection->Pause();
    EndCommand(_robot);
    ReleaseSkeletonCommand();
    HideBonesManip();
    if (GetEditor()) HanUIServices::ReleaseCommandsFor(GetEditor(), "HanTopBannerCmd");
    return ZYRHumanVidCtl::Desactivate(from, notification);
}

/// Adopts the command that already draws the human's skeleton, or starts one.
void ZYRHumanPosingSectionCtl::TakeSkeletonCommand(ZYRCommand* from, ZYRNotification* notification) {
    // With None as fallback, a missing or unknown setting shows no skeleton view when the command
    // is taken.
    const SkeletonView view = ReadSkeletonView(SkeletonView::None);
    _skeletonManipCmd = ZYRHumanSkeleton3DManipCmd::Of(_humanData);
    if (_skeletonManipCmd) {
        // An adopted command may have been switched off by ReleaseSkeletonCommand, so behaviour,
        // view and manipulators are all set again. A new one gets the first two through its
        // constructor.
        _skeletonManipCmd->SetManipBehavior(ManipBehavior::Default);
        _skeletonManipCmd->SetVisuParam(view);
        _skeletonManipCmd->EnableManipulators();
    } else {
        _skeletonManipCmd =
            new ZYRHumanSkeleton3DManipCmd(this, ZYRHumanSkeleton3DManipCmd::ClassName(), ManipBehavior::Default, view);
        _skeletonManipCmd->Activate(from, notification);
    }
    // Assigned and not added, so the section follows the selection of one skeleton command at a
    // time, including after a renewal.
    _selectionChanged = Subscribe(_skeletonManipCmd, ZYRCSOChangeNotification::ClassName(), this, &Self::_OnCSOChanged);
}

void ZYRHumanPosingSectionCtl::ReleaseSkeletonCommand() {
    // Hiding the skeleton empties the selection, which a section that goes on must still follow.
    if (IsEnding() || !HasValidHuman()) _selectionChanged.Reset();
    // A command that is already ending is left alone and only its reference is dropped. A live one
    // is switched off but not ended, since another command may have started it.
    if (_skeletonManipCmd && !_skeletonManipCmd->IsEnding()) {
        _skeletonManipCmd->SetManipBehavior(ManipBehavior::None);
        _skeletonManipCmd->SetVisuParam(SkeletonView::None);
        _skeletonManipCmd->DisableManipulators();
    }
    // Comes after the skeleton is hidden, so that a section that goes on still hears its selection
    // being emptied.
    _selectionChanged.Reset();
    _skeletonManipCmd.Reset();
}

void ZYRHumanPosingSectionCtl::RenewEndedSkeletonCommand() {
    // Goes on only when the held command is ending while the section and its human are not.
    // Otherwise a healthy command would be replaced, or a new one started during the section's own
    // end.
    if (!_skeletonManipCmd || !_skeletonManipCmd->IsEnding() || IsEnding() || !HasValidHuman()) return;
    ReleaseSkeletonCommand();
    TakeSkeletonCommand(nullptr, nullptr);
}

SkeletonView ZYRHumanPosingSectionCtl::ReadSkeletonView(SkeletonView fallback) const {
    const std::optional<std::string> setting = GeneralSettings().ReadAttr<std::string>("SkeletonViewMode");
    for (const auto& [item, view] : kSkeletonViews) {
        // An absent setting is an empty optional and equals no entry. "ComboItem1" gives
        // PosingAllOnHover, while "ComboItem3" falls through to the fallback.
        if (setting == item) return view;
    }
    return fallback;
}

void ZYRHumanPosingSectionCtl::_OnSettingRepositoryUpdated() {
    HAN_TRACE("ENTER");
    HAN_REQUIRE(_skeletonManipCmd);
    // The current view is the fallback, so an update that leaves the setting missing or unknown
    // keeps what is on screen.
    _skeletonManipCmd->SetVisuParam(ReadSkeletonView(_skeletonManipCmd->GetVisuParam()));
}

void ZYRHumanPosingSectionCtl::EnableUI(ZYRCommand* from, ZYRNotification* notification) {
    HAN_TRACE("ENTER");
    // The base enables first and the section activates after it; DisableUI goes through the same
    // two steps in reverse.
    ZYRHumanVidCtl::EnableUI(from, notification);
    Activate(from, notification);
}

void ZYRHumanPosingSectionCtl::DisableUI(ZYRCommand* from, ZYRNotification* notification) {
    HAN_TRACE("ENTER");
    Desactivate(from, notification);
    ZYRHumanVidCtl::DisableUI(from, notification);
}

void ZYRHumanPosingSectionCtl::OnEnd() {
    // Has to come first, while the expanders whose state is saved are still in the grid.
    WritePreferences();
    Desactivate(nullptr, nullptr);
    // Released before the blend command ends, so that its end cannot report a motion to a section
    // that is closing.
    _childEvents.Reset();
    _compassModeChanged.Reset();
    EndCommand(_blendCmd);
    // Desactivate returns at once when the section is not active, so the robot and the bone
    // controls are ended here as well.
    EndCommand(_robot);
    HideBoneControls();

    // The other controls are children, and end with the section; unless this switch leaves these four to the editor.
    if (IsSwitchSet("HumanActorCrashUnfix")) {
        for (ZYRHumanVidCtl* control : std::initializer_list<ZYRHumanVidCtl*>{_posturesSection, _constraintSection,
                                                                              _lookAtSection, _motionRootSection}) {
            if (!control) continue;
            // Detached before the base's OnEnd, which would otherwise end them along with the
            // other children.
            control->RemoveFromFather();
            control->SetFather(nullptr);
        }
    }
    ZYRHumanVidCtl::OnEnd();
}

HRESULT ZYRHumanPosingSectionCtl::UpdateView(ZYRCommand* sender, bool full) {
    if (!IsActivated()) return S_FALSE;
    // A refresh from the library goes no further than the root-motion control. The full path below
    // would call the library's own UpdateView back.
    if (Cast<ZYRHumanPosturesVidCtl>(sender)) {
        if (_motionRootSection) _motionRootSection->UpdateView(this, full);
        return S_OK;
    }
    HAN_REQUIRE(HasValidHuman(), E_FAIL);

    _UpdateBtnActions();
    if (full) {
        UpdateBoneSection();
        for (ZYRHumanVidCtl* control :
             std::initializer_list<ZYRHumanVidCtl*>{_constraintSection, _lookAtSection, _posturesSection,
                                                    _motionRootSection, _grabSection, _collisionSection}) {
            // The option controls and the library are null until they are made, and are then
            // simply left out.
            if (control) control->UpdateView(this, full);
        }
    }
    UpdateRobotPosition();
    return S_OK;
}

void ZYRHumanPosingSectionCtl::BonesHaveMoved(MoveType moveType, bool passive, ZYRRTHumanSkeletonJoint* joint) {
    HAN_REQUIRE(HasValidHuman());
    // Nothing has moved yet at Begin. Of the other types, Move counts as a motion in progress and
    // the rest as its end.
    if (moveType == MoveType::Begin) return;

    // Grab and collisions can still change the joints, so the skin, the self-collisions and the
    // sliders must come after them.
    GrabAndCollide(moveType == MoveType::Move, passive, joint);
    _humanData->human->UpdateSkinningVisu();
    if (_collisionSection) _collisionSection->ComputeSelfCollisions();
    UpdateBoneSection();
    HanVisuServices::ViewerDraw();
}

void ZYRHumanPosingSectionCtl::GrabAndCollide(bool moving, bool passive, ZYRRTHumanSkeletonJoint* joint) {
    // A passive motion never closes the hand, even with the grab control present; it only goes
    // through the ordinary collision step.
    ZYRHumanAutomaticGrabTool* hand = !passive && _grabSection ? _grabSection->GetGrabTool() : nullptr;
    if (!hand) {
        if (_collisionSection) _collisionSection->DoCollisions(moving, passive);
        return;
    }

    // Fingers that close on the object always touch it, so only the open hand can stop the arm.
    auto* tool = _collisionSection ? _collisionSection->GetCollisionTool(moving) : nullptr;
    const bool stops = tool && _collisionSection->StopsOnCollision();
    if (stops) {
        // At the end of a motion the fingers' posture is stored, the hand is opened for the test
        // and the posture is put back. During a motion it is not put back here, and ComputeGrab
        // goes on from the open hand.
        if (!moving) hand->StoreCurrentPosture(GrabPostureIndex::Stored);
        hand->ApplyPosture(GrabPostureIndex::Initial);
        // The tool is updated before each computation because the hand's posture has changed since
        // the last one.
        _collisionSection->UpdateCollisionTool(tool);
        _collisionSection->ComputeCollisions(tool, true, moving);
        if (!moving) hand->ApplyPosture(GrabPostureIndex::Stored);
    }
    // A motion that names no joint skips the grab but still has its collisions computed.
    if (joint) _grabSection->ComputeGrab(joint, moving);
    // A second pass, with the fingers as the grab left them. It is skipped only while a motion
    // that stops on collision is in progress: such a motion gets one pass per step and two at its
    // end, and without stopping there is just this one.
    if (tool && !(stops && moving)) {
        _collisionSection->UpdateCollisionTool(tool);
        _collisionSection->ComputeCollisions(tool, true, true);
    }
}

ZYRSysPreferenceRepository* ZYRHumanPosingSectionCtl::GetPreferenceRepository() {
    return ZYRSysPreferenceRepository::GetPreferenceRepository("HanPosing");
}

/// Those in the section's grid, directly or in a control's stack.
std::vector<ZYRVidCtlExpander*> ZYRHumanPosingSectionCtl::GetExpanders() const {
    std::vector<ZYRVidCtlExpander*> expanders;
    const auto* grid = Cast<ZYRVidLayGrid>(FindSypNamedObject("ExpanderSectionLayGrid"));
    if (!grid) return expanders;

    for (ZYRVidWidget* cell : grid->GetItems()) {
        const auto* control = Cast<ZYRVidCtlExpander>(cell) ? nullptr : Cast<ZYRVidCtl>(cell);
        const auto* stack = control ? Cast<ZYRVidLayStack>(control->GetLayout()) : nullptr;
        // A cell without a stack becomes a list of one, so a bare expander and a control full of
        // expanders share the loop. Anything else in the grid fails the cast and is left out.
        for (ZYRVidWidget* widget : stack ? stack->GetItems() : std::vector{cell}) {
            if (auto* expander = Cast<ZYRVidCtlExpander>(widget)) expanders.push_back(expander);
        }
    }
    return expanders;
}

HRESULT ZYRHumanPosingSectionCtl::ReadPreferences() {
    HAN_TRACE("ENTER");
    const ZYRSysPreferenceRepository* pRepository = GetPreferenceRepository();
    if (!pRepository) return E_FAIL;
    for (ZYRVidCtlExpander* expander : GetExpanders()) {
        // The expander's name is the key, so renaming one loses its saved state. With nothing
        // stored, as on a first use, the expander stays as the template set it.
        if (const auto expanded = pRepository->ReadPreference<int>(expander->GetName())) {
            expander->SetExpandedFlag(*expanded != 0);
        }
    }
    return S_OK;
}

HRESULT ZYRHumanPosingSectionCtl::WritePreferences() {
    HAN_TRACE("ENTER");
    ZYRSysPreferenceRepository* pRepository = GetPreferenceRepository();
    HAN_REQUIRE(pRepository, E_FAIL);
    for (const ZYRVidCtlExpander* expander : GetExpanders()) {
        pRepository->WritePreference(expander->GetName(), expander->GetExpandedFlag() ? 1 : 0);
    }
    pRepository->SaveRepository();
    return S_OK;
}

HRESULT ZYRHumanPosingSectionCtl::CreateMainPanel(OnClose onClose) {
    // Not the panel base's, which would make the section the window's whole content.
    const HRESULT result = HanWindowOwner::CreateMainPanel(onClose);
    // Nothing below may run without a window, as GetMainWindow is dereferenced at the end.
    if (FAILED(result)) return result;

    const ZYRIAfrPLMCompass* compass = ZYRAfrPLMCompassServices::GetCurrentCompass();
    // The subscription only reports later changes, so the mode at opening is applied by hand.
    // Without a compass the section stays enabled.
    if (compass && !IsEditingMode(compass)) DisableUI(this, nullptr);
    _compassModeChanged = Subscribe(compass, ZYRIAfrPLMCompass::MODE_CHANGED(), this, &Self::_OnCompassModeChanged);
    GetMainWindow()->EnsureVisible();
    return result;
}

HRESULT ZYRHumanPosingSectionCtl::SetupMainPanel(ZYRVidFraPanel* ioPanel) {
    HAN_REQUIRE(ioPanel, E_UNEXPECTED);
    HAN_REQUIRE(HasValidHuman(), E_FAIL);

    ioPanel->SetName(ClassName());
    ioPanel->SetTitle(ZYRMsgCatalog::BuildMessage(kSharedCatalogue, "PostureSectionBtn.Label", {}, "Posture"));
    if (const auto icon = ZYRRscCatalog::BuildResource(kEditionPanelClass, "Panel.Icon")) {
        ioPanel->SetIconName(*icon);
        ioPanel->SetShowIconInTitleBar(true);
    }
    ioPanel->SetDimension(kWindowSize);
    ioPanel->SetActiveFlag(true);
    ioPanel->SetCompactFlag(false);
    ioPanel->SetAutoCloseFlag(true);
    ioPanel->Dock(ZYRVidDockArea::Right);

    auto* footer = new ZYRVidCtlHumanFooterSection(this, "FooterSection");
    footer->Activate(this, nullptr);
    footer->UpdateSymmetryFromSkeleton();
    _UpdateSymmetry();
    // Kept until OnEnd, so the footer's buttons still reach the section while the compass mode has
    // disabled it.
    _childEvents += footer->AddHandler(ZYRVidCtlHumanFooterSection::ToggleSymmetry(), this, &Self::_UpdateSymmetry);
    _childEvents +=
        footer->AddHandler(ZYRVidCtlHumanFooterSection::ToggleAttachCam(), [this] { ToggleCameraAttachment(*this); });

    auto* grid = new ZYRVidLayGrid(ioPanel, "RootGrid");
    auto* scrollable = new ZYRVidCtlScrollableArea(grid, "RootGridScroll");
    // Only the section scrolls. Row 0 has the weight and takes the spare height, while the footer
    // in row 1 stays in view below it.
    scrollable->SetScrolledWidget(this);
    grid->SetRowWeight(0, 1);
    grid->Append(scrollable, ZYRVidLayGridConstraints(0, 0));
    grid->Append(footer, ZYRVidLayGridConstraints(1, 0));
    ioPanel->SetApplicativeWidget(grid);
    return S_OK;
}

void ZYRHumanPosingSectionCtl::_OnCompassModeChanged() {
    // Reads the compass again and does not rely on the event. A repeated mode is harmless to the
    // subscriptions, since Activate and Desactivate return early when there is nothing to change.
    if (IsEditingMode(ZYRAfrPLMCompassServices::GetCurrentCompass())) {
        EnableUI(this, nullptr);
    } else {
        DisableUI(this, nullptr);
    }
}
