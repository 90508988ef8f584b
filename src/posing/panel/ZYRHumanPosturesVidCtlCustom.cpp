// The human's own postures: a list that follows the posture set and the editor's selection, and the actions on them.
#include <algorithm>
#include <unordered_map>

#include "PrivateInterfaces/HanUIServices.h"
#include "command/CommandHeader.h"
#include "core/Scoped.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanNotifications.h"
#include "human/plm/HumanUndo.h"
#include "human/runtime/HumanData.h"
#include "model/Selection.h"
#include "panels/HanDevice.h"
#include "posing/panel/ZYRHumanPosturesVidCtl.h"
#include "widgets/Buttons.h"

namespace {

// The data is in the row's block, and a PostureItem only wraps it. Two items made for one row
// therefore see each other's changes, and GetBlock() tells whether they stand for the same row.
PostureItem ItemAt(ZYRIVidMdl& model, int row) {
    return PostureItem(model.CreateIndex(row));
}

/// Empty unless every item has one.
SpecObjectArray PosturesOf(const ZYRVidMdlIndexes& indexes) {
    SpecObjectArray postures;
    for (const ZYRVidMdlIndex& index : indexes) {
        // An invalid index is skipped, but an item without a posture empties the whole answer, so
        // a caller gets all of its postures or none. Two postures and an invalid index give two;
        // two postures and an item without one give none.
        if (!index.IsValid()) continue;
        const Ref<ZYRISpecObject> posture = PostureItem(index).GetPosture();
        HAN_REQUIRE(posture, {});
        postures.push_back(posture);
    }
    return postures;
}

/// Gives the model these rows. Blocks that were there before keep their widgets.
void SetRows(ZYRIVidMdl& model, const std::vector<Ref<ZYRISYPIntrospectable>>& blocks) {
    // When the counts differ the loop does not run, so blocks[row] stays in range. Rows A, B, C
    // against blocks A, C, B differ at row 1: all three rows go, and come back in the new order.
    // With equal rows the model is left untouched.
    bool same = model.GetRowCount() == std::ssize(blocks);
    for (int row = 0; same && row < model.GetRowCount(); ++row) same = ItemAt(model, row).GetBlock() == blocks[row];
    if (same) return;

    while (model.GetRowCount() > 0) model.RemoveRow(model.GetRowCount() - 1);
    model.AppendList(blocks);
    model.Update();
}

}  // namespace

ZYRVidCtlListView* ZYRHumanPosturesVidCtl::GetCustomPosturesListView() const {
    return RetrieveSypNamedObject<ZYRVidCtlListView>("CustomPosturesListView");
}

// HasValidHuman() has to come first, since the rest reads _humanData. A human that is neither a
// reference nor an instance gets null.
ZYRISpecObject* ZYRHumanPosturesVidCtl::GetPostureSet() const {
    const bool hasFeatures = HasValidHuman() && (_humanData->is_reference || _humanData->is_instance);
    return hasFeatures ? _humanData->dataRef->feat.posture_set.Get() : nullptr;
}

// Null for a human that is not a reference; the list then refreshes its bars with no object in
// work.
ZYRISpecObject* ZYRHumanPosturesVidCtl::GetInWorkObject() const {
    if (!HasValidHuman() || !_humanData->is_reference) return nullptr;
    return HanPLMServices::GetInWorkObject(_humanData->dataRef->feat.root->GetFeatContainer());
}

/// Wires the list, which the activation then fills.
HRESULT ZYRHumanPosturesVidCtl::_InitCustomPosturesListView() {
    const ZYRISpecObject* postureSet = GetPostureSet();
    // S_FALSE tells a human without postures from E_FAIL, the answer when a widget is missing.
    // Past this point the human is a reference or an instance, or the set would have been null.
    if (!postureSet) return S_FALSE;
    ZYRVidCtlListView* pListView = GetCustomPosturesListView();
    ZYRVidWidget* pGP = RetrieveSypNamedObject("CustomPosturesGP");
    ZYRVidWidget* pAddBtn = RetrieveSypNamedObject("AddCustomPostureBtn");
    HAN_REQUIRE(pListView && pGP && pAddBtn, E_FAIL);

    SetUpList(*pListView, *MakeRef<ZYRVidMdlStandardList>());
    _subscriptions +=
        pListView->AddHandler(ZYRVidCtlListView::SelectionChanged(), this, &Self::_OnCustomPostureSelectionChanged);
    for (const auto* event : {&RightClick(), &Press(), &ReleaseEvt()}) {
        _subscriptions += pGP->AddHandler(*event, this, &Self::_OnCustomPostureMouseEvent);
    }
    // An action that removes a posture need not touch the rows: the set announces the change of
    // its children, and the list is brought up to date from there.
    for (const ZYREventName event : {ModelObject::CHILDREN_CHANGED(), {ZYRHumanFeatureVisuModified::ClassName()}}) {
        _subscriptions += Subscribe(postureSet, event, this, &Self::_UpdateCustomPosturesListView);
    }

    if (_humanData->is_reference) {
        // The listener is the source of the event below, and a member keeps it alive. Only a
        // reference needs it, as GetInWorkObject() answers null for any other human.
        _inWorkListener = MakeRef<ZYRHumanMmrListener>();
        _inWorkListener->Init(_humanData);
        _subscriptions += Subscribe(_inWorkListener, ZYRHumanFeatureDIWOChanged::ClassName(), this,
                                    &Self::_OnCustomPostureDIWOChanged);
        pListView->ActivateDefaultDnD();
        _subscriptions +=
            pListView->AddHandler(ZYRVidCtlListView::ItemsDragged(), this, &Self::_OnCustomPostureThumbnailDragged);
        _subscriptions +=
            pListView->AddHandler(ZYRVidCtlListView::ItemsDropped(), this, &Self::_OnCustomPostureThumbnailDropped);
    } else {
        // Only a reference human's postures can be reordered; the list may have shown one before.
        pListView->DeactivateDefaultDnD();
    }
    pAddBtn->SetVisibleFlag(!_humanData->is_instance);
    // Comes last, so an early return above leaves the expander as it was.
    SetCustomPosturesExpanderVisible(true);
    return S_OK;
}

/// Brings the list to the set's postures, in the set's order, keeping the items of those that it shows already.
HRESULT ZYRHumanPosturesVidCtl::_UpdateCustomPosturesListView() {
    HAN_TRACE("ENTER");
    // An open blend ends without being kept, because the popup holds an item whose row may be
    // about to go.
    CloseBlendPopup(false);
    const ZYRVidCtlListView* pListView = GetCustomPosturesListView();
    const ZYRISpecObject* postureSet = GetPostureSet();
    HAN_REQUIRE(pListView && postureSet, E_FAIL);
    // Every pass subscribes to the postures again. Without this reset one change would refresh an
    // item several times, and postures that have left the set would still be followed.
    _postureEvents.Reset();
    ZYRIVidMdl* model = pListView->GetSourceModel();
    if (!model) return S_OK;

    // Has to be filled before SetRows() changes the model. A kept item brings its old block along,
    // and blocks are what SetRows() compares: with new ones for the same postures, it would
    // rebuild the list on each pass.
    std::unordered_map<const ZYRISpecObject*, PostureItem> shown;
    for (int row = 0; row < model->GetRowCount(); ++row) shown[ItemAt(*model, row).GetPosture()] = ItemAt(*model, row);

    const ZYRISpecObject* inWork = GetInWorkObject();
    std::vector<Ref<ZYRISYPIntrospectable>> blocks;
    for (ZYRISpecObject* posture : postureSet->GetChildren()) {
        const PostureItem item = shown.contains(posture) ? shown[posture] : MakeCustomItem(*posture);
        item.RefreshTexts();
        item.RefreshImage();
        item.RefreshInWorkBar(inWork);
        FollowPosture(*posture, item);
        blocks.push_back(item.GetBlock());
    }
    SetRows(*model, blocks);
    // SetRows() may have replaced the rows, so the selection is taken from the editor again.
    ShowEditorSelection();
    return S_OK;
}

// Texts, image and bar are left to the caller, which refreshes them for kept items as well. The
// blend button starts hidden.
PostureItem ZYRHumanPosturesVidCtl::MakeCustomItem(ZYRISpecObject& posture) const {
    const PostureItem item(_customPostureFactory.CreateDataBlock());
    item.Set("Feature", &posture);
    item.Set("TooltipType", ZYRVidTooltipType::Short);
    item.ShowBlendButton(false);
    return item;
}

void ZYRHumanPosturesVidCtl::FollowPosture(ZYRISpecObject& posture, const PostureItem& item) {
    // The lambda holds its own copy of the item, which shares the block, so the refresh reaches
    // the shown row after the caller's loop has ended. Changes to attributes other than the alias
    // are ignored here.
    _postureEvents += Subscribe(&posture, ModelObject::MODIFIED(), [item](const ZYRCallbackEvent& event) {
        const auto* change = Cast<ZYRAttrValNotification>(event.notification);
        if (change && change->GetAttrName() == ZYRIAlias::kAttribute) item.RefreshTexts();
    });
    _postureEvents +=
        Subscribe(&posture, ZYRHumanPostureThumbnailRefreshed::ClassName(), [item] { item.RefreshImage(); });
}

void ZYRHumanPosturesVidCtl::_OnCustomPostureDIWOChanged() {
    const ZYRISpecObject* inWork = GetInWorkObject();
    ZYRIVidMdl& model = *GetCustomPosturesListView()->GetSourceModel();
    // All rows are refreshed, because the bar has to leave the posture that was in work as well as
    // reach the new one.
    for (int row = 0; row < model.GetRowCount(); ++row) ItemAt(model, row).RefreshInWorkBar(inWork);
    DispatchModifyProperty("ShowDIWObar");

    // Whoever else defines a posture in work has also given it to the human.
    if (inWork && inWork->GetFather() == GetPostureSet() && !_definingWorkObject) {
        BonesHaveMoved(MoveType::Begin);
        BonesHaveMoved(MoveType::End);
    }
}

bool ZYRHumanPosturesVidCtl::IsSelectionKeyHeld() {
    return HanDevice::IsPressed(ZYRKey::Shift) || HanDevice::IsPressed(ZYRKey::Control);
}

/// Selects the items of the editor's selected postures, in its order, and no others.
void ZYRHumanPosturesVidCtl::ShowEditorSelection() {
    ZYRVidCtlListView* pListView = GetCustomPosturesListView();
    if (!pListView || !pListView->GetSourceModel() || !GetEditorCSO()) return;

    // While the flag is up, _OnCustomPostureSelectionChanged() returns at once. Otherwise, with
    // Shift or Ctrl held, it would act on the items that are unselected here.
    const ScopedFlag syncing(_syncingSelection);
    HanUIServices::UnselectAll(pListView);
    for (const ZYRPathElement* path : GetEditorCSO()->GetElements()) {
        // The editor's selection can hold other things than postures. A path without a posture is
        // passed over, and so is a posture that has no row.
        const Ref<ZYRISpecObject> posture = Query<ZYRISpecObject>(path->FindElement(HumanFeatureType::kPosture));
        ZYRVidMdlIndex index;
        if (posture && SUCCEEDED(HanUIServices::RetrieveMdlIndexFromFeature(pListView, posture, index))) {
            HanUIServices::SelectMdlIndex(pListView, index, true, false);
        }
    }
}

/// Changes the editor's selection, which the list then follows.
void ZYRHumanPosturesVidCtl::ClickWithSelectionKey(const PostureItem& item) {
    ZYRCSO* pCSO = GetEditorCSO();
    const ZYRVidCtlListView* pListView = GetCustomPosturesListView();
    HAN_REQUIRE(pCSO && pListView);
    ZYRIVidMdl& model = *pListView->GetSourceModel();
    const ZYRVidMdlIndex clicked = model.FindIndex(item.GetBlock());
    const ZYRVidMdlIndexes selected = pListView->GetSelectionModel()->GetSelectedIndexes();
    if (!clicked.IsValid()) return;

    const auto add = [&](int row) {
        pCSO->AddElement(HanPLMServices::GetPathElement(ItemAt(model, row).GetPosture()), Notify::Later);
    };
    // The range starts at the last of the selected indexes. From row 2, a click on row 5 adds 2, 3
    // and 4 in the loop and 5 after it; a click on row 0 adds 2, 1 and 0. Shift alone first takes
    // the selected postures out, so the range replaces them; with Ctrl it joins them. With nothing
    // selected the range has no start, and the click does nothing.
    if (HanDevice::IsPressed(ZYRKey::Shift)) {
        if (selected.empty()) return;
        if (!HanDevice::IsPressed(ZYRKey::Control)) {
            for (const ZYRISpecObject* posture : PosturesOf(selected))
                pCSO->RemoveElementsHolding(posture, Notify::Later);
        }
        for (int row = selected.back().row; row != clicked.row; row += row < clicked.row ? 1 : -1) add(row);
        add(clicked.row);
    } else if (pListView->GetSelectionModel()->IsSelected(clicked)) {
        pCSO->RemoveElementsHolding(item.GetPosture(), Notify::Later);
    } else {
        add(clicked.row);
    }
    // The changes above were made with Notify::Later, so a whole range is announced once and not
    // posture by posture.
    pCSO->DispatchChange();
    ShowEditorSelection();  // Also when the editor had the posture already, and so announced nothing.
}

/// A plain click in the list takes every posture out of the editor's selection.
void ZYRHumanPosturesVidCtl::_OnCustomPostureMouseEvent() {
    // With a key held the selection must survive the click, since ClickWithSelectionKey() builds
    // on it.
    if (IsSelectionKeyHeld()) return;
    ZYRCSO* pCSO = GetEditorCSO();
    HAN_REQUIRE(pCSO);
    for (const ZYRPathElement* path : pCSO->GetElements()) {
        if (path->FindElement(HumanFeatureType::kPosture)) pCSO->RemoveElement(path, Notify::Later);
    }
    pCSO->DispatchChange();
}

/// While a selection key is held, only the editor's selection may take anything out of the list's.
void ZYRHumanPosturesVidCtl::_OnCustomPostureSelectionChanged(ZYRVidMdlSelectionChangedEventArgs& change) {
    if (_syncingSelection || !IsSelectionKeyHeld()) return;
    // Select() may raise this event again; the flag makes such a nested call return at the test
    // above.
    const ScopedFlag syncing(_syncingSelection);
    for (const ZYRVidMdlIndex& index : change.unselected) {
        GetCustomPosturesListView()->GetSelectionModel()->Select(index, false);
    }
}

void ZYRHumanPosturesVidCtl::AddCustomPostureBtnClickEvent() {
    HAN_REQUIRE(GetPostureSet());
    // Does what a plain click does, so the command starts with no posture selected, unless Shift
    // or Ctrl is held.
    _OnCustomPostureMouseEvent();
    ZYRAfrStartCommand("ZYRHumanCreatePostureHdr",
                       {{"PLMNavOccurrence", _humanOccurrence}, {"ParentSpecObj", GetPostureSet()}});
}

void ZYRHumanPosturesVidCtl::HandleActions() {
    // These two name their scope, so neither the user's setting nor Alt has a say in it.
    _subscriptions += AddHandler(
        ApplyAction(), [this](const auto& action) { Apply(PostureItem(action.item), BlendScope::WholeBody); });
    _subscriptions += AddHandler(ApplySelectedAction(), [this](const auto& action) {
        Apply(PostureItem(action.item), BlendScope::SelectedBones);
    });
    // For any other human the handlers below are not added, so its postures can be applied from
    // here but not changed.
    if (!_humanData->is_reference) return;

    _subscriptions += AddHandler(CompileAction(), this, &Self::_OnCustomPostureAction_Compile);
    _subscriptions += AddHandler(DeleteAction(), this, &Self::_OnCustomPostureAction_Delete);
    _subscriptions += AddHandler(DuplicateAction(), this, &Self::_OnCustomPostureAction_Duplicate);
    _subscriptions += AddHandler(MoveAction(), this, &Self::_OnCustomPostureAction_Move);
    _subscriptions += AddHandler(RenameAction(), this, &Self::_OnCustomPostureAction_Rename);
    _subscriptions += AddHandler(UpdateAction(), this, &Self::_OnCustomPostureAction_Update);
}

void ZYRHumanPosturesVidCtl::_OnCustomPostureAction_Compile(ZYRSYPHumanActionEventArgs& action) {
    HAN_TRACE("ENTER");
    // Takes at least two postures. They go to the command in the order of the list, whatever the
    // order of the selection: rows 4, 1 and 3 are sorted to 1, 3 and 4.
    HAN_REQUIRE(GetPostureSet() && 1 < action.selection.size());
    std::ranges::sort(action.selection, {}, &ZYRVidMdlIndex::row);
    const SpecObjectArray postures = PosturesOf(action.selection);
    if (postures.empty()) return;
    ZYRAfrStartCommand("ZYRHumanCompileAnimationHdr", {{"PostureSpecObjList", Box(postures)}});
}

void ZYRHumanPosturesVidCtl::_OnCustomPostureAction_Delete(ZYRSYPHumanActionEventArgs& action) {
    HAN_TRACE("ENTER");
    ZYRISpecObject* postureSet = GetPostureSet();
    HAN_REQUIRE(postureSet);
    // The selection goes before the item: action.item counts only when the selection is empty.
    const SpecObjectArray postures = PosturesOf(action.selection.empty() ? std::vector{action.item} : action.selection);
    if (postures.empty() || postureSet->RefusesChange()) return;

    // Opened after the checks, so a refused deletion starts no transaction, and once before the
    // loop, so that one title covers all the removed postures.
    ZYRVivoExpHumanUndoRedo::BeginTransaction(PosingText("CustomPosture.Delete.UndoTitle"));
    for (ZYRISpecObject* posture : postures) postureSet->Remove(posture);
}

// Works on the action's item alone; unlike deletion, it does not look at the selection.
void ZYRHumanPosturesVidCtl::_OnCustomPostureAction_Duplicate(ZYRSYPHumanActionEventArgs& action) {
    HAN_TRACE("ENTER");
    const Ref<ZYRISpecObject> posture = PostureItem(action.item).GetPosture();
    HAN_REQUIRE(posture);
    ZYRAfrStartCommand("ZYRHumanChildDuplicateHdr", {{"PostureSpecObj", posture}});
}

void ZYRHumanPosturesVidCtl::_OnCustomPostureAction_Update(ZYRSYPHumanActionEventArgs& action) {
    HAN_TRACE("ENTER");
    const Ref<ZYRISpecObject> posture = PostureItem(action.item).GetPosture();
    HAN_REQUIRE(posture);
    ZYRAfrStartCommand("ZYRHumanUpdatePostureHdr",
                       {{"PostureSpecObj", posture}, {"PLMNavOccurrence", _humanOccurrence}});
}

void ZYRHumanPosturesVidCtl::_OnCustomPostureAction_Move(ZYRSYPHumanMoveActionEventArgs& action) {
    HAN_TRACE("ENTER");
    const Ref<ZYRISpecObject> posture = PostureItem(action.item).GetPosture();
    HAN_REQUIRE(posture && GetPostureSet());
    MovePosture(*posture, action.moveUp ? -1 : 1);
}

// The sign picks the command and the offset goes along with it: -1 starts the move up, 3 the move
// down. An offset of 0 would also start the move down, so a caller has to rule it out, as the drop
// handler does.
void ZYRHumanPosturesVidCtl::MovePosture(ZYRISpecObject& posture, int offset) {
    ZYRAfrStartCommand(
        offset < 0 ? "ZYRHumanChildReorderMoveUpHdr" : "ZYRHumanChildReorderMoveDownHdr",
        {{"HumanRoot", _humanData->dataRef->feat.root}, {"PostureSpecObj", &posture}, {"NewPosition", Box(offset)}});
}

void ZYRHumanPosturesVidCtl::_OnCustomPostureAction_Rename(ZYRSYPHumanActionEventArgs& action) {
    HAN_TRACE("ENTER");
    const PostureItem item(action.item);
    HAN_REQUIRE(item.GetPosture());
    // Tested before the popup opens, so that nobody types a name which the posture would then
    // refuse.
    if (item.GetPosture()->RefusesChange()) return;
    item.Set("ShowRenamePopup", true);
    DispatchModifyProperty("ShowRenamePopup");

    const ZYRVidCtl* content = action.viewItem ? action.viewItem->GetContent() : nullptr;
    // Without a view item or its content the popup is still shown, only without the focus in its
    // editor.
    if (ZYRVidWidget* editor = content ? content->FindSypNamedObject("RenameEditor") : nullptr) editor->SetFocus();
}

/// The popup's editor has written the new name into the item's label.
void ZYRHumanPosturesVidCtl::OnPopupCustomPostureRenameClosed(ZYRSYPEventArgs& args) {
    const PostureItem item = PostureItem::Holding(args.GetSender());
    const Ref<ZYRISpecObject> posture = item.GetPosture();
    if (!posture || !HasValidHuman()) return;

    // An empty or unchanged name opens no transaction. As the label has been overwritten by then,
    // RefreshTexts() is needed in this case too: after a cleared name it shows the posture's own
    // texts again.
    if (const ZYRUnicodeString name = item.GetLabel(); !name.empty() && name != posture->GetAlias()) {
        ZYRVivoExpHumanUndoRedo::BeginTransaction(PosingText("CustomPosture.Rename.UndoTitle"));
        posture->SetAlias(name);
    }
    item.RefreshTexts();
    item.Set("ShowRenamePopup", false);
    DispatchModifyProperty("ShowRenamePopup");
}

void ZYRHumanPosturesVidCtl::_OnCustomPostureThumbnailDragged() {
    HAN_TRACE("ENTER");
    // The flag and the status request below are a pair with those in the drop handler, which takes
    // both back.
    _dragging = true;
    RequestStatusChange(ZYRCommandMessage::Activate);
    std::exchange(_hoveredItem, {}).ShowBlendButton(false);
    DispatchModifyProperty("ShowBlendButton");
}

/// The list has moved its rows already: the set follows, or else the rows go back.
void ZYRHumanPosturesVidCtl::_OnCustomPostureThumbnailDropped(ZYRVidItemsDroppedEventArgs& drop) {
    HAN_TRACE("ENTER");
    // Done before any check, so that a failed drop cannot leave the panel in its dragging state.
    _dragging = false;
    RequestStatusChange(ZYRCommandMessage::ReleaseFocus);
    const ZYRISpecObject* postureSet = GetPostureSet();
    HAN_REQUIRE(postureSet);

    if (drop.GetSuccess() && drop.GetElementsNb() == 1) {
        const PostureItem item(drop.GetElements().front());
        const int positionInSet = postureSet->GetPosition(item.GetPosture());
        // Rows count from 0 and positions in the set from 1, hence the + 1. A posture at position
        // 2 that lands on row 4 is now at 5, so it moves by 3. One that lands where it was starts
        // no command.
        const int positionInList = GetCustomPosturesListView()->GetSourceModel()->FindIndex(item.GetBlock()).row + 1;
        if (positionInSet > 0 && positionInList > 0 && positionInList != positionInSet) {
            drop.Consume();
            MovePosture(*item.GetPosture(), positionInList - positionInSet);
        }
    }
    _UpdateCustomPosturesListView();
}
