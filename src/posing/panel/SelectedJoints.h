// The joints that the objects of the editor's selection stand for.
#pragma once

#include "human/skeleton/Joint.h"

class ZYRBaseUnknown;
struct HumanData;

/// The joint of one of the human's bone features or, for an instance, which has none, of a representation of its
/// skeleton. Null for any other object.
ZYRRTHumanSkeletonJoint* JointOfObject(const HumanData& human, ZYRBaseUnknown* object);
