// The appearance of a mesh of the human: a rendering feature that the developer's editor changes.
#include "appearance/ZYRHumanMakeupSectionCtl.h"
#include "human/plm/HumanFeatures.h"
#include "scene/RenderingMaterial.h"
#include "widgets/Buttons.h"

SelectedFeatures ZYRHumanMakeupSectionCtl::getSelectedFeat() const {
    return {};
}

void ZYRHumanMakeupSectionCtl::UpdateAppearanceButtons() {}

void ZYRHumanMakeupSectionCtl::_OnAppearanceEdition() {}

void ZYRHumanMakeupSectionCtl::_OnAppearanceDeletion() {}
