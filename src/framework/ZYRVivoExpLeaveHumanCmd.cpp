// A command that ends at once, for a header or a workbench that must name one and wants nothing done.
#include "command/Command.h"
#include "core/Dictionary.h"

class ZYRVivoExpLeaveHumanCmd final : public ZYRCommand {
    ZYR_COMPONENT(ZYRVivoExpLeaveHumanCmd, ZYRCommand);

    ZYRVivoExpLeaveHumanCmd() : ZYRCommand(nullptr, ClassName()) { RequestDelayedDestruction(); }
};

ZYR_REGISTER(ZYRVivoExpLeaveHumanCmd);
