// What the commands that change a human's features have in common.
#pragma once

#include "command/CommandHeader.h"
#include "core/Catalogues.h"
#include "human/plm/HumanFeatures.h"
#include "human/plm/HumanUndo.h"

/// Does its work when it is activated, which it asks for itself, and ends.
class HanFeatureCmd : public ZYRCommand {
public:
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) final;

protected:
    /// The target is the header argument of that name, or else the selection.
    HanFeatureCmd(const ZYRString& name, std::string_view targetArgument);

    /// False when something that the work needs is missing.
    virtual bool Run() = 0;

    bool HasTargets() const { return !_targets.empty(); }
    /// Null unless there is exactly one target.
    ZYRISpecObject* GetTarget() const { return _targets.size() == 1 ? _targets.front().Get() : nullptr; }

private:
    SpecObjectArray _targets;
};

/// Opens the undo step for the changes that follow. `refresh` runs after its undo and after its redo.
Ref<ZYRHumanCustomGlobalUndo> CreateUndoCommand(const ZYRString& transactionName, const ZYRUnicodeString& title,
                                                HumanData* data, ZYRHumanCustomGlobalUndo::Callback refresh);

/// "UNDO" or "REDO", for traces.
const char* NameOf(EGlobalUndoType type);

/// A text of the catalogue "ZYRVivoExpHumanUI".
ZYRUnicodeString HumanUIText(std::string_view key);

/// Tells the user that a command needs a human; `messageKey` says what to select.
void ShowHumanSelectionError(std::string_view messageKey);
