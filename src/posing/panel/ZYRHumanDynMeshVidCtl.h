// The developers' sub-panel of the posing section: it tunes, runs and stores the simulation of a human's dynamic
// meshes.
#pragma once

#include <vector>

#include "human/geometry/DynMesh.h"
#include "scene/ZYRVisuAnimation.h"
#include "widgets/Widget.h"

class ZYRRTHuman;
class ZYRVidCtlButton;
class ZYRVidCtlCheckBox;
class ZYRVidCtlDoubleSpinBox;
class ZYRVidCtlSimpleCombo;
class ZYRVidCtlSpinBox;

class ZYRHumanDynMeshVidCtl : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRHumanDynMeshVidCtl, ZYRVidCtl);

    /// Lists the human's dynamic meshes and shows the stored parameters. Check IsComplete.
    ZYRHumanDynMeshVidCtl(ZYRCommand* father, ZYRRTHuman& human);

    /// False when the style lacks a part; the panel then does nothing.
    bool IsComplete() const { return _complete; }

    ZYRString GetResourceFilename(int level) const override;
    void RequestDelayedDestruction() override;

    void StartOrPause();
    void Pause();
    /// Also puts the meshes back in their skinned shape.
    void Reset();
    /// From rest, with the parameters that are shown.
    void Restart();
    /// Marks the values that differ from the stored ones, and shows or hides the physics textures.
    void OnInputChanged();
    void LoadParams();
    void SaveParams();
    void ExportObj();

private:
    struct RealInput {
        ZYRVidCtlDoubleSpinBox* box;
        double DynMeshParams::*field;
    };

    /// Null unless the panel is complete and its human valid.
    ZYRRTHuman* Human() const;
    void Start();
    void InitializeSimulation(ZYRRTHuman& human);
    void FillMeshList(const ZYRRTHuman& human);
    ZYRUnicodeString SelectedLine() const;
    DynMeshParams StoredParams(const ZYRRTHuman& human) const;
    DynMeshParams ShownParams(const ZYRRTHuman& human) const;
    void ShowPhysicsTextures(bool shown) const;

    WeakRef<ZYRRTHuman> _human;
    ZYRVisuAnimationWeakRef _animation;
    bool _complete = true;

    std::vector<RealInput> _reals;
    ZYRVidCtlSpinBox* _iterations = nullptr;
    ZYRVidCtlCheckBox* _bending = nullptr;
    ZYRVidCtlCheckBox* _showTextures = nullptr;
    ZYRVidCtlSimpleCombo* _meshList = nullptr;
    ZYRVidCtlButton* _startStop = nullptr;
};
