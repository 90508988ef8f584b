/*
 * Sets the gender section's style and resource name, and publishes by name its title properties
 * and the handler that raises ForceHumanCreation.
 */
#include "panels/ZYRVidCtlHumanGenderSection.h"

ZYRVidCtlHumanGenderSection::ZYRVidCtlHumanGenderSection(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name) {
    SetStyle("Default");
}

ZYRString ZYRVidCtlHumanGenderSection::GetResourceFilename(int level) const {
    // Level 1 asks ZYRVidWidget for its level 0.
    return level <= 0 ? ClassName() : ZYRVidWidget::GetResourceFilename(level - 1);
}

ZYR_INTROSPECT(ZYRVidCtlHumanGenderSection) {
    meta.Tag("zk-human-gender-section", "zkuiHuman");
    meta.Property("TitleTexture", &Self::GetTitleTexture, &Self::SetTitleTexture);
    meta.Property("TitleText", &Self::GetTitleText, &Self::SetTitleText);
    meta.Handler("ForceHumanCreationEvent", &Self::ForceHumanCreationEvent);
}
