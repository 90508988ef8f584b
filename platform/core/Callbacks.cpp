/*
 * Keeps the subscribers of a component by event name in its attachments and calls them on
 * dispatch. Both functions go through GetImpl, so an extension shares them with the object that it
 * extends.
 */
#include "core/Callbacks.h"

#include "core/private/Attachments.h"

Subscription AddCallback(const ZYRBaseUnknown& source, ZYREventName event,
                         std::function<void(const ZYRCallbackEvent&)> handler) {
    return source.GetImpl()->GetAttachments().subscribers[std::string(event)].Connect(std::move(handler));
}

void DispatchCallbacks(ZYRBaseUnknown* source, ZYREventName event, ZYRNotification* notification,
                       ZYRBaseUnknown* publisher) {
    if (!source) return;
    const auto& subscribers = source->GetImpl()->GetAttachments().subscribers;
    // Unlike operator[], find adds no entry for an event without subscribers.
    const auto found = subscribers.find(event);
    if (found == subscribers.end()) return;
    const Ref<ZYRBaseUnknown> keepAlive = source;
    found->second.Emit({event, publisher ? publisher : source, notification});
}
