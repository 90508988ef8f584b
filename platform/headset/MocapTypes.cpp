/*
 * Holds one fixed table of motion-capture set-ups and answers lookups in it by type number or by
 * body. The table and the per-body lists are built on first use and then only read, so the
 * references and views handed out stay good while the program runs. Numbers out of range get an
 * empty answer instead of an error.
 */
#include "headset/MocapTypes.h"

#include <array>

namespace MocapType {
namespace {

struct Setup {
    std::string_view name;
    Body body;
    std::vector<std::string> trackers;
};

// A row's position is its type number, which all three lookups rely on: row 3 is "HipForearms".
// Moving a row renumbers the types after it, and a new row needs kCount raised.
const std::array<Setup, kCount>& Setups() {
    static const std::array<Setup, kCount> setups = {{
        {"HeadAndHands", HeadAndHands, {}},
        // The upper body: the hip tracker, and what the panel's choice adds to it.
        {"Hip", UpperBody, {kHip}},
        {"HipChest", UpperBody, {kChest, kHip}},
        {"HipForearms", UpperBody, {kLeftForearm, kRightForearm, kHip}},
        {"HipChestForearms", UpperBody, {kChest, kLeftForearm, kRightForearm, kHip}},
        {"HipFeet", UpperBody, {kHip, kLeftFoot, kRightFoot}},
        {"HipChestFeet", UpperBody, {kChest, kHip, kLeftFoot, kRightFoot}},
        {"HipChestForearmsFeet", UpperBody, {kChest, kLeftForearm, kRightForearm, kHip, kLeftFoot, kRightFoot}},
        // The whole body.
        {"FullHipFeet", FullBody, {kHip, kLeftFoot, kRightFoot}},
        {"FullHipCalvesFeet", FullBody, {kHip, kLeftCalf, kRightCalf, kLeftFoot, kRightFoot}},
        {"FullChestHipFeet", FullBody, {kChest, kHip, kLeftFoot, kRightFoot}},
        {"FullChestForearmsHipFeet", FullBody, {kChest, kLeftForearm, kRightForearm, kHip, kLeftFoot, kRightFoot}},
        {"FullChestForearmsHipCalvesFeet",
         FullBody,
         {kChest, kLeftForearm, kRightForearm, kHip, kLeftCalf, kRightCalf, kLeftFoot, kRightFoot}},
    }};
    return setups;
}

}  // namespace

std::string_view Name(int type) {
    return type >= 0 && type < kCount ? Setups()[type].name : std::string_view();
}

const std::vector<std::string>& Trackers(int type) {
    static const std::vector<std::string> none;
    return type >= 0 && type < kCount ? Setups()[type].trackers : none;
}

// The lists hold type numbers in ascending order: UpperBody gives 1 to 7 and FullBody 8 to 12.
const std::vector<int>& OfBody(int body) {
    static const std::array<std::vector<int>, kBodies> bodies = [] {
        std::array<std::vector<int>, kBodies> found;
        for (int type = 0; type < kCount; ++type) {
            const Setup& setup = Setups()[type];
            // Type 0 has no trackers and is passed over, which leaves the HeadAndHands list empty.
            if (!setup.trackers.empty()) found[setup.body].push_back(type);
        }
        return found;
    }();
    static const std::vector<int> none;
    return body >= 0 && body < kBodies ? bodies[body] : none;
}

}  // namespace MocapType
