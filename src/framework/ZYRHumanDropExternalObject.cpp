// Files dropped on the human workbenches: images go to the material panels, animations to the import command.

#include <algorithm>

#include "command/CommandHeader.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Scoped.h"
#include "core/Text.h"
#include "frame/Drop.h"
#include "frame/Layout.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/RenderingPanels.h"
#include "human/runtime/HumanGlobal.h"

namespace {

// Both classes below are registered under these two names, so the two workbenches handle a drop
// alike.
constexpr const char* kFXWorkbenchDrop = "ZYRHumanFXWorkbench_AfrDropOnApplication";
constexpr const char* kAnimationWorkbenchDrop = "ZYRHumanAnimationWorkbench_AfrDropOnApplication";

// Entries must be in lower case and without a dot, because the file's extension is lowered and
// then compared whole: "PNG" becomes "png" and matches.
constexpr std::string_view kImageExtensions[] = {"jpg", "jpe",  "jpeg", "pic", "png", "psd", "rgb",
                                                 "tif", "tiff", "tga",  "bmp", "svg", "dds", "hdr"};
constexpr std::string_view kAnimationExtensions[] = {"bvh", "hanim"};

/// The files of the drop in progress.
std::size_t dropCount = 0;

// False lets the caller try its next handler. An open DroppedImages panel gets the file at once;
// otherwise an open Material panel has to start the action first. If that start fails, the drop
// still counts as taken, so no other handler receives the file.
bool DropImage(const ZYRUnicodeString& file) {
    const Ref<ZYRRbaPanelManager> manager = ZYRRbaPanelManager::GetPanelManager();
    if (!manager) return false;
    ZYRFrmWindow* window = ZYRFrmLayout::GetCurrentLayout()->GetCurrentWindow();
    if (!manager->IsPanelOpen(ZYRRbaPanelManager::Panel::DroppedImages, window)) {
        if (!manager->IsPanelOpen(ZYRRbaPanelManager::Panel::Material, window)) return false;
        if (FAILED(manager->StartDragAndDropAction(window))) return true;
    }
    manager->PropagateDragAndDropAction(file, window);
    return true;
}

// False only when the import header is missing. The outcome of the started command is not looked
// at.
bool DropAnimation(const ZYRUnicodeString& file) {
    ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList("ZYRHumanImportAnimationCmdHdr");
    if (!header) return false;
    // The arguments are scoped to this start, so a later start from the same header does not
    // inherit the file path.
    const ScopedHeaderArgs args(*header, {{"filepath", Box(file)}});
    if (dropCount > 1) {
        // The drop's own undo step covers the imports.
        header->GetArgs().Set("NoEdit", Box(1));
        header->GetArgs().Set("NoUndoRedoTransaction", Box(1));
    }
    header->StartCommand();
    return true;
}

}  // namespace

class ZYRHumanDnDExternalObjects : public ZYRExtIAfrDnDExternalObjects {
    ZYR_COMPONENT(ZYRHumanDnDExternalObjects, ZYRExtIAfrDnDExternalObjects);

    DropResult DropExternalObjects(const std::vector<ZYRUnicodeString>& files, ZYRDropPoint point,
                                   ZYRUnicodeString& message) override {
        // Set before the base class handles the files, because DropAnimation reads the count to
        // tell a single file from several.
        const ScopedValue count(dropCount, files.size());
        // A single file leaves the undo step to its import. From two files on, one step is opened
        // here and the imports are told to open none.
        if (dropCount > 1) {
            OpenUndoStep(ClassName(),
                         ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", "DnDMultipleFiles.UndoTitle", {},
                                                     "DnD multiple files"),
                         MakeRef<ZYRHumanCustomGlobalUndo>());
        }
        return ZYRExtIAfrDnDExternalObjects::DropExternalObjects(files, point, message);
    }
};
ZYR_REGISTER_EXTENSION(ZYRHumanDnDExternalObjects, ZYRIAfrDnDExternalObjects, kFXWorkbenchDrop,
                       kAnimationWorkbenchDrop);

class ZYRHumanDropExternalObject : public ZYRIAfrDropExternalObject {
    ZYR_COMPONENT(ZYRHumanDropExternalObject, ZYRBaseUnknown);

    DropResult DropOnApplication(ZYRNotification* notification, ZYRDropPoint) override {
        const auto* notif = Cast<ZYRDlgDroppedFileNotification>(notification);
        // Any notification other than a file drop is refused.
        HAN_REQUIRE(notif, DropResult::Refused);
        const ZYRFilePath path(notif->fileName);
        const auto isOneOf = [extension = ToLowerAscii(path.extension)](const auto& extensions) {
            return std::ranges::count(extensions, extension) > 0;
        };
        // A replayed session takes its files from its own input folder.
        const bool replayed = IsSwitchSet("WBR_PVN_IN") && IsSwitchSet("WBR_PVN_OUT");
        ZYRUnicodeString file = notif->fileName;
        // Only the base name is kept, so a recorded "clip.bvh" is looked for in the input folder
        // wherever it was first dropped from.
        if (replayed) file = JoinPath(ZYRGetEnv("WBR_PVN_IN"), path.basename);

        HumanData* human = HanPLMServices::GetCurrentHuman();
        const auto& fallback = hotLoadedFunctions().dropFile;
        // The first handler that takes the file ends the chain. Images need a current human,
        // animations do not, and the fallback may be called with a null human. An image that finds
        // no open panel goes on to the fallback.
        const bool taken = (human && isOneOf(kImageExtensions) && DropImage(file)) ||
                           (isOneOf(kAnimationExtensions) && DropAnimation(file)) ||
                           (fallback && fallback(human, file) == S_OK);
        return taken ? DropResult::Taken : DropResult::Refused;
    }
};
ZYR_REGISTER_EXTENSION(ZYRHumanDropExternalObject, ZYRIAfrDropExternalObject, kFXWorkbenchDrop,
                       kAnimationWorkbenchDrop);
