// The base of every command of the library that is not a panel. Most of it is in HanCommandContext.
#pragma once

#include "framework/HanCommandContext.h"

class ZYRISpecObject;

class ZYRHumanBaseCmd : public HanCommandLifecycle<ZYRCommand> {
    ZYR_COMPONENT(ZYRHumanBaseCmd, ZYRCommand);

    /// `name` is that of the header that starts the command, if one does.
    ZYRHumanBaseCmd(ZYRCommand* father, const ZYRString& name);
    ZYRHumanBaseCmd(ZYRCommand* father, ZYRCommandMode mode);

    virtual ZYRISpecObject* GetObjectBeingEdited() { return _objectBeingEdited; }
    virtual HRESULT SetObjectBeingEdited(ZYRISpecObject* obj);

private:
    Ref<ZYRISpecObject> _objectBeingEdited;
};
