// The command headers of the human workbenches, in the sets that the host asks for by name.
#include <algorithm>
#include <span>

#include "command/CommandHeader.h"
#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "core/Environment.h"

namespace {

// One row of a header table. Plain or Toggle makes the row, and In, With, Checked and If each
// return a changed copy, so the calls chain in any order and the tables stay compile-time
// constants.
struct HanHeaderRecord {
    const char* name;
    const char* commandClass;
    bool toggle = false;            ///< Makes the pair <name>ChkHdr and <name>Hdr.
    bool check = false;             ///< One check header whose command says itself whether it stays pressed.
    const char* library = nullptr;  ///< When it is not the set's.
    // There is room for one argument, so a second With would replace the first. A null name means
    // that there is none.
    struct {
        const char* name = nullptr;
        const char* value = nullptr;
    } argument = {};
    // Null means that the row is created in any case; otherwise the row is skipped unless this
    // switch is set.
    const char* onlyWithSwitch = nullptr;

    // Replaces the library alone. The resource file still comes from the set, whatever library the
    // row names.
    constexpr HanHeaderRecord In(const char* otherLibrary) const {
        HanHeaderRecord record = *this;
        record.library = otherLibrary;
        return record;
    }
    constexpr HanHeaderRecord With(const char* argumentName, const char* value) const {
        HanHeaderRecord record = *this;
        record.argument = {argumentName, value};
        return record;
    }
    // Affects the command's own header. It creates no second header and involves no launcher,
    // unlike a toggle.
    constexpr HanHeaderRecord Checked() const {
        HanHeaderRecord record = *this;
        record.check = true;
        return record;
    }
    constexpr HanHeaderRecord If(const char* switchName) const {
        HanHeaderRecord record = *this;
        record.onlyWithSwitch = switchName;
        return record;
    }
};

// The name is used exactly as written. A row whose header name ends in Hdr must spell that out,
// since only toggles get the suffix added.
constexpr HanHeaderRecord Plain(const char* name, const char* commandClass) {
    return {name, commandClass};
}

// The name is a stem for two header names and also serves as the command class unless another is
// given. ZYRHumanAvatarCmd is its own class, while the stem ZYRHumanRecordAnimCmd starts
// ZYRHumanRecordAnimationCmd.
constexpr HanHeaderRecord Toggle(const char* name, const char* commandClass = nullptr) {
    return {name, commandClass ? commandClass : name, true};
}

// Rows without In take the library of the set, ZYRVivoExpHumanUI. MultiViewWizard, for example,
// takes its command from ZYRFrameCommands but is still described by the resource file
// ZYRVivoExpHumanUIAddin.
constexpr HanHeaderRecord kHumanHeaders[] = {
    Plain("MultiViewWizard", "ZYRFrmViewCmd").In("ZYRFrameCommands"),
    Plain("ChangeViewAngle", "ZYRRdgViewAngleCmd").In("ZYRRenderingUI"),
    Toggle("ZYRHumanCreationCmd"),
    Toggle("ZYRHumanGlobalEditionPanelCmd"),
    Toggle("ZYRHumanCameraAttachmentCmd").With("UIActivation", "true"),
    Toggle("ZYRHumanCameraAttachmentViewerCmd"),
    Plain("SelectCameraCmdHdr", "ZYRCamViewsCmd").In("ZYRCameraViews").With("Arg0", "NoEditor"),
    Plain("CreateCameraCmdHdr", "ZYRCamCreateCmd").In("ZYRCameraController").With("Arg1", "NewCamera"),
    Plain("ZYRHumanImportTextureCmdHdr", "ZYRHumanImportTextureCmd"),
    Plain("ZYRHumanExportTextureCmdHdr", "ZYRHumanExportTextureCmd"),
    Plain("ZYRHumanCreatePostureHdr", "ZYRHumanPostureCreationCmd"),
    Plain("ZYRHumanUpdatePostureHdr", "ZYRHumanPostureUpdateCmd"),
    Plain("ZYRHumanChildReorderMoveUpHdr", "ZYRHumanChildReorderMoveUpCmd"),
    Plain("ZYRHumanChildReorderMoveDownHdr", "ZYRHumanChildReorderMoveDownCmd"),
    Plain("ZYRHumanChildDuplicateHdr", "ZYRHumanDuplicateFeatureCmd"),
    Plain("HanProductAttachment", "HanProductAttachmentCmd"),
    Plain("HanProductAttachmentDelete", "HanProductAttachmentDeleteCmd"),
    Plain("HanPlayMechanism", "HanPlayMechanismCmd"),
    Plain("HanProductAttachmentActivate", "HanProductAttachmentActivateCmd"),
    Plain("HanProductAttachmentDeactivate", "HanProductAttachmentDeactivateCmd"),
    Plain("HanMechanismAttachmentDelete", "HanMechanismAttachmentDeleteCmd"),
    Plain("HanExportToSurface", "HanExportToSurfaceCmd"),
    Plain("HanExportToBQN", "HanExportToBQNCmd"),
    Plain("HanExportToSolid", "HanExportToSolidCmd"),
    Plain("ZYRHumanContentCollectionHdr", "ZYRRbaMaterialCatalogImporterCmd")
        .In("ZYRMaterialUI")
        .With("Arg11", "Human"),
    Plain("ZYRHumanHMDNRCmdJSHdr", "ZYRHumanHMDNRCmdJS"),
    Plain("ZYRHumanCalibrationCmdHdr", "ZYRHumanCalibrationCmd").In("ZYRHumanIVUI"),
    Toggle("ZYRHumanAvatarCmd"),
    Plain("ZYRHumanIncarnationNRCmdHdr", "ZYRHumanIncarnationNRCmd").In("ZYRHumanIVUI"),
    Plain("ZYRHumanCmdTemplateHdr", "ZYRHumanCmdTemplate"),
    Plain("HanEditHumKinConnectionCmdHdr", "HanEditHumKinConnectionCmd"),
    Plain("HanEditPostureCmdHdr", "HanEditPostureCmd"),
    Plain("ZYRHumanVisionPanelHdr", "ZYRHumanVisionPanel"),
    Plain("ZYRGenHumanAnthroTesterHdr", "ZYRGenHumanAnthroTester"),
    Plain("HanToggleHumKinConnectionCbkHdr", "HanToggleHumKinConnectionCbk")
        .Checked()
        .If("ZYREnableHumanMechToggleCmd"),
};

// ZYRHumanImportAnimationCmdHdr is also looked up by name when an animation file is dropped on a
// workbench. Renaming it here alone would make DropAnimation find no header and turn the file
// down.
constexpr HanHeaderRecord kAnimationHeaders[] = {
    Plain("ZYRHumanCreateAnimationHdr", "ZYRHumanAnimationCreationCmd"),
    Toggle("ZYRHumanAnimationLibraryCmd"),
    Plain("ZYRHumanImportAnimationCmdHdr", "ZYRHumanImportAnimationCmd"),
    Plain("ZYRHumanExportAnimationCmdHdr", "ZYRHumanExportAnimationCmd"),
    Toggle("ZYRHumanAnimationEditorCmd"),
    Plain("ZYRHumanCompileAnimationHdr", "ZYRHumanCompileAnimationFromPosturesCmd"),
    Toggle("ZYRHumanRecordAnimCmd", "ZYRHumanRecordAnimationCmd"),
};

// Five rows share the switch MVQHumanExpose_QK09 and so appear or stay out together. The last row
// depends on a switch of its own.
constexpr HanHeaderRecord kAtriumHeaders[] = {
    Plain("ZYRMVQInsertHumanActorCmdHdr", "ZYRMVQInsertHumanActorCmd"),
    Toggle("ZYRMVQEditHumanActorCmd"),
    Plain("ZYRMVQImportHumanActorFromSearchCmdHdr", "ZYRMVQImportHumanActorFromSearchCmd"),
    Plain("ZYRMVQCreateAndAddHumanMotionCmdHdr", "ZYRMVQCreateAndAddHumanMotionCmd"),
    Plain("ZYRMVQHumanOpenInNewAppCmdHdr", "ZYRMVQHumanOpenInNewAppCmd"),
    Plain("ZYRMVQRestoreAssetPostureCmdHdr", "ZYRMVQRestoreAssetPostureCmd"),
    Plain("MVQHumanRefreshVisuHdr", "ZYRMVQHumanRefreshVisuCmd"),
    Plain("MVQExposeHumanPostureCmdHdr", "ZYRMVQExposeHumanPostureCmd").If("MVQHumanExpose_QK09"),
    Plain("MVQReassignHumanPostureCmdHdr", "ZYRMVQReassignHumanPostureCmd").If("MVQHumanExpose_QK09"),
    Plain("MVQExposeHumanAnimationCmdHdr", "ZYRMVQExposeHumanAnimationCmd").If("MVQHumanExpose_QK09"),
    Plain("MVQReassignHumanAnimationCmdHdr", "ZYRMVQReassignHumanAnimationCmd").If("MVQHumanExpose_QK09"),
    Plain("ZYRMVQApplyPostureCmdHdr", "ZYRMVQApplyPostureCmd").If("MVQHumanExpose_QK09"),
    Plain("MVQCreateHumanActorFromOccurrenceCmdHdr", "ZYRMVQCreateHumanActorFromOccurrenceCmd").If("MVQHumanOvToActor"),
};

constexpr HanHeaderRecord kMaterialHeaders[] = {
    Plain("ZYRAlgCmdHdrGenerateSubstanceFromArchive", "ZYRAlgCmdGenerateSubstanceFromArchive"),
    Plain("ZYRRmaAlgCmdHdrRenderingMaterialSetup", "ZYRRmaAlgCmdRenderingMaterialSetup"),
    Plain("ZYRRmaUICmdHdrRenderingMaterialEditionRefresh", "ZYRRmaUICmdRenderingMaterialEditionRefresh"),
    Plain("ZYRRmaUICmdHdrSequenceUpdateAppearanceFromArchive", "ZYRRmaUICmdSequenceUpdateAppearanceFromArchive"),
};

// Ties a set name to its rows and their defaults. The span only points at the rows, so a table
// must outlive its set, as the constant arrays above do.
struct HeaderSet {
    std::string_view name;
    const char* library;
    const char* resourceFile;
    std::span<const HanHeaderRecord> records;
};

// Two names lead to the same material rows, library and resource file, so either one yields the
// same headers. Several names begin alike, but the lookup compares them whole, so the order of the
// entries does not matter.
constexpr HeaderSet kHeaderSets[] = {
    {"ZYRHanCmdHdr", "ZYRVivoExpHumanUI", "ZYRVivoExpHumanUIAddin", kHumanHeaders},
    {"ZYRHanCmdHdrWorkbench", "ZYRMaterialCommands", "ZYRMaterialCommands", kMaterialHeaders},
    {"ZYRHanCmdHdrWorkbenchAnimation", "ZYRMaterialCommands", "ZYRMaterialCommands", kMaterialHeaders},
    {"ZYRHanCmdHdrAnimation", "ZYRHumanAnimationCommands", "ZYRHumanAnimationCommands", kAnimationHeaders},
    {"ZYRHanCmdHdrAtrium", "ZYRAtriumHumanCommands", "ZYRAtriumHumanAddin", kAtriumHeaders},
};

// Returns null after reporting a failure, so callers must test the result before they touch the
// header's arguments.
ZYRCommandHeader* CreateHeader(const ZYRCommandHeaderDescription& header) {
    ZYRCommandHeader* created = ZYRCommandHeader::Create(header);
    if (!created) {
        const std::string message = "Failed to create command header: " + header.name + "\nDLL: " + header.library +
                                    "\nclass: " + header.commandClass + "\nrsc: " + header.resourceFile;
        HAN_FAIL(message.c_str());
    }
    return created;
}

// Turns one row into one header, or two for a toggle. Plain "HanPlayMechanism" gives a single
// header of that name. Toggle "ZYRHumanCreationCmd" gives ZYRHumanCreationCmdChkHdr, which runs
// the launcher, and ZYRHumanCreationCmdHdr, which runs ZYRHumanCreationCmd.
void CreateHeaders(const HeaderSet& set, const HanHeaderRecord& record) {
    const char* library = record.library ? record.library : set.library;
    const std::string name = record.name;
    const std::string headerName = record.toggle ? name + "Hdr" : name;

    if (record.toggle) {
        if (ZYRCommandHeader* check = CreateHeader(
                {name + "ChkHdr", library, "ZYRHumanCheckHdrLauncherCmd", set.resourceFile, HeaderBehavior::Check})) {
            // The launcher finds both headers through these two arguments, so the argument names
            // must match the ones that it reads. Only the name of the command header is stored,
            // and the launcher looks it up when the button changes, so that header need not exist
            // yet.
            check->GetArgs().Set("ChkHdrName", Box(check->GetName()));
            check->GetArgs().Set("CmdHdrName", Box(headerName));
        }
    }
    // Created even when the check header of a toggle has failed, since the two results are tested
    // separately.
    ZYRCommandHeader* header = CreateHeader({headerName, library, record.commandClass, set.resourceFile,
                                             record.check ? HeaderBehavior::Check : HeaderBehavior::Plain});
    // For a toggle the argument goes to the command header and not to the check header:
    // ZYRHumanCameraAttachmentCmdHdr gets UIActivation with the value "true".
    if (header && record.argument.name) header->GetArgs().Set(record.argument.name, Box(record.argument.value));
}

}  // namespace

class ZYRHumanCmdHeaderFactory : public ZYRIAfrCommandHeaderFactory {
    ZYR_COMPONENT(ZYRHumanCmdHeaderFactory, ZYRIAfrCommandHeaderFactory);

    HRESULT CreateCommandHeader(std::string_view setName) override {
        const HeaderSet* set = std::ranges::find(kHeaderSets, setName, &HeaderSet::name);
        // An unknown set name creates nothing and returns E_FAIL.
        if (set == std::end(kHeaderSets)) return E_FAIL;
        for (const HanHeaderRecord& record : set->records) {
            // Switches are read during this call, so setting one later does not add its row to a
            // set that has been created already.
            if (!record.onlyWithSwitch || IsSwitchSet(record.onlyWithSwitch)) CreateHeaders(*set, record);
        }
        // Success means that the set is known. A header that could not be created has been
        // reported by CreateHeader, but it does not change this result.
        return S_OK;
    }
};

ZYR_REGISTER_EXTENSION(ZYRHumanCmdHeaderFactory, ZYRIAfrCommandHeaderFactory, "ZYRHanHdrFactory");
