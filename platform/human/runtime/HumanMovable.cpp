/*
 * Pairs a movable with its human, and turns the movable's moved event into a callback that
 * receives the new position.
 */
#include "human/runtime/HumanMovable.h"

Ref<ZYRHumanMovable> newZYRHumanMovable(ZYRIPLMNavOccurrence* occurrence, HumanData* data, ZYRIMovable* movable) {
    if (!movable) movable = occurrence;
    return movable ? MakeRef<ZYRHumanMovable>(*movable, data) : nullptr;
}

Subscription HanMatrixListener::Subscribe(ZYRIMovable* movable,
                                          std::function<void(const ZYRMathTransformation&)> callback) {
    // The position is read when the event fires, not when subscribing.
    return ::Subscribe(movable, ZYRIMovable::MOVED(),
                       [movable, callback = std::move(callback)] { callback(movable->GetAbsPosition()); });
}
