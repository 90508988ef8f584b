/*
 * Turns marker shapes into pairs of points and keeps them in reps. The arrow and the arc are
 * worked out into plain segments on construction, so the rep stores and bounds them like other
 * lines. Both reps hand themselves to a visitor through Accept.
 */
#include "scene/Markers.h"

ZYR3DArrowGP::ZYR3DArrowGP(const ZYRMathPoint& origin, const ZYRMathVector& direction, double length, double headSize) {
    const ZYRMathPoint tip = origin + direction * length;
    points = {origin, tip};
    if (headSize <= 0) return;

    const ZYRMathPoint neck = tip - direction * headSize;
    const ZYRMathVector side = AnyPerpendicular(direction) * (headSize / 3);
    // With a unit direction the cross products are as long as `side`, so the barbs stand a quarter
    // turn apart. Each segment starts at the tip again because points are read in pairs: 2 for the
    // shaft and 8 for the head.
    for (const ZYRMathVector& barb : {side, -side, Cross(direction, side), Cross(side, direction)}) {
        points.insert(points.end(), {tip, neck + barb});
    }
}

ZYR3DArcCircleGP::ZYR3DArcCircleGP(const ZYRMathPoint& center, const ZYRMathVector& normal,
                                   const ZYRMathVector& startDirection, double radius, double angle) {
    constexpr int kSegments = 64;
    const auto at = [&](int step) {
        return center +
               ZYRMath3x3Matrix::Rotation(normal, angle * step / kSegments) * startDirection.Normalized() * radius;
    };
    // Neighbouring segments repeat the point they share, which makes 128 points. A half turn of
    // 180 degrees gives steps of 2.8125 degrees.
    for (int step = 0; step < kSegments; ++step) points.insert(points.end(), {at(step), at(step + 1)});
}

void ZYR3DCustomRep::AddGP(ZYRGraphicPrimitive primitive, const ZYRGraphicAttributeSet& attributes) {
    _entries.push_back({std::move(primitive), attributes});
}

void ZYR3DCustomRep::ReplaceGP(std::size_t index, ZYRGraphicPrimitive primitive) {
    if (index < _entries.size()) _entries[index].primitive = std::move(primitive);
}

ZYRMathBox ZYR3DCustomRep::GetBoundingBox() const {
    // Without points the box stays as its default constructor makes it.
    ZYRMathBox box;
    for (const Entry& entry : _entries) {
        for (const ZYRMathPoint& point : entry.primitive.points) box.Extend(point);
    }
    return box;
}

void ZYR3DCustomRep::Accept(ZYRRepVisitor& visitor) {
    visitor.Visit(*this);
}

Ref<ZYR3DCuboidRep> ZYR3DCuboidRep::CreateRep(const ZYRMathPoint& corner, const ZYRMathVector& edge1,
                                              const ZYRMathVector& edge2, const ZYRMathVector& edge3) {
    return MakeRef<ZYR3DCuboidRep>(ZYRMathTransformation({edge1, edge2, edge3}, corner.AsVector()));
}

ZYRMathBox ZYR3DCuboidRep::GetBoundingBox() const {
    return _shape * ZYRMathBox{{0, 0, 0}, {1, 1, 1}};
}

void ZYR3DCuboidRep::Accept(ZYRRepVisitor& visitor) {
    visitor.Visit(*this);
}
