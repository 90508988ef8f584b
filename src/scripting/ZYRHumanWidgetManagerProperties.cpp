// The properties that twins read and change by widget id. Each method tries the classes that have the property, in
// order, and forwards to the first that the entry is.
#include "script/Json.h"
#include "scripting/ZYRHumanWidgetManager.h"
#include "widgets/Buttons.h"
#include "widgets/Containers.h"
#include "widgets/Inputs.h"
#include "widgets/Layouts.h"
#include "widgets/Primitives.h"
#include "widgets/Windows.h"

namespace {

/// Flags that the platform keeps in a byte get the low byte of the script's number: 256 is off.
bool Flag8(int flag) {
    return static_cast<std::uint8_t>(flag) != 0;
}

}  // namespace

template <class... Classes, class Action>
int ZYRHumanWidgetManager::Apply(const char* method, int id, Action action) {
    HAN_TRACE("%s", method);
    bool done = false;
    (... || ([&] {
         if (auto* widget = GetWidget<Classes>(id)) {
             action(*widget);
             done = true;
         }
         return done;
     }()));
    return done ? 0 : Failed(method);
}

int ZYRHumanWidgetManager::SetVisibleFlag(int id, int flag) {
    return Apply<ZYRVidWidget>("SetVisibleFlag", id, [&](auto& widget) { widget.SetVisibleFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::SetWordWrapFlag(int id, int flag) {
    return Apply<ZYRVidGPText>("SetWordWrapFlag", id, [&](auto& widget) { widget.SetWordWrapFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::GetEnableFlag(int id) {
    int flag = -1;
    Apply<ZYRVidWidget>("GetEnableFlag", id, [&](auto& widget) { flag = widget.GetEnableFlag(); });
    return flag;
}

int ZYRHumanWidgetManager::SetEnableFlag(int id, int flag) {
    return Apply<ZYRVidWidget>("SetEnableFlag", id, [&](auto& widget) { widget.SetEnableFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::GetVisibleFlag(int id) {
    int flag = -1;
    Apply<ZYRVidWidget>("GetVisibleFlag", id, [&](auto& widget) { flag = widget.GetVisibleFlag(); });
    return flag;
}

int ZYRHumanWidgetManager::SetDimension(int id, double width, double height) {
    return Apply<ZYRVidWidget>("SetDimension", id, [&](auto& widget) { widget.SetDimension({width, height}); });
}

int ZYRHumanWidgetManager::SetRequestedMinimumDimension(int id, double width, double height) {
    return Apply<ZYRVidWidget>("SetRequestedMinimumDimension", id, [&](auto& widget) {
        widget.SetRequestedMinimumDimension({width, height});
    });
}

std::string ZYRHumanWidgetManager::GetDimension(int id) {
    HAN_TRACE("GetDimension");
    const ZYRVidWidget* widget = GetWidget<ZYRVidWidget>(id);
    if (!widget) return {};
    const ZYRMathPoint2Df size = widget->GetDimension();
    json::JSON dimension;
    dimension["x"] = static_cast<double>(size.x);
    dimension["y"] = static_cast<double>(size.y);
    return dimension.dump(1, "  ");
}

int ZYRHumanWidgetManager::GetFatherWidget(int id) {
    HAN_TRACE("GetFatherWidget");
    const ZYRVidWidget* widget = GetWidget<ZYRVidWidget>(id);
    const int father = widget ? FindWidget(widget->GetFatherWidget()) : -1;
    return father >= 0 ? father : Failed("GetFatherWidget");
}

std::string ZYRHumanWidgetManager::GetName(int id) {
    std::string name;
    Apply<ZYRCommand>("GetName", id, [&](auto& command) { name = command.GetName(); });
    return name;
}

int ZYRHumanWidgetManager::SetName(int id, const std::string& name) {
    return Apply<ZYRCommand>("SetName", id, [&](auto& command) { command.SetName(ZYRString(name)); });
}

std::string ZYRHumanWidgetManager::GetType(int id) {
    std::string type;
    Apply<ZYRCommand>("GetType", id, [&](auto&) { type = ZYRCommand::ClassName(); });
    return type;
}

int ZYRHumanWidgetManager::SetStyle(int id, const std::string& templateName) {
    return Apply<ZYRVidCtl>("SetStyle", id, [&](auto& control) { control.SetStyle(templateName); });
}

int ZYRHumanWidgetManager::SetCustomStyle(int id, const std::string& file, const std::string& templateName) {
    return Apply<ZYRVidCtl>("SetCustomStyle", id, [&](auto& control) { control.SetCustomStyle(file, templateName); });
}

int ZYRHumanWidgetManager::SetTooltipShortHelp(int id, const std::string& text) {
    return Apply<ZYRVidCtl>("SetTooltipShortHelp", id,
                            [&](auto& control) { control.SetTooltipShortHelp(ZYRUnicodeString(text)); });
}

int ZYRHumanWidgetManager::SetTooltip(int id, const std::string& text) {
    return Apply<ZYRVidWidget>("SetTooltip", id, [&](auto& widget) { widget.SetTooltip(ZYRUnicodeString(text)); });
}

int ZYRHumanWidgetManager::SetEmbeddedWidget(int id, int embedded) {
    return Apply<ZYRVidCtl>("SetEmbeddedWidget", id,
                            [&](auto& control) { control.SetEmbeddedWidget(GetWidget<ZYRVidWidget>(embedded)); });
}

std::string ZYRHumanWidgetManager::GetText(int id) {
    std::string text;
    Apply<ZYRVidCtlEditor, ZYRVidGPLabel, ZYRVidGPText, ZYRVidCtlLineEditor>(
        "GetText", id, [&](auto& widget) { text = widget.GetText(); });
    return text;
}

int ZYRHumanWidgetManager::SetText(int id, const std::string& text) {
    return Apply<ZYRVidCtlEditor, ZYRVidGPLabel, ZYRVidGPText, ZYRVidCtlLineEditor>(
        "SetText", id, [&](auto& widget) { widget.SetText(ZYRUnicodeString(text)); });
}

std::string ZYRHumanWidgetManager::GetLabel(int id) {
    std::string text;
    Apply<ZYRVidCtlHeaderedContent, ZYRVidCtlButton>("GetLabel", id, [&](auto& widget) { text = widget.GetLabel(); });
    return text;
}

int ZYRHumanWidgetManager::SetLabel(int id, const std::string& text) {
    return Apply<ZYRVidCtlHeaderedContent, ZYRVidCtlButton>(
        "SetLabel", id, [&](auto& widget) { widget.SetLabel(ZYRUnicodeString(text)); });
}

int ZYRHumanWidgetManager::GetCheckState(int id) {
    int state = -1;
    Apply<ZYRVidCtlButton>("GetCheckState", id, [&](auto& button) { state = button.GetCheckState(); });
    return state;
}

int ZYRHumanWidgetManager::SetCheckState(int id, int flag) {
    return Apply<ZYRVidCtlCheckBox>("SetCheckState", id, [&](auto& box) { box.SetCheckState(Flag8(flag)); });
}

int ZYRHumanWidgetManager::SetIcon(int id, const std::string& icon) {
    return Apply<ZYRVidCtlButton>("SetIcon", id, [&](auto& button) { button.SetIcon(ZYRUnicodeString(icon)); });
}

int ZYRHumanWidgetManager::SetIconDimension(int id, double width, double height) {
    return Apply<ZYRVidCtlButton>("SetIconDimension", id, [&](auto& button) {
        button.SetIconDimension({width, height});
    });
}

double ZYRHumanWidgetManager::GetValue(int id) {
    double value = -1.0;
    Apply<ZYRVidCtlAbstractSpinBox, ZYRVidCtlSlider>("GetValue", id, [&](auto& widget) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(widget)>, ZYRVidCtlSlider>) {
            value = widget.GetValueAsDouble();
        } else {
            value = widget.GetNumber();
        }
    });
    return value;
}

int ZYRHumanWidgetManager::SetValue(int id, double value) {
    // Sliders keep their value to the user.
    return Apply<ZYRVidCtlAbstractSpinBox>("SetValue", id, [&](auto& box) { box.SetNumber(value); });
}

int ZYRHumanWidgetManager::GetSelectedIndex(int id) {
    int index = -1;
    Apply<ZYRVidCtlBaseCombo>("GetSelectedIndex", id, [&](auto& combo) { index = combo.GetSelectedIndex(); });
    return index;
}

int ZYRHumanWidgetManager::SetSelectedIndex(int id, int index) {
    return Apply<ZYRVidCtlBaseCombo>("SetSelectedIndex", id, [&](auto& combo) { combo.SetSelectedIndex(index); });
}

int ZYRHumanWidgetManager::SetContent(int id, int content) {
    return Apply<ZYRVidCtlHeaderedContent>("SetContent", id,
                                           [&](auto& widget) { widget.SetContent(GetWidget<ZYRVidWidget>(content)); });
}

int ZYRHumanWidgetManager::SetScrolledWidget(int id, int content) {
    return Apply<ZYRVidCtlScrollableArea>(
        "SetScrolledWidget", id, [&](auto& area) { area.SetScrolledWidget(GetWidget<ZYRVidWidget>(content)); });
}

int ZYRHumanWidgetManager::SetApplicativeWidget(int id, int content) {
    return Apply<ZYRVidFraWindow>("SetApplicativeWidget", id,
                                  [&](auto& window) { window.SetApplicativeWidget(GetWidget<ZYRVidWidget>(content)); });
}

int ZYRHumanWidgetManager::SetExpandedFlag(int id, int flag) {
    return Apply<ZYRVidCtlExpander>("SetExpandedFlag", id,
                                    [&](auto& expander) { expander.SetExpandedFlag(Flag8(flag)); });
}

std::string ZYRHumanWidgetManager::GetTitle(int id) {
    std::string title;
    Apply<ZYRVidFraWindow>("GetTitle", id, [&](auto& window) { title = window.GetTitle(); });
    return title;
}

int ZYRHumanWidgetManager::SetTitle(int id, const std::string& title) {
    return Apply<ZYRVidFraWindow>("SetTitle", id, [&](auto& window) { window.SetTitle(ZYRUnicodeString(title)); });
}

int ZYRHumanWidgetManager::SetIconName(int id, const std::string& icon) {
    return Apply<ZYRVidFraWindow>("SetIconName", id, [&](auto& window) { window.SetIconName(ZYRUnicodeString(icon)); });
}

int ZYRHumanWidgetManager::Dock(int id, int area) {
    return Apply<ZYRVidFraWindow>("Dock", id, [&](auto& window) { window.Dock(static_cast<ZYRVidDockArea>(area)); });
}

int ZYRHumanWidgetManager::SetAutoCloseFlag(int id, int flag) {
    return Apply<ZYRVidFraWindow>("SetAutoCloseFlag", id, [&](auto& window) { window.SetAutoCloseFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::GetAutoCloseFlag(int id) {
    int flag = -1;
    Apply<ZYRVidFraWindow>("GetAutoCloseFlag", id, [&](auto& window) { flag = window.GetAutoCloseFlag(); });
    return flag;
}

int ZYRHumanWidgetManager::SetPlaceholderText(int id, const std::string& text) {
    return Apply<ZYRVidCtlLineEditor>("SetPlaceholderText", id,
                                      [&](auto& editor) { editor.SetPlaceholderText(ZYRUnicodeString(text)); });
}

int ZYRHumanWidgetManager::SetResizableFlag(int id, int flag) {
    return Apply<ZYRVidFraWindow>("SetResizableFlag", id, [&](auto& window) { window.SetResizableFlag(Flag8(flag)); });
}

ES_CLASS(ZYRHumanWidgetManager, "") {
    es.Method("CreateWidget", &Self::CreateWidget);
    es.Method("Append", &Self::Append);
    es.Method("AppendItem", &Self::AppendItem);
    es.Method("Build", &Self::Build);
    es.Method("Clear", &Self::Clear);
    es.Method("SetVisibleFlag", &Self::SetVisibleFlag);
    es.Method("SetWordWrapFlag", &Self::SetWordWrapFlag);
    es.Method("AddUICallback", &Self::AddUICallback);
    es.Method("GetWidgetUID", &Self::GetWidgetUID);
    es.Method("GetEnableFlag", &Self::GetEnableFlag);
    es.Method("SetEnableFlag", &Self::SetEnableFlag);
    es.Method("GetVisibleFlag", &Self::GetVisibleFlag);
    es.Method("SetDimension", &Self::SetDimension);
    es.Method("SetRequestedMinimumDimension", &Self::SetRequestedMinimumDimension);
    es.Method("GetDimension", &Self::GetDimension);
    es.Method("GetFatherWidget", &Self::GetFatherWidget);
    es.Method("GetName", &Self::GetName);
    es.Method("SetName", &Self::SetName);
    es.Method("GetType", &Self::GetType);
    es.Method("SetStyle", &Self::SetStyle);
    es.Method("SetCustomStyle", &Self::SetCustomStyle);
    es.Method("SetTooltipShortHelp", &Self::SetTooltipShortHelp);
    es.Method("SetTooltip", &Self::SetTooltip);
    es.Method("SetEmbeddedWidget", &Self::SetEmbeddedWidget);
    es.Method("GetText", &Self::GetText);
    es.Method("SetText", &Self::SetText);
    es.Method("GetLabel", &Self::GetLabel);
    es.Method("SetLabel", &Self::SetLabel);
    es.Method("GetCheckState", &Self::GetCheckState);
    es.Method("SetCheckState", &Self::SetCheckState);
    es.Method("SetIcon", &Self::SetIcon);
    es.Method("SetIconDimension", &Self::SetIconDimension);
    es.Method("GetValue", &Self::GetValue);
    es.Method("SetValue", &Self::SetValue);
    es.Method("GetSelectedIndex", &Self::GetSelectedIndex);
    es.Method("SetSelectedIndex", &Self::SetSelectedIndex);
    es.Method("SetContent", &Self::SetContent);
    es.Method("SetScrolledWidget", &Self::SetScrolledWidget);
    es.Method("SetApplicativeWidget", &Self::SetApplicativeWidget);
    es.Method("SetExpandedFlag", &Self::SetExpandedFlag);
    es.Method("GetTitle", &Self::GetTitle);
    es.Method("SetTitle", &Self::SetTitle);
    es.Method("SetIconName", &Self::SetIconName);
    es.Method("Dock", &Self::Dock);
    es.Method("SetAutoCloseFlag", &Self::SetAutoCloseFlag);
    es.Method("SetResizableFlag", &Self::SetResizableFlag);
    es.Method("GetAutoCloseFlag", &Self::GetAutoCloseFlag);
    es.Method("SetPlaceholderText", &Self::SetPlaceholderText);
}
