#include "scripting/ZYRHumanWidgetManager.h"

#include <cstdio>

#include "panels/ZYRVidCtlHumanTabbedListView.h"
#include "script/HumanScript.h"
#include "scripting/ScriptCalls.h"
#include "skeleton/ZYRVidCtlHumanFooterSection.h"
#include "widgets/Inputs.h"
#include "widgets/Layouts.h"
#include "widgets/ListView.h"
#include "widgets/WebViewer.h"
#include "widgets/Windows.h"

namespace {

/// Numbers the worlds that managers make for themselves.
int worldCounter = 0;

/// The classes that CreateWidget makes, in the order it compares them.
constexpr const char* kCreatable[] = {
    "ZYRCommand",
    "ZYRVidCtlBasicList",
    "ZYRVidFraLabel",
    "ZYRVidFraPanel",
    "ZYRVidLayLayer",
    "ZYRVidLayGrid",
    "ZYRVidLayStack",
    "ZYRVidLayFlow",
    "ZYRVidLayScrollable",
    "ZYRVidLaySideAttach",
    "ZYRVidCtlGridSplitter",
    "ZYRVidCtlListView",
    "ZYRVidCtlTreeView",
    "ZYRVidCtl",
    "ZYRVidCtlExpander",
    "ZYRVidCtlGroupBox",
    "ZYRVidCtlBorder",
    "ZYRVidGPSquare",
    "ZYRVidSpacer",
    "ZYRVidCtlButton",
    "ZYRVidCtlButtonIcon",
    "ZYRVidCtlCheckBox",
    "ZYRVidCtlRadioButton",
    "ZYRVidGP",
    "ZYRVidGPText",
    "ZYRVidGPLabel",
    "ZYRVidCtlEditor",
    "ZYRVidCtlTextEditor",
    "ZYRVidCtlLineEditor",
    "ZYRVidCtlScrollableArea",
    "ZYRVidCtlSlider",
    "ZYRVidCtlSpinBox",
    "ZYRVidCtlDoubleSpinBox",
    "ZYRVidCtlImageAndLabelCombo",
    "ZYRVidCtlPopup",
    "ZYRVidCtlProgressBar",
    "ZYRVidCtlSimpleCombo",
    "ZYRVidCtlHeaderedContent",
    "ZYRVidCtlAbstractScrollableArea",
    "ZYRVidCtlHumanFooterSection",
    "ZYRVidCtlHumanTabbedListView",
    "ZYRVidCtl3DViewer",
    "ZYRVidCtlWebViewer",
};

/// A new object of a creatable class; null when the platform cannot make one.
ZYRCommand* Make(std::string_view className) {
    if (className == "ZYRCommand") return new ZYRCommand(nullptr, ZYRString());
    if (className == "ZYRVidFraPanel") return new ZYRVidFraPanel();
    if (className == "ZYRVidFraLabel") return new ZYRVidFraLabel();
    if (className == "ZYRVidCtlHumanFooterSection") {
        return new ZYRVidCtlHumanFooterSection(nullptr, "ZYRVidCtlHumanFooterSection");
    }
    if (className == "ZYRVidCtlHumanTabbedListView") return new ZYRVidCtlHumanTabbedListView();
    if (className == "ZYRVidCtlBasicList") return ZYRVidCtlBasicList::CreateBasicList();
    if (className == "ZYRVidCtlWebViewer") return new ZYRVidCtlWebViewer(ZYRUnicodeString());
    // Every other widget is made as style files make it, through the class's declaration.
    const ZYRSYPMetaClassBuilder* builder = ZYRSYPMetaClassBuilder::Find(className);
    if (!builder || !builder->create) return nullptr;
    return dynamic_cast<ZYRCommand*>(builder->create());
}

}  // namespace

ZYRHumanWidgetManager::ZYRHumanWidgetManager(ZYRCommand* father, ES::World* world)
    : ZYRHumanBaseCmd(father, ZYRString(ClassName())), _world(world), _worldBorrowed(world != nullptr) {
    if (!IsInitialized()) {
        ZYRHumanBaseCmd::Initialize();
        _initCmd(ClassName());
    }
}

ZYRHumanWidgetManager::ZYRHumanWidgetManager() : ZYRHumanWidgetManager(nullptr, nullptr) {}

ZYRHumanWidgetManager::~ZYRHumanWidgetManager() {
    RequestDelayedDestruction();
}

HRESULT ZYRHumanWidgetManager::Initialize() {
    if (IsInitialized()) return E_FAIL;
    const HRESULT result = ZYRHumanBaseCmd::Initialize();
    _initCmd(ClassName());
    return result;
}

void ZYRHumanWidgetManager::_initCmd(const char* className) {
    _cleared = false;
    char id[256];
    std::snprintf(id, sizeof id, "%s_%d", className, worldCounter++);
    if (!_world) {
        HAN_TRACE("js world created with id:%s", id);
        _world = ES::WorldService::Get().NewWorld(id);
        HAN_REQUIRE(_world);
    }
    if (std::string_view(className) == ClassName()) loadJSContent(ModuleLoader(className), className);
}

void ZYRHumanWidgetManager::loadJSContent(const std::string& content, const char* className) {
    ES::Exception exception;
    if (!_world->Compile(content, ES::HashContent(content), &exception).IsValued()) return;
    const ES::Function loaded = ES::Function::New(*_world, content, kTwinParameters, &exception);
    HAN_TRACE("loadJSContent loadedFunc %s\n", className);
    HAN_REQUIRE(loaded.IsValued());
    _scriptObject = ES::NativeObject::New(*_world, className, this);
    if (!_scriptObject.IsValued()) return;
    _scriptObject.Set("CmdMainLoop", loaded);
    SendToTwin({_scriptObject, ES::String::New(*_world, "Init_UI")});
}

void ZYRHumanWidgetManager::SendToTwin(std::vector<ES::Value> arguments) {
    CallTwin(_scriptObject, std::move(arguments));
}

void ZYRHumanWidgetManager::clear() {
    if (std::exchange(_cleared, true)) return;
    if (_scriptObject.IsValued()) {
        if (ES::Function::Cast(_scriptObject.Get("CmdMainLoop")).IsValued()) {
            SendToTwin({_scriptObject, ES::String::New(*_world, "Exit_Cmd")});
        } else {
            HAN_FAIL("loadedFunc.IsValued()");
        }
        _scriptObject.Release();
        _scriptObject = {};
    }
    // The world and the script object go on every path, also when the twin never loaded.
    if (!_worldBorrowed) ES::WorldService::Get().Release(std::exchange(_world, nullptr));
}

void ZYRHumanWidgetManager::RequestDelayedDestruction() {
    if (std::exchange(_ended, true)) return;
    clear();
    ZYRHumanBaseCmd::Desactivate(nullptr, nullptr);
    _scriptObject = {};
    _world = nullptr;
    for (const WeakRef<ZYRCommand>& created : _created) {
        if (created) created->RequestDelayedDestruction();
    }
    _created.clear();
    ZYRHumanBaseCmd::RequestDelayedDestruction();
}

int ZYRHumanWidgetManager::PushWidget(ZYRBaseUnknown* widget) {
    _table.emplace_back(widget);
    return GetWidgetCount() - 1;
}

int ZYRHumanWidgetManager::FindWidget(const ZYRBaseUnknown* widget) const {
    for (int id = 0; id < GetWidgetCount() && widget; ++id) {
        if (_table[static_cast<std::size_t>(id)].Get() == widget) return id;
    }
    return -1;
}

int ZYRHumanWidgetManager::CreateWidget(const std::string& className, const std::string& name) {
    HAN_TRACE("CreateWidget");
    ZYRCommand* made = nullptr;
    for (const char* creatable : kCreatable) {
        if (className == creatable) {
            made = Make(creatable);
            break;
        }
    }
    if (!made) {
        HAN_FAIL(("createWidget: no widget of the class " + className).c_str());
        return -1;
    }
    _created.emplace_back(made);
    const int id = PushWidget(made);
    SetName(id, name);
    HAN_TRACE("Created widget %s %s %d", className.c_str(), name.c_str(), id);
    return id;
}

int ZYRHumanWidgetManager::Failed(const char* method) const {
    HAN_TRACE("%s failed", method);
    return -1;
}

int ZYRHumanWidgetManager::Append(int parent, int child) {
    HAN_TRACE("Append");
    auto* layout = GetWidget<ZYRVidLayCollection>(parent);
    auto* widget = GetWidget<ZYRVidWidget>(child);
    if (!layout || !widget) return Failed("Append");
    // A widget never goes into itself or into one of its own descendants.
    for (const ZYRVidWidget* above = layout; above; above = above->GetFatherWidget()) {
        if (above == widget) {
            HAN_FAIL("Append: a widget cannot hold itself");
            return 0;
        }
    }
    layout->Append(widget);
    return 0;
}

int ZYRHumanWidgetManager::AppendItem(int list, const std::string& text) {
    HAN_TRACE("AppendItem");
    if (auto* combo = GetWidget<ZYRVidCtlBaseCombo>(list)) {
        combo->SetLine(ZYRUnicodeString(text));
        return 0;
    }
    auto* basicList = GetWidget<ZYRVidCtlBasicList>(list);
    if (!basicList) return Failed("AppendItem");
    basicList->AppendItem(ZYRUnicodeString(text));
    return 0;
}

int ZYRHumanWidgetManager::Build(int viewer) {
    HAN_TRACE("Build");
    auto* web = GetWidget<ZYRVidCtlWebViewer>(viewer);
    return web ? web->Build() : Failed("Build");
}

void ZYRHumanWidgetManager::Clear(int id) {
    HAN_TRACE("Clear");
    if (auto* layout = GetWidget<ZYRVidLayCollection>(id)) {
        layout->Clear();
    } else if (auto* combo = GetWidget<ZYRVidCtlSimpleCombo>(id)) {
        combo->Clear();
    } else if (auto* base = GetWidget<ZYRVidCtlBaseCombo>(id)) {
        base->Clear();
    }
}

ZYR_REGISTER(ZYRHumanWidgetManager);
