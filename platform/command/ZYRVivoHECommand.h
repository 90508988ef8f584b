// The base of the catalogues and navigators of the human editor: commands that follow the human that they show.
#pragma once

#include "command/Command.h"

class ZYRVivoHECommand : public ZYRCommand {
public:
    ZYRVivoHECommand(const ZYRString& name, ZYRCommandMode mode) : ZYRCommand(nullptr, name, mode) {}

    /// The human has changed, or only its posture.
    virtual void Update() = 0;
    virtual void PostureUpdate() {}
};
