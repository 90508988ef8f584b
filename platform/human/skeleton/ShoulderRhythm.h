// How a person's shoulder moves with the arm: as the arm rises from the side, the shoulder girdle rises and draws in,
// and carries the arm's joint with it. A body is modelled, and its skin bound, with the girdle where the hanging arm
// holds it; the girdle glides from there, as the arm rises, to where the arm held out sideways holds it.
#pragma once

#include "human/skeleton/RestPose.h"

/// How far the left shoulder girdle glides from where the hanging arm holds it to where the arm held out level holds
/// it, in millimetres, in the trunk's frame; the right one glides in the mirror image.
ZYRMathVector ShoulderRaise(const RestPositions& rest);

/// The share of that glide for an arm that reaches along `reach`, from its joint to the wrist, where `down` is the
/// trunk's downward direction, both in the same frame: none while the arm hangs, all once it is level or higher, and
/// smooth between. The shoulder keeps still over the first 20° of the way, as a person's does. A turn of the
/// arm about its reach, which swings the elbow, leaves the shoulder where it is.
double ShoulderRaiseShare(const ZYRMathVector& reach, const ZYRMathVector& down);
