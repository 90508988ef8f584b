// Widget events to the manager's twin.
#include "scripting/ScriptCalls.h"
#include "scripting/ZYRHumanWidgetManager.h"
#include "widgets/Containers.h"
#include "widgets/Inputs.h"
#include "widgets/Layouts.h"
#include "widgets/ListView.h"
#include "widgets/Primitives.h"
#include "widgets/WebViewer.h"
#include "widgets/Windows.h"

namespace {

template <class T>
bool Is(ZYRBaseUnknown* entry) {
    return dynamic_cast<T*>(entry) != nullptr;
}

/// An event name that twins may subscribe on entries of a class, and the platform event of that name.
struct Subscribable {
    bool (*accepts)(ZYRBaseUnknown*);
    std::string_view name;
    const ZYRSYPEvent* event;
};

template <class T>
void Rows(std::vector<Subscribable>& rows,
          std::initializer_list<std::pair<std::string_view, const ZYRSYPEvent*>> events) {
    for (const auto& [name, event] : events) rows.push_back({Is<T>, name, event});
}

/// Tried in order: the first row of the name whose class the entry is decides.
const std::vector<Subscribable>& SubscriptionTable() {
    static const std::vector<Subscribable> rows = [] {
        using Button = ZYRVidCtlButton;
        using Spin = ZYRVidCtlAbstractSpinBox;
        using Window = ZYRVidFraWindow;
        using Items = ZYRVidCtlAbstractItemsView;
        using Editor = ZYRVidCtlLineEditor;
        using Web = ZYRVidCtlWebViewer;
        std::vector<Subscribable> table;
        Rows<Button>(table, {{"Click", &Button::Click()},
                             {"Press", &Button::Press()},
                             {"ReleaseEvt", &Button::ReleaseEvt()},
                             {"DoubleClick", &Button::DoubleClick()},
                             {"RightClick", &Button::RightClick()},
                             {"Entry", &Button::Entry()},
                             {"Leave", &Button::Leave()},
                             {"MoveOver", &Button::MoveOver()},
                             {"CheckStateChanged", &Button::CheckStateChanged()},
                             {"ValueChanged", &Button::ValueChanged()}});
        Rows<ZYRVidCtlSpinBox>(table, {{"ValueChanged", &Spin::ValueChanged()}});
        Rows<ZYRVidCtlDoubleSpinBox>(table, {{"ValueChanged", &Spin::ValueChanged()},
                                             {"EditingFinished", &Spin::EditingFinished()},
                                             {"UpOrDownButtonPressed", &Spin::UpOrDownButtonPressed()},
                                             {"UpOrDownButtonReleased", &Spin::UpOrDownButtonReleased()}});
        Rows<Window>(table, {{"Closed", &Window::Closed()},
                             {"Minimized", &Window::Minimized()},
                             {"Maximized", &Window::Maximized()},
                             {"Restored", &Window::Restored()},
                             {"Extracted", &Window::Extracted()},
                             {"Inserted", &Window::Inserted()},
                             {"Activated", &Window::Activated()},
                             {"Deactivated", &Window::Deactivated()},
                             {"VisibleStateChanged", &Window::VisibleStateChanged()},
                             {"PlaceChangedEvt", &Window::PlaceChangedEvt()}});
        Rows<ZYRVidGPSquare>(table, {{"Wheel", &ZYRVidGP::Wheel()},
                                     {"Press", &ZYRVidGP::Press()},
                                     {"ReleaseEvt", &ZYRVidGP::ReleaseEvt()},
                                     {"Drag", &ZYRVidGP::Drag()}});
        Rows<ZYRVidGP>(table, {{"Entry", &ZYRVidGP::Entry()},
                               {"Leave", &ZYRVidGP::Leave()},
                               {"Press", &ZYRVidGP::Press()},
                               {"DoubleClick", &ZYRVidGP::DoubleClick()},
                               {"MoveOver", &ZYRVidGP::MoveOver()}});
        Rows<ZYRVidCtlTab>(table, {{"TabAdded", &ZYRVidCtlTab::TabAdded()}});
        Rows<ZYRVidCtlSlider>(table, {{"DragStarted", &ZYRVidCtlAbstractSlider::DragStarted()},
                                      {"ValueChanged", &ZYRVidCtlAbstractSlider::ValueChanged()},
                                      {"DragEnded", &ZYRVidCtlAbstractSlider::DragEnded()}});
        Rows<Items>(table, {{"DeletePressed", &Items::DeletePressed()},
                            {"DoubleClick", &Items::DoubleClick()},
                            {"SelectionChanged", &Items::SelectionChanged()},
                            {"PreSelectionChanged", &Items::PreSelectionChanged()}});
        Rows<ZYRVidCtlListView>(table, {{"SelectionChanged", &Items::SelectionChanged()}});
        Rows<ZYRVidCtlCheckBox>(table, {{"Click", &Button::Click()}});
        Rows<ZYRVidCtlSimpleCombo>(table, {{"ComboSelect", &ZYRVidCtlBaseCombo::ComboSelect()}});
        Rows<ZYRVidWidget>(table,
                           {{"MouseEnter", &ZYRVidWidget::MouseEnter()}, {"MouseLeave", &ZYRVidWidget::MouseLeave()}});
        Rows<Editor>(table, {{"TextEdited", &Editor::TextEdited()},
                             {"EditingFinished", &Editor::EditingFinished()},
                             {"ReturnPressed", &Editor::ReturnPressed()},
                             {"FontIconButtonPressed", &Editor::FontIconButtonPressed()}});
        Rows<ZYRVidCtlGridSplitter>(table, {{"GridSplitterDrag", &ZYRVidCtlGridSplitter::GridSplitterDrag()}});
        Rows<Web>(table, {{"Start", &Web::Start()},
                          {"TitleUpdate", &Web::TitleUpdate()},
                          {"URLUpdate", &Web::URLUpdate()},
                          {"LoadStart", &Web::LoadStart()},
                          {"LoadEnd", &Web::LoadEnd()},
                          {"LoadError", &Web::LoadError()},
                          {"DOMReady", &Web::DOMReady()},
                          {"ConsoleMessage", &Web::ConsoleMessage()},
                          {"Auth", &Web::Auth()},
                          {"JSMessage", &Web::JSMessage()},
                          {"ContextMenu", &Web::ContextMenu()}});
        Rows<ZYRVidCtlExpander>(
            table, {{"Expanded", &ZYRVidCtlExpander::Expanded()}, {"Collapsed", &ZYRVidCtlExpander::Collapsed()}});
        return table;
    }();
    return rows;
}

}  // namespace

int ZYRHumanWidgetManager::AddUICallback(int id, const std::string& eventName) {
    HAN_TRACE("AddUICallback");
    ZYRBaseUnknown* entry = GetWidget<ZYRBaseUnknown>(id);
    for (const Subscribable& row : SubscriptionTable()) {
        if (row.name != eventName || !entry || !row.accepts(entry)) continue;
        // The handler lives as long as the widget that holds it, and reaches nobody once the manager has gone.
        const WeakRef<ZYRHumanWidgetManager> manager = this;
        const WeakRef<ZYRBaseUnknown> sender = entry;
        dynamic_cast<ZYRSYPEventSource&>(*entry)
            .AddUntypedHandler(*row.event,
                               [manager, sender](ZYRSYPEventArgs& args) {
                                   if (manager && sender) manager->UIEventCallback(sender.Get(), &args);
                               })
            .Detach();
        return 0;
    }
    return Failed("AddUICallback");
}

void ZYRHumanWidgetManager::UIEventCallback(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args) {
    HAN_TRACE("UIEventCallback");
    HAN_REQUIRE(_scriptObject.IsValued() && _world);
    HAN_REQUIRE(sender && args);
    if (!args->GetEvent()) return;
    if (const auto* page = dynamic_cast<const ZYRVidJSMessageEventArgs*>(args)) {
        // A page's message comes as its event name followed by the texts.
        const int id = FindWidget(sender);
        if (id < 0 || !_scriptObject.IsValued() || !_world) return;
        const Ref<ZYRHumanWidgetManager> keep = this;
        ES::Array message = ES::Array::New(*_world);
        message.Push(ES::String::New(*_world, args->GetEvent()->name));
        for (const ZYRUnicodeString& text : page->GetMessages()) message.Push(ES::String::New(*_world, text));
        SendToTwin({_scriptObject, ES::String::New(*_world, "UI_Callback"), ES::Integer::New(*_world, id), message});
        return;
    }
    SendEvent(sender, args->GetEvent()->name);
}

void ZYRHumanWidgetManager::SendEvent(ZYRBaseUnknown* sender, const char* eventName) {
    const int id = FindWidget(sender);
    if (id < 0 || !_scriptObject.IsValued()) return;
    // Keeps the manager while its twin runs, whatever the twin ends.
    const Ref<ZYRHumanWidgetManager> keep = this;
    SendToTwin({_scriptObject, ES::String::New(*_world, "UI_Callback"), ES::Integer::New(*_world, id),
                ES::String::New(*_world, eventName)});
}

std::string ZYRHumanWidgetManager::InvokeWidgetCallback(ZYRBaseUnknown* widget, std::vector<std::string>& arguments) {
    HAN_TRACE("InvokeWidgetCallback");
    HAN_REQUIRE(_scriptObject.IsValued() && _world, {});
    ES::Array texts = ES::Array::New(*_world);
    for (const std::string& argument : arguments) texts.Push(ES::String::New(*_world, argument));
    const int given = texts.Length();
    const int id = FindWidget(widget);
    const ES::Value answer =
        CallTwin(_scriptObject, {_scriptObject, ES::String::New(*_world, "UI_Callback"),
                                 ES::Integer::New(*_world, id >= 0 ? id : GetWidgetCount()), texts});
    if (answer.IsString()) return answer.ToString();
    return texts.Length() > given ? texts.Get(given).ToString() : std::string();
}

int ZYRHumanWidgetManager::GetWidgetUID() {
    static int wid = 0;
    return wid++;
}
