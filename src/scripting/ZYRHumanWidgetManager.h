// What a script twin builds its panel through. The twin asks for widgets by class name and gets widget ids, the
// positions of the widgets in the manager's table; it then nests, styles and watches them by id. Widget events come
// back to the manager's own twin (the module ZYRHumanWidgetManager) as "UI_Callback", which hands them to the
// handlers that command twins registered with it. docs/scripting.md lists what twins may call.
#pragma once

#include <string>
#include <vector>

#include "framework/ZYRHumanBaseCmd.h"
#include "script/Script.h"
#include "widgets/Values.h"

class ZYRSYPEventArgs;
class ZYRVidCtlWebViewer;

class ZYRHumanWidgetManager : public ZYRHumanBaseCmd {
    ZYR_COMPONENT(ZYRHumanWidgetManager, ZYRHumanBaseCmd);

    /// With a world, the manager borrows it; without, it makes its own. Either way it loads its twin.
    ZYRHumanWidgetManager(ZYRCommand* father, ES::World* world);
    ZYRHumanWidgetManager();
    ~ZYRHumanWidgetManager() override;

    HRESULT Initialize() override;
    /// Clears, then ends the widgets that the manager made.
    void RequestDelayedDestruction() override;

    /// Sends "Exit_Cmd" and lets go of the script object and of a world of its own; once.
    void clear();
    /// The manager as its twin and the command's twin see it; undefined before loading and after clear.
    const ES::NativeObject& ESObjPtr() const { return _scriptObject; }
    ES::World* GetWorld() const { return _world; }
    /// Enters a widget that somebody else made; the manager will not end it.
    int PushWidget(ZYRBaseUnknown* widget);
    int GetWidgetCount() const { return static_cast<int>(_table.size()); }

    /// The entry of that id as a T; null for an id out of range, an entry that has ended, or one of another class.
    template <class T>
    T* GetWidget(int id) const {
        ZYRBaseUnknown* entry = id >= 0 && id < GetWidgetCount() ? _table[static_cast<std::size_t>(id)].Get() : nullptr;
        const auto* command = dynamic_cast<const ZYRCommand*>(entry);
        return command && command->IsDestructionRequested() ? nullptr : dynamic_cast<T*>(entry);
    }
    /// The id of a widget in the table, the lowest if it is there twice; -1 when it is not there.
    int FindWidget(const ZYRBaseUnknown* widget) const;

    // For scripts: the table and its layouts.

    int CreateWidget(const std::string& className, const std::string& name);
    int Append(int parent, int child);
    int AppendItem(int list, const std::string& text);
    int Build(int viewer);
    void Clear(int id);
    int SetVisibleFlag(int id, int flag);
    int SetWordWrapFlag(int id, int flag);
    /// Subscribes the manager's twin to an event of a widget: "UI_Callback" then comes with the id and the name.
    int AddUICallback(int id, const std::string& eventName);
    /// Has the twin answer for a widget: "UI_Callback" with the widget's id (the table's size for a widget not in
    /// it) and an array of the texts. The answer is the string that the twin returns, else the first text that it
    /// pushed onto the array, else empty.
    std::string InvokeWidgetCallback(ZYRBaseUnknown* widget, std::vector<std::string>& arguments);
    /// 0, 1, 2... across all managers of the process.
    int GetWidgetUID();

    // For scripts: properties. Setters answer 0 or -1, getters the value or -1, text getters an empty text.

    int GetEnableFlag(int id);
    int SetEnableFlag(int id, int flag);
    int GetVisibleFlag(int id);
    int SetDimension(int id, double width, double height);
    int SetRequestedMinimumDimension(int id, double width, double height);
    /// {"x": width, "y": height} of the widget as laid out.
    std::string GetDimension(int id);
    int GetFatherWidget(int id);
    std::string GetName(int id);
    int SetName(int id, const std::string& name);
    /// The manager's own name, as for any command.
    using ZYRHumanBaseCmd::SetName;
    std::string GetType(int id);
    int SetStyle(int id, const std::string& templateName);
    int SetCustomStyle(int id, const std::string& file, const std::string& templateName);
    int SetTooltipShortHelp(int id, const std::string& text);
    int SetTooltip(int id, const std::string& text);
    int SetEmbeddedWidget(int id, int embedded);
    std::string GetText(int id);
    int SetText(int id, const std::string& text);
    std::string GetLabel(int id);
    int SetLabel(int id, const std::string& text);
    int GetCheckState(int id);
    int SetCheckState(int id, int flag);
    int SetIcon(int id, const std::string& icon);
    int SetIconDimension(int id, double width, double height);
    double GetValue(int id);
    int SetValue(int id, double value);
    int GetSelectedIndex(int id);
    int SetSelectedIndex(int id, int index);
    int SetContent(int id, int content);
    int SetScrolledWidget(int id, int content);
    int SetApplicativeWidget(int id, int content);
    int SetExpandedFlag(int id, int flag);
    std::string GetTitle(int id);
    int SetTitle(int id, const std::string& title);
    int SetIconName(int id, const std::string& icon);
    /// Docks a window in an area (1 none, 2 top, 4 bottom, 8 left, 16 right) with a policy and a place number.
    int Dock(int id, int area, int policy, int number);
    int SetAutoCloseFlag(int id, int flag);
    int GetAutoCloseFlag(int id);
    int SetPlaceholderText(int id, const std::string& text);
    int SetResizableFlag(int id, int flag);
    int SetLayoutWhenUnvisibleFlag(int id, int flag);
    std::string GetTooltipShortHelp(int id);

    // Texts, labels and editors.
    int GetFontSize(int id);
    int SetFontSize(int id, int size);
    int GetWordWrapFlag(int id);
    int SetCropPolicy(int id, int policy);
    /// Sets a label's minimum dimension to its preferred width and its text's height.
    int CropLabelSizeToContent(int id);
    int SetHorizontalAlignment(int id, int alignment);
    int SetVerticalAlignment(int id, int alignment);
    /// {"FontSize", "FontName", "Underlined", "Italic", "Bold"}: integers, odd for on; a negative one leaves the
    /// property unset.
    int SetDefaultStyle(int id, const std::string& style);
    /// [text, index] on an editor or text, [text, icon, index, selected] on an image combo, and [text, icon, index,
    /// selected, tooltip] on a simple combo.
    int SetLine(int id, ES::Array& line);
    /// The one icon that line editors take by name is "search".
    int SetFontIconName(int id, const std::string& icon);
    int SetFontIconButtonVisibleFlag(int id, int flag);

    // Buttons and icons.
    int GetAllowDoubleClickEventFlag(int id);
    int SetAllowDoubleClickEventFlag(int id, int flag);
    std::string GetTooltip(int id);
    std::string GetIcon(int id);
    int SetImageDimension(int id, double width, double height);
    int SetContentDataTemplateName(int id, const std::string& name);
    int SetContentDataTemplateStyleSheet(int id, const std::string& file);
    std::string GetOnTexture(int id);
    std::string GetOffTexture(int id);
    std::string GetOverTexture(int id);
    std::string GetDisabledTexture(int id);
    int SetOnTexture(int id, const std::string& texture);
    int SetOffTexture(int id, const std::string& texture);
    int SetOverTexture(int id, const std::string& texture);
    int SetDisabledTexture(int id, const std::string& texture);

    // Values.
    int SetSizeAdjustPolicy(int id, int policy);
    int SetOrientation(int id, int orientation);
    int SetStackAttachmentAppendPolicy(int id, int policy);

    // Colours take [red, green, blue, alpha] or [palette role]; margins [left, top, right, bottom].
    int SetColor(int id, ES::Array& color);
    int SetBackgroundColor(int id, ES::Array& color);
    int SetForegroundColor(int id, ES::Array& color);
    int SetTextColor(int id, ES::Array& color);
    int SetContentsMargins(int id, ES::Array& margins);
    std::string GetTexture(int id);
    int SetTexture(int id, const std::string& texture);

    // Containers and layouts.
    int SetPresenterContent(int id, int content);
    /// [row, column, row span, column span] and the [left, right, top, bottom] attachment flags.
    int SetConstraints(int id, int child, ES::Array& cell, ES::Array& attachments);
    int GetCompactFlag(int id);
    int SetCompactFlag(int id, int flag);
    int SetCellBorder(int id, int border);
    int SetColumnWeight(int id, int column, double weight);
    int SetRowWeight(int id, int row, double weight);
    int SetInnerCellSpacing(int id, int spacing);

    // Lists and trees.
    int SetDataTemplate(int id, const std::string& file, const std::string& templateName);
    int SetItemsScrollMode(int id, int mode);
    int SetSelectionMode(int id, int mode);
    int SetUniformItemSizes(int id, int flag);
    int SetRootDecorationFlag(int id, int flag);
    int SetArcLook(int id, int look);
    int SetExpanderLook(int id, int look);
    int SetExpanderZoneWidth(int id, int width);
    int SetIndentation(int id, int indentation);
    int SetExpandOnCellClickFlag(int id, int flag);

    // Windows.
    int SetShowIconInTitleBar(int id, int flag);
    int GetResizableFlag(int id);

    // Popups.
    int SetAutoHideFlag(int id, int flag);
    int SetConstraintUpdateAllowedFlag(int id, int flag);
    int SetExtractedFlag(int id, int flag);
    int SetPopupCompactFlag(int id, int flag);
    int SetSnapFlag(int id, int flag);
    int SetSnapCenteredFlag(int id, int flag);
    int SetSnapSide(int id, int side);
    int SetSnapAlignment(int id, int alignment);
    int SetLook(int id, const std::string& look);
    int SetPopupDimension(int id, double width, double height);
    int SetPositionOffset(int id, double dx, double dy);

    // Graphic primitives.
    int GetPickFlag(int id);
    int SetPickFlag(int id, int flag);
    int GetUseManipulatorFlag(int id);
    int SetUseManipulatorFlag(int id, int flag);

    // Web viewers. Their flags are whole numbers, passed as they are.
    int SetAllowInsecureContentFlag(int id, int flag);
    int SetAllowReloadFlag(int id, int flag);
    int SetAllowZoomFlag(int id, int flag);
    int SetAutoLoadFlag(int id, int flag);
    int SetEnableAudioMediaStream(int id, int flag);
    int SetEnableConsoleMessageFlag(int id, int flag);
    int SetEnableVideoMediaStream(int id, int flag);
    int SetFileAccessFromFileURLsFlag(int id, int flag);
    int SetOverrideContextMenuActionsFlag(int id, int flag);
    int SetSameOriginPolicyFlag(int id, int flag);
    int SetTransparencyFlag(int id, int flag);
    int SetUseContextMenuFlag(int id, int flag);
    int SetUseJavaScriptFlag(int id, int flag);
    int SetMaxFramerate(int id, int framesPerSecond);
    int SetPopupBehavior(int id, int behavior);
    int SetHomeURL(int id, const std::string& url);
    int LoadURL(int id, const std::string& url);
    int LoadContent(int id, const std::string& html, const std::string& baseURL);
    int RunJavaScript(int id, const std::string& code, const std::string& sourceName, int firstLine);
    int Refresh(int id, int ignoreCache);

    // Many properties of one widget from a JSON object whose keys name them, applied in a fixed order whatever the
    // text's. A key's value of another kind gives that kind's zero: 5 for a decimal reads as 0.0.
    int SetVidCtlButtonStyle(int id, const std::string& style);
    int SetVidCtlSpinBoxStyle(int id, const std::string& style);
    int SetVidCtlDoubleSpinBoxStyle(int id, const std::string& style);
    int SetVidCtlSliderStyle(int id, const std::string& style);

protected:
    void _initCmd(const char* className);
    virtual void loadJSContent(const std::string& content, const char* className);
    void UIEventCallback(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);
    /// Four bytes are red, green, blue and alpha; any other length gives the palette role of the first element.
    static ZYRVidColor _buildVidColor(const ES::Array& color);
    static ZYRVidBorder _buildVidBorder(const ES::Array& border);

private:
    /// Calls the widget of the first class that it is, and answers 0; -1, traced, when it is none of them.
    template <class... Classes, class Action>
    int Apply(const char* method, int id, Action action);
    int Failed(const char* method) const;
    /// What a getter answers: the value read from the first class that the entry is, else `failed`, traced.
    template <class... Classes, class Result, class Get>
    Result ReadFrom(const char* method, int id, Result failed, Get get);
    /// Parses the style and hands it to `apply` with the widget, when the entry is a Widget.
    template <void (ZYRVidCtlWebViewer::*Setter)(int)>
    int SetWebViewer(const char* method, int id, int value);
    template <class Widget, class ApplyKeys>
    int ApplyStyle(const char* method, int id, const std::string& style, ApplyKeys apply);
    void SendEvent(ZYRBaseUnknown* sender, const char* eventName);
    void SendToTwin(std::vector<ES::Value> arguments);

    ES::World* _world = nullptr;
    bool _worldBorrowed = false;
    ES::NativeObject _scriptObject;
    bool _cleared = false;
    bool _ended = false;
    /// An entry that ends reads as an invalid id.
    std::vector<WeakRef<ZYRBaseUnknown>> _table;
    /// The entries made by CreateWidget, which end with the manager.
    std::vector<WeakRef<ZYRCommand>> _created;
};
