// The state of the product structure as the kinematic tools see it: where each occurrence stands, and the news that
// one has moved. Every move of an occurrence (its own or a father's, by a command, a drag, a player, undo or redo) is
// told on the dispatcher once per occurrence at the next idle moment, with its last position, and at once on the
// synchronous dispatcher while one has been created.
#pragma once

#include "model/Product.h"

class ZYRPLMStateOccurrenceMovedNotif : public ZYRNotification {
    ZYR_COMPONENT(ZYRPLMStateOccurrenceMovedNotif, ZYRNotification);

    ZYRPLMStateOccurrenceMovedNotif(ZYRIPLMNavOccurrence* moved, const ZYRMathTransformation& position)
        : _moved(moved), _position(position) {}

    /// `position` is the occurrence's absolute position when the move was told.
    void GetMovedOccurrence(Ref<ZYRIPLMNavOccurrence>& moved, ZYRMathTransformation& position) const {
        moved = _moved.Get();
        position = _position;
    }

private:
    WeakRef<ZYRIPLMNavOccurrence> _moved;
    ZYRMathTransformation _position;
};

class ZYRIPLMState : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIPLMState, ZYRBaseUnknown);

    /// The occurrence's absolute position; E_INVALIDARG for none.
    virtual HRESULT GetPosition(const ZYRIPLMNavOccurrence* occurrence, ZYRMathTransformation& position) const = 0;
};

class ZYRIPLMStateMonitor : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIPLMStateMonitor, ZYRBaseUnknown);

    virtual Ref<ZYRIPLMState> GetState() const = 0;
};

struct ZYRGetPLMStateMonitor {
    static ZYRIPLMStateMonitor* GetPLMStateMonitor();
};

/// The publisher of the occurrence-moved news, delivered at idle.
struct ZYRGetPLMStateEventDispatcher {
    static ZYRBaseUnknown* GetPLMStateEventDispatcher();
};

/// The publisher that tells each move as it happens; null until it is created.
struct ZYRGetPLMStateSynchronousEventDispatcher {
    static void CreatePLMStateSynchronousEventDispatcher();
    static ZYRBaseUnknown* GetPLMStateSynchronousEventDispatcher();
};

/// Called by every occurrence that moves.
void NotePLMStateMove(ZYRIPLMNavOccurrence& occurrence);
