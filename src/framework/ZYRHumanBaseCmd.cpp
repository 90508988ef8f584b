/*
 * Sets up the two ways of starting a base command, by name or by mode, and keeps the object being
 * edited.
 */
#include "framework/ZYRHumanBaseCmd.h"

#include "model/Feature.h"

ZYRHumanBaseCmd::ZYRHumanBaseCmd(ZYRCommand* father, const ZYRString& name)
    : HanCommandLifecycle(father, name, WithoutViewer::FollowNothing) {}

ZYRHumanBaseCmd::ZYRHumanBaseCmd(ZYRCommand* father, ZYRCommandMode mode)
    : HanCommandLifecycle(father, ClassName(), WithoutViewer::FollowEditor) {
    SetStartMode(mode);
}

HRESULT ZYRHumanBaseCmd::SetObjectBeingEdited(ZYRISpecObject* obj) {
    // A null object is refused and the earlier one stays, so this call cannot clear it.
    HAN_REQUIRE(obj, E_FAIL);
    _objectBeingEdited = obj;
    return S_OK;
}
