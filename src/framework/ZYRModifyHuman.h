// Model notifications about a human, for other modules to send.
#pragma once

#include "model/ModelObject.h"

/// Gives each of them its constructors, and a clone of its own class.
template <class Notification>
class ZYRModifyHuman : public ZYRModify {
public:
    using ZYRModify::ZYRModify;

    Ref<ZYRModify> Clone() const override { return MakeRef<Notification>(GetObject(), GetInterface(), RepWillDie()); }
};

class ZYRModifyHumanHideBone : public ZYRModifyHuman<ZYRModifyHumanHideBone> {
    ZYR_COMPONENT(ZYRModifyHumanHideBone, ZYRModify);
    using ZYRModifyHuman::ZYRModifyHuman;
};

class ZYRModifyHumanShowBone : public ZYRModifyHuman<ZYRModifyHumanShowBone> {
    ZYR_COMPONENT(ZYRModifyHumanShowBone, ZYRModify);
    using ZYRModifyHuman::ZYRModifyHuman;
};

class ZYRModifyHumanUpdate : public ZYRModifyHuman<ZYRModifyHumanUpdate> {
    ZYR_COMPONENT(ZYRModifyHumanUpdate, ZYRModify);
    using ZYRModifyHuman::ZYRModifyHuman;
};
