// Lines and cubes that annotate a scene. They are drawn over every surface and win the pick against surfaces; at equal
// priority a cube wins against a line.
#pragma once

#include <vector>

#include "scene/ZYRRep.h"

/// Straight segments: each two points make one.
struct ZYRGraphicPrimitive {
    std::vector<ZYRMathPoint> points;
};

/// One segment, or one for each two points.
struct ZYR3DLineGP : ZYRGraphicPrimitive {
    ZYR3DLineGP(const ZYRMathPoint& from, const ZYRMathPoint& to) : ZYRGraphicPrimitive{{from, to}} {}
    explicit ZYR3DLineGP(std::vector<ZYRMathPoint> pairs) : ZYRGraphicPrimitive{std::move(pairs)} {}
};

/// A shaft with a head of four barbs, which a head size of 0 leaves out. `direction` is a unit vector, or null.
struct ZYR3DArrowGP : ZYRGraphicPrimitive {
    ZYR3DArrowGP(const ZYRMathPoint& origin, const ZYRMathVector& direction, double length, double headSize);
};

/// The arc about `normal` that begins along `startDirection` and sweeps `angle`.
struct ZYR3DArcCircleGP : ZYRGraphicPrimitive {
    ZYR3DArcCircleGP(const ZYRMathPoint& center, const ZYRMathVector& normal, const ZYRMathVector& startDirection,
                     double radius, double angle = ZYR2PI);
};

/// Line primitives, each with its own attributes.
class ZYR3DCustomRep : public ZYR3DRep {
    ZYR_COMPONENT(ZYR3DCustomRep, ZYR3DRep);

    struct Entry {
        ZYRGraphicPrimitive primitive;
        ZYRGraphicAttributeSet attributes;
    };

    static Ref<ZYR3DCustomRep> CreateRep() { return MakeRef<ZYR3DCustomRep>(); }

    void AddGP(ZYRGraphicPrimitive primitive, const ZYRGraphicAttributeSet& attributes);
    /// Keeps the entry's attributes. An index out of range is ignored.
    void ReplaceGP(std::size_t index, ZYRGraphicPrimitive primitive);
    const std::vector<Entry>& GetGPs() const { return _entries; }

    ZYRMathBox GetBoundingBox() const override;
    void Accept(ZYRRepVisitor& visitor) override;

private:
    std::vector<Entry> _entries;
};

/// A filled box that marks a place. For a solid of the scene see MakeBoxMesh.
class ZYR3DCuboidRep : public ZYR3DRep {
    ZYR_COMPONENT(ZYR3DCuboidRep, ZYR3DRep);

    static Ref<ZYR3DCuboidRep> CreateRep(const ZYRMathPoint& corner, const ZYRMathVector& edge1,
                                         const ZYRMathVector& edge2, const ZYRMathVector& edge3);
    explicit ZYR3DCuboidRep(const ZYRMathTransformation& shape) : _shape(shape) {}

    /// Takes the cube from (0, 0, 0) to (1, 1, 1) to this box.
    const ZYRMathTransformation& GetShape() const { return _shape; }

    ZYRMathBox GetBoundingBox() const override;
    void Accept(ZYRRepVisitor& visitor) override;

private:
    ZYRMathTransformation _shape;
};
