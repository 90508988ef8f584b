// The motion-capture set-ups that an incarnation may use: which body trackers each one asks for beside the headset
// and the two controllers. Type 0 is the headset and the controllers alone; 1 to 7 track the upper body, 8 to 12 the
// whole body.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace MocapType {

constexpr int kCount = 13;

// The trackers' names, as the tracker diagram names its places.
constexpr const char* kChest = "chest";
constexpr const char* kHip = "hip";
constexpr const char* kLeftForearm = "l_forearm";
constexpr const char* kRightForearm = "r_forearm";
constexpr const char* kLeftCalf = "l_calf";
constexpr const char* kRightCalf = "r_calf";
constexpr const char* kLeftFoot = "l_foot";
constexpr const char* kRightFoot = "r_foot";

/// The set-up's name: words that say what it tracks ("Hip", "Chest", "Forearms", "Feet", "Full"); empty outside 0 to
/// 12.
std::string_view Name(int type);
/// Its trackers, in the order of the tracker diagram; none outside 0 to 12.
const std::vector<std::string>& Trackers(int type);

}  // namespace MocapType
