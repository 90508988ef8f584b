#include "SceneFixtures.h"
#include "scene/private/ContactShadow.h"

namespace {

using Placed = std::pair<Ref<VisPrimitiveGroupRep>, ZYRMathVector>;

/// The cubes as the snapshot gives them, each shifted so.
std::vector<Snapshot::Surface> Surfaces(const std::vector<Placed>& cubes) {
    std::vector<Snapshot::Surface> surfaces;
    for (const auto& [cube, shift] : cubes) {
        const ZYRMathBox box = cube->GetBoundingBox();
        surfaces.push_back({cube.Get(), ZYRMathTransformation({}, shift), {box.low + shift, box.high + shift}, {}, 0});
    }
    return surfaces;
}

TEST(ContactShadow, WhatMovesIsCastAgainOverWhatRestsAsIfAllWereCastAfresh) {
    // Two resting corners hold the shadow's lattice while a high and a low cube move between them.
    const auto near = Cube({-700, -700, 50}, 50), far = Cube({700, 700, 50}, 50);
    const auto high = Cube({200, 0, 900}, 80), low = Cube({-200, 0, 120}, 100);
    ContactShadow shadow;
    // The high cube moves alone, then the low one with it, then the low one alone; last a corner moves too.
    const std::vector<std::tuple<double, double, double>> steps = {{0, 0, 0},    {20, 0, 0},    {40, 0, 0},
                                                                   {60, 30, 0},  {80, 60, 0},   {80, 90, 0},
                                                                   {80, 120, 0}, {100, 120, 0}, {100, 120, 60}};
    std::optional<ZYRMathPoint2Df> corner;
    for (const auto& [highShift, lowShift, cornerShift] : steps) {
        const auto surfaces = Surfaces(
            {{near, {-cornerShift, 0, 0}}, {high, {highShift, highShift / 2, 0}}, {low, {0, lowShift, 0}}, {far, {}}});
        shadow.Update(surfaces);
        ContactShadow fresh;
        fresh.Update(surfaces);
        ASSERT_EQ(shadow.GetColumns(), fresh.GetColumns());
        ASSERT_EQ(shadow.GetCorner(), fresh.GetCorner());
        EXPECT_EQ(shadow.GetCells(), fresh.GetCells()) << "at " << highShift << ", " << lowShift << ", " << cornerShift;
        if (cornerShift == 0) {
            if (!corner) corner = shadow.GetCorner();
            EXPECT_EQ(shadow.GetCorner(), *corner) << "the lattice holds while only the cubes between move";
        }
    }
}

}  // namespace
