/*
 * Offers dropped files one by one to the current workbench's receiver and gathers the names of
 * those it did not take into one message.
 */
#include "frame/Drop.h"

#include "core/Catalogues.h"
#include "core/Files.h"
#include "frame/ApplicationFrame.h"

DropResult ZYRExtIAfrDnDExternalObjects::DropExternalObjects(const std::vector<ZYRUnicodeString>& files,
                                                             ZYRDropPoint point, ZYRUnicodeString& message) {
    const auto receiver = QueryWorkbench<ZYRIAfrDropExternalObject>(kDropRole);
    std::string refused;
    for (const ZYRUnicodeString& file : files) {
        ZYRDlgDroppedFileNotification dropped(file);
        // With no receiver each file falls through to the refusal; an empty drop counts as taken
        // and leaves `message` untouched.
        if (receiver && receiver->DropOnApplication(&dropped, point) == DropResult::Taken) continue;
        refused += (refused.empty() ? "" : ", ") + ZYRFilePath(file).basename;
    }
    if (refused.empty()) return DropResult::Taken;
    message = ZYRMsgCatalog::BuildMessage("ZYRFrame", "Drop.Refused", {refused});
    return DropResult::Refused;
}
