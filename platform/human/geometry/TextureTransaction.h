// The undo step of a texture that a user has imported, or has given up.
#pragma once

#include <string>

#include "human/plm/HumanUndo.h"
#include "human/runtime/SkinnedMesh.h"

class ZYRHumanTextureImportTransaction : public ZYRVivoExpHumanEditionTransaction {
    ZYR_COMPONENT(ZYRHumanTextureImportTransaction, ZYRVivoExpHumanEditionTransaction);

    /// A texture that is not imported stands for the mesh's generated one, as that is at the time.
    ZYRHumanTextureImportTransaction(ZYRIHumanInstance* instance, std::string meshName, HanTexture before,
                                     HanTexture after);

    HRESULT UndoTransaction() override { return Show(_before); }
    HRESULT RedoTransaction() override { return Show(_after); }

private:
    HRESULT Show(const HanTexture& texture) const;

    std::string _meshName;
    HanTexture _before, _after;
};
