// The library's life, its presets, and the two ways of taking a posture: a click, and the blend popup.
#include "posing/panel/ZYRHumanPosturesVidCtl.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Environment.h"
#include "core/Scoped.h"
#include "core/Settings.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanNotifications.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "model/Selection.h"
#include "panels/HanDevice.h"
#include "panels/ZYRVidCtlHumanTabbedListView.h"
#include "posing/panel/PosingTips.h"
#include "posing/panel/ZYRHumanPosingCtxMenuProvider.h"
#include "scene/ZYRViewer.h"
#include "widgets/Inputs.h"

ZYR_INTROSPECT(ZYRHumanPosturesVidCtl) {
    // These names are the ones the setters below pass to ModifyProperty; a name changed in one
    // place must be changed in the other, or bindings miss the update.
    meta.Property("BodyPresetExpanderVisible", &Self::GetBodyPresetExpanderVisible,
                  &Self::SetBodyPresetExpanderVisible);
    meta.Property("HandPresetExpanderVisible", &Self::GetHandPresetExpanderVisible,
                  &Self::SetHandPresetExpanderVisible);
    meta.Property("CustomPosturesExpanderVisible", &Self::GetCustomPosturesExpanderVisible,
                  &Self::SetCustomPosturesExpanderVisible);
    meta.Handler("AddCustomPostureBtnClickEvent", &Self::AddCustomPostureBtnClickEvent);
}

namespace {

constexpr int kBlendPictureSize = 64;

// An imposed scope wins outright. Otherwise the setting gives the default, and holding Alt turns
// it into the other one.
BlendScope ChooseScope(std::optional<BlendScope> imposed) {
    if (imposed) return *imposed;
    // An unset or unknown setting gives nullopt, which does not equal WholeBody, so it counts as
    // SelectedBones here.
    const bool wholeBodyByDefault = ZYRHumanPosturesVidCtl::GetDefaultScope() == BlendScope::WholeBody;
    // The inequality works as an exclusive or. Whole body by default with Alt held is true !=
    // true, hence SelectedBones; selected bones by default with Alt held is false != true, hence
    // WholeBody.
    return wholeBodyByDefault != HanDevice::IsPressed(ZYRKey::Alt) ? BlendScope::WholeBody : BlendScope::SelectedBones;
}

PostureType TypeOf(const PostureItem& preset) {
    return preset.IsHandPreset() ? PostureType::Hand : PostureType::Body;
}

// Turns the slider's percentage into a factor: 25 gives 0.25. A null slider, as in a popup whose
// slider was not touched, gives 0, which is the origin posture.
double FactorOf(const ZYRVidCtlSlider* slider) {
    return slider ? slider->GetValue() / 100.0 : 0;
}

}  // namespace

ZYRHumanPosturesVidCtl::ZYRHumanPosturesVidCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanOptionCtl(father, name) {
    SetCustomStyle("ZYRHumanPosturesVidCtl.sypstyle");
}

ZYRHumanPosturesVidCtl::~ZYRHumanPosturesVidCtl() = default;

/// Its texts are in the posing section's catalogue.
ZYRString ZYRHumanPosturesVidCtl::GetResourceFilename(int level) const {
    // Level 0 is this control's own entry, so the base class is asked for one level less: level 1
    // here is level 0 there.
    return level <= 0 ? "ZYRHumanPosingSectionCtl" : ZYRHumanOptionCtl::GetResourceFilename(level - 1);
}

HRESULT ZYRHumanPosturesVidCtl::Initialize() {
    if (const HRESULT result = ZYRHumanOptionCtl::Initialize(); FAILED(result)) return result;

    // Made before the lists are filled, because the presets are stored in it and FillPresets
    // refuses to run without it.
    _blendCmd = new ZYRHumanPosingBlendCmd(this);
    _subscriptions += _blendCmd->AddHandler(ZYRHumanPosingBlendCmd::BonesMoved(), [this](const auto& motion) {
        BonesHaveMoved(motion.moveType, motion.passive, motion.joint);
    });
    InitDataBlockFactory(_presetFactory);
    InitDataBlockFactory(_customPostureFactory);
    // Pressing a preset does nothing; it is applied on release, through ThumbnailBtnReleaseEvent.
    // Custom postures have a real handler for the press.
    _presetFactory.AddEventHandler("ThumbnailBtnClickEvent", [](ZYRSYPEventArgs&) {});
    _customPostureFactory.AddEventHandler("ThumbnailBtnClickEvent",
                                          MakeWeakHandler(this, &Self::_OnCustomPostureMouseEvent));

    HAN_REQUIRE(HasValidHuman(), E_UNEXPECTED);
    const std::string& skeletonID = _humanData->human->GetSkeletonID();
    HAN_REQUIRE(skeletonID.size(), E_UNEXPECTED);
    // The presets depend on the skeleton's ID and on its female flag, hence the checks on the
    // human and the ID just above.
    _blendCmd->presets = ZYRHumanUIRscServices::LoadPosturePresets(skeletonID.c_str(), _humanData->skeleton->female);
    HAN_ASSERT(_blendCmd->presets.valid);

    using Tabs = ZYRVidCtlHumanTabbedListView;
    // Each expander is shown or hidden by the result of filling its list.
    SetBodyPresetExpanderVisible(_FillBodyListView(RetrieveSypNamedObject<Tabs>("BodyListViewTab")));
    SetHandPresetExpanderVisible(_FillHandListView(RetrieveSypNamedObject<Tabs>("HandListViewTab")));
    _InitCustomPosturesListView();
    HandleActions();

    if (IsSwitchSet("Human_RemoveAllConstraints")) _humanData->skeleton->RemoveAllConstraints();
    return S_OK;
}

ZYRStatusChange ZYRHumanPosturesVidCtl::Activate(ZYRCommand* from, ZYRNotification* notification) {
    // A second activation stops here, so the records are not reset and the selection is not
    // subscribed to again.
    if (IsActivated()) return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRHumanOptionCtl::Activate(from, notification);
    HAN_REQUIRE(_blendCmd && HasValidHuman(), ZYRStatusChange::NothingToDo);

    _blendCmd->ResetRecords();
    // Held only while the control is active: Desactivate resets it, so editor selections made in
    // between do not reach ShowEditorSelection.
    _editorSelectionChanged =
        Subscribe(GetEditorCSO(), ZYRCSOChangeNotification::ClassName(), this, &Self::ShowEditorSelection);
    // Comes after the base activation, because UpdateView returns S_FALSE at once while the
    // control is inactive.
    UpdateView(nullptr, true);
    return status;
}

ZYRStatusChange ZYRHumanPosturesVidCtl::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (!IsActivated()) return ZYRStatusChange::NothingToDo;
    _editorSelectionChanged.Reset();
    // Dropping the popup destroys its PostureEdit without a Commit, so no blend is recorded from
    // here.
    _blendPopup.reset();
    if (_blendCmd) _blendCmd->ResetRecords();
    return ZYRHumanOptionCtl::Desactivate(from, notification);
}

void ZYRHumanPosturesVidCtl::OnEnd() {
    // Runs first, while _blendCmd still exists, since it resets that command's records. The
    // subscriptions go next, before the command they listen to is ended, and the base class comes
    // last.
    Desactivate(nullptr, nullptr);
    _subscriptions.Reset();
    _postureEvents.Reset();
    _inWorkListener.Reset();
    _hoveredItem = {};
    EndCommand(_blendCmd);
    ZYRHumanOptionCtl::OnEnd();
}

HRESULT ZYRHumanPosturesVidCtl::UpdateView(ZYRCommand* sender, bool full) {
    if (!IsActivated()) return S_FALSE;
    if (full && GetPostureSet()) _UpdateCustomPosturesListView();
    // An update that comes from the blend command changes the pose, so the parent is refreshed
    // too; updates from other senders stay within this control.
    if (Cast<ZYRHumanPosingBlendCmd>(sender)) RequestParentUpdateView(full);
    return ZYRHumanOptionCtl::UpdateView(sender, full);
}

void ZYRHumanPosturesVidCtl::SetBodyPresetExpanderVisible(bool visible) {
    ModifyProperty("BodyPresetExpanderVisible", _bodyPresetsVisible, visible);
}

void ZYRHumanPosturesVidCtl::SetHandPresetExpanderVisible(bool visible) {
    ModifyProperty("HandPresetExpanderVisible", _handPresetsVisible, visible);
}

void ZYRHumanPosturesVidCtl::SetCustomPosturesExpanderVisible(bool visible) {
    ModifyProperty("CustomPosturesExpanderVisible", _customPosturesVisible, visible);
}

// Presets and custom postures share these handlers. The handlers tell the two apart by GetPosture,
// which gives null for a preset.
void ZYRHumanPosturesVidCtl::InitDataBlockFactory(ZYRSYPDataBlockFactory& factory) {
    PostureItem::DeclareProperties(factory);
    factory.AddEventHandler("ThumbnailBtnReleaseEvent", MakeWeakHandler(this, &Self::OnPresetClick));
    factory.AddEventHandler("PopupRenameClosedCB", MakeWeakHandler(this, &Self::OnPopupCustomPostureRenameClosed));
    factory.AddEventHandler("CmdBlendClickedCB", MakeWeakHandler(this, &Self::OnBlendClick));
    factory.AddEventHandler("SliderBlendUsedCB", MakeWeakHandler(this, &Self::OnSliderBlendUsed));
    factory.AddEventHandler("PopupBlendClosedCB", MakeWeakHandler(this, &Self::OnPopupBlendClosed));
    factory.AddEventHandler("ValidBlendClickedCB", MakeWeakHandler(this, &Self::OnValidateBlend));
    factory.AddEventHandler("PopupBlendDismissedCB", MakeWeakHandler(this, &Self::OnPopupBlendDismissed));
}

bool ZYRHumanPosturesVidCtl::FillPresets(ZYRVidCtlHumanTabbedListView* pListViewTab, PostureType type) {
    HAN_REQUIRE(_blendCmd && pListViewTab, false);
    const PosturePresets& presets = _blendCmd->presets;
    bool filled = false;
    // The position runs over all groups, not just those of the wanted type, because preset.group
    // is compared with it. With the groups body, hand, body, a call for bodies handles positions 0
    // and 2.
    for (int position = 0; position < std::ssize(presets.groups); ++position) {
        const PosturePresetGroup& group = presets.groups[position];
        if (group.type != type) continue;
        ZYRVidCtlListView* pListView =
            pListViewTab->AddListView(group.name, group.label, {}, "ZYRHumanSYPThumbnailBtnNew_48");
        HAN_REQUIRE(pListView, true);

        const auto model = MakeRef<ZYRVidMdlStandardList>();
        for (const PosturePreset& preset : presets.postures) {
            // A preset without an icon is left out, as it would have no thumbnail to show.
            if (preset.group != position || preset.icon.empty()) continue;
            const PostureItem item(_presetFactory.CreateDataBlock());
            item.Set("TooltipType", ZYRVidTooltipType::Short);
            item.Set("IsHandPreset", type == PostureType::Hand);
            // Label holds the preset's name, which ApplyPresetPosture later uses to find the
            // preset; the text from preset.label goes to the tooltip. Swapping them would break
            // the lookup.
            item.Set("Label", preset.name);
            item.Set("TooltipShortHelp", preset.label);
            item.Set("TextureIcon", preset.icon);
            item.Set("IsThumbnailSet", true);
            item.ShowBlendButton(false);
            model->Append(item.GetBlock());
        }
        SetUpList(*pListView, *model);
        // A hand group counts as filled even with no rows, while a body group needs at least one.
        // A body group whose presets all lack icons has zero rows and does not make the result
        // true by itself.
        filled |= type == PostureType::Hand || model->GetRowCount() > 0;
    }
    return filled;
}

void ZYRHumanPosturesVidCtl::SetUpList(ZYRVidCtlListView& list, ZYRIVidMdl& model) {
    const auto menuProvider = MakeRef<ZYRHumanPosingCtxMenuProvider>();
    menuProvider->SetView(this);
    list.SetContextMenuProvider(menuProvider);
    list.SetSourceModel(&model);
    // The handler holds the list by reference, so its subscription is kept in _subscriptions,
    // which OnEnd resets.
    _subscriptions += list.AddHandler(ZYRVidCtlListView::PreSelectionChanged(), [this, &list](const auto& hover) {
        OnThumbnailHovered(hover.GetPreSelectedIndex(), list.GetSelectionModel()->GetCurrentIndex());
    });
}

/// The thumbnail under the pointer offers its blend button, unless it is the current item of its list's selection.
void ZYRHumanPosturesVidCtl::OnThumbnailHovered(const ZYRVidMdlIndex& index, const ZYRVidMdlIndex& current) {
    if (!index.IsValid()) {
        // An invalid index means that the pointer is on no thumbnail. The button then goes away,
        // unless the blend popup is open, since the popup belongs to that item.
        if (!_blendPopup) _hoveredItem.ShowBlendButton(false);
    } else if (const PostureItem item(index); index != current && !item.GetLabel().empty()) {
        // Remembered so that the button can be hidden later, when the pointer leaves or a posture
        // is applied.
        _hoveredItem = item;
        item.ShowBlendButton(true);
    }
    DispatchModifyProperty("ShowBlendButton");
}

void ZYRHumanPosturesVidCtl::_OnPoseSelected(ZYRVidMdlSelectionChangedEventArgs& change) {
    // Only a change that selects exactly one item raises PoseSelected; clearing the selection or
    // adding several items does not.
    if (change.selected.size() != 1) return;
    if (const PostureItem item(change.selected.front()); item) Raise(PoseSelected(), item.GetLabel());
}

std::optional<BlendScope> ZYRHumanPosturesVidCtl::GetDefaultScope() {
    const auto setting = ZYRSysSettingRepository::GetRepository("QEVGeneralSettings")
                             ->ReadAttr<std::string>("CustomNPresetDefaultAction");
    if (setting == "ComboItem0") return BlendScope::WholeBody;
    if (setting == "ComboItem1") return BlendScope::SelectedBones;
    return std::nullopt;
}

void ZYRHumanPosturesVidCtl::OnPresetClick(ZYRSYPEventArgs& args) {
    const PostureItem item = PostureItem::Holding(args.GetSender());
    // A preset has no posture object and is applied at once, without regard to dragging or
    // selection keys, which matter only for custom postures.
    if (!item.GetPosture()) return Apply(item, {});
    // The release that ends a drag must not be taken for a click, or dropping a thumbnail would
    // also apply its posture.
    if (_dragging) return;

    if (IsSelectionKeyHeld()) {
        ClickWithSelectionKey(item);
    } else {
        _OnCustomPostureMouseEvent();
        Apply(item, {});
    }
}

// The posture object takes precedence, and the label is used only without one. An item with
// neither does nothing.
void ZYRHumanPosturesVidCtl::Apply(const PostureItem& item, std::optional<BlendScope> scope) {
    if (const Ref<ZYRISpecObject> posture = item.GetPosture()) {
        ApplyCustomPosture(posture, scope);
    } else if (!item.GetLabel().empty()) {
        ApplyPresetPosture(item.GetLabel(), TypeOf(item), scope);
    }
}

void ZYRHumanPosturesVidCtl::ApplyPresetPosture(const ZYRUnicodeString& name, PostureType type,
                                                std::optional<BlendScope> imposedScope) {
    HAN_REQUIRE(_blendCmd && HasValidHuman());
    const BlendScope scope = ChooseScope(imposedScope);
    _blendCmd->AnimateToBlendPosture("Pose_Preset.UndoTitle", [&] {
        _humanData->human->PresetHint = true;
        // True for a blend limited to the selected bones. It is set in the same callback as the
        // blend's preparation, so both use one scope.
        _humanData->human->PartialPoseHint = scope != BlendScope::WholeBody;
        return _blendCmd->BlendInitPresetPose(type, name, scope);
    });
    _hoveredItem.ShowBlendButton(false);
    DispatchModifyProperty("ShowBlendButton");
    UpdateRobotPosition();
    ShowPosingTip(PosingTip::PresetPosture);
}

void ZYRHumanPosturesVidCtl::ApplyCustomPosture(ZYRISpecObject* posture, std::optional<BlendScope> imposedScope) {
    HAN_REQUIRE(posture && _blendCmd && HasValidHuman());
    const BlendScope scope = ChooseScope(imposedScope);
    const auto prepare = [&] {
        _humanData->human->CustomPostureHint = true;
        // BlendByPopup sets SliderHint and leaves it set, so a click on a custom posture has to
        // clear it before its blend is prepared.
        _humanData->human->SliderHint = false;
        _humanData->human->PartialPoseHint = scope != BlendScope::WholeBody;
        return _blendCmd->BlendInitCustomPose(posture, scope);
    };
    const bool applied =
        _blendCmd->AnimateToBlendPosture("Pose_Custom.UndoTitle", prepare, ZYRHumanPosingBlendCmd::Constraints::Remove);
    _hoveredItem.ShowBlendButton(false);
    DispatchModifyProperty("ShowBlendButton");

    // Stays set until the method returns, so code that runs during DefineInWorkObject can tell
    // that the change comes from here.
    const ScopedFlag defining(_definingWorkObject);
    // Done only for a reference, and only if the posture was applied; a failed blend leaves the
    // in-work object unchanged.
    if (applied && _humanData->is_reference) HanPLMServices::DefineInWorkObject(posture);
}

void ZYRHumanPosturesVidCtl::OnBlendClick(ZYRSYPEventArgs& args) {
    const PostureItem item = PostureItem::Holding(args.GetSender());
    // One popup at a time: a click while one is open is ignored, as a second would overwrite the
    // edit and slider of the first.
    if (!item || _blendPopup) return;
    HAN_REQUIRE(_blendCmd && HasValidHuman());

    const BlendScope scope = ChooseScope({});
    const Ref<ZYRISpecObject> posture = item.GetPosture();
    // Only prepares the blend; the human moves later, when the slider calls BlendByPopup. If the
    // preparation fails, no popup opens.
    const bool prepared = posture ? _blendCmd->BlendInitCustomPose(posture, scope)
                                  : _blendCmd->BlendInitPresetPose(TypeOf(item), item.GetLabel(), scope);
    if (!prepared) return;

    // The edit is made before the slider can move the human, so it starts from the posture held on
    // opening. The slider stays null until it is first used.
    _blendPopup = BlendPopup{item, PostureEdit(*_humanData), nullptr};
    // The picture is optional: without a viewer or a movable, the popup still opens.
    if (const ZYRViewer* viewer = HanUIServices::GetViewer(); viewer && _humanMovable) {
        item.Set("BlendPixelImage",
                 HanUIServices::CreateImageForCurrentPosture(kBlendPictureSize, kBlendPictureSize, _humanData,
                                                             _humanMovable->GetZYRIMovable(),
                                                             viewer->GetMain3DViewpoint()->GetSightDirection(), true));
    }
    item.Set("ShowBlendPopup", true);
    DispatchModifyProperty("ShowBlendPopup");
    // Begins a motion that OnSliderBlendUsed continues with Move and CloseBlendPopup finishes with
    // End.
    BonesHaveMoved(MoveType::Begin);
}

void ZYRHumanPosturesVidCtl::OnSliderBlendUsed(ZYRSYPEventArgs& args) {
    // Also covers an event set off by CloseBlendPopup when it puts the slider back to 0: the popup
    // has already been taken out by then.
    if (!_blendPopup) return;
    // Kept so that closing can read the final value again.
    _blendPopup->slider = Cast<ZYRVidCtlSlider>(args.GetSender());
    BlendByPopup(*_blendPopup, FactorOf(_blendPopup->slider));
    BonesHaveMoved(MoveType::Move);
}

void ZYRHumanPosturesVidCtl::BlendByPopup(const BlendPopup& popup, double factor) {
    HAN_REQUIRE(_blendCmd && HasValidHuman());
    // The hints make the root end where a click on the same thumbnail would put it.
    _humanData->human->SliderHint = true;
    // Follows the kind of item for this blend only, whereas SliderHint above keeps its value after
    // the method returns.
    const ScopedValue custom(_humanData->human->CustomPostureHint, popup.item.GetPosture() != nullptr);
    _blendCmd->BlendHelper(factor, false);
}

void ZYRHumanPosturesVidCtl::OnValidateBlend() {
    OnPopupBlendClosed();
}

void ZYRHumanPosturesVidCtl::OnPopupBlendClosed() {
    // The edit is committed only if a popup was still open. When validation is followed by the
    // popup's closed event, the second call finds none, so there is one commit.
    if (std::optional<PostureEdit> edit = CloseBlendPopup(true)) edit->Commit(PosingText("Posture.Pose_Blend"));
}

void ZYRHumanPosturesVidCtl::OnPopupBlendDismissed() {
    // The returned edit is discarded uncommitted, and the factor 0 has already brought the human
    // back to its origin.
    CloseBlendPopup(false);
}

/// Leaves the human at the slider's blend, or back at the origin, and gives the popup's edit if one was open.
std::optional<PostureEdit> ZYRHumanPosturesVidCtl::CloseBlendPopup(bool keepBlend) {
    // The popup is taken out before anything else, so that events raised by the steps below find
    // none open and cannot close it twice.
    std::optional<BlendPopup> popup = std::exchange(_blendPopup, std::nullopt);
    if (!popup) return std::nullopt;

    // With keepBlend and the slider at 40, the factor is 0.4; without it, or with an untouched
    // slider, it is 0.
    BlendByPopup(*popup, keepBlend ? FactorOf(popup->slider) : 0);
    // Reset for the next opening, and only after its value has been read above.
    if (popup->slider) popup->slider->SetValue(0);
    popup->item.ShowBlendButton(false);
    popup->item.Set("ShowBlendPopup", false);
    DispatchModifyProperty("ShowBlendPopup");
    BonesHaveMoved(MoveType::End);
    // The edit is a member of the local popup, not a local itself, so it would not be moved out
    // without std::move.
    return std::move(popup->edit);
}
