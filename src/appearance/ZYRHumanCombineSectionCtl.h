// The Combine section of the edition panel: the picture of the body, whose buttons open the catalogues of the bricks
// that a combinable figure is put together from. It rebuilds the figure after each choice.
#pragma once

#include <string>
#include <vector>

#include "human/runtime/BaseMeshes.h"
#include "panels/ZYRHumanVidCtl.h"

class ZYR3DBagRep;
class ZYRRTHumanSkinnedMesh;
class ZYRHumanDynamicMeshCmd;
class ZYRVivoHECombineSection;

class ZYRHumanCombineSectionCtl : public ZYRHumanVidCtl {
    ZYR_COMPONENT(ZYRHumanCombineSectionCtl, ZYRHumanVidCtl);

    ZYRHumanCombineSectionCtl(ZYRCommand* father, const ZYRString& name);

    HRESULT Initialize() override;
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT UpdateView(ZYRCommand* sender, bool full) override;
    /// The pickers answer in the section's own editor only: they come and go with it.
    HRESULT EditorActivated() override;
    HRESULT EditorDeactivated() override;

    HRESULT SymmetryChangedAction(bool symmetry, bool refresh);
    /// After a change of bricks: the run-time human and its shape in the scene follow the recipe.
    void RebuildRefAndVisuForCombine();

    /// A part picker over each part of the human: hovering shows the part, a click opens its catalogue.
    ZYR3DManipulator* new3DManipulator(const std::string& name, ZYR3DRep* rep);
    void delete3DManipulator(ZYR3DManipulator* manipulator);

private:
    /// The pickers of one skinned mesh, and the group that holds their overlays under the human's representation.
    struct BaseMeshList {
        std::vector<HumanBaseMesh> baseMeshes;
        std::string meshName;
        Ref<ZYR3DBagRep> group;
    };

    void OnEnd() override;
    bool HasEditableReference() const;
    bool IsOwnViewer(const ZYR3DManipulator& manipulator) const;
    void buildBaseMeshes();
    void buildBaseMesh(ZYRRTHumanSkinnedMesh& mesh);
    /// Without `detach` the group is left where it is: the runtime takes the mesh's representation away.
    void destroyBaseMesh(std::size_t index, bool detach);
    void destroyBaseMeshes();
    void On3DClick(ZYR3DManipulator& manipulator);
    void On3DPreactivate(ZYR3DManipulator& manipulator);
    void On3DEndPreactivate(ZYR3DManipulator& manipulator);
    void OnSelectDynamicMesh(bool checked);
    void _OnBuildRepNotification(const ZYRCallbackEvent& event);

    WeakRef<ZYRVivoHECombineSection> _pSection;
    WeakRef<ZYRHumanDynamicMeshCmd> _dynMeshCmd;
    std::vector<BaseMeshList> baseMeshLists;
    Subscriptions _pickerEvents;
    /// To the human's representation notifications, while there are pickers.
    Subscription _cbMeshes;
    Subscription _boxEvent;
};
