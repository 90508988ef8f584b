/*
 * Carries a scripted command from construction to its end. Initializing takes the father's world
 * or gets one, then makes the widget manager; loading turns the twin's text into a CmdMainLoop
 * function on the script object, without which the command refuses to activate. Activation,
 * selection, model and undo events then all reach the twin through the CallTwin member, which
 * keeps the command alive during the call. Ending starts by telling the twin, while its world and
 * script object still exist, and only then lets go of pages, subscriptions, skeleton and world.
 */
#include "scripting/ZYRHumanCmdTemplate.h"

#include <cstdio>

#include "PrivateInterfaces/HanDlgServices.h"
#include "PrivateInterfaces/HanUIServices.h"
#include "command/Undo.h"
#include "core/Catalogues.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/HumanUndo.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanEvents.h"
#include "model/Selection.h"
#include "script/HumanScript.h"
#include "scripting/ScriptCalls.h"
#include "scripting/ZYRHumanVisuEventManager.h"
#include "scripting/ZYRHumanWidgetManager.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"
#include "widgets/Widget.h"

namespace {

/// Numbers the worlds of script commands, whatever their names.
int worldCounter = 0;

// Searched for along the install path with the name and ".js" added: "Walk" gives
// "webapps/ZYRVivoExpHumanUICmd/Walk.js".
constexpr const char* kScriptFolder = "webapps/ZYRVivoExpHumanUICmd/";
/// The skeleton display that an active script command arms: joints, root motion, effectors, look-at and cyclop eye
/// with their constraints, pickable but for the constraints.
constexpr SkeletonView kArmedView = SkeletonView::PosingAllOnHover;
/// A click replaces the selection, Ctrl and a click add to it, and the twin comes along with the human's symmetry.
constexpr ManipBehavior kArmedBehavior =
    ManipBehavior::ReplaceSelection | ManipBehavior::MultiSelection | ManipBehavior::Symmetry;

/// Tells the command of the undo and the redo of a step that it opened, while the command lives.
class ZYRHumanCmdTemplateUndo : public ZYRCommandGlobalUndo {
    ZYR_COMPONENT(ZYRHumanCmdTemplateUndo, ZYRCommandGlobalUndo);

    ZYRHumanCmdTemplateUndo(ZYRHumanCmdTemplate* command, int transaction) : _command(command), _id(transaction) {}

    HRESULT AfterUndo() override { return Tell("AfterUndo"); }
    HRESULT AfterRedo() override { return Tell("AfterRedo"); }

private:
    HRESULT Tell(const char* eventName) {
        // The undo step may outlive its command; the weak reference is then empty and the step is
        // undone or redone without telling anyone.
        if (ZYRHumanCmdTemplate* command = _command.Get()) command->UndoRedoCallback(eventName, _id);
        return S_OK;
    }

    WeakRef<ZYRHumanCmdTemplate> _command;
    int _id;
};

// Shared by all script commands and raised before use, so the first id is 1 and 0 stays free to
// mean a refused transaction.
int transactionCounter = 0;

}  // namespace

ZYRHumanCmdTemplate::ZYRHumanCmdTemplate(ZYRCommand* father, const ZYRString& name, bool initHuman)
    : ZYRHumanBaseCmd(father, name) {
    // Called from the constructor, this runs the Initialize of this class even when a derived
    // class overrides it.
    Initialize(initHuman);
}

ZYRHumanCmdTemplate::ZYRHumanCmdTemplate() : ZYRHumanCmdTemplate(nullptr, ZYRString(ClassName()), false) {}

ZYRHumanCmdTemplate::~ZYRHumanCmdTemplate() {
    RequestDelayedDestruction();
}

HRESULT ZYRHumanCmdTemplate::Initialize(bool initHuman) {
    if (IsInitialized()) return E_FAIL;
    const HRESULT result = ZYRHumanBaseCmd::Initialize();
    // A page shares its father's world, and the father's border and title get ids in the page's
    // own widget manager. Both must therefore be set on the father before the page is made;
    // otherwise the ids stay -1.
    if (auto* father = dynamic_cast<ZYRHumanCmdTemplate*>(GetFather())) {
        _world = father->_world;
        _worldBorrowed = true;
        _widgetMng = new ZYRHumanWidgetManager(this, _world);
        if (father->_pageBorder) _fatherBorderId = _widgetMng->PushWidget(father->_pageBorder.Get());
        if (father->_pageTitle) _fatherTitleId = _widgetMng->PushWidget(father->_pageTitle.Get());
        _humanActor = father->_humanActor;
    }
    _initCmd(GetName().c_str());
    if (initHuman) _initHuman(GetName().c_str());
    return result;
}

void ZYRHumanCmdTemplate::_initCmd(const char* name) {
    _cleared = false;
    char id[256];
    // The first command, if named "Edit", gets "Edit_0". The number also rises for a command that
    // borrows its world, so the ids of created worlds can have gaps.
    std::snprintf(id, sizeof id, "%s_%d", name, worldCounter++);
    if (!_world) {
        HAN_TRACE("js world created with id:%s", id);
        _world = IsSwitchSet("ZYRHumanUseUniqueESWorld") ? ES::WorldService::Get().GetSharedWorld()
                                                         : ES::WorldService::Get().NewWorld(id);
        HAN_REQUIRE(_world);
    }
    if (!_widgetMng) _widgetMng = new ZYRHumanWidgetManager(this, _world);
    HAN_REQUIRE(_widgetMng);
}

void ZYRHumanCmdTemplate::_initHuman(const char* /*name*/) {
    // An actor taken over from the father goes before the current one, so a page works on the same
    // human as its father.
    if (!_humanActor) _humanActor = HanUIServices::GetCurrentHumanActor();
    if (_humanActor) SetHuman(_humanActor->GetErgoHumanOccurrence(), nullptr, nullptr);
    if (!GetHumanData() || !GetHumanData()->valid) {
        HanDlgServices::showPopupError(
            ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", "HumanSelectionErrorMsg.Title"),
            ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", "HumanSelectionErrorMsg.Message2"));
        // This can run inside the constructor, where the command may only ask for its end.
        RequestDelayedDestruction();
    }
}

HRESULT ZYRHumanCmdTemplate::loadCustomCmdJS(const char* name, const char* className, bool useRequire) {
    if (useRequire) {
        // The module is found by className alone, and name is not used. S_OK says that the text
        // was handed over, not that the twin loaded.
        loadJSContent(ModuleLoader(className), className);
        return S_OK;
    }
    std::string text;
    const std::string file = std::string(kScriptFolder) + name + ".js";
    const std::optional<std::string> path = ZYRFindPath(file, ZYRInstallPath);
    if (!path || !ZYRReadTextStream(*path, text, false)) {
        ReportMissingResource("plain twin", file);
        return E_FAIL;
    }
    loadJSContent(text, className);
    return S_OK;
}

void ZYRHumanCmdTemplate::loadJSContent(const std::string& text, const char* className) {
    if (!_world || IsEnding()) return;
    ES::Exception exception;
    // Text that does not compile ends the load here, before the script object is replaced.
    if (!_world->Compile(text, ES::HashContent(text), &exception).IsValued()) return;
    const ES::Function loaded = ES::Function::New(*_world, text, kTwinParameters, &exception);
    HAN_TRACE("loadJSContent loadedFunc %s\n", className);
    HAN_REQUIRE(loaded.IsValued());
    _scriptObject = ES::NativeObject::New(*_world, className, this);
    if (!_scriptObject.IsValued()) return;
    // Activate and the free CallTwin both look the function up under this name, so it must be set
    // before the first call below.
    _scriptObject.Set("CmdMainLoop", loaded);
    // The twin hears of the model before it builds its panel. Without an actor or human data
    // Init_Model is left out, and Init_UI can still come.
    if (ZYRRTHunActorES* actor = _humanActor.Get(); actor && GetHumanData()) {
        CallTwin("Init_Model", HanBUPointerWrapper::NewPtr(*_world, actor));
    }
    if (_widgetMng && _widgetMng->ESObjPtr().IsValued()) CallTwin("Init_UI", _widgetMng->ESObjPtr());
}

ES::Value ZYRHumanCmdTemplate::CallTwin(const char* func, const ES::Value& param1, const ES::Value& param2) {
    // OnEnd empties both, so an event that comes after it gets undefined.
    if (!_scriptObject.IsValued() || !_world) return {};
    // The command stays whole while its twin runs, whatever the twin ends.
    const Ref<ZYRHumanCmdTemplate> keep = this;
    // The order follows kTwinParameters, and undefined parameters are left out rather than passed.
    // A param2 given without a param1 would thus arrive as param1, so callers give both.
    std::vector<ES::Value> arguments = {_scriptObject, ES::String::New(*_world, func)};
    if (param1.IsValued()) arguments.push_back(param1);
    if (param2.IsValued()) arguments.push_back(param2);
    return ::CallTwin(_scriptObject, std::move(arguments));
}

ZYRStatusChange ZYRHumanCmdTemplate::Activate(ZYRCommand* from, ZYRNotification* notification) {
    // Checked before the base class activates, so a refusal leaves nothing to take back.
    if (IsActivated() || !_scriptObject.IsValued() ||
        !ES::Function::Cast(_scriptObject.Get("CmdMainLoop")).IsValued()) {
        return ZYRStatusChange::NothingToDo;
    }
    const ZYRStatusChange status = ZYRHumanBaseCmd::Activate(from, notification);
    // This only replaces a skeleton command that has ended since; the first one comes from a
    // skeleton method such as EnableManipulators.
    if (_skeletonManipCmd) _setupSkeletonCmd();
    if (status == ZYRStatusChange::Done && _skeletonManipCmd) {
        _skeletonManipCmd->Activate(from, notification);
        // Desactivate sets behavior and view to None, so each activation arms them anew, over
        // whatever the twin had chosen before.
        _skeletonManipCmd->SetManipBehavior(kArmedBehavior);
        _skeletonManipCmd->SetVisuParam(kArmedView);
        _skeletonManipCmd->EnableManipulators();
    }
    // Sent last, so that the twin can change the armed skeleton settings in its answer.
    if (_world) CallTwin("ActivateCMD", ES::Integer::New(*_world, 0), ES::String::New(*_world, "Activate"));
    return status;
}

ZYRStatusChange ZYRHumanCmdTemplate::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (!IsActivated()) return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRHumanBaseCmd::Desactivate(from, notification);
    // The skeleton command is emptied but kept, so that Activate can arm the same one again.
    if (status == ZYRStatusChange::Done && _skeletonManipCmd) {
        _skeletonManipCmd->SetManipBehavior(ManipBehavior::None);
        _skeletonManipCmd->SetVisuParam(SkeletonView::None);
        _skeletonManipCmd->DisableManipulators();
    }
    return status;
}

void ZYRHumanCmdTemplate::_setupSkeletonCmd() {
    // The skeleton command of another command may have ended with it, as the edition panel's does when it gives way.
    if (_skeletonManipCmd && _skeletonManipCmd->IsDestructionRequested()) _skeletonManipCmd = nullptr;
    if (_skeletonManipCmd || !GetHumanData() || !GetHumanData()->valid) return;
    // One that already serves this human is shared instead of making a second; OnEnd tells the two
    // cases apart by the father.
    if (ZYRHumanSkeleton3DManipCmd* existing = ZYRHumanSkeleton3DManipCmd::Of(GetHumanData())) {
        _skeletonManipCmd = existing;
        return;
    }
    _skeletonManipCmd = new ZYRHumanSkeleton3DManipCmd(this, "ZYRHumanSkeleton3DManipCmd", kArmedBehavior);
    // Its skeleton is known from here on, so that the skeleton methods work before the first activation.
    _skeletonManipCmd->Initialize();
}

void ZYRHumanCmdTemplate::clear() {
    // The flag is set before the twin is called, so a clear that is reached again from Exit_Cmd
    // does nothing.
    if (std::exchange(_cleared, true)) return;
    CallTwin("Exit_Cmd");
    if (const Ref<ZYRHumanVisuEventManager> forwarder = std::exchange(_visuEventMng, nullptr)) forwarder->Unregister();
    if (ZYRHumanWidgetManager* manager = _widgetMng.Get()) {
        manager->clear();
        manager->RequestDelayedDestruction();
    }
}

void ZYRHumanCmdTemplate::OnEnd() {
    // Must come first: Exit_Cmd needs the script object and the world that are dropped below.
    clear();
    _pageBorder = nullptr;
    _pageFooter = nullptr;
    if (ZYRHumanCmdTemplate* page = _page.Get()) page->RequestDelayedDestruction();
    _page = nullptr;
    _selectionCallbacks.Reset();
    _modelCallbacks.Reset();
    // The script object answers nothing more; it and the world go when the outermost script call returns.
    _scriptObject.Release();
    _scriptObject = {};
    if (Ref<ZYRHumanSkeleton3DManipCmd> skeleton = std::exchange(_skeletonManipCmd, nullptr)) {
        skeleton->SetManipBehavior(ManipBehavior::None);
        skeleton->SetVisuParam(SkeletonView::None);
        skeleton->DisableManipulators();
        // A shared skeleton command belongs to another command and only loses its settings here.
        if (skeleton->GetFather() == this) skeleton->RequestDelayedDestruction();
    }
    // A borrowed world stays with the father that lent it.
    if (!_worldBorrowed) ES::WorldService::Get().Release(_world);
    _world = nullptr;
    _humanActor = nullptr;
    ZYRHumanBaseCmd::OnEnd();
}

int ZYRHumanCmdTemplate::BeginTransaction(const std::string& title) {
    HAN_ASSERT_MESSAGE(!title.empty(), "!title.IsNull()");
    // Refused before the counter moves, so no id is used up.
    if (const HumanData* human = GetHumanData(); human && human->valid && RefusesEdit(*human)) return 0;
    const int id = ++transactionCounter;
    const Ref<ZYRUndoCommand> step =
        OpenUndoStep("HanTemplateCmdAddTransaction", ZYRUnicodeString(title.empty() ? "Human modification" : title),
                     MakeRef<ZYRHumanCmdTemplateUndo>(this, id));
    HAN_ASSERT_MESSAGE(step, "result");
    return id;
}

void ZYRHumanCmdTemplate::UndoRedoCallback(const std::string& eventName, int transactionId) {
    if (!_world) return;
    ES::Map change = ES::Map::New(*_world);
    change.Set("EventName", ES::String::New(*_world, eventName));
    change.Set("TransactionID", ES::Integer::New(*_world, transactionId));
    CallTwin("UI_Callback", ES::Integer::New(*_world, -1), change);
}

HRESULT ZYRHumanCmdTemplate::loadCustomPage(const std::string&, const std::string&) {
    // The base knows no pages of its own; a derived command overrides this for the names that
    // LoadFunctionPage does not handle itself.
    return E_NOTIMPL;
}

void ZYRHumanCmdTemplate::OnCSO() {
    // The event carries no selection; the twin asks for it, for instance with
    // GetSelectedPLMObject.
    if (_world) CallTwin("CSO_Callback", ES::Integer::New(*_world, 0), ES::String::New(*_world, "CSO"));
}

void ZYRHumanCmdTemplate::OnHumanModelChange(const ZYRCallbackEvent& event) {
    // The twin gets only the class name of the notification, and an event without one is dropped.
    if (_world && event.notification) CallTwin("Model_Callback", ES::String::New(*_world, event.notification->IsA()));
}

ZYR_REGISTER(ZYRHumanCmdTemplate);
