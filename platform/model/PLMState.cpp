/*
 * Tells the moves of occurrences on two publishers. A noted move goes at once to the synchronous
 * publisher, if one exists, and its occurrence joins a pending list that a single idle call
 * empties. Delivery reads the position at that time, so subscribers get the last one. The
 * publishers, the state and the list sit in function-local statics that are made on first use and
 * never released.
 */
#include "model/PLMState.h"

#include <algorithm>
#include <vector>

#include "command/Application.h"

namespace {

class PLMStatePublisher : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(PLMStatePublisher, ZYRBaseUnknown);
};

class PLMState : public ZYRIPLMState, public ZYRIPLMStateMonitor {
    ZYR_COMPONENT(PLMState, ZYRIPLMState);

    HRESULT GetPosition(const ZYRIPLMNavOccurrence* occurrence, ZYRMathTransformation& position) const override {
        if (!occurrence) return E_INVALIDARG;
        position = occurrence->GetAbsPosition();
        return S_OK;
    }
    Ref<ZYRIPLMState> GetState() const override { return const_cast<PLMState*>(this); }
};

/// The moves told since the last idle moment, each occurrence once, in the order of their first move.
struct PendingMoves {
    std::vector<WeakRef<ZYRIPLMNavOccurrence>> occurrences;
    Subscription idleCall;
};

// Never destroyed: occurrences that static objects hold may still move while the process exits.
PendingMoves& Pending() {
    static auto& pending = *new PendingMoves;
    return pending;
}

void DeliverPendingMoves() {
    // List and subscription are both taken out before a callback runs, so a move noted by a
    // subscriber starts a new list and books a new idle call instead of disturbing this walk.
    const std::vector<WeakRef<ZYRIPLMNavOccurrence>> moved = std::exchange(Pending().occurrences, {});
    Pending().idleCall = {};
    ZYRBaseUnknown* dispatcher = ZYRGetPLMStateEventDispatcher::GetPLMStateEventDispatcher();
    for (const WeakRef<ZYRIPLMNavOccurrence>& occurrence : moved) {
        // Between its move and the idle moment an occurrence may have died or left its document;
        // it is then skipped.
        if (!occurrence || !occurrence->GetDocument()) continue;
        DispatchCallbacks(dispatcher, ZYRPLMStateOccurrenceMovedNotif(occurrence.Get(), occurrence->GetAbsPosition()));
    }
}

Ref<PLMStatePublisher>& Synchronous() {
    static auto& dispatcher = *new Ref<PLMStatePublisher>;
    return dispatcher;
}

}  // namespace

ZYRIPLMStateMonitor* ZYRGetPLMStateMonitor::GetPLMStateMonitor() {
    static auto& state = *new Ref<PLMState>(MakeRef<PLMState>());
    return state.Get();
}

ZYRBaseUnknown* ZYRGetPLMStateEventDispatcher::GetPLMStateEventDispatcher() {
    static auto& dispatcher = *new Ref<PLMStatePublisher>(MakeRef<PLMStatePublisher>());
    return dispatcher.Get();
}

void ZYRGetPLMStateSynchronousEventDispatcher::CreatePLMStateSynchronousEventDispatcher() {
    // A second call keeps the existing publisher, and with it those who subscribed to it.
    if (!Synchronous()) Synchronous() = MakeRef<PLMStatePublisher>();
}

ZYRBaseUnknown* ZYRGetPLMStateSynchronousEventDispatcher::GetPLMStateSynchronousEventDispatcher() {
    return Synchronous().Get();
}

void NotePLMStateMove(ZYRIPLMNavOccurrence& occurrence) {
    if (ZYRBaseUnknown* synchronous = Synchronous().Get()) {
        DispatchCallbacks(synchronous, ZYRPLMStateOccurrenceMovedNotif(&occurrence, occurrence.GetAbsPosition()));
    }
    PendingMoves& pending = Pending();
    // Moves of A, B and A again leave A, B in the list: a later move keeps the place of the first.
    if (std::ranges::find(pending.occurrences, &occurrence, &WeakRef<ZYRIPLMNavOccurrence>::Get) ==
        pending.occurrences.end()) {
        pending.occurrences.emplace_back(&occurrence);
    }
    if (!pending.idleCall) pending.idleCall = ZYRApplication::OnIdle(DeliverPendingMoves);
}
