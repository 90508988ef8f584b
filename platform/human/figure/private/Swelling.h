// The flesh of the shoulder bunches up as the shoulder girdle glides up and in with a rising arm: without it the glide
// would squeeze the flesh between the neck and the arm, and the body would lose volume as its arm rose.
#pragma once

#include "human/figure/Figure.h"

/// Fills every mesh's `swell` for the body as it now stands, so that a shoulder's glide keeps the volume of the skin.
void SwellShoulders(Figure& figure);
