// The commands on the products that are attached to a human's bones. They all work on the selection.

#include "PrivateInterfaces/HanDlgServices.h"
#include "PrivateInterfaces/HanUIServices.h"
#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "edition/HanFeatureCmd.h"
#include "frame/Editor.h"
#include "frame/ObjectInterfaces.h"
#include "framework/HanCommandContext.h"
#include "human/plm/Connections.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanGlobal.h"
#include "human/runtime/RTHuman.h"
#include "model/Selection.h"

namespace {

/// That of the first selected feature that has one.
HumanData* GetSelectedHuman() {
    // The order of the selection decides: with features of two humans selected, the first one's
    // human is taken. Null covers both an empty selection and one without any human's feature, so
    // callers must test it.
    for (ZYRISpecObject* feature : GetSelectedFeatures()) {
        if (HumanData* data = HanPLMServices::GetHumanData(feature)) return data;
    }
    return nullptr;
}

// Only the last element of the path counts. Null when that is no feature or one of another type,
// so each caller tests the result before using it.
Ref<ZYRISpecObject> AttachmentAtLeaf(const ZYRPathElement& path) {
    const auto feature = Query<ZYRISpecObject>(path.GetLeaf());
    return feature && feature->IsSubTypeOf(HumanFeatureType::kAttachedPrd) ? feature : nullptr;
}

// Changes the attachment on the first selected path alone; others in the selection keep their
// status.
void SetSelectedAttachmentStatus(HumanConnectionActiveStatus status) {
    const ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    HAN_REQUIRE(editor);
    const HumanData* data = GetSelectedHuman();
    HAN_REQUIRE(data && data->valid);
    const Ref<ZYRISpecObject> attachment = AttachmentAtLeaf(*editor->GetCSO()->GetElements().front());
    HAN_REQUIRE(attachment && attachment->GetFather());
    if (attachment->RefusesChange()) return;

    // Comes after the checks above, so a selection they turn away leaves no step in the history.
    ZYRVivoExpHumanUndoRedo::AddFeatureTransaction(HumanUIText("HanPrdAttach.undoDeletion"),
                                                   "ZYRVivoExpHumanHistoryAddTransaction");
    // An attachment is only switched off on a human that the runtime instantiated; the step is recorded all the same.
    if (status == HumanConnectionActiveStatus::Inactive) HAN_REQUIRE(data->human->GetHumanInstance());
    HanPLMServicesConnection::setAttrAttachStatus(attachment, status);
    attachment->Redraw();
}

/// The attachments that a deletion removed.
struct prdSubscribeData : virtual ZYRBaseUnknown {
    // In order of removal. The undo step shares this object with the delete command, which fills
    // it after the step was created.
    SpecObjectArray specObjList;
};

// Runs for the undo step of a deletion. It reads the list without changing it, so the same step
// can go back and forth repeatedly. After two attachments were removed, an undo announces two
// created connections, and the other direction two deleted ones.
HRESULT RefreshProductSubscribe(ZYRHumanCustomGlobalUndo& undo, EGlobalUndoType type) {
    HAN_TRACE("%s", NameOf(type));
    HumanData* data = undo.GetHumanData();
    const auto* removed = dynamic_cast<const prdSubscribeData*>(undo.object.Get());
    HAN_REQUIRE(data && data->is_reference && data->valid && removed, E_FAIL);

    // Precedes the events, so that their receivers meet connections already rebuilt.
    ZYRRTHumanConnectionEngine::Get().RebuildConnections(data);
    for (ZYRISpecObject* attachment : removed->specObjList) {
        if (type == EGlobalUndoType::Undo) {
            data->events->DispatchConnectionCreated(attachment);
        } else {
            data->events->DispatchConnectionDeleted(attachment);
        }
    }
    return S_OK;
}

}  // namespace

class HanProductAttachmentActivateCmd : public ZYRCommand {
    ZYR_COMPONENT(HanProductAttachmentActivateCmd, ZYRCommand);

    // All the work happens in the constructor; the command keeps no state and asks for its own end
    // at once.
    HanProductAttachmentActivateCmd() : ZYRCommand(nullptr, ClassName(), ZYRCommandMode::Parallel) {
        RequestDelayedDestruction();
        SetSelectedAttachmentStatus(HumanConnectionActiveStatus::Active);
    }
};
ZYR_REGISTER(HanProductAttachmentActivateCmd);

class HanProductAttachmentDeactivateCmd : public ZYRCommand {
    ZYR_COMPONENT(HanProductAttachmentDeactivateCmd, ZYRCommand);

    HanProductAttachmentDeactivateCmd() : ZYRCommand(nullptr, ClassName(), ZYRCommandMode::Parallel) {
        RequestDelayedDestruction();
        SetSelectedAttachmentStatus(HumanConnectionActiveStatus::Inactive);
    }
};
ZYR_REGISTER(HanProductAttachmentDeactivateCmd);

/// Deletes the selected attachments and, if the user wishes, their products.
class HanProductAttachmentDeleteCmd : public ZYRCommand {
    ZYR_COMPONENT(HanProductAttachmentDeleteCmd, ZYRCommand);

    HanProductAttachmentDeleteCmd() : ZYRCommand(nullptr, ClassName(), ZYRCommandMode::Parallel) {
        // Whichever way this returns, after a cancelled question or a full deletion, the request
        // to end follows.
        Delete();
        RequestDelayedDestruction();
    }

private:
    void Delete() {
        const ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
        HAN_REQUIRE(editor);
        _data = GetSelectedHuman();
        HAN_REQUIRE(_data && _data->is_reference && _data->valid);
        // Asked of the set that holds the attachments, and before the popup, so nobody answers a
        // question about a change that is then refused.
        if (_data->dataRef->feat.attached_prd_set->RefusesChange()) return;
        const HPopupButton answer =
            HanDlgServices::showPopup(HumanUIText("HanPrdAttach.removeTitle"),
                                      HumanUIText("HanPrdAttach.removeContent"), HanDlgServices::kYesNoCancel);
        // Yes removes the products too, No only the attachments. Any other answer leaves before an
        // undo step exists.
        if (answer != HPopupButton::Yes && answer != HPopupButton::No) return;

        // The step receives the list while it is still empty, and Remove fills it through the
        // shared reference. Assigning a new object to _removed after this would leave the step
        // with an empty list.
        CreateUndoCommand("HanProductAttachment", HumanUIText("HanPrdAttach.undoModification"), _data,
                          RefreshProductSubscribe)
            ->object = _removed;
        // With Yes, an earlier round may already have removed a later path's attachment. If A and
        // B hold the same product, A's round deletes the product, RemoveProductOf then removes B,
        // and B's own round skips it.
        for (const ZYRPathElement* path : editor->GetCSO()->GetElements()) {
            const Ref<ZYRISpecObject> attachment = AttachmentAtLeaf(*path);
            // One that went with an earlier product has no human any more; another human's is not this step's.
            if (!HAN_ASSERT(attachment) || HanPLMServices::GetHumanData(attachment) != _data) continue;
            // Ends the loop, not the method: the rebuild below still has to run for those already
            // removed.
            if (!HAN_ASSERT(HanPLMServicesConnection::getAttrBone(attachment))) break;
            Remove(*attachment);
            if (answer == HPopupButton::Yes) RemoveProductOf(*attachment);
        }
        // Once for the whole deletion, after the last removal.
        ZYRRTHumanConnectionEngine::Get().RebuildConnections(_data);
        if (_data->editingCommand) DispatchCallbacks(editor->GetCSO(), ZYRCSOChangeNotification());
    }

    // The attachment must still have a father. The event goes out before the detachment, so
    // receivers still find it in its place.
    void Remove(ZYRISpecObject& attachment) {
        _removed->specObjList.emplace_back(&attachment);
        _data->events->DispatchConnectionDeleted(&attachment);
        attachment.GetFather()->Remove(&attachment);
    }

    /// The attachments of its parts go with it.
    void RemoveProductOf(ZYRISpecObject& attachment) {
        const auto productOf = HanPLMServicesConnection::getAttrOccurrenceLinkToProductInstance;
        if (ZYRIPLMNavOccurrence* product = productOf(&attachment)) product->GetFather()->RemoveProduct(product);
        // Searches the human's whole set, not just the selection, for attachments whose product no
        // longer resolves. These pass through Remove as well, so an undo announces them too.
        for (ZYRISpecObject* other : _data->dataRef->feat.attached_prd_set->GetChildren()) {
            if (!productOf(other)) Remove(*other);
        }
    }

    HumanData* _data = nullptr;
    Ref<prdSubscribeData> _removed = MakeRef<prdSubscribeData>();
};
ZYR_REGISTER(HanProductAttachmentDeleteCmd);

/// Is the human's editing command while the runtime's handler edits the selected attachment.
class HanProductAttachmentCmd : public ZYRCommand {
    ZYR_COMPONENT(HanProductAttachmentCmd, ZYRCommand);

    HanProductAttachmentCmd()
        : ZYRCommand(nullptr, ClassName(), ZYRCommandMode::Parallel),
          _occurrence(HanPLMServices::GetCurrentErgoHuman()),
          _data(HanPLMServices::GetHumanData(_occurrence)) {
        if (!Begin()) RequestDelayedDestruction();
    }

    // Also the way out when Begin fails. The exchange empties _data first, so a repeated call,
    // even one from within the handler, doesn't end the edit twice.
    void RequestDelayedDestruction() override {
        HanUIServices::UnregisterCommand(this);
        if (HumanData* data = std::exchange(_data, nullptr)) {
            // Another command may have taken over as the editing command by now; that one stays.
            if (data->editingCommand == this) data->editingCommand.Reset();
            // A null command ends the edit. Only the handler can have set _handle, so without one
            // there is nothing to end.
            if (_handle) CallHandler(*data, nullptr);
        }
        _handle.Reset();
        _occurrence.Reset();
        ZYRCommand::RequestDelayedDestruction();
    }

private:
    // Each false return comes before the command is registered or the handler called.
    bool Begin() {
        if (!_data || !_data->valid) {
            ShowHumanSelectionError("HumanSelectionErrorMsg.Message2");
            return false;
        }
        if (_data->dataRef->feat.attached_prd_set->RefusesChange()) return false;
        ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
        HAN_REQUIRE(editor, false);
        // Copied before the confirmation, as the paths are needed again after it.
        const ZYRPathList selected = editor->GetCSO()->GetElements();
        if (!HanUIServices::ShowEditPopupConfirmation(_data)) return false;

        SetHumanEditingCommand(_data, this, true);
        HanUIServices::RegisterHumanCommand(this, _data, editor);
        // The command that has just ended may have emptied the selection.
        if (!selected.empty() && AttachmentAtLeaf(*selected.front())) editor->GetCSO()->AddElement(selected.front());
        CallHandler(*_data, this);
        return true;
    }

    void CallHandler(HumanData& data, ZYRCommand* command) {
        // Looked up anew at each call. Without a handler nothing happens and the command runs on.
        if (const auto& handler = hotLoadedFunctions().editAttachment) handler(_handle, data, _occurrence, command);
    }

    // Must stay declared before _data, whose initializer reads it.
    Ref<ZYRIPLMNavOccurrence> _occurrence;
    HumanData* _data;
    Ref<ZYRBaseUnknown> _handle;
};
ZYR_REGISTER(HanProductAttachmentCmd);

class ZYREEditProductAttachment : public ZYRIEdit {
    ZYR_COMPONENT(ZYREEditProductAttachment, ZYRIEdit);

    // The path is ignored: the command works on the current human and the selection.
    ZYRCommand* Activate(ZYRPathElement*) override { return new HanProductAttachmentCmd(); }
};
ZYR_REGISTER(ZYREEditProductAttachment);
ZYR_REGISTER_EXTENSION(ZYREEditProductAttachment, ZYRIEdit, HumanFeatureType::kAttachedPrd);

class ZYRESelectableForMoveProductAttachment : public ZYRILPSelectableForMove {
    ZYR_COMPONENT(ZYRESelectableForMoveProductAttachment, ZYRILPSelectableForMove);
};
ZYR_REGISTER(ZYRESelectableForMoveProductAttachment);
ZYR_REGISTER_EXTENSION(ZYRESelectableForMoveProductAttachment, ZYRILPSelectableForMove, HumanFeatureType::kAttachedPrd);
