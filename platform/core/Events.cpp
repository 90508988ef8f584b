/*
 * Keeps a signal per event for each source, in a map keyed by the event's address and made when
 * the first handler is added.
 */
#include "core/Events.h"

#include <map>

struct ZYRSYPEventSource::Handlers : std::map<const ZYRSYPEvent*, Signal<ZYRSYPEventArgs&>> {};

ZYRSYPEventSource::ZYRSYPEventSource() = default;
ZYRSYPEventSource::~ZYRSYPEventSource() = default;

Subscription ZYRSYPEventSource::AddUntypedHandler(const ZYRSYPEvent& event,
                                                  std::function<void(ZYRSYPEventArgs&)> handler) {
    if (!_handlers) _handlers = std::make_unique<Handlers>();
    return (*_handlers)[&event].Connect(std::move(handler));
}

void ZYRSYPEventSource::RemoveAllHandlers() {
    if (!_handlers) return;
    // The emptied signals stay in the map, so a dispatch under way keeps its signal.
    for (auto& [event, signal] : *_handlers) signal.DisconnectAll();
}

bool ZYRSYPEventSource::DispatchUntyped(const ZYRSYPEvent& event, ZYRSYPEventArgs& args) {
    if (!_handlers || !_handlers->contains(&event)) return false;
    // A handler may release the last other reference to this object.
    const Ref<ZYRBaseUnknown> keepAlive = this;
    args._event = &event;
    args._sender = this;
    return _handlers->at(&event).Emit(args);
}
