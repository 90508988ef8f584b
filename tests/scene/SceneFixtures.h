/*
 * Builds small scenes and judges the colours that come back from rendering them. The builders
 * return references that nest, so a test can put cubes, lines and markers into a bag and hand that
 * to the renderer or a viewer. Colours are compared by shade, because lighting changes the exact
 * levels of a solid.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "scene/Markers.h"
#include "scene/MeshRep.h"

// GoogleTest finds this by its name and argument type. The unary plus turns a byte-sized channel
// into an int, which prints as a number instead of a character.
inline void PrintTo(const ZYRColorRGBA& color, std::ostream* out) {
    *out << '(' << +color.red << ", " << +color.green << ", " << +color.blue << ", " << +color.alpha << ')';
}

inline constexpr ZYRColorRGBA kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

/// Whether `color` is a lit shade of one of the three primaries.
inline bool IsShadeOf(ZYRColorRGBA color, ZYRColorRGBA primary) {
    // Levels from 90 to 110 fit neither case, so a half-mixed colour is no shade of anything:
    // (180, 20, 20) passes as red, (100, 0, 0) does not.
    const auto fits = [](int level, int full) { return full ? level > 110 : level < 90; };
    return color.alpha == 255 && fits(color.red, primary.red) && fits(color.green, primary.green) &&
           fits(color.blue, primary.blue);
}

inline Ref<VisPrimitiveGroupRep> Cube(const ZYRMathPoint& center, double half, ZYRColorRGBA color = kRed) {
    // Half the side in each direction: a half of 100 makes a cube 200 wide.
    const ZYRMathVector diagonal(half, half, half);
    ZYRGraphicMaterial material;
    material.color = color;
    return VisPrimitiveGroupRep::CreateRep(MakeBoxMesh({center - diagonal, center + diagonal}), material);
}

inline Ref<ZYR3DCustomRep> Line(const ZYRMathPoint& from, const ZYRMathPoint& to, ZYRColorRGBA color = kBlue) {
    Ref<ZYR3DCustomRep> line = ZYR3DCustomRep::CreateRep();
    line->AddGP(ZYR3DLineGP(from, to), {.color = color, .thickness = 4});
    return line;
}

inline Ref<ZYR3DBagRep> Bag(std::initializer_list<Ref<ZYR3DRep>> children) {
    Ref<ZYR3DBagRep> bag = ZYR3DBagRep::CreateRep();
    // Adding takes a child away from the bag that held it before.
    for (const Ref<ZYR3DRep>& child : children) bag->AddChild(child);
    return bag;
}

/// A green cube about 15 pixels wide at any distance.
inline Ref<ZYR3DBagRep> Marker(const ZYRMathPoint& center) {
    Ref<Vis3DFixedSizeNodeGroupRep> group = Vis3DFixedSizeNodeGroupRep::CreateRep();
    group->SetFixedSize(2);
    group->SetColorRGBA(kGreen);
    group->AddChild(ZYR3DCuboidRep::CreateRep(center - ZYRMathVector(1, 1, 1), {2, 0, 0}, {0, 2, 0}, {0, 0, 2}));
    return group;
}
