// Widget events to the manager's twin.
#include "scripting/ScriptCalls.h"
#include "scripting/ZYRHumanWidgetManager.h"
#include "widgets/Containers.h"
#include "widgets/Inputs.h"
#include "widgets/ListView.h"
#include "widgets/Primitives.h"
#include "widgets/Windows.h"

namespace {

template <class T>
bool Is(ZYRBaseUnknown* entry) {
    return dynamic_cast<T*>(entry) != nullptr;
}

/// An event name that twins may subscribe on entries of a class. A row without event is the window's close.
struct Subscribable {
    bool (*accepts)(ZYRBaseUnknown*);
    std::string_view name;
    const ZYRSYPEvent* event;
};

/// Tried in order: the first row of the name whose class the entry is decides.
const std::vector<Subscribable>& SubscriptionTable() {
    static const std::vector<Subscribable> rows = {
        {Is<ZYRVidCtlButton>, "Click", &ZYRVidWidget::Click()},
        {Is<ZYRVidCtlButton>, "Press", &ZYRVidWidget::Press()},
        {Is<ZYRVidCtlButton>, "ReleaseEvt", &ZYRVidWidget::ReleaseEvt()},
        {Is<ZYRVidCtlButton>, "DoubleClick", &ZYRVidWidget::DoubleClick()},
        {Is<ZYRVidCtlButton>, "RightClick", &ZYRVidWidget::RightClick()},
        {Is<ZYRVidCtlSpinBox>, "ValueChanged", &ZYRVidCtlAbstractSpinBox::ValueChanged()},
        {Is<ZYRVidCtlDoubleSpinBox>, "ValueChanged", &ZYRVidCtlAbstractSpinBox::ValueChanged()},
        {Is<ZYRVidFraWindow>, "Closed", nullptr},
        {Is<ZYRVidGPSquare>, "Press", &ZYRVidWidget::Press()},
        {Is<ZYRVidGPSquare>, "ReleaseEvt", &ZYRVidWidget::ReleaseEvt()},
        {Is<ZYRVidGPSquare>, "Drag", &ZYRVidWidget::Drag()},
        {Is<ZYRVidGP>, "Press", &ZYRVidWidget::Press()},
        {Is<ZYRVidGP>, "DoubleClick", &ZYRVidWidget::DoubleClick()},
        {Is<ZYRVidCtlTab>, "TabAdded", &ZYRVidCtlTab::TabAdded()},
        {Is<ZYRVidCtlSlider>, "DragStarted", &ZYRVidCtlSlider::DragStarted()},
        {Is<ZYRVidCtlSlider>, "ValueChanged", &ZYRVidCtlSlider::ValueChanged()},
        {Is<ZYRVidCtlSlider>, "DragEnded", &ZYRVidCtlSlider::DragEnded()},
        {Is<ZYRVidCtlListView>, "DoubleClick", &ZYRVidWidget::DoubleClick()},
        {Is<ZYRVidCtlListView>, "SelectionChanged", &ZYRVidCtlListView::SelectionChanged()},
        {Is<ZYRVidCtlListView>, "PreSelectionChanged", &ZYRVidCtlListView::PreSelectionChanged()},
        {Is<ZYRVidCtlCheckBox>, "Click", &ZYRVidWidget::Click()},
        {Is<ZYRVidCtlSimpleCombo>, "ComboSelect", &ZYRVidCtlBaseCombo::ComboSelect()},
        {Is<ZYRVidCtlExpander>, "Expanded", &ZYRVidCtlExpander::Expanded()},
    };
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
        if (row.event) {
            dynamic_cast<ZYRSYPEventSource&>(*entry)
                .AddUntypedHandler(*row.event,
                                   [manager, sender](ZYRSYPEventArgs& args) {
                                       if (manager && sender) manager->UIEventCallback(sender.Get(), &args);
                                   })
                .Detach();
        } else {
            Subscribe(entry, ZYRVidFraWindow::GetCloseNotification(), [manager, sender] {
                if (manager && sender) manager->SendEvent(sender.Get(), "Closed");
            }).Detach();
        }
        return 0;
    }
    return Failed("AddUICallback");
}

void ZYRHumanWidgetManager::UIEventCallback(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args) {
    HAN_TRACE("UIEventCallback");
    HAN_REQUIRE(_scriptObject.IsValued() && _world);
    HAN_REQUIRE(sender && args);
    if (args->GetEvent()) SendEvent(sender, args->GetEvent()->name);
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
