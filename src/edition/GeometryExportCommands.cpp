// The commands that turn the current human into surfaces or solids. Each has done its work once it is constructed.
// Those with an offset read it, in millimetres, from the text argument "Offset".

#include "PrivateInterfaces/HanDlgServices.h"
#include "command/CommandHeader.h"
#include "command/Undo.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "core/Text.h"
#include "frame/ApplicationFrame.h"
#include "frame/Editor.h"
#include "human/geometry/HanGeometryServices.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/runtime/RTHuman.h"
#include "model/Selection.h"

namespace {

constexpr const char* kCatalogue = "HanExportToSurfaceCmd";
// Used when "Offset" is absent or does not start with a number.
constexpr double kDefaultOffset = 2;

// What differs between surface, BQN and solid exports. Edge mode and offset are not part of it:
// they vary per run and travel in HanExportOptions.
struct ExportKind {
    HanGeometryServices::Exporter exporter;
    const char* undoKey;
    const char* icon;
    /// The key of the progress dialog's title.
    const char* taskName;
};

constexpr ExportKind kSurface{&HanGeometryServices::ExportToSurface, "HanExportToSurfaceCmd.Undo",
                              "I_QEVExportToSurface_032", "HanExportToSurfaceCmd"};
constexpr ExportKind kBQN{&HanGeometryServices::ExportToBQN, "HanExportToSurfaceCmd.UndoBQN", "I_QEVExportToBQN_032",
                          "HanExportToBQNCmd"};
constexpr ExportKind kSolid{&HanGeometryServices::ExportToSolid, "HanExportToSurfaceCmd.UndoSolid",
                            "I_QEVExportToSolid_032", "HanExportToSolidCmd"};

ZYRUnicodeString Text(std::string_view key) {
    return ZYRMsgCatalog::BuildMessage(kCatalogue, key);
}

void ShowError(const std::string& message) {
    HanDlgServices::showPopupError(Text("HanExportToSurfaceCmd.Error"), message);
}

// Gives the heading, then one line per mesh. A reason follows the mesh's name only when the
// catalogue has a text for its error number.
std::string ListFaults(std::string_view headingKey, const std::vector<MeshFault>& faults) {
    std::string text = Text(headingKey);
    for (const auto& [meshName, error] : faults) {
        text += "\n - " + meshName;
        // The empty default matters: error 3 looks up "ExportErrorDetail.3", and if there is no
        // such text the line ends after the mesh's name.
        const ZYRUnicodeString detail =
            ZYRMsgCatalog::BuildMessage(kCatalogue, FormatText("ExportErrorDetail.%d", int(error)), {}, "");
        if (!detail.empty()) text += " : " + ZYRMsgCatalog::BuildMessage(kCatalogue, "ExportErrorDetail", {detail});
    }
    return text;
}

// Gathers everything into one popup: failed meshes first, then partial ones, with a blank line
// between when both occur. Nothing is shown when both lists are empty.
void ReportFaults(const ExportReport& report, const HumanData& human) {
    std::string message;
    if (!report.failed.empty()) {
        message = ListFaults("HanExportToSurfaceCmd.SomeMeshesErrors", report.failed);
        if (human.human->human_type == ZYRRTHuman::eKalvo) message += "\n" + Text("ExportErrorKalvo");
    }
    if (!report.partial.empty())
        message +=
            (message.empty() ? "" : "\n\n") + ListFaults("HanExportToSurfaceCmd.SomeMeshesPartial", report.partial);
    if (!message.empty()) ShowError(message);
}

/// The new assembly is selected, which brings it into sight in the tree, and the status line names it: at the end of a
/// long tree it would otherwise go unseen.
void ShowWhatWasMade(const ExportReport& report, const HumanData& human) {
    // The assembly is found as the father of the first created occurrence, so an export that
    // created nothing changes neither the selection nor the status line.
    ZYRIPLMNavOccurrence* made = report.created.empty() ? nullptr : report.created.front()->GetFather();
    ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    if (!made || !editor) return;
    // Emptied first, so that the new assembly is the whole selection and not an addition to what
    // was selected.
    editor->GetCSO()->Empty();
    editor->Select(made->GetPath());
    if (ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame()) {
        const ZYRIPLMNavOccurrence* owner = human.dataRef ? human.dataRef->GetOccurrence() : nullptr;
        frame->SetMessage(ZYRApplicationFrame::MessageKind::Notice,
                          ZYRMsgCatalog::BuildMessage(kCatalogue, "HanExportToSurfaceCmd.Made",
                                                      {made->GetAlias(), owner ? owner->GetAlias() : ZYRUnicodeString(),
                                                       std::to_string(report.created.size())}));
    }
}

/// One undo step. S_FALSE when the user cancels.
HRESULT ExportCurrentHuman(const ExportKind& kind, const HanExportOptions& options, HanProgressRange progress) {
    // A missing human yields an empty mesh list, so the one check below covers both cases and
    // human may be dereferenced after it.
    HumanData* human = HanPLMServices::GetCurrentHuman();
    const auto meshes = human ? HanGeometryServices::GetMeshesToExport(*human) : HanGeometryServices::Meshes();
    if (meshes.empty()) {
        ShowError(Text("HanExportToSurfaceCmd.NoMeshSelected"));
        return E_FAIL;
    }

    // Opened before the exporter runs, so that its changes belong to this transaction, which the
    // undo command takes over on success.
    const ZYRAfrTransactionId transaction = ZYRAfrNewTransaction("HanExportToSurface");
    ExportReport report;
    // The exporter gets the first 99 parts of the range; the last is left for the display update
    // announced at the end.
    const HRESULT result = kind.exporter(*human, meshes, options, progress.Part(0, 99), report);
    // A cancelled run leaves here, before the undo command, the report and the selection.
    if (result == E_ABORT) return S_FALSE;
    if (SUCCEEDED(result)) {
        const Ref<ZYRUndoCommand> undo = ZYRUndoCommand::Create(Text(kind.undoKey), nullptr, OmbUndoRedoContext());
        if (HAN_ASSERT(undo)) undo->AddTransaction(transaction);
    }
    ReportFaults(report, *human);
    ShowWhatWasMade(report, *human);
    progress.SetComment(Text("VisuUpdating"));
    // A result that succeeded still becomes E_FAIL when a mesh has failed; meshes exported only in
    // part do not count as failures.
    return report.failed.empty() ? result : E_FAIL;
}

// "3.5" gives 3.5. What follows the number in the argument is not looked at.
double OffsetArgument() {
    const std::string argument = ZYRAfrGetArguments().GetValue<ZYRUnicodeString>("Offset").value_or("");
    // The view points into argument, which must therefore stay a named variable until the number
    // is read.
    std::string_view text = argument;
    return ConsumeDouble(text).value_or(kDefaultOffset);
}

class GeometryExportCmd : public ZYRCommand {
protected:
    /// Each run is an export of its own, whatever became of the one before.
    GeometryExportCmd(const ExportKind& kind, std::initializer_list<HanExportOptions> runs) {
        RequestDelayedDestruction();
        // Captures kind and runs by reference, and the list behind runs lives only as long as the
        // constructor call, so this must not be kept to be run later.
        const auto body = [&](HanProgressRange progress) {
            // Five runs get 20 each, so the third reports between 40 and 60; a single run gets the
            // whole range.
            const double share = 100.0 / double(runs.size());
            double done = 0;
            HRESULT result = S_OK;
            for (const HanExportOptions& options : runs) {
                result = ExportCurrentHuman(kind, options, progress.Part(done, done + share));
                done += share;
            }
            // Only a single run passes its own result on, cancellation included. With several, the
            // task succeeds as a whole and each run has already shown its own errors.
            return runs.size() == 1 ? result : S_OK;
        };
        executeProgressTask(body, kind.icon, Text(kind.taskName));
    }
};

using enum EdgeMode;

}  // namespace

// Each braced group after the kind becomes one HanExportOptions, hence one run. The commas inside
// the groups split the macro's arguments, but __VA_ARGS__ puts them back together unchanged.
#define HAN_EXPORT_COMMAND(Class, kind, ...)                \
    class Class : public GeometryExportCmd {                \
        ZYR_COMPONENT(Class, ZYRCommand);                   \
        Class() : GeometryExportCmd(kind, {__VA_ARGS__}) {} \
    };                                                      \
    ZYR_REGISTER(Class)

HAN_EXPORT_COMMAND(HanExportToSurfaceCmd, kSurface, {0, Soft, ""});
HAN_EXPORT_COMMAND(HanExportToBQNCmd, kBQN, {0, Soft, ""});
HAN_EXPORT_COMMAND(HanExportToSolidCmd, kSolid, {0, Hard, ""});
HAN_EXPORT_COMMAND(HanExportToSolidSoftEdgesCmd, kSolid, {0, Soft, "SolidSoftEdges"});
HAN_EXPORT_COMMAND(HanExportToSolidHardEdgesCmd, kSolid, {0, Hard, "SolidHardEdges"});
// The argument is read when the command is constructed, so each launch sees the offset of its own
// header.
HAN_EXPORT_COMMAND(HanExportToSolidOffsetCmd, kSolid, {OffsetArgument(), Soft, "SolidOffsetSoftEdges"});
HAN_EXPORT_COMMAND(HanExportToSolidOffsetHardEdgesCmd, kSolid, {OffsetArgument(), Hard, "SolidOffsetHardEdges"});
HAN_EXPORT_COMMAND(HanExportToSolidOffsetHardEdgesSoftOffsetCmd, kSolid,
                   {OffsetArgument(), HardWithSoftOffset, "SolidOffsetHardEdgesSoftOffset"});
// Five runs in one command. Each successful run adds its own undo step, so undoing a full export
// takes five undos.
HAN_EXPORT_COMMAND(HanExportToSolidAllTypesCmd, kSolid, {0, Soft, "FillSoftEdges"}, {0, Hard, "FillHardEdges"},
                   {OffsetArgument(), Soft, "OffsetSoftEdges"}, {OffsetArgument(), Hard, "OffsetHardEdges"},
                   {OffsetArgument(), HardWithSoftOffset, "OffsetHardEdgesSoftOffset"});
