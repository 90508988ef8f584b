// What other modules may ask about the way in which a human stands.
#pragma once

#include "core/Component.h"

class ZYRIMovable;
struct HumanData;

class ZYRRTHumanBehavior : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRRTHumanBehavior, ZYRBaseUnknown);

    /// Both must outlive this object.
    ZYRRTHumanBehavior(HumanData* human, ZYRIMovable& movable);

    /// Whether its centre of gravity is above the area on which it touches the ground.
    bool isBalanced() const;

private:
    HumanData* _human;
    ZYRIMovable& _movable;
};
