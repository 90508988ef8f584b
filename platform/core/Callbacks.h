// Callbacks: any component can publish named events, and anything can subscribe to them. The notifications of windows,
// dialogs and manipulators travel this way too. Dispatch is synchronous and re-entrant.
#pragma once

#include <string_view>
#include <type_traits>

#include "core/Component.h"
#include "core/Signal.h"

/// The name of an event, compared by content: `static constexpr ZYREventName VIEWER_UPDATE() { return "..."; }`
using ZYREventName = std::string_view;

/// What an event carries besides its name. It lives for the dispatch only, usually on the publisher's stack.
class ZYRNotification : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRNotification, ZYRBaseUnknown);
};

struct ZYRCallbackEvent {
    ZYREventName name;
    ZYRBaseUnknown* publisher;      ///< Compare it with a pointer of any component type, or Cast it.
    ZYRNotification* notification;  ///< May be null.
};

Subscription AddCallback(const ZYRBaseUnknown& source, ZYREventName event,
                         std::function<void(const ZYRCallbackEvent&)> handler);

/// Calls the subscribers of `source`, which stays alive meanwhile. They see `publisher` as the origin, or else
/// `source`.
void DispatchCallbacks(ZYRBaseUnknown* source, ZYREventName event, ZYRNotification* notification = nullptr,
                       ZYRBaseUnknown* publisher = nullptr);

/// Dispatches a notification under the name of its class; subscribe with `TheNotification::ClassName()`.
inline void DispatchCallbacks(ZYRBaseUnknown* source, ZYRNotification& notification) {
    DispatchCallbacks(source, notification.IsA(), &notification);
}
inline void DispatchCallbacks(ZYRBaseUnknown* source, ZYRNotification&& notification) {
    DispatchCallbacks(source, notification);
}

/// The handler takes a `const ZYRCallbackEvent&`, or nothing. A null source gives an empty subscription.
template <class Handler>
Subscription Subscribe(const ZYRBaseUnknown* source, ZYREventName event, Handler handler) {
    if (!source) return {};
    if constexpr (std::is_invocable_v<Handler, const ZYRCallbackEvent&>) {
        return AddCallback(*source, event, std::move(handler));
    } else {
        return AddCallback(*source, event, [handler](const ZYRCallbackEvent&) mutable { handler(); });
    }
}

/// The same for a member function.
template <class Subscriber, class Method>
Subscription Subscribe(const ZYRBaseUnknown* source, ZYREventName event, Subscriber* subscriber, Method method) {
    if constexpr (std::is_invocable_v<Method, Subscriber*, const ZYRCallbackEvent&>) {
        return Subscribe(source, event, [=](const ZYRCallbackEvent& raised) { (subscriber->*method)(raised); });
    } else {
        return Subscribe(source, event, [=] { (subscriber->*method)(); });
    }
}
