// Introspection events: typed events of widgets and commands, to which style files can bind by name.
#pragma once

#include <type_traits>

#include "core/Component.h"
#include "core/Signal.h"

/// An event, identified by its address. Declare one with ZYR_EVENT.
struct ZYRSYPEvent {
    const char* name;
};

/// The base of what events carry. Arguments live for the dispatch only, usually on the stack.
class ZYRSYPEventArgs : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRSYPEventArgs, ZYRBaseUnknown);

    const ZYRSYPEvent* GetEvent() const { return _event; }
    ZYRBaseUnknown* GetSender() const { return _sender; }

private:
    friend class ZYRSYPEventSource;
    const ZYRSYPEvent* _event = nullptr;
    ZYRBaseUnknown* _sender = nullptr;
};

/// An event together with the class of its arguments.
template <class Args>
struct ZYRSYPEventOf : ZYRSYPEvent {};

/// Declares, in a class, the static accessor of an event: `ZYR_EVENT(Click, ZYRSYPEventArgs);`
#define ZYR_EVENT(Name, Args)                                \
    static const ZYRSYPEventOf<Args>& Name() {               \
        static constexpr ZYRSYPEventOf<Args> event{{#Name}}; \
        return event;                                        \
    }                                                        \
    static_assert(true)

/// What raises events: every command, and so every widget.
class ZYRSYPEventSource : public virtual ZYRBaseUnknown {
public:
    ZYRSYPEventSource();
    ~ZYRSYPEventSource() override;

    /// The handler takes the event's `Args&`, or nothing.
    template <class Args, class Handler>
    Subscription AddHandler(const ZYRSYPEventOf<Args>& event, Handler handler) {
        return AddUntypedHandler(event, [handler](ZYRSYPEventArgs& args) mutable {
            if constexpr (std::is_invocable_v<Handler, Args&>) {
                handler(static_cast<Args&>(args));
            } else {
                handler();
            }
        });
    }

    /// The same for a member function.
    template <class Args, class Subscriber, class Method>
    Subscription AddHandler(const ZYRSYPEventOf<Args>& event, Subscriber* subscriber, Method method) {
        if constexpr (std::is_invocable_v<Method, Subscriber*, Args&>) {
            return AddHandler(event, [=](Args& args) { (subscriber->*method)(args); });
        } else {
            return AddHandler(event, [=] { (subscriber->*method)(); });
        }
    }

    Subscription AddUntypedHandler(const ZYRSYPEvent& event, std::function<void(ZYRSYPEventArgs&)> handler);

    /// Builds the event's arguments from `values` and dispatches them: `Raise(BonesMoved(), MoveType::End, joint)`.
    template <class Args, class... Values>
    bool Raise(const ZYRSYPEventOf<Args>& event, Values&&... values) {
        auto args = Args(std::forward<Values>(values)...);
        return Dispatch(event, args);
    }

    /// Calls this object's handlers of the event, and returns whether it has any.
    template <class Args>
    bool Dispatch(const ZYRSYPEventOf<Args>& event, std::type_identity_t<Args>& args) {
        return DispatchUntyped(event, args);
    }

protected:
    void RemoveAllHandlers();

private:
    bool DispatchUntyped(const ZYRSYPEvent& event, ZYRSYPEventArgs& args);

    struct Handlers;
    std::unique_ptr<Handlers> _handlers;
};
