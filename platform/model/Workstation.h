// The furniture of a new document, and the solids that it is made of.
#pragma once

#include "model/Product.h"

/// Adds a floor, a table, a seat, a box and a handle. The space about the origin stays free for a human who faces +X.
void AddWorkstation(ZYRIPLMProducts& father);

ProductMesh MakeProductBox(const ZYRMathPoint& low, const ZYRMathPoint& high, std::uint32_t rgb);
/// A closed cylinder about the segment between two points.
ProductMesh MakeProductCylinder(const ZYRMathPoint& from, const ZYRMathPoint& to, double radius, std::uint32_t rgb);
