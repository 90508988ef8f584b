/*
 * Ties a command or panel to the layout, editor, viewer and main viewpoint that are current when
 * it is constructed, and turns their events into calls of virtual hooks. The default hooks for a
 * closed editor and a destroyed viewer ask the command to end. That end comes back here through
 * PopOutCheckButton and then LetGo, which drops the subscriptions, the registrations and the human
 * and sets _destroyRequested. Registration, the selection and the editor's sets rest on _editor,
 * so they fail or give null once it is forgotten.
 */
#include "framework/HanCommandContext.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "command/CommandHeader.h"
#include "core/Environment.h"
#include "core/Settings.h"
#include "frame/ApplicationFrame.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanMovable.h"
#include "model/Selection.h"
#include "scene/ZYRViewer.h"

HanCommandContext::HanCommandContext(ZYRCommand& command, const ZYRString& headerName, WithoutViewer withoutViewer)
    : _command(command), _layout(ZYRFrmLayout::GetCurrentLayout()), _cmdHdrName(headerName) {
    HAN_TRACE("CONSTRUCTOR %s", headerName.c_str());
    if (const ZYRFrmWindow* window = _layout->GetCurrentWindow()) {
        _viewer = window->GetViewer();
        if (HAN_ASSERT(_viewer)) {
            FollowViewer();
        } else if (withoutViewer == WithoutViewer::FollowNothing) {
            // Leaves _editor null and the header names unread, so that registering gives
            // E_UNEXPECTED from here on. Without a current window this branch is not reached, and
            // the editor is followed whatever `withoutViewer` says.
            return;
        }
    }
    _editor = ZYRFrmEditor::GetCurrentEditor();
    FollowEditor();
    ReadHeaderNames();
}

HanCommandContext::~HanCommandContext() {
    // LetGo sets the flag, so an object that has gone through its regular end does not repeat
    // these steps. They serve one that is deleted without it.
    if (!_destroyRequested) {
        PopOutCheckButton();
        LetGo();
    }
    // Outside the condition because LetGo leaves the contextual help alone; an empty text removes
    // the last one and adds none.
    SetAfrContextualHelp({});
}

void HanCommandContext::FollowViewer() {
    _viewerEvents += Subscribe(_viewer, ZYRViewer::VIEWER_DESTROYED(), this, &HanCommandContext::OnViewerDestroyed);
    _viewerEvents += Subscribe(_viewer, ZYRViewer::VIEWER_MAINVIEWPOINT_CHANGED(), [this] {
        // Taken before FollowMainViewpoint overwrites the member, since the hook is given the
        // viewpoint that was replaced.
        ZYRViewpoint* previous = _mainViewpoint;
        FollowMainViewpoint();
        MainViewpointChanged(previous);
    });
    FollowMainViewpoint();
}

void HanCommandContext::FollowMainViewpoint() {
    _mainViewpoint = _viewer->GetMainViewpoint();
    _mainViewpointDestroyed = Subscribe(_mainViewpoint, ZYRViewpoint::VIEWPOINT_DESTROYED(), [this] {
        _mainViewpointDestroyed.Reset();
        // The member is null before the hook runs, so GetMainViewpoint no longer hands out the
        // dying viewpoint; the hook gets it as its argument.
        MainViewpointDestroyed(std::exchange(_mainViewpoint, nullptr));
    });
}

void HanCommandContext::OnViewerDestroyed() {
    // Counts on the viewpoint going before its viewer: its own callback has then set
    // _mainViewpoint to null.
    HAN_REQUIRE(!_mainViewpoint);
    _viewerEvents.Reset();
    ViewerDestroyed(std::exchange(_viewer, nullptr));
}

void HanCommandContext::FollowEditor() {
    // Subscribes to the layout, not to the editor, so the publisher has to be compared to keep
    // other editors' events out. The test of _editor stops the hooks once ForgetEditor has run.
    const auto followOwn = [this](ZYREventName name, auto hook) {
        _editorEvents += Subscribe(_layout, name, [this, hook](const ZYRCallbackEvent& event) {
            if (_editor && event.publisher == _editor) hook();
        });
    };
    followOwn(ZYRFrmEditor::EDITOR_ACTIVATED(), [this] { EditorActivated(); });
    followOwn(ZYRFrmEditor::EDITOR_DEACTIVATED(), [this] { EditorDeactivated(); });
    followOwn(ZYRFrmEditor::EDITOR_CLOSE_ENDED(), [this] {
        // The hook goes first so that it still finds the editor. When the default hook has already
        // led to LetGo, the ForgetEditor below does nothing more, as UnregisterCommand gives
        // E_UNEXPECTED without an editor.
        EditorClosed();
        ForgetEditor();
    });

    // The publisher is passed on here instead of compared; what counts is that the command's
    // editor is the current one.
    const auto onUIActivation = [this](const ZYRCallbackEvent& event) {
        if (_editor == ZYRFrmEditor::GetCurrentEditor()) UIActivationChanged(event.name, event.publisher);
    };
    _editorEvents += Subscribe(_layout, ZYRFrmEditor::UIACTIVEOBJECT_CHANGED(), onUIActivation);
    _editorEvents += Subscribe(_layout, ZYRFrmEditor::UIACTIVEOBJECT_TOBECHANGED(), onUIActivation);
    _editorEvents += Subscribe(_editor, ZYRFrmEditor::UIACTIVEOBJECT_CHANGECOMPLETED(), onUIActivation);
}

void HanCommandContext::ForgetEditor() {
    while (UnregisterCommand() == S_OK) {
        // A command has a record for each time that it registered.
    }
    // Has to follow the loop: with _editor null, UnregisterCommand would fail on the first call
    // and leave the records in the registry.
    _editor = nullptr;
}

void HanCommandContext::ReadHeaderNames() {
    // Looked up under the name given to the constructor. The header's arguments may then replace
    // that name, so a later GetCommandHeader can find a different header; an absent argument keeps
    // the name as it is.
    ZYRCommandHeader* header = GetCommandHeader();
    if (!header) return;
    _chkHdrName = header->GetArgs().GetValue<ZYRString>("ChkHdrName").value_or(_chkHdrName);
    _cmdHdrName = header->GetArgs().GetValue<ZYRString>("CmdHdrName").value_or(_cmdHdrName);
}

HRESULT HanCommandContext::Initialize() {
    // The first call gives S_OK and sets the flag that keeps Activate from initializing again;
    // later calls give E_FAIL.
    return std::exchange(_initialized, true) ? E_FAIL : S_OK;
}

HRESULT HanCommandContext::EditorClosed() {
    _command.RequestDelayedDestruction();
    return S_OK;
}

HRESULT HanCommandContext::ViewerDestroyed(ZYRViewer*) {
    _command.RequestDelayedDestruction();
    return S_OK;
}

void HanCommandContext::PopOutCheckButton() {
    ZYRCommandHeader* check = GetCommandCheckHeader();
    if (check && check->IsCheckHeader()) check->SetCmdState(CheckState::Released);
}

// The order matters: the prompt and the registrations need _editor, which ForgetEditor sets to
// null, and the claim on the human has to be checked before _humanData is cleared.
void HanCommandContext::LetGo() {
    // The prompt that the command set goes with it, unless another has taken its place.
    if (_editor && !_prompt.empty() && _editor->GetPrompt() == _prompt) _editor->SetPrompt({});
    _prompt.clear();
    _mainViewpointDestroyed.Reset();
    _viewerEvents.Reset();
    _editorEvents.Reset();
    ForgetEditor();

    // Clears the claim if it is this command's own. Another command may have taken over the human
    // since, and its claim has to stand.
    if (_humanData && _humanData->editingCommand == &_command) _humanData->editingCommand.Reset();
    _humanData = nullptr;
    _humanOccurrence.Reset();
    _humanMovable.Reset();

    _mainViewpoint = nullptr;
    _viewer = nullptr;
    _layout = nullptr;
    _destroyRequested = true;
}

void HanCommandContext::SetHuman(ZYRIPLMNavOccurrence* occurrence, HumanData* data, ZYRHumanMovable* movable) {
    _humanData = data ? data : HanPLMServices::GetHumanData(occurrence);
    _humanOccurrence = occurrence;
    // Built from _humanData and not from `data`, which may be null where the lookup above has
    // filled the member.
    _humanMovable = movable ? Ref(movable) : newZYRHumanMovable(occurrence, _humanData);
}

void HanCommandContext::SetHumanWithMovable(ZYRIPLMNavOccurrence* occurrence, HumanData* data, ZYRIMovable* movable) {
    // Resolved here already, because the wrapping movable needs the data before SetHuman would
    // look it up.
    if (!data) data = HanPLMServices::GetHumanData(occurrence);
    SetHuman(occurrence, data, newZYRHumanMovable(occurrence, data, movable));
}

HRESULT HanCommandContext::SetHumanFromFatherCommand() {
    // Commands and panels alike.
    const auto* father = dynamic_cast<const HanCommandContext*>(_command.GetFather());
    if (!father) return E_FAIL;
    SetHuman(father->_humanOccurrence, father->_humanData, father->_humanMovable);
    return S_OK;
}

ZYR3DViewpoint* HanCommandContext::GetMain3DViewpoint() const {
    return _viewer ? _viewer->GetMain3DViewpoint() : nullptr;
}

ZYRCSO* HanCommandContext::GetEditorCSO() const {
    return _editor ? _editor->GetCSO() : nullptr;
}

ZYRHSO* HanCommandContext::GetEditorHSO() const {
    return _editor ? _editor->GetHSO() : nullptr;
}

ZYRISO* HanCommandContext::GetEditorISO() const {
    return _editor ? _editor->GetISO() : nullptr;
}

ZYRPSO* HanCommandContext::GetEditorPSO() const {
    return _editor ? _editor->GetPSO() : nullptr;
}

ZYRCommandHeader* HanCommandContext::GetCommandHeader() const {
    return ZYRCommandHeader::GetHeaderFromList(_cmdHdrName);
}

ZYRCommandHeader* HanCommandContext::GetCommandCheckHeader() const {
    return ZYRCommandHeader::GetHeaderFromList(_chkHdrName);
}

// The others of the class are ended even when this command turns out to be registered. With A,
// this one and B in the registry, A and B end, no second record is made and the answer is S_FALSE.
// A shared registration adds a record without looking.
HRESULT HanCommandContext::RegisterCommand(Registration registration) {
    HAN_REQUIRE(_editor, E_UNEXPECTED);
    if (registration == Registration::Exclusive &&
        EndOthers(HanUIServices::GetRegisteredCommandsFor(_editor, _command.IsA()))) {
        return S_FALSE;
    }
    HanUIServices::RegisterCommand(&_command, _editor);
    return S_OK;
}

// Like RegisterCommand, but the search takes the human as well, so commands of the same class that
// edit another human are left running.
HRESULT HanCommandContext::RegisterHumanCommand(Registration registration) {
    HumanData* human = _humanData;
    HAN_REQUIRE(_editor && human, E_UNEXPECTED);
    if (registration == Registration::Exclusive &&
        EndOthers(HanUIServices::GetRegisteredHumanCommandsFor(human, _editor, _command.IsA()))) {
        return S_FALSE;
    }
    HanUIServices::RegisterHumanCommand(&_command, human, _editor);
    return S_OK;
}

bool HanCommandContext::EndOthers(const std::vector<ZYRCommand*>& registered) {
    bool among = false;
    for (ZYRCommand* command : registered) {
        if (command == &_command) {
            among = true;
        } else {
            HanUIServices::UnregisterCommand(command);
            command->RequestDelayedDestruction();
        }
    }
    return among;
}

HRESULT HanCommandContext::UnregisterCommand() {
    return _editor ? HanUIServices::UnregisterCommand(&_command) : E_UNEXPECTED;
}

// The list is emptied before the editor is checked, so after E_FAIL it holds nothing from an
// earlier call.
HRESULT HanCommandContext::GetCurrentCSOElements(std::vector<HanWeakRef<ZYRBaseUnknown>>& elements) {
    elements.clear();
    const ZYRCSO* cso = GetEditorCSO();
    if (!cso) return E_FAIL;
    for (const Ref<ZYRPathElement>& path : cso->GetElements()) elements.emplace_back(path);
    return elements.empty() ? S_FALSE : S_OK;
}

HRESULT HanCommandContext::SetCSOElements(const std::vector<HanWeakRef<ZYRBaseUnknown>>& elements, Notify notify) {
    ZYRCSO* cso = GetEditorCSO();
    if (!cso) return E_FAIL;
    for (ZYRBaseUnknown* element : elements) {
        // Elements that are not path elements are passed over. The result speaks of the list and
        // not of what was added: three elements that are all skipped still give S_OK.
        if (auto* path = Cast<ZYRPathElement>(element)) cso->AddElement(path, notify);
    }
    return elements.empty() ? S_FALSE : S_OK;
}

void HanCommandContext::SetPromptMessage(const ZYRUnicodeString& text) {
    ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame();
    if (!frame) return;
    // Remembered for LetGo, which clears the editor's prompt while it still equals this text.
    // Without a frame nothing is shown, and the text remembered before is kept.
    _prompt = text;
    if (_editor == ZYRFrmEditor::GetCurrentEditor()) {
        frame->SetMessage(ZYRApplicationFrame::MessageKind::Prompt, text);
    } else if (_editor) {
        _editor->SetPrompt(text);
    }
}

void HanCommandContext::SetAfrContextualHelp(const ZYRString& module, const ZYRUnicodeString& help) {
    // Has to use the old module and text, so it comes before both are overwritten.
    if (!_help.empty()) ZYRAfrRemoveContextualHelp(_helpModule, _help);
    _helpModule = module;
    _help = help;
    if (!_help.empty()) ZYRAfrAddContextualHelp(_helpModule, _help);
}

ZYRSysPreferenceRepository* HanCommandContext::GetPreferenceRepository() {
    std::string name = _command.IsA();
    for (const std::string_view word : {"ZYR", "Cmd", "Ctl"}) {
        // The search resumes where the word was cut out, and takes matches anywhere in the name:
        // "ZYRHumanSymmetryCmd" becomes "HumanSymmetry".
        for (auto at = name.find(word); at != name.npos; at = name.find(word, at)) name.erase(at, word.size());
    }
    return ZYRSysPreferenceRepository::GetPreferenceRepository(name);
}

bool SetHumanEditingCommand(HumanData* data, ZYRCommand* command, bool releasePrevious) {
    HAN_REQUIRE(data, false);
    if (releasePrevious) {
        if (IsSwitchSet("HumanActorCrashUnfix")) data->editingCommand.Reset();
        EndCommand(data->editingCommand);
    }
    // A claim that is still there refuses a new one, even from the command that holds it. A null
    // command passes this test and clears the claim, whoever has it.
    if (command && data->editingCommand) return false;
    data->editingCommand = command;
    return true;
}
