#include "headset/MocapTypes.h"

#include <array>

namespace MocapType {
namespace {

struct Setup {
    std::string_view name;
    std::vector<std::string> trackers;
};

const std::array<Setup, kCount>& Setups() {
    static const std::array<Setup, kCount> setups = {{
        {"HeadAndHands", {}},
        // The upper body: the hip tracker, and what the panel's index adds to it.
        {"Hip", {kHip}},
        {"HipChest", {kChest, kHip}},
        {"HipForearms", {kLeftForearm, kRightForearm, kHip}},
        {"HipChestForearms", {kChest, kLeftForearm, kRightForearm, kHip}},
        {"HipFeet", {kHip, kLeftFoot, kRightFoot}},
        {"HipChestFeet", {kChest, kHip, kLeftFoot, kRightFoot}},
        {"HipChestForearmsFeet", {kChest, kLeftForearm, kRightForearm, kHip, kLeftFoot, kRightFoot}},
        // The whole body.
        {"FullHipFeet", {kHip, kLeftFoot, kRightFoot}},
        {"FullHipCalvesFeet", {kHip, kLeftCalf, kRightCalf, kLeftFoot, kRightFoot}},
        {"FullChestHipFeet", {kChest, kHip, kLeftFoot, kRightFoot}},
        {"FullChestForearmsHipFeet", {kChest, kLeftForearm, kRightForearm, kHip, kLeftFoot, kRightFoot}},
        {"FullChestForearmsHipCalvesFeet",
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

}  // namespace MocapType
