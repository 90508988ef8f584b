// What a script twin builds its panel through. The twin asks for widgets by class name and gets widget ids, the
// positions of the widgets in the manager's table; it then nests, styles and watches them by id. Widget events come
// back to the manager's own twin (the module ZYRHumanWidgetManager) as "UI_Callback", which hands them to the
// handlers that command twins registered with it. docs/scripting.md lists what twins may call.
#pragma once

#include <string>
#include <vector>

#include "framework/ZYRHumanBaseCmd.h"
#include "script/Script.h"

class ZYRSYPEventArgs;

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
    int Dock(int id, int area);
    int SetAutoCloseFlag(int id, int flag);
    int GetAutoCloseFlag(int id);
    int SetPlaceholderText(int id, const std::string& text);
    int SetResizableFlag(int id, int flag);

protected:
    void _initCmd(const char* className);
    virtual void loadJSContent(const std::string& content, const char* className);
    void UIEventCallback(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);

private:
    /// Calls the widget of the first class that it is, and answers 0; -1, traced, when it is none of them.
    template <class... Classes, class Action>
    int Apply(const char* method, int id, Action action);
    int Failed(const char* method) const;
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
