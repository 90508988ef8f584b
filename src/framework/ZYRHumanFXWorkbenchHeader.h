// The class of the human workbench's own command headers.
#pragma once

#include "command/CommandHeader.h"

class ZYRHumanFXWorkbenchHeader : public ZYRCommandHeader {
    ZYR_COMPONENT(ZYRHumanFXWorkbenchHeader, ZYRCommandHeader);

    explicit ZYRHumanFXWorkbenchHeader(ZYRCommandHeaderDescription description = {})
        : ZYRCommandHeader(std::move(description)) {}

    // The new header starts from the description and then receives the remaining settings. It is
    // of exactly this class, so a derived class needs its own override.
    Ref<ZYRCommandHeader> Clone() const override { return CopySettingsTo(MakeRef<Self>(GetDescription())); }
    ZYRString GetResourceFile(int level) const override {
        // Level 0 is this class's own file; level 1 becomes level 0 of the base.
        return level <= 0 ? ClassName() : ZYRCommandHeader::GetResourceFile(level - 1);
    }
    ZYRString GetFrameworkName() const override { return "ZYRVivoExpHumanUI"; }
};
