/*
 * Brackets a change of posture between two scans, one in the constructor and one in Commit, and
 * hands the pair to the undo stack as a single step. A null transaction means that there is
 * nothing to record.
 */
#include "posing/manipulators/PostureEdit.h"

#include "core/Catalogues.h"
#include "frame/ApplicationFrame.h"
#include "human/plm/HumanInterfaces.h"
#include "human/plm/HumanUndo.h"
#include "human/runtime/HumanData.h"

ZYRUnicodeString PosingText(std::string_view key, const std::vector<ZYRUnicodeString>& parameters) {
    return ZYRMsgCatalog::BuildMessage("ZYRHumanPosingSectionCtl", key, parameters);
}

void TellPosing(const ZYRUnicodeString& text) {
    if (ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame())
        frame->SetMessage(ZYRApplicationFrame::MessageKind::Notice, text);
}

PostureEdit::PostureEdit(const HumanData& human) : _instance(human.inst_provider) {
    if (!_instance) return;
    _transaction = MakeRef<ZYRVivoExpHumanEditionPostureTransaction>(_instance);
    _transaction->ScanOriginPosture();
}

void PostureEdit::Commit(const ZYRUnicodeString& title) {
    // The member is emptied before anything else, so a second Commit finds null and adds no second
    // step.
    const Ref<ZYRVivoExpHumanEditionPostureTransaction> transaction = std::exchange(_transaction, nullptr);
    if (!transaction) return;
    transaction->ScanTargetPosture();
    ZYRVivoExpHumanUndoRedo::AddTransaction(_instance, title, transaction);
}
