// The creation panel's validation and undo step. Its gallery is in ZYRHumanCreationGallery.cpp.
#include "edition/ZYRHumanCreationBaseCmd.h"

#include <algorithm>

#include "PrivateInterfaces/HanDlgServices.h"
#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "core/Environment.h"
#include "edition/ZYRHumanGlobalEditionPanelCmd.h"
#include "frame/Editor.h"
#include "framework/Notifications.h"
#include "human/figure/CreationProvider.h"
#include "human/figure/HumanTemplate.h"
#include "human/plm/HanPLMFactory.h"
#include "human/runtime/HanRTServices.h"
#include "human/runtime/HumanData.h"
#include "scene/ZYRPixelImage.h"

namespace {

/// A template's name, or "1" for the usual one.
const std::optional<ZYRUnicodeString> kFastLaunch =
    IsSwitchSet("FAST_LAUNCH") ? std::optional<ZYRUnicodeString>(ZYRGetEnv("FAST_LAUNCH")) : std::nullopt;

// "1" looks for the template named "import" and, failing that, takes the first female one. Any
// other name must match, or the result is null. The pointer leads into the caller's vector and is
// good only as long as that vector is unchanged.
const HumanTemplateData* FindTemplate(const std::vector<HumanTemplateData>& humans, const ZYRUnicodeString& wanted) {
    const bool usual = wanted == "1";
    const ZYRUnicodeString name = usual ? "import" : wanted;
    auto found =
        std::ranges::find_if(humans, [&](const auto& human) { return name.Compare(human.name) != name.Different; });
    if (found == humans.end() && usual)
        found = std::ranges::find_if(humans, [](const auto& human) { return human.tmpl.female; });
    return found == humans.end() ? nullptr : &*found;
}

}  // namespace

/// Closes the edition panel before the creation of its human is undone.
class ZYRHumanCreationGlobalUndo : public ZYRCommandGlobalUndo {
    ZYR_COMPONENT(ZYRHumanCreationGlobalUndo, ZYRCommandGlobalUndo);

    // Without an editor given, the step belongs to the one that is current now, not to the one
    // current at the time of the undo. It is held weakly, since the step may outlast it.
    explicit ZYRHumanCreationGlobalUndo(ZYRFrmEditor* editor)
        : _editor(editor ? editor : ZYRFrmEditor::GetCurrentEditor()) {}

    HRESULT BeforeUndo() override {
        ZYRCommandGlobalUndo::BeforeUndo();
        return CloseEditionPanel();
    }

    /// A replaced human gets its new body back: the panel would still work on the former one.
    HRESULT BeforeRedo() override {
        ZYRCommandGlobalUndo::BeforeRedo();
        return CloseEditionPanel();
    }

private:
    HRESULT CloseEditionPanel() const {
        if (!_editor) return S_OK;
        const std::vector<ZYRCommand*> retrievedCmds =
            HanUIServices::GetRegisteredCommandsFor(_editor, ZYRHumanGlobalEditionPanelCmd::ClassName());
        // One panel per editor is expected. With more, none is closed, but S_OK still lets the
        // undo or redo go on.
        HAN_REQUIRE(retrievedCmds.size() < 2, S_OK);
        if (!retrievedCmds.empty()) retrievedCmds.front()->RequestDelayedDestruction();
        return S_OK;
    }

    WeakRef<ZYRFrmEditor> _editor;
};

// The list is read once and is const, so pointers to its templates hold for the life of the
// command.
ZYRHumanCreationBaseCmd::ZYRHumanCreationBaseCmd(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanVidCtl(father, name), _templates(ZYRHumanUIRscServices::GetHumanCreationList()) {
    SetStartMode(ZYRCommandMode::Parallel);
    SetCustomStyle("ZYRHumanCreationBaseCmd.sypstyle");
}

ZYRUnicodeString ZYRHumanCreationBaseCmd::Text(std::string_view key, const std::vector<ZYRUnicodeString>& parameters) {
    return ZYRMsgCatalog::BuildMessage(ClassName(), key, parameters);
}

ZYRStatusChange ZYRHumanCreationBaseCmd::Activate(ZYRCommand* from, ZYRNotification* notification) {
    const ZYRStatusChange status = ZYRHumanVidCtl::Activate(from, notification);
    // The base activation may have ended the command, and OnEnd has then cleared the prompt;
    // setting it again would leave it standing.
    if (!IsEnding()) ShowPrompt();
    return status;
}

void ZYRHumanCreationBaseCmd::ShowPrompt() {
    SetPromptMessage(Text(_overwriteMode ? "StatusBar.Overwrite.Message" : "StatusBar.Create.Message"));
}

void ZYRHumanCreationBaseCmd::ValidationButtonClicked() {
    const HumanTemplateData* selected = _selectedTemplate;
    if (!selected) return;

    HRESULT result = E_FAIL;
    // For a provided figure, the source path names a component that builds the human itself and
    // receives only the template's name. If it cannot be made, the result stays E_FAIL. Other
    // kinds go through the virtual CreateHuman, and so through a subclass's own version.
    if (selected->tmpl.type != FigureKind::Provided) {
        result = CreateHuman(selected->tmpl);
    } else if (const auto creator = ZYRInstantiateComponent<ZYRIHumanCreationProvider>(selected->tmpl.source_path);
               HAN_ASSERT(creator)) {
        result = creator->CreateHuman(selected->name);
    }
    // After a failure the gallery stays open for another choice. S_FALSE is no failure and goes on
    // to the closing below.
    if (FAILED(result)) return;

    HAN_TRACE("Created human: %s", selected->name.c_str());
    // Read only now because CreateHuman may clear it: a subclass that goes on working after the
    // creation needs the command alive and only the window gone.
    if (_destroyOnValidation) {
        RequestDelayedDestruction();
    } else {
        DestroyMainWindow();
    }
}

HRESULT ZYRHumanCreationBaseCmd::CreateHuman(const HumanTemplate& tmpl) {
    HumanData* human = _humanData;
    // The template is built into a reference, so a human without data, or one that is only an
    // instance, is refused before anything changes.
    if (!HAN_ASSERT(human && human->is_reference)) {
        HanDlgServices::showPopupError(
            ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", "HumanSelectionErrorMsg.Title"),
            ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", "HumanSelectionErrorMsg.Message2"));
        return E_FAIL;
    }

    HanUIServices::ReleaseHumanCommandsFor(human);
    // Withdraws the step before the popup, so the history is in order while the user reads the
    // message. It does nothing to the history when no step is open.
    const auto refuse = [this](const ZYRUnicodeString& error) {
        RemoveUndoTransaction();
        HanDlgServices::showPopupError(Text("ErrorMsg.Template.Title"), Text("ErrorMsg.Template.Message", {error}));
        return E_FAIL;
    };
    // The earlier steps belong to the former body and go; the replacement is one step, which gives that body back.
    // A template that cannot be read changes nothing, the earlier steps included.
    if (_overwriteMode) {
        if (const RecipeResult loaded = LoadRecipe(tmpl); !loaded.recipe) return refuse(loaded.error);
        // The stacks must be emptied before the new step is opened, or that step would go with
        // them.
        ZYRAfrEmptyUndoRedoStacks();
        AddUndoTransaction();
    }
    // When a new human is made, the caller has opened the step already; here it is only withdrawn
    // if the build fails.
    if (ZYRUnicodeString error; !HanPLMFactory::CreateHuman(human, tmpl, &error)) return refuse(error);
    return S_OK;
}

bool ZYRHumanCreationBaseCmd::IsFastLaunchRequested() {
    return kFastLaunch.has_value();
}

HRESULT ZYRHumanCreationBaseCmd::FastLaunch() {
    // The variable may name a template that is not in the list; the user is then told which name
    // was asked for.
    const HumanTemplateData* tmpl = kFastLaunch ? FindTemplate(_templates, *kFastLaunch) : nullptr;
    if (!HAN_ASSERT(tmpl)) {
        HanDlgServices::showPopupError(Text("ErrorMsg.Template.Title"),
                                       Text("ErrorMsg.FastLaunch.Message", {kFastLaunch.value_or("")}));
        return E_FAIL;
    }
    // Virtual, so a subclass adds its own handling here just as it does after a click in the
    // gallery.
    return CreateHuman(tmpl->tmpl);
}

bool ZYRHumanCreationBaseCmd::DisplayOverwriteConfirmationPopup() const {
    // Nothing is asked when no body is replaced, nor during a fast launch or a recording.
    // Otherwise any answer but Yes, closing the popup included, counts as a refusal.
    if (!_overwriteMode || IsFastLaunchRequested() || HanRTServices::IsRecord()) return true;
    return HanDlgServices::showPopupConfirmation(Text("OverwriteMsgBox.Title"), Text("OverwriteMsgBox.Message")) ==
           HPopupButton::Yes;
}

void ZYRHumanCreationBaseCmd::AddUndoTransaction() {
    const auto title = _overwriteMode
                           ? ZYRMsgCatalog::BuildMessage(ClassName(), "ReplaceHuman.UndoTitle", {}, "Replace human")
                           : ZYRMsgCatalog::BuildMessage(ClassName(), "CreateHuman.UndoTitle", {}, "Create human");
    // The step stays in this member after a successful creation too, so that a Cancel during what
    // follows can still withdraw it. The attached object closes the edition panel on undo and
    // redo.
    _pendingUndo = OpenUndoStep("ZYRHumanCreationCmd", title, MakeRef<ZYRHumanCreationGlobalUndo>(GetEditor()));
    HAN_ASSERT(_pendingUndo);
}

void ZYRHumanCreationBaseCmd::RemoveUndoTransaction() {
    // The member is emptied before the withdrawal, so a second call finds nothing. Such calls
    // happen: a failed creation withdraws the step in CreateHuman, and its caller does so again.
    if (const Ref<ZYRUndoCommand> step = std::exchange(_pendingUndo, nullptr)) step->Withdraw();
}

ZYRStatusChange ZYRHumanCreationBaseCmd::Cancel(ZYRCommand* from, ZYRNotification* notification) {
    // Must come before the command ends, because OnEnd lets go of the step without withdrawing it.
    RemoveUndoTransaction();
    DispatchCallbacks(this, ZYRHumanCreationCmdCancelledNotif());
    RequestDelayedDestruction();
    return ZYRHumanVidCtl::Cancel(from, notification);
}

void ZYRHumanCreationBaseCmd::OnEnd() {
    SetPromptMessage({});
    _galleryEvents.Reset();
    _previewResized.Reset();
    // Only drops the reference: a step that has not been withdrawn stays in the history.
    _pendingUndo.Reset();
    _selectedTemplate = nullptr;
    ZYRHumanVidCtl::OnEnd();
}

// The check states, visibility, texts and button state are announced by the header's setters under
// these same names, so a name must be changed in both places.
ZYR_INTROSPECT(ZYRHumanCreationBaseCmd) {
    meta.Property("PreviewPicture", &Self::GetPreviewPicture, &Self::SetPreviewPicture);
    meta.Property("PreviewDimension", &Self::GetPreviewDimension, &Self::SetPreviewDimension);
    meta.Property("ManCheckState", &Self::GetManCheckState, &Self::SetManCheckState);
    meta.Property("WomanCheckState", &Self::GetWomanCheckState, &Self::SetWomanCheckState);
    meta.Property("InfoVisible", &Self::GetInfoVisible, &Self::SetInfoVisible);
    meta.Property("ValidationButtonEnable", &Self::GetValidationButtonEnable, &Self::SetValidationButtonEnable);
    meta.Property("InfoText", &Self::GetInfoText, &Self::SetInfoText);
    meta.Property("ValidationButtonText", &Self::GetValidationButtonText, &Self::SetValidationButtonText);
    meta.Handler("ValidationButtonClicked", &Self::ValidationButtonClicked);
}
