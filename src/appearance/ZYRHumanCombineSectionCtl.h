// The Combine section of the edition panel: the picture of the body, whose buttons open the catalogues of the bricks
// that a combinable figure is put together from. It rebuilds the figure after each choice.
#pragma once

#include "panels/ZYRHumanVidCtl.h"

class ZYRVivoHECombineSection;

class ZYRHumanCombineSectionCtl : public ZYRHumanVidCtl {
    ZYR_COMPONENT(ZYRHumanCombineSectionCtl, ZYRHumanVidCtl);

    ZYRHumanCombineSectionCtl(ZYRCommand* father, const ZYRString& name);

    HRESULT Initialize() override;
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT UpdateView(ZYRCommand* sender, bool full) override;

    HRESULT SymmetryChangedAction(bool symmetry, bool refresh);
    /// After a change of bricks: the run-time human and its shape in the scene follow the recipe.
    void RebuildRefAndVisuForCombine();

private:
    void OnEnd() override;
    bool HasEditableReference() const;

    WeakRef<ZYRVivoHECombineSection> _pSection;
};
