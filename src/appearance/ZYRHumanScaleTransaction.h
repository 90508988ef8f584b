// The undo step of a scale edit in the identity section.
#pragma once

#include "human/plm/HumanUndo.h"

class ZYRHumanScaleTransaction : public ZYRVivoExpHumanEditionTransaction {
    ZYR_COMPONENT(ZYRHumanScaleTransaction, ZYRVivoExpHumanEditionTransaction);

    ZYRHumanScaleTransaction(ZYRIHumanInstance* instance, float former, float present)
        : ZYRVivoExpHumanEditionTransaction(instance), _former(former), _present(present) {}

    HRESULT UndoTransaction() override { return Apply(_former); }
    HRESULT RedoTransaction() override { return Apply(_present); }

    /// Gives the human that scale, and settles its body where its movable places it.
    static HRESULT Apply(HumanData* data, float scale);

private:
    HRESULT Apply(float scale) const { return Apply(GetHumanData(), scale); }

    float _former, _present;
};
