// The properties that twins read and change by widget id. Each method tries the classes that have the property, in
// order, and forwards to the first that the entry is.
#include <algorithm>
#include <cmath>
#include <limits>

#include "script/Json.h"
#include "script/MethodTable.h"
#include "scripting/ZYRHumanWidgetManager.h"
#include "widgets/Buttons.h"
#include "widgets/Containers.h"
#include "widgets/Inputs.h"
#include "widgets/Layouts.h"
#include "widgets/ListView.h"
#include "widgets/Primitives.h"
#include "widgets/WebViewer.h"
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

template <class... Classes, class Result, class Get>
Result ZYRHumanWidgetManager::ReadFrom(const char* method, int id, Result failed, Get get) {
    Result result = failed;
    Apply<Classes...>(method, id, [&](auto& widget) { result = static_cast<Result>(get(widget)); });
    return result;
}

int ZYRHumanWidgetManager::SetVisibleFlag(int id, int flag) {
    return Apply<ZYRVidWidget>("SetVisibleFlag", id, [&](auto& widget) { widget.SetVisibleFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::SetWordWrapFlag(int id, int flag) {
    return Apply<ZYRVidGPText, ZYRVidCtlEditor>("SetWordWrapFlag", id,
                                                [&](auto& widget) { widget.SetWordWrapFlag(Flag8(flag)); });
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
    return Apply<ZYRVidCtlButton>("SetTooltip", id, [&](auto& button) { button.SetTooltip(ZYRUnicodeString(text)); });
}

int ZYRHumanWidgetManager::SetEmbeddedWidget(int id, int embedded) {
    return Apply<ZYRVidCtl>("SetEmbeddedWidget", id,
                            [&](auto& control) { control.SetEmbeddedWidget(GetWidget<ZYRVidWidget>(embedded)); });
}

std::string ZYRHumanWidgetManager::GetText(int id) {
    std::string text;
    Apply<ZYRVidCtlEditor, ZYRVidCtlImageAndLabelCombo, ZYRVidCtlSimpleCombo, ZYRVidCtlTextEditor, ZYRVidGPLabel,
          ZYRVidGPText, ZYRVidCtlLineEditor>("GetText", id, [&](auto& widget) { text = widget.GetText(); });
    return text;
}

int ZYRHumanWidgetManager::SetText(int id, const std::string& text) {
    return Apply<ZYRVidCtlEditor, ZYRVidCtlImageAndLabelCombo, ZYRVidCtlSimpleCombo, ZYRVidCtlTextEditor, ZYRVidGPLabel,
                 ZYRVidGPText, ZYRVidCtlLineEditor>("SetText", id,
                                                    [&](auto& widget) { widget.SetText(ZYRUnicodeString(text)); });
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
    Apply<ZYRVidCtlCheckBox>("GetCheckState", id, [&](auto& box) { state = box.GetCheckState(); });
    return state;
}

int ZYRHumanWidgetManager::SetCheckState(int id, int flag) {
    return Apply<ZYRVidCtlCheckBox>("SetCheckState", id, [&](auto& box) { box.SetCheckState(Flag8(flag)); });
}

int ZYRHumanWidgetManager::SetIcon(int id, const std::string& icon) {
    return Apply<ZYRVidCtlBaseCombo, ZYRVidCtlButton, ZYRVidCtlHeaderedContent>(
        "SetIcon", id, [&](auto& widget) { widget.SetIcon(ZYRUnicodeString(icon)); });
}

int ZYRHumanWidgetManager::SetIconDimension(int id, double width, double height) {
    return Apply<ZYRVidCtlHeaderedContent, ZYRVidCtlBaseCombo, ZYRVidCtlTab, ZYRVidCtlButton>(
        "SetIconDimension", id, [&](auto& widget) {
            widget.SetIconDimension({width, height});
        });
}

double ZYRHumanWidgetManager::GetValue(int id) {
    double value = -1.0;
    Apply<ZYRVidCtlSpinBox, ZYRVidCtlDoubleSpinBox, ZYRVidCtlSlider>(
        "GetValue", id, [&](auto& widget) { value = static_cast<double>(widget.GetValue()); });
    return value;
}

int ZYRHumanWidgetManager::SetValue(int id, double value) {
    // Sliders keep their value to the user. An integer spin box takes the number truncated toward zero, held to the
    // integers' range; a number that is no number is refused, and no box is changed.
    if (std::isnan(value)) {
        HAN_TRACE("SetValue");
        return Failed("SetValue");
    }
    return Apply<ZYRVidCtlSpinBox, ZYRVidCtlDoubleSpinBox>("SetValue", id, [&](auto& box) {
        using Box = std::remove_cvref_t<decltype(box)>;
        if constexpr (std::is_same_v<Box, ZYRVidCtlSpinBox>) {
            using Limits = std::numeric_limits<int>;
            box.SetValue(static_cast<int>(std::clamp(value, double(Limits::min()), double(Limits::max()))));
        } else {
            box.SetValue(value);
        }
    });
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
    return Apply<ZYRVidCtlBorder, ZYRVidCtlHeaderedContent, ZYRVidCtlBaseViewItem>(
        "SetContent", id, [&](auto& widget) { widget.SetContent(GetWidget<ZYRVidWidget>(content)); });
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

int ZYRHumanWidgetManager::Dock(int id, int area, int policy, int number) {
    return Apply<ZYRVidFraWindow>("Dock", id, [&](auto& window) {
        window.Dock(static_cast<ZYRVidDockArea>(area), static_cast<ZYRVidFraWindow::DockPolicy>(policy), number);
    });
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

int ZYRHumanWidgetManager::SetLayoutWhenUnvisibleFlag(int id, int flag) {
    return Apply<ZYRVidWidget>("SetLayoutWhenUnvisibleFlag", id,
                               [&](auto& widget) { widget.SetLayoutWhenUnvisibleFlag(Flag8(flag)); });
}

std::string ZYRHumanWidgetManager::GetTooltipShortHelp(int id) {
    return ReadFrom<ZYRVidCtl>("GetTooltipShortHelp", id, std::string(),
                               [](auto& control) { return std::string(control.GetTooltipShortHelp()); });
}

int ZYRHumanWidgetManager::GetFontSize(int id) {
    return ReadFrom<ZYRVidGPText, ZYRVidGPLabel>("GetFontSize", id, -1, [](auto& text) { return text.GetFontSize(); });
}

int ZYRHumanWidgetManager::SetFontSize(int id, int size) {
    return Apply<ZYRVidGPText, ZYRVidGPLabel>("SetFontSize", id, [&](auto& text) { text.SetFontSize(size); });
}

int ZYRHumanWidgetManager::GetWordWrapFlag(int id) {
    return ReadFrom<ZYRVidGPText, ZYRVidCtlEditor>("GetWordWrapFlag", id, -1,
                                                   [](auto& text) { return text.GetWordWrapFlag(); });
}

int ZYRHumanWidgetManager::SetCropPolicy(int id, int policy) {
    return Apply<ZYRVidGPLabel, ZYRVidCtlHeaderedContent, ZYRVidGPText, ZYRVidCtlTab, ZYRVidCtlButton>(
        "SetCropPolicy", id, [&](auto& widget) { widget.SetCropPolicy(static_cast<ZYRVidCropPolicy>(policy)); });
}

int ZYRHumanWidgetManager::CropLabelSizeToContent(int id) {
    return Apply<ZYRVidGPLabel>("CropLabelSizeToContent", id, [](auto& label) {
        label.SetMinimumDimension({label.GetPreferredWidth(), label.GetTextHeight()});
    });
}

int ZYRHumanWidgetManager::SetHorizontalAlignment(int id, int alignment) {
    const auto align = static_cast<ZYRVidAlignment>(alignment);
    return Apply<ZYRVidGPLabel, ZYRVidCtlButton, ZYRVidFraPanel, ZYRVidFraDialog, ZYRVidLayStack>(
        "SetHorizontalAlignment", id, [&](auto& widget) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(widget)>, ZYRVidLayStack>) {
                widget.SetHAlignment(align);
            } else {
                widget.SetHorizontalAlignment(align);
            }
        });
}

int ZYRHumanWidgetManager::SetVerticalAlignment(int id, int alignment) {
    const auto align = static_cast<ZYRVidAlignment>(alignment);
    return Apply<ZYRVidGPLabel, ZYRVidGPText, ZYRVidFraPanel, ZYRVidFraDialog, ZYRVidLayStack>(
        "SetVerticalAlignment", id, [&](auto& widget) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(widget)>, ZYRVidLayStack>) {
                widget.SetVAlignment(align);
            } else {
                widget.SetVerticalAlignment(align);
            }
        });
}

int ZYRHumanWidgetManager::SetLine(int id, ES::Array& line) {
    HAN_TRACE("SetLine");
    const auto text = [&](int index) { return ZYRUnicodeString(line.Get(index).ToString()); };
    const int index = line.Get(line.Length() == 2 ? 1 : 2).ToInt32();
    bool done = false;
    const auto once = [&](auto* widget, auto call) {
        if (!done && widget) {
            call(*widget);
            done = true;
        }
    };
    switch (line.Length()) {
        case 2: {
            const auto set = [&](auto& widget) { widget.SetLine(text(0), index); };
            once(GetWidget<ZYRVidCtlEditor>(id), set);
            once(GetWidget<ZYRVidGPText>(id),
                 [&](ZYRVidGPText& widget) { widget.SetLine(text(0), static_cast<unsigned>(index)); });
            break;
        }
        case 4:
            once(GetWidget<ZYRVidCtlImageAndLabelCombo>(id),
                 [&](auto& combo) { combo.SetLine(text(0), text(1), index, line.Get(3).ToBoolean()); });
            break;
        case 5:
            once(GetWidget<ZYRVidCtlSimpleCombo>(id),
                 [&](auto& combo) { combo.SetLine(text(0), text(1), index, line.Get(3).ToBoolean(), text(4)); });
            break;
        default:
            break;
    }
    return done ? 0 : Failed("SetLine");
}

int ZYRHumanWidgetManager::SetFontIconName(int id, const std::string& icon) {
    if (icon != "search") {
        HAN_TRACE("SetFontIconName");
        return Failed("SetFontIconName");
    }
    return Apply<ZYRVidCtlLineEditor>("SetFontIconName", id,
                                      [](auto& editor) { editor.SetFontIconName(ZYRVidGPFontIcon::Search); });
}

int ZYRHumanWidgetManager::SetFontIconButtonVisibleFlag(int id, int flag) {
    return Apply<ZYRVidCtlLineEditor>("SetFontIconButtonVisibleFlag", id,
                                      [&](auto& editor) { editor.SetFontIconButtonVisibleFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::GetAllowDoubleClickEventFlag(int id) {
    return ReadFrom<ZYRVidCtlButton>("GetAllowDoubleClickEventFlag", id, -1,
                                     [](auto& button) { return button.GetAllowDoubleClickEventFlag(); });
}

int ZYRHumanWidgetManager::SetAllowDoubleClickEventFlag(int id, int flag) {
    return Apply<ZYRVidCtlButton>("SetAllowDoubleClickEventFlag", id,
                                  [&](auto& button) { button.SetAllowDoubleClickEventFlag(Flag8(flag)); });
}

std::string ZYRHumanWidgetManager::GetTooltip(int id) {
    return ReadFrom<ZYRVidCtlButton>("GetTooltip", id, std::string(),
                                     [](auto& button) { return std::string(button.GetTooltip()); });
}

std::string ZYRHumanWidgetManager::GetIcon(int id) {
    return ReadFrom<ZYRVidCtlBaseCombo, ZYRVidCtlButton, ZYRVidCtlHeaderedContent>(
        "GetIcon", id, std::string(), [](auto& widget) { return std::string(widget.GetIcon()); });
}

int ZYRHumanWidgetManager::SetImageDimension(int id, double width, double height) {
    return Apply<ZYRVidCtlImageAndLabelCombo, ZYRVidCtlSimpleCombo>("SetImageDimension", id, [&](auto& combo) {
        combo.SetImageDimension({width, height});
    });
}

int ZYRHumanWidgetManager::SetContentDataTemplateName(int id, const std::string& name) {
    return Apply<ZYRVidCtlButton>("SetContentDataTemplateName", id,
                                  [&](auto& button) { button.SetContentDataTemplateName(ZYRString(name)); });
}

int ZYRHumanWidgetManager::SetContentDataTemplateStyleSheet(int id, const std::string& file) {
    return Apply<ZYRVidCtlButton>("SetContentDataTemplateStyleSheet", id,
                                  [&](auto& button) { button.SetContentDataTemplateStyleSheet(ZYRString(file)); });
}

namespace {

/// The textures of an icon button by state, for its four pairs of texture methods.
std::string TextureOf(const ZYRVidCtlButtonIcon& button, ZYRVidTextureState state) {
    return std::string(button.GetTexture(state));
}

}  // namespace

std::string ZYRHumanWidgetManager::GetOnTexture(int id) {
    return ReadFrom<ZYRVidCtlButtonIcon>("GetOnTexture", id, std::string(),
                                         [](auto& button) { return TextureOf(button, ZYRVidTextureState::On); });
}

std::string ZYRHumanWidgetManager::GetOffTexture(int id) {
    return ReadFrom<ZYRVidCtlButtonIcon>("GetOffTexture", id, std::string(),
                                         [](auto& button) { return TextureOf(button, ZYRVidTextureState::Off); });
}

std::string ZYRHumanWidgetManager::GetOverTexture(int id) {
    return ReadFrom<ZYRVidCtlButtonIcon>("GetOverTexture", id, std::string(),
                                         [](auto& button) { return TextureOf(button, ZYRVidTextureState::Over); });
}

std::string ZYRHumanWidgetManager::GetDisabledTexture(int id) {
    return ReadFrom<ZYRVidCtlButtonIcon>("GetDisabledTexture", id, std::string(),
                                         [](auto& button) { return TextureOf(button, ZYRVidTextureState::Disabled); });
}

int ZYRHumanWidgetManager::SetOnTexture(int id, const std::string& texture) {
    return Apply<ZYRVidCtlButtonIcon>("SetOnTexture", id,
                                      [&](auto& button) { button.SetOnTexture(ZYRUnicodeString(texture)); });
}

int ZYRHumanWidgetManager::SetOffTexture(int id, const std::string& texture) {
    return Apply<ZYRVidCtlButtonIcon>("SetOffTexture", id,
                                      [&](auto& button) { button.SetOffTexture(ZYRUnicodeString(texture)); });
}

int ZYRHumanWidgetManager::SetOverTexture(int id, const std::string& texture) {
    return Apply<ZYRVidCtlButtonIcon>("SetOverTexture", id,
                                      [&](auto& button) { button.SetOverTexture(ZYRUnicodeString(texture)); });
}

int ZYRHumanWidgetManager::SetDisabledTexture(int id, const std::string& texture) {
    return Apply<ZYRVidCtlButtonIcon>("SetDisabledTexture", id,
                                      [&](auto& button) { button.SetDisabledTexture(ZYRUnicodeString(texture)); });
}

int ZYRHumanWidgetManager::SetSizeAdjustPolicy(int id, int policy) {
    return Apply<ZYRVidCtlBaseCombo>("SetSizeAdjustPolicy", id, [&](auto& combo) {
        combo.SetSizeAdjustPolicy(static_cast<ZYRVidCtlBaseCombo::SizeAdjustPolicy>(policy));
    });
}

int ZYRHumanWidgetManager::SetOrientation(int id, int orientation) {
    return Apply<ZYRVidCtlGridSplitter, ZYRVidLayStack, ZYRVidLayFlow, ZYRVidCtlAbstractSlider>(
        "SetOrientation", id, [&](auto& widget) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(widget)>, ZYRVidLayFlow>) {
                widget.SetOrientation(static_cast<ZYRVidFlowOrientation>(static_cast<unsigned>(orientation)));
            } else {
                widget.SetOrientation(static_cast<ZYRVidOrientation>(orientation));
            }
        });
}

int ZYRHumanWidgetManager::SetStackAttachmentAppendPolicy(int id, int policy) {
    return Apply<ZYRVidLayStack>("SetStackAttachmentAppendPolicy", id, [&](auto& stack) {
        stack.SetStackAttachmentAppendPolicy(static_cast<ZYRVidStackAttachment>(policy));
    });
}

int ZYRHumanWidgetManager::SetColor(int id, ES::Array& color) {
    const ZYRVidColor built = _buildVidColor(color);
    return Apply<ZYRVidCtlGridSplitter, ZYRVidGPTexturedWidget, ZYRVidLayCollection, ZYRVidCtlEditor, ZYRVidGPText>(
        "SetColor", id, [&](auto& widget) { widget.SetColor(built); });
}

int ZYRHumanWidgetManager::SetBackgroundColor(int id, ES::Array& color) {
    const ZYRVidColor built = _buildVidColor(color);
    return Apply<ZYRVidCtlBorder, ZYRVidCtlButton, ZYRVidCtlProgressBar, ZYRVidCtlTextEditor, ZYRVidCtlEditor,
                 ZYRVidCtlHeaderedContent, ZYRVidCtlSlider, ZYRVidCtlAbstractSpinBox, ZYRVidCtlBaseViewItem,
                 ZYRVidCtlBaseCombo, ZYRVidCtlAbstractItemsView>(
        "SetBackgroundColor", id, [&](auto& widget) { widget.SetBackgroundColor(built); });
}

int ZYRHumanWidgetManager::SetForegroundColor(int id, ES::Array& color) {
    const ZYRVidColor built = _buildVidColor(color);
    return Apply<ZYRVidCtlBorder, ZYRVidCtlButton, ZYRVidCtlProgressBar, ZYRVidCtlTextEditor, ZYRVidCtlEditor,
                 ZYRVidCtlHeaderedContent>("SetForegroundColor", id,
                                           [&](auto& widget) { widget.SetForegroundColor(built); });
}

int ZYRHumanWidgetManager::SetTextColor(int id, ES::Array& color) {
    const ZYRVidColor built = _buildVidColor(color);
    return Apply<ZYRVidGPLabel, ZYRVidCtlEditor, ZYRVidGPText>("SetTextColor", id,
                                                               [&](auto& widget) { widget.SetTextColor(built); });
}

int ZYRHumanWidgetManager::SetContentsMargins(int id, ES::Array& margins) {
    const ZYRVidBorder built = _buildVidBorder(margins);
    return Apply<ZYRVidLayLayer, ZYRVidLayGrid, ZYRVidGPTexturedWidget, ZYRVidGPLabel>(
        "SetContentsMargins", id, [&](auto& widget) { widget.SetContentsMargins(built); });
}

std::string ZYRHumanWidgetManager::GetTexture(int id) {
    return ReadFrom<ZYRVidGPTexturedWidget>("GetTexture", id, std::string(),
                                            [](auto& widget) { return std::string(widget.GetTexture()); });
}

int ZYRHumanWidgetManager::SetTexture(int id, const std::string& texture) {
    return Apply<ZYRVidGPTexturedWidget>("SetTexture", id,
                                         [&](auto& widget) { widget.SetTexture(ZYRUnicodeString(texture)); });
}

int ZYRHumanWidgetManager::SetPresenterContent(int id, int content) {
    HAN_TRACE("SetPresenterContent");
    auto* popup = GetWidget<ZYRVidCtlPopup>(id);
    auto* widget = GetWidget<ZYRVidWidget>(content);
    if (!popup || !widget) return Failed("SetPresenterContent");
    popup->SetPresenterContent(widget);
    return 0;
}

int ZYRHumanWidgetManager::SetConstraints(int id, int child, ES::Array& cell, ES::Array& attachments) {
    HAN_TRACE("SetConstraints");
    if (cell.Length() != 4 || attachments.Length() != 4) return -1;
    const auto flag = [&](int index) { return Flag8(attachments.Get(index).ToInt32()); };
    const ZYRVidLayGridConstraints constraints(cell.Get(0).ToInt32(), cell.Get(1).ToInt32(), cell.Get(2).ToInt32(),
                                               cell.Get(3).ToInt32(), flag(0), flag(1), flag(2), flag(3));
    ZYRVidWidget* widget = GetWidget<ZYRVidWidget>(child);
    auto* layout = GetWidget<ZYRVidLayCollection>(id);
    if (!layout) return Failed("SetConstraints");
    layout->SetConstraints(widget, constraints);
    return 0;
}

int ZYRHumanWidgetManager::GetCompactFlag(int id) {
    return ReadFrom<ZYRVidFraWindow>("GetCompactFlag", id, -1, [](auto& window) { return window.GetCompactFlag(); });
}

int ZYRHumanWidgetManager::SetCompactFlag(int id, int flag) {
    return Apply<ZYRVidFraWindow>("SetCompactFlag", id, [&](auto& window) { window.SetCompactFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::SetCellBorder(int id, int border) {
    return Apply<ZYRVidLayStack>("SetCellBorder", id, [&](auto& stack) { stack.SetCellBorder(border); });
}

int ZYRHumanWidgetManager::SetColumnWeight(int id, int column, double weight) {
    return Apply<ZYRVidLayGrid>("SetColumnWeight", id, [&](auto& grid) {
        grid.SetColumnWeight(static_cast<int>(static_cast<unsigned>(column)), static_cast<float>(weight));
    });
}

int ZYRHumanWidgetManager::SetRowWeight(int id, int row, double weight) {
    return Apply<ZYRVidLayGrid>("SetRowWeight", id, [&](auto& grid) {
        grid.SetRowWeight(static_cast<int>(static_cast<unsigned>(row)), static_cast<float>(weight));
    });
}

int ZYRHumanWidgetManager::SetInnerCellSpacing(int id, int spacing) {
    return Apply<ZYRVidLayGrid>("SetInnerCellSpacing", id, [&](auto& grid) { grid.SetInnerCellSpacing(spacing); });
}

int ZYRHumanWidgetManager::SetDataTemplate(int id, const std::string& file, const std::string& templateName) {
    return Apply<ZYRVidCtlAbstractItemsView>(
        "SetDataTemplate", id, [&](auto& view) { view.SetDataTemplate(ZYRString(file), ZYRString(templateName)); });
}

int ZYRHumanWidgetManager::SetItemsScrollMode(int id, int mode) {
    return Apply<ZYRVidCtlAbstractItemsView>("SetItemsScrollMode", id, [&](auto& view) {
        view.SetItemsScrollMode(static_cast<ZYRVidItemsScrollMode>(mode));
    });
}

int ZYRHumanWidgetManager::SetSelectionMode(int id, int mode) {
    return Apply<ZYRVidCtlAbstractItemsView>(
        "SetSelectionMode", id, [&](auto& view) { view.SetSelectionMode(static_cast<ZYRVidSelectionMode>(mode)); });
}

int ZYRHumanWidgetManager::SetUniformItemSizes(int id, int flag) {
    return Apply<ZYRVidCtlAbstractItemsView>("SetUniformItemSizes", id,
                                             [&](auto& view) { view.SetUniformItemSizes(flag); });
}

int ZYRHumanWidgetManager::SetRootDecorationFlag(int id, int flag) {
    return Apply<ZYRVidCtlAbstractItemsView>("SetRootDecorationFlag", id,
                                             [&](auto& view) { view.SetRootDecorationFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::SetArcLook(int id, int look) {
    return Apply<ZYRVidCtlTreeView>("SetArcLook", id,
                                    [&](auto& tree) { tree.SetArcLook(static_cast<ZYRVidArcLook>(look)); });
}

int ZYRHumanWidgetManager::SetExpanderLook(int id, int look) {
    return Apply<ZYRVidCtlTreeView>("SetExpanderLook", id,
                                    [&](auto& tree) { tree.SetExpanderLook(static_cast<ZYRVidExpanderLook>(look)); });
}

int ZYRHumanWidgetManager::SetExpanderZoneWidth(int id, int width) {
    return Apply<ZYRVidCtlTreeView>("SetExpanderZoneWidth", id, [&](auto& tree) { tree.SetExpanderZoneWidth(width); });
}

int ZYRHumanWidgetManager::SetIndentation(int id, int indentation) {
    return Apply<ZYRVidCtlTreeView>("SetIndentation", id, [&](auto& tree) { tree.SetIndentation(indentation); });
}

int ZYRHumanWidgetManager::SetExpandOnCellClickFlag(int id, int flag) {
    return Apply<ZYRVidCtlTreeView>("SetExpandOnCellClickFlag", id,
                                    [&](auto& tree) { tree.SetExpandOnCellClickFlag(flag); });
}

int ZYRHumanWidgetManager::SetShowIconInTitleBar(int id, int flag) {
    return Apply<ZYRVidFraWindow>("SetShowIconInTitleBar", id,
                                  [&](auto& window) { window.SetShowIconInTitleBar(Flag8(flag)); });
}

int ZYRHumanWidgetManager::GetResizableFlag(int id) {
    return ReadFrom<ZYRVidFraWindow>("GetResizableFlag", id, -1,
                                     [](auto& window) { return window.GetResizableFlag(); });
}

int ZYRHumanWidgetManager::SetAutoHideFlag(int id, int flag) {
    return Apply<ZYRVidCtlPopup>("SetAutoHideFlag", id, [&](auto& popup) { popup.SetAutoHideFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::SetConstraintUpdateAllowedFlag(int id, int flag) {
    return Apply<ZYRVidCtlPopup>("SetConstraintUpdateAllowedFlag", id,
                                 [&](auto& popup) { popup.SetConstraintUpdateAllowedFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::SetExtractedFlag(int id, int flag) {
    return Apply<ZYRVidCtlPopup>("SetExtractedFlag", id, [&](auto& popup) { popup.SetExtractedFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::SetPopupCompactFlag(int id, int flag) {
    return Apply<ZYRVidCtlPopup>("SetPopupCompactFlag", id,
                                 [&](auto& popup) { popup.SetPopupCompactFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::SetSnapFlag(int id, int flag) {
    return Apply<ZYRVidCtlPopup>("SetSnapFlag", id, [&](auto& popup) { popup.SetSnapFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::SetSnapCenteredFlag(int id, int flag) {
    return Apply<ZYRVidCtlPopup>("SetSnapCenteredFlag", id,
                                 [&](auto& popup) { popup.SetSnapCenteredFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::SetSnapSide(int id, int side) {
    return Apply<ZYRVidCtlPopup>("SetSnapSide", id,
                                 [&](auto& popup) { popup.SetSnapSide(static_cast<ZYRVidSide>(side)); });
}

int ZYRHumanWidgetManager::SetSnapAlignment(int id, int alignment) {
    return Apply<ZYRVidCtlPopup>("SetSnapAlignment", id, [&](auto& popup) {
        popup.SetSnapAlignment(static_cast<ZYRVidSnapAlignment>(alignment));
    });
}

int ZYRHumanWidgetManager::SetLook(int id, const std::string& look) {
    return Apply<ZYRVidCtlPopup>("SetLook", id, [&](auto& popup) { popup.SetLook(ZYRUnicodeString(look)); });
}

int ZYRHumanWidgetManager::SetPopupDimension(int id, double width, double height) {
    return Apply<ZYRVidCtlPopup>("SetPopupDimension", id, [&](auto& popup) {
        popup.SetPopupDimension({width, height});
    });
}

int ZYRHumanWidgetManager::SetPositionOffset(int id, double dx, double dy) {
    return Apply<ZYRVidCtlPopup>("SetPositionOffset", id, [&](auto& popup) { popup.SetPositionOffset({dx, dy}); });
}

int ZYRHumanWidgetManager::GetPickFlag(int id) {
    return ReadFrom<ZYRVidGP>("GetPickFlag", id, -1, [](auto& primitive) { return primitive.GetPickFlag(); });
}

int ZYRHumanWidgetManager::SetPickFlag(int id, int flag) {
    return Apply<ZYRVidGP>("SetPickFlag", id, [&](auto& primitive) { primitive.SetPickFlag(Flag8(flag)); });
}

int ZYRHumanWidgetManager::GetUseManipulatorFlag(int id) {
    return ReadFrom<ZYRVidGP>("GetUseManipulatorFlag", id, -1,
                              [](auto& primitive) { return primitive.GetUseManipulatorFlag(); });
}

int ZYRHumanWidgetManager::SetUseManipulatorFlag(int id, int flag) {
    return Apply<ZYRVidGP>("SetUseManipulatorFlag", id,
                           [&](auto& primitive) { primitive.SetUseManipulatorFlag(Flag8(flag)); });
}

template <void (ZYRVidCtlWebViewer::*Setter)(int)>
int ZYRHumanWidgetManager::SetWebViewer(const char* method, int id, int value) {
    return Apply<ZYRVidCtlWebViewer>(method, id, [&](auto& viewer) { (viewer.*Setter)(value); });
}

int ZYRHumanWidgetManager::SetAllowInsecureContentFlag(int id, int flag) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetAllowInsecureContentFlag>("SetAllowInsecureContentFlag", id, flag);
}

int ZYRHumanWidgetManager::SetAllowReloadFlag(int id, int flag) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetAllowReloadFlag>("SetAllowReloadFlag", id, flag);
}

int ZYRHumanWidgetManager::SetAllowZoomFlag(int id, int flag) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetAllowZoomFlag>("SetAllowZoomFlag", id, flag);
}

int ZYRHumanWidgetManager::SetAutoLoadFlag(int id, int flag) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetAutoLoadFlag>("SetAutoLoadFlag", id, flag);
}

int ZYRHumanWidgetManager::SetEnableAudioMediaStream(int id, int flag) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetEnableAudioMediaStream>("SetEnableAudioMediaStream", id, flag);
}

int ZYRHumanWidgetManager::SetEnableConsoleMessageFlag(int id, int flag) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetEnableConsoleMessageFlag>("SetEnableConsoleMessageFlag", id, flag);
}

int ZYRHumanWidgetManager::SetEnableVideoMediaStream(int id, int flag) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetEnableVideoMediaStream>("SetEnableVideoMediaStream", id, flag);
}

int ZYRHumanWidgetManager::SetFileAccessFromFileURLsFlag(int id, int flag) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetFileAccessFromFileURLsFlag>("SetFileAccessFromFileURLsFlag", id, flag);
}

int ZYRHumanWidgetManager::SetOverrideContextMenuActionsFlag(int id, int flag) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetOverrideContextMenuActionsFlag>("SetOverrideContextMenuActionsFlag", id,
                                                                                flag);
}

int ZYRHumanWidgetManager::SetSameOriginPolicyFlag(int id, int flag) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetSameOriginPolicyFlag>("SetSameOriginPolicyFlag", id, flag);
}

int ZYRHumanWidgetManager::SetTransparencyFlag(int id, int flag) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetTransparencyFlag>("SetTransparencyFlag", id, flag);
}

int ZYRHumanWidgetManager::SetUseContextMenuFlag(int id, int flag) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetUseContextMenuFlag>("SetUseContextMenuFlag", id, flag);
}

int ZYRHumanWidgetManager::SetUseJavaScriptFlag(int id, int flag) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetUseJavaScriptFlag>("SetUseJavaScriptFlag", id, flag);
}

int ZYRHumanWidgetManager::SetMaxFramerate(int id, int framesPerSecond) {
    return SetWebViewer<&ZYRVidCtlWebViewer::SetMaxFramerate>("SetMaxFramerate", id, framesPerSecond);
}

int ZYRHumanWidgetManager::SetPopupBehavior(int id, int behavior) {
    return Apply<ZYRVidCtlWebViewer>("SetPopupBehavior", id, [&](auto& viewer) {
        viewer.SetPopupBehavior(static_cast<ZYRVidWeb::PopupBehavior>(behavior));
    });
}

int ZYRHumanWidgetManager::SetHomeURL(int id, const std::string& url) {
    return Apply<ZYRVidCtlWebViewer>("SetHomeURL", id, [&](auto& viewer) { viewer.SetHomeURL(ZYRUnicodeString(url)); });
}

int ZYRHumanWidgetManager::LoadURL(int id, const std::string& url) {
    return Apply<ZYRVidCtlWebViewer>("LoadURL", id, [&](auto& viewer) { viewer.LoadURL(ZYRUnicodeString(url)); });
}

int ZYRHumanWidgetManager::LoadContent(int id, const std::string& html, const std::string& baseURL) {
    return Apply<ZYRVidCtlWebViewer>("LoadContent", id, [&](auto& viewer) {
        viewer.LoadContent(ZYRUnicodeString(html), ZYRUnicodeString(baseURL));
    });
}

int ZYRHumanWidgetManager::RunJavaScript(int id, const std::string& code, const std::string& sourceName,
                                         int firstLine) {
    return Apply<ZYRVidCtlWebViewer>("RunJavaScript", id, [&](auto& viewer) {
        viewer.RunJavaScript(ZYRUnicodeString(code), ZYRUnicodeString(sourceName), firstLine);
    });
}

int ZYRHumanWidgetManager::Refresh(int id, int ignoreCache) {
    return Apply<ZYRVidCtlWebViewer>("Refresh", id, [&](auto& viewer) { viewer.Refresh(ignoreCache); });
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
    es.Method("SetName", static_cast<int (Self::*)(int, const std::string&)>(&Self::SetName));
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
    es.Method("SetLayoutWhenUnvisibleFlag", &Self::SetLayoutWhenUnvisibleFlag);
    es.Method("GetTooltipShortHelp", &Self::GetTooltipShortHelp);
    es.Method("GetFontSize", &Self::GetFontSize);
    es.Method("SetFontSize", &Self::SetFontSize);
    es.Method("GetWordWrapFlag", &Self::GetWordWrapFlag);
    es.Method("SetCropPolicy", &Self::SetCropPolicy);
    es.Method("CropLabelSizeToContent", &Self::CropLabelSizeToContent);
    es.Method("SetHorizontalAlignment", &Self::SetHorizontalAlignment);
    es.Method("SetVerticalAlignment", &Self::SetVerticalAlignment);
    es.Method("SetLine", &Self::SetLine);
    es.Method("SetFontIconName", &Self::SetFontIconName);
    es.Method("SetFontIconButtonVisibleFlag", &Self::SetFontIconButtonVisibleFlag);
    es.Method("GetAllowDoubleClickEventFlag", &Self::GetAllowDoubleClickEventFlag);
    es.Method("SetAllowDoubleClickEventFlag", &Self::SetAllowDoubleClickEventFlag);
    es.Method("GetTooltip", &Self::GetTooltip);
    es.Method("GetIcon", &Self::GetIcon);
    es.Method("SetImageDimension", &Self::SetImageDimension);
    es.Method("SetContentDataTemplateName", &Self::SetContentDataTemplateName);
    es.Method("SetContentDataTemplateStyleSheet", &Self::SetContentDataTemplateStyleSheet);
    es.Method("GetOnTexture", &Self::GetOnTexture);
    es.Method("GetOffTexture", &Self::GetOffTexture);
    es.Method("GetOverTexture", &Self::GetOverTexture);
    es.Method("GetDisabledTexture", &Self::GetDisabledTexture);
    es.Method("SetOnTexture", &Self::SetOnTexture);
    es.Method("SetOffTexture", &Self::SetOffTexture);
    es.Method("SetOverTexture", &Self::SetOverTexture);
    es.Method("SetDisabledTexture", &Self::SetDisabledTexture);
    es.Method("SetSizeAdjustPolicy", &Self::SetSizeAdjustPolicy);
    es.Method("SetOrientation", &Self::SetOrientation);
    es.Method("SetStackAttachmentAppendPolicy", &Self::SetStackAttachmentAppendPolicy);
    es.Method("SetColor", &Self::SetColor);
    es.Method("SetBackgroundColor", &Self::SetBackgroundColor);
    es.Method("SetForegroundColor", &Self::SetForegroundColor);
    es.Method("SetTextColor", &Self::SetTextColor);
    es.Method("SetContentsMargins", &Self::SetContentsMargins);
    es.Method("GetTexture", &Self::GetTexture);
    es.Method("SetTexture", &Self::SetTexture);
    es.Method("SetPresenterContent", &Self::SetPresenterContent);
    es.Method("SetConstraints", &Self::SetConstraints);
    es.Method("GetCompactFlag", &Self::GetCompactFlag);
    es.Method("SetCompactFlag", &Self::SetCompactFlag);
    es.Method("SetCellBorder", &Self::SetCellBorder);
    es.Method("SetColumnWeight", &Self::SetColumnWeight);
    es.Method("SetRowWeight", &Self::SetRowWeight);
    es.Method("SetInnerCellSpacing", &Self::SetInnerCellSpacing);
    es.Method("SetDataTemplate", &Self::SetDataTemplate);
    es.Method("SetItemsScrollMode", &Self::SetItemsScrollMode);
    es.Method("SetSelectionMode", &Self::SetSelectionMode);
    es.Method("SetUniformItemSizes", &Self::SetUniformItemSizes);
    es.Method("SetRootDecorationFlag", &Self::SetRootDecorationFlag);
    es.Method("SetArcLook", &Self::SetArcLook);
    es.Method("SetExpanderLook", &Self::SetExpanderLook);
    es.Method("SetExpanderZoneWidth", &Self::SetExpanderZoneWidth);
    es.Method("SetIndentation", &Self::SetIndentation);
    es.Method("SetExpandOnCellClickFlag", &Self::SetExpandOnCellClickFlag);
    es.Method("SetShowIconInTitleBar", &Self::SetShowIconInTitleBar);
    es.Method("GetResizableFlag", &Self::GetResizableFlag);
    es.Method("SetAutoHideFlag", &Self::SetAutoHideFlag);
    es.Method("SetConstraintUpdateAllowedFlag", &Self::SetConstraintUpdateAllowedFlag);
    es.Method("SetExtractedFlag", &Self::SetExtractedFlag);
    es.Method("SetPopupCompactFlag", &Self::SetPopupCompactFlag);
    es.Method("SetSnapFlag", &Self::SetSnapFlag);
    es.Method("SetSnapCenteredFlag", &Self::SetSnapCenteredFlag);
    es.Method("SetSnapSide", &Self::SetSnapSide);
    es.Method("SetSnapAlignment", &Self::SetSnapAlignment);
    es.Method("SetLook", &Self::SetLook);
    es.Method("SetPopupDimension", &Self::SetPopupDimension);
    es.Method("SetPositionOffset", &Self::SetPositionOffset);
    es.Method("GetPickFlag", &Self::GetPickFlag);
    es.Method("SetPickFlag", &Self::SetPickFlag);
    es.Method("GetUseManipulatorFlag", &Self::GetUseManipulatorFlag);
    es.Method("SetUseManipulatorFlag", &Self::SetUseManipulatorFlag);
    es.Method("SetAllowInsecureContentFlag", &Self::SetAllowInsecureContentFlag);
    es.Method("SetAllowReloadFlag", &Self::SetAllowReloadFlag);
    es.Method("SetAllowZoomFlag", &Self::SetAllowZoomFlag);
    es.Method("SetAutoLoadFlag", &Self::SetAutoLoadFlag);
    es.Method("SetEnableAudioMediaStream", &Self::SetEnableAudioMediaStream);
    es.Method("SetEnableConsoleMessageFlag", &Self::SetEnableConsoleMessageFlag);
    es.Method("SetEnableVideoMediaStream", &Self::SetEnableVideoMediaStream);
    es.Method("SetFileAccessFromFileURLsFlag", &Self::SetFileAccessFromFileURLsFlag);
    es.Method("SetOverrideContextMenuActionsFlag", &Self::SetOverrideContextMenuActionsFlag);
    es.Method("SetSameOriginPolicyFlag", &Self::SetSameOriginPolicyFlag);
    es.Method("SetTransparencyFlag", &Self::SetTransparencyFlag);
    es.Method("SetUseContextMenuFlag", &Self::SetUseContextMenuFlag);
    es.Method("SetUseJavaScriptFlag", &Self::SetUseJavaScriptFlag);
    es.Method("SetMaxFramerate", &Self::SetMaxFramerate);
    es.Method("SetPopupBehavior", &Self::SetPopupBehavior);
    es.Method("SetHomeURL", &Self::SetHomeURL);
    es.Method("LoadURL", &Self::LoadURL);
    es.Method("LoadContent", &Self::LoadContent);
    es.Method("RunJavaScript", &Self::RunJavaScript);
    es.Method("Refresh", &Self::Refresh);
    es.Method("SetDefaultStyle", &Self::SetDefaultStyle);
    es.Method("SetVidCtlButtonStyle", &Self::SetVidCtlButtonStyle);
    es.Method("SetVidCtlSpinBoxStyle", &Self::SetVidCtlSpinBoxStyle);
    es.Method("SetVidCtlDoubleSpinBoxStyle", &Self::SetVidCtlDoubleSpinBoxStyle);
    es.Method("SetVidCtlSliderStyle", &Self::SetVidCtlSliderStyle);
}
