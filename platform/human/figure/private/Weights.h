// Which joints move a point of the body, and by how much.
#pragma once

#include "human/figure/Figure.h"
#include "human/figure/private/BodyShape.h"
#include "human/figure/private/Surface.h"

/// Fills the joints and weights of a vertex from its point's anchor and regions. Clothes keep the anchors of the skin
/// under them, and so move exactly with it.
void BindToBody(FigureVertex& vertex, const SurfacePoint& point, const BodyShape& shape);

BodyPart PartOfJoint(int joint);
