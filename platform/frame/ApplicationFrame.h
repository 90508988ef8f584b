// What commands see of the host's window: the prompt line, the busy cursor, help, and the workbench in use.
#pragma once

#include "core/Callbacks.h"
#include "core/Dictionary.h"
#include "core/Strings.h"

class ZYRDialog;

/// A context of work, such as product design, within which the user is in one workbench at a time.
class ZYRCmdWorkshop {
public:
    /// Workshops last as long as the process. Declaring one again gives the same one, in that workbench.
    static ZYRCmdWorkshop& Declare(std::string_view name, std::string_view workbench);
    /// Null when there is none of that name.
    static ZYRCmdWorkshop* Find(std::string_view name);

    const ZYRString& GetName() const { return _name; }
    const ZYRString& GetCurrentWorkbench() const { return _workbench; }
    void SetCurrentWorkbench(const ZYRString& workbench) { _workbench = workbench; }

private:
    ZYRString _name;
    ZYRString _workbench;
};

class ZYRApplicationFrame : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRApplicationFrame, ZYRBaseUnknown);

    enum class MessageKind {
        Prompt = 1,  ///< What the user may do next. It stays until another replaces it.
        Notice = 2,  ///< What just happened. It hides the prompt for a few seconds.
    };

    /// The host makes the one frame, which must not outlive its window.
    ZYRApplicationFrame();
    ~ZYRApplicationFrame() override;

    /// Null where there is no host.
    static ZYRApplicationFrame* GetFrame();

    /// A notice came or went. Prompts are announced by their editors.
    static constexpr ZYREventName NOTICE_CHANGED() { return "NOTICE_CHANGED"; }

    /// The father for dialogs.
    ZYRDialog* GetMainWindow() const;

    void SetMessage(MessageKind kind, const ZYRUnicodeString& text);
    /// The latest notice, or else the current editor's prompt.
    ZYRUnicodeString GetMessage() const;

    /// Shows the busy cursor until the application is next idle.
    void SetBusyCursor();

    const ZYRString& GetCurrentWorkshop() const { return _workshop; }
    void SetCurrentWorkshop(const ZYRString& name) { _workshop = name; }
    /// That of the current workshop; empty when there is none.
    ZYRString GetCurrentWorkbench() const;

private:
    void ClearBusyCursor();

    WeakRef<ZYRDialog> _mainWindow;
    ZYRString _workshop;
    ZYRUnicodeString _notice;
    Subscription _noticeExpiry;
    Subscription _busyEnd;
    bool _busy = false;
};

/// The interface that a library has given the current workbench, on the late type "<workbench>_<role>"; null if none.
template <class I>
Ref<I> QueryWorkbench(std::string_view role) {
    const ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame();
    return frame ? ZYRInstantiateComponent<I>(frame->GetCurrentWorkbench() + '_' + std::string(role)) : nullptr;
}

/// Offers a help topic until it is removed; the host shows the one added last. The module may be empty.
void ZYRAfrAddContextualHelp(std::string_view module, std::string_view help);
void ZYRAfrRemoveContextualHelp(std::string_view module, std::string_view help);
/// Empty when no topic is offered.
ZYRUnicodeString ZYRAfrGetContextualHelp();
