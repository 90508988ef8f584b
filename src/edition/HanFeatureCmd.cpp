/*
 * Carries a feature command from its header arguments to one run of its work. The constructor
 * settles the targets and requests activation; Activate then calls the derived class's Run and
 * requests destruction, whether or not Run succeeded. The free functions supply such commands with
 * their undo step and their texts.
 */
#include "edition/HanFeatureCmd.h"

#include <algorithm>
#include "PrivateInterfaces/HanDlgServices.h"

#include "core/Diagnostics.h"

HanFeatureCmd::HanFeatureCmd(const ZYRString& name, std::string_view targetArgument)
    : ZYRCommand(nullptr, name, ZYRCommandMode::Parallel) {
    const ZYRAfrCommandHeaderArgs& args = ZYRAfrGetArguments();
    const auto target = Query<ZYRISpecObject>(args.Get(targetArgument));
    // An argument that is absent or is not a ZYRISpecObject falls back to the selection, which may
    // hold no feature or several.
    _targets = target ? SpecObjectArray{target} : GetSelectedFeatures();

    const auto message = static_cast<ZYRCommandMessage>(args.GetValue<int>("RequestStatusChangeMode").value_or(0));
    // Only ActivateShared is passed through; a missing argument or another value becomes a plain
    // Activate.
    RequestStatusChange(message == ZYRCommandMessage::ActivateShared ? message : ZYRCommandMessage::Activate);
}

ZYRStatusChange HanFeatureCmd::Activate(ZYRCommand* from, ZYRNotification* notification) {
    HAN_TRACE("%s ENTER", IsA());
    // A derived constructor may have requested destruction because something was missing; Run is
    // then skipped and need not check for it again.
    if (IsDestructionRequested()) return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRCommand::Activate(from, notification);
    // A target that may not change, such as a feature of a read-only human, is refused before the command opens its
    // undo step.
    const bool refused =
        std::ranges::any_of(_targets, [](const ZYRISpecObject* target) { return target->RefusesChange(); });
    const bool ran = !refused && Run();
    RequestDelayedDestruction();
    return ran ? status : ZYRStatusChange::NothingToDo;
}

Ref<ZYRHumanCustomGlobalUndo> CreateUndoCommand(const ZYRString& transactionName, const ZYRUnicodeString& title,
                                                HumanData* data, ZYRHumanCustomGlobalUndo::Callback refresh) {
    // Returned so that the caller can fill in the object and related fields that its refresh
    // callback reads.
    const auto undo = MakeRef<ZYRHumanCustomGlobalUndo>(data, std::move(refresh));
    OpenUndoStep(transactionName, title, undo);
    return undo;
}

const char* NameOf(EGlobalUndoType type) {
    return type == EGlobalUndoType::Undo ? "UNDO" : "REDO";
}

ZYRUnicodeString HumanUIText(std::string_view key) {
    return ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", key);
}

void ShowHumanSelectionError(std::string_view messageKey) {
    HanDlgServices::showPopupError(HumanUIText("HumanSelectionErrorMsg.Title"), HumanUIText(messageKey));
}
