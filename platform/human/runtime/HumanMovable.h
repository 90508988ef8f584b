// The placement of a human in the scene.
#pragma once

#include <functional>

#include "model/Product.h"

struct HumanData;

/// A movable together with the human that it places.
class ZYRHumanMovable : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRHumanMovable, ZYRBaseUnknown);

    ZYRHumanMovable(ZYRIMovable& movable, HumanData* data) : _movable(&movable), _data(data) {}

    ZYRIMovable* GetZYRIMovable() const { return _movable; }
    /// May be null.
    HumanData* GetHumanData() const { return _data; }

    ZYRMathTransformation GetAbsPosition() const { return _movable->GetAbsPosition(); }
    HRESULT SetAbsPosition(const ZYRMathTransformation& position) { return _movable->SetAbsPosition(position); }

private:
    Ref<ZYRIMovable> _movable;
    HumanData* _data;
};

/// Wraps `movable`, or else the occurrence; null with neither.
Ref<ZYRHumanMovable> newZYRHumanMovable(ZYRIPLMNavOccurrence* occurrence, HumanData* data,
                                        ZYRIMovable* movable = nullptr);

class HanMatrixListener {
public:
    /// Calls back with the new absolute position whenever it changes, also by undo. Nothing for a null movable.
    static Subscription Subscribe(ZYRIMovable* movable, std::function<void(const ZYRMathTransformation&)> callback);
};
