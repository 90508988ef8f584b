/*
 * Answers requests for the widget's resource file names level by level, its own class name first,
 * and publishes its two properties by name.
 */
#include "framework/ZYRHumanAppearancePreferenceWidget.h"

ZYRString ZYRHumanAppearancePreferenceWidget::GetResourceFilename(int level) const {
    return level <= 0 ? ClassName() : ZYRVidWidget::GetResourceFilename(level - 1);
}

ZYR_INTROSPECT(ZYRHumanAppearancePreferenceWidget) {
    meta.Property("Material", &Self::GetMaterial, &Self::SetMaterial);
    meta.Property("AppearanceState", &Self::GetAppearanceState, &Self::SetAppearanceState);
}
