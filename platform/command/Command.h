// Commands: the units of interaction, arranged in a tree of fathers and children.
#pragma once

#include <vector>

#include "core/Callbacks.h"
#include "core/Events.h"
#include "core/Strings.h"

/// How a command without a father gets on with the one that has the focus.
enum class ZYRCommandMode {
    Shared = 1,     ///< Deactivates it, and gives it the focus back when it ends.
    Exclusive = 2,  ///< Cancels it, and those that wait under it.
    Parallel = 3,   ///< Runs beside it.
};

/// The answer of Activate, Desactivate and Cancel.
enum class ZYRStatusChange { Done = 0, NothingToDo = 1 };

enum class ZYRCommandMessage {
    Activate = 0,        ///< Activate me, in my own mode.
    ActivateShared = 1,  ///< Give me the focus, whatever my mode, but cancel no other command for it.
    ReleaseFocus = 100,  ///< I go on running, and need the focus no longer.
};

/// A command owns itself: it is made with `new`, held by WeakRef, and ended by RequestDelayedDestruction.
class ZYRCommand : public ZYRSYPEventSource {
    ZYR_COMPONENT(ZYRCommand, ZYRBaseUnknown);

    explicit ZYRCommand(ZYRCommand* father = nullptr, const ZYRString& name = {},
                        ZYRCommandMode mode = ZYRCommandMode::Exclusive);
    ~ZYRCommand() override;

    /// Published once, when the destruction is requested and before the children end.
    static constexpr ZYREventName DESTRUCTION_REQUESTED() { return "DESTRUCTION_REQUESTED"; }

    const ZYRString& GetName() const { return _name; }
    virtual void SetName(const ZYRString& name) { _name = name; }

    ZYRCommand* GetFather() const { return _father; }
    void SetFather(ZYRCommand* father);

    ZYRCommandMode GetStartMode() const { return _mode; }
    void SetStartMode(ZYRCommandMode mode) { _mode = mode; }

    /// The runtime calls these on commands without a father; a father calls them on its children.
    virtual ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification);
    virtual ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification);
    /// Ends the command.
    virtual ZYRStatusChange Cancel(ZYRCommand* from, ZYRNotification* notification);

    /// The runtime answers when the application is idle, so a constructor may ask. The last request holds.
    void RequestStatusChange(ZYRCommandMessage message = ZYRCommandMessage::Activate);
    bool HasStatusChangePending() const { return static_cast<bool>(_statusChange); }

    /// Ends this command and its children now, and lets go of them when the application is idle, children first. It is
    /// safe in any callback or destructor, and calls after the first do nothing. Overrides call it last.
    virtual void RequestDelayedDestruction();
    bool IsDestructionRequested() const { return _destructionRequested; }

    /// Calls the callbacks subscribed on this command to the notification's class, with `from` as its publisher.
    /// Commands drive one another so, as a client drives a recording: `recorder->SendNotification(recorder, start)`.
    void SendNotification(ZYRCommand* from, ZYRNotification& notification);

    /// The command that has the focus; null when only parallel commands run.
    static ZYRCommand* GetFocusedCommand();

private:
    void ChangeStatus(ZYRCommandMessage message);
    void TakeFocus(ZYRCommandMode mode);
    void ReleaseFocus();
    void EndChildren();

    ZYRString _name;
    ZYRCommandMode _mode;
    ZYRCommand* _father = nullptr;
    std::vector<ZYRCommand*> _children;
    Subscription _statusChange;
    bool _destructionRequested = false;
};

/// Builds the command registered under a class name, without activating it; null when there is none.
ZYRCommand* ZYRCreateCommand(std::string_view className);

/// Ends the command that a weak reference holds, if any, and forgets it.
template <class Command>
void EndCommand(WeakRef<Command>& command) {
    if (Command* ending = std::exchange(command, nullptr)) ending->RequestDelayedDestruction();
}
