// What commands (ZYRHumanBaseCmd) and panels (ZYRHumanVidCtl) have in common: the editor and viewer that were current
// at their construction, the edited human, the headers that started them, and one lifecycle. Derive from those two.
#pragma once

#include <vector>

#include "command/Command.h"
#include "core/Diagnostics.h"

class ZYR3DViewpoint;
class ZYRCommandHeader;
class ZYRCSO;
class ZYRFrmEditor;
class ZYRFrmLayout;
class ZYRHSO;
class ZYRHumanMovable;
class ZYRIMovable;
class ZYRIPLMNavOccurrence;
class ZYRISO;
class ZYRPSO;
class ZYRSysPreferenceRepository;
class ZYRViewer;
class ZYRViewpoint;
struct HumanData;
enum class Notify;

/// Whether registering a command ends the others of its class.
enum class Registration { Shared, Exclusive };

class HanCommandContext {
public:
    HanCommandContext(const HanCommandContext&) = delete;
    HanCommandContext& operator=(const HanCommandContext&) = delete;

    /// Runs at the first activation, unless the launcher or the father has called it before. An override calls the
    /// base first, which gives E_FAIL from the second call on.
    virtual HRESULT Initialize();

    bool IsActivated() const { return _activated; }
    bool IsInitialized() const { return _initialized; }
    /// The end has run to completion: the editor and the human are forgotten.
    bool IsDestroyed() const { return _destroyRequested; }

    /// Missing data is taken from the occurrence, and a missing movable is made from both.
    virtual void SetHuman(ZYRIPLMNavOccurrence* occurrence, HumanData* data, ZYRHumanMovable* movable = nullptr);
    /// The same with a movable of any kind, which it wraps.
    void SetHumanWithMovable(ZYRIPLMNavOccurrence* occurrence, HumanData* data, ZYRIMovable* movable);
    /// E_FAIL unless the father is a command or a panel of this library.
    HRESULT SetHumanFromFatherCommand();

    HumanData* GetHumanData() const { return _humanData; }
    ZYRIPLMNavOccurrence* GetHumanOccurrence() const { return _humanOccurrence; }
    ZYRHumanMovable* GetHumanMovable() const { return _humanMovable; }

    ZYRFrmLayout* GetLayout() const { return _layout; }
    ZYRFrmEditor* GetEditor() const { return _editor; }
    ZYRViewer* GetViewer() const { return _viewer; }
    ZYRViewpoint* GetMainViewpoint() const { return _mainViewpoint; }
    ZYR3DViewpoint* GetMain3DViewpoint() const;
    /// The editor's selected, highlighted, interactive and preselected sets; null without editor.
    ZYRCSO* GetEditorCSO() const;
    ZYRHSO* GetEditorHSO() const;
    ZYRISO* GetEditorISO() const;
    ZYRPSO* GetEditorPSO() const;

    ZYRCommandHeader* GetCommandHeader() const;
    /// The toggle button that started this command; null when there is none.
    ZYRCommandHeader* GetCommandCheckHeader() const;

    /// Enters the command in the registry of HanUIServices; S_FALSE when an exclusive one was there already.
    HRESULT RegisterCommand(Registration registration);
    HRESULT RegisterHumanCommand(Registration registration);
    HRESULT UnregisterCommand();

    /// S_FALSE when nothing is selected.
    virtual HRESULT GetCurrentCSOElements(std::vector<HanWeakRef<ZYRBaseUnknown>>& elements);
    /// Adds those that still exist to the selection, which is not emptied first.
    virtual HRESULT SetCSOElements(const std::vector<HanWeakRef<ZYRBaseUnknown>>& elements, Notify notify);

    /// The prompt goes with the command when it ends, unless another has replaced it.
    void SetPromptMessage(const ZYRUnicodeString& text);
    /// Replaces the help that this command declared before. The last one goes with the command.
    void SetAfrContextualHelp(const ZYRString& module, const ZYRUnicodeString& help);
    void SetAfrContextualHelp(const ZYRUnicodeString& help) { SetAfrContextualHelp({}, help); }

    /// Named after the class, without "ZYR", "Cmd" and "Ctl".
    virtual ZYRSysPreferenceRepository* GetPreferenceRepository();
    /// The common names for what subclasses do; the base never calls these three.
    virtual HRESULT ReadPreferences() { return E_NOTIMPL; }
    virtual HRESULT WritePreferences() { return E_NOTIMPL; }
    virtual void OnSettingsChanged(const ZYRCallbackEvent&) {}

    virtual HRESULT EditorActivated() { return E_NOTIMPL; }
    virtual HRESULT EditorDeactivated() { return E_NOTIMPL; }
    /// Ends the command.
    virtual HRESULT EditorClosed();
    virtual HRESULT UIActivationChanged(ZYREventName, ZYRBaseUnknown* /*publisher*/) { return E_NOTIMPL; }
    /// Ends the command.
    virtual HRESULT ViewerDestroyed(ZYRViewer* viewer);
    virtual HRESULT MainViewpointDestroyed(ZYRViewpoint*) { return E_NOTIMPL; }
    virtual HRESULT MainViewpointChanged(ZYRViewpoint* /*previous*/) { return E_NOTIMPL; }

protected:
    /// What to do in a window that has no viewer.
    enum class WithoutViewer { FollowEditor, FollowNothing };

    HanCommandContext(ZYRCommand& command, const ZYRString& headerName, WithoutViewer withoutViewer);
    virtual ~HanCommandContext();

    /// The steps of the end that come before and after the deactivation.
    void PopOutCheckButton();
    void LetGo();

    HumanData* _humanData = nullptr;  ///< Owned by the human-model runtime.
    Ref<ZYRIPLMNavOccurrence> _humanOccurrence;
    Ref<ZYRHumanMovable> _humanMovable;

    bool _activated = false;
    bool _initialized = false;
    bool _destroyRequested = false;

private:
    void FollowViewer();
    void FollowMainViewpoint();
    void FollowEditor();
    void ReadHeaderNames();
    void OnViewerDestroyed();
    void ForgetEditor();
    /// Ends those of the commands that are not this one, and returns whether this one is among them.
    bool EndOthers(const std::vector<ZYRCommand*>& registered);

    ZYRCommand& _command;
    ZYRFrmLayout* _layout = nullptr;
    ZYRFrmEditor* _editor = nullptr;
    ZYRViewer* _viewer = nullptr;
    ZYRViewpoint* _mainViewpoint = nullptr;
    Subscriptions _editorEvents;
    Subscriptions _viewerEvents;
    Subscription _mainViewpointDestroyed;
    ZYRString _cmdHdrName;
    ZYRString _chkHdrName;
    ZYRString _helpModule;
    ZYRUnicodeString _help;
    ZYRUnicodeString _prompt;  ///< The last that this command showed.
};

/// Joins the context to a platform command class and drives it from that class's lifecycle.
template <class Platform>
class HanCommandLifecycle : public Platform, public HanCommandContext {
public:
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override {
        if (_activated) return ZYRStatusChange::NothingToDo;
        const ZYRStatusChange status = Platform::Activate(from, notification);
        if (status != ZYRStatusChange::Done) return status;
        if (!_initialized) Initialize();
        _activated = !_ending;  // Initialize may have ended the command.
        return status;
    }

    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override {
        if (!_activated) return ZYRStatusChange::NothingToDo;
        const ZYRStatusChange status = Platform::Desactivate(from, notification);
        if (status == ZYRStatusChange::Done) _activated = false;
        return status;
    }

    ZYRStatusChange Cancel(ZYRCommand* from, ZYRNotification* notification) override {
        if (_activated) Desactivate(from, notification);
        RequestDelayedDestruction();
        return Platform::Cancel(from, notification);
    }

    /// Runs once, also when it is entered again from one of its own steps. A subclass adds to it in OnEnd.
    void RequestDelayedDestruction() override {
        if (std::exchange(_ending, true)) return;
        OnEnd();
        PopOutCheckButton();
        if (_activated) Desactivate(this, nullptr);
        CloseWindows();
        LetGo();
        this->RemoveAllHandlers();
        Platform::RequestDelayedDestruction();
    }

    /// The end has begun.
    bool IsEnding() const { return _ending; }

protected:
    HanCommandLifecycle(ZYRCommand* father, const ZYRString& name, WithoutViewer withoutViewer)
        : Platform(father, name), HanCommandContext(*this, name, withoutViewer) {}

    /// The subclass's own share of the end: called once, first, with the editor and the human still in place. An
    /// override calls its base last.
    virtual void OnEnd() {}
    virtual void CloseWindows() {}

private:
    bool _ending = false;
};

/// Makes `command` the one command that edits the human, or clears the claim when it is null. With `releasePrevious`
/// the command that had the human is ended; without, its claim stands and the answer is false.
bool SetHumanEditingCommand(HumanData* data, ZYRCommand* command, bool releasePrevious);
