// Places a new human: it follows the pointer, standing on what lies under it, until a left click. The whole placement
// is one undo step. Holding Ctrl puts the human's origin on the surface instead of its feet.
#pragma once

#include "command/Undo.h"
#include "framework/ZYRHumanBaseCmd.h"
#include "math/Vector.h"

class ZYRHumanMoveOnCreateVisuEventListener;

/// Published by the placement, under its class name, at the click. Whoever listens ends the placement.
class ZYRHumanOccMoveEndedNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanOccMoveEndedNotification, ZYRNotification);
};

class ZYRHumanMoveOnCreateCmd : public ZYRHumanBaseCmd {
    ZYR_COMPONENT(ZYRHumanMoveOnCreateCmd, ZYRHumanBaseCmd);

    ZYRHumanMoveOnCreateCmd(ZYRCommand* father, ZYRIPLMNavOccurrence* occurrence);

    /// A failure leaves no undo step, and the command has then ended.
    HRESULT Initialize() override;
    /// Takes the move back and removes its undo step; any other end keeps both.
    ZYRStatusChange Cancel(ZYRCommand* from, ZYRNotification* notification) override;

private:
    friend class ZYRHumanMoveOnCreateVisuEventListener;

    void OnEnd() override;
    HRESULT Start();

    void OnPointerMoved();
    void OnClick();
    void OnOffsetKey(bool down);

    HRESULT PickPathIntersection(ZYRMathPoint& point) const;
    HRESULT MoveOccurrence();
    void SetOccurencePickable(bool pickable);

    ZYRMathPoint _lastPickPoint;
    bool _addOffset = true;
    bool _keyDown = false;
    /// How far the feet reach below the human's origin.
    double _footOffset = 0;
    Ref<ZYRHumanMoveOnCreateVisuEventListener> _listener;
    Ref<ZYRUndoCommand> _undoRequest;
};
