// The undo step of a drag of the proportion robot. The bones' sections come back through the engine's modifiers,
// which join the same step; this brings the body and its display after them.
#pragma once

#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/RTHuman.h"
#include "scene/HanVisuServices.h"

class ZYRHumanDirectProportionTransaction : public ZYRVivoExpHumanEditionTransaction {
    ZYR_COMPONENT(ZYRHumanDirectProportionTransaction, ZYRVivoExpHumanEditionTransaction);
    using ZYRVivoExpHumanEditionTransaction::ZYRVivoExpHumanEditionTransaction;

    HRESULT UndoTransaction() override { return Follow(); }
    HRESULT RedoTransaction() override { return Follow(); }

private:
    HRESULT Follow() const {
        HumanData* data = GetHumanData();
        if (!data || !data->is_reference) return E_FAIL;
        if (data->starter) data->starter->updateInternalThings();
        data->human->UpdateSkinningVisu();
        HanVisuServices::ViewerDraw();
        return S_OK;
    }
};
