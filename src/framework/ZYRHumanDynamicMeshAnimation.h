// Swings a human's dynamic meshes, long hair or a skirt, one step a frame while it runs, and ends with the human.
#pragma once

#include "human/runtime/RTHuman.h"
#include "scene/ZYRVisuAnimation.h"

class ZYRHumanDynamicMeshAnimation : public ZYRVisuAnimation {
public:
    explicit ZYRHumanDynamicMeshAnimation(ZYRRTHuman& human) : _human(&human) {}

    void GoToStep() override {
        // The human may go first: the animation then ends with it.
        if (!_human) return End();
        _human->DynMeshesStep();
        _human->UpdateSkinningVisu();
    }

private:
    WeakRef<ZYRRTHuman> _human;
};
