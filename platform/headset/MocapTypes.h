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

/// How much of the body a set-up tracks, as the headset panel offers them.
enum Body : int { HeadAndHands = 0, UpperBody = 1, FullBody = 2 };
constexpr int kBodies = 3;

/// The set-up's name: words that say what it tracks ("Hip", "Chest", "Forearms", "Feet", "Full"); empty outside 0 to
/// 12.
std::string_view Name(int type);
/// Its trackers, in the order of the tracker diagram; none outside 0 to 12.
const std::vector<std::string>& Trackers(int type);
/// The set-ups that add trackers to a body, in the order in which a person chooses among them; none for the head and
/// hands alone, or outside the bodies.
const std::vector<int>& OfBody(int body);

}  // namespace MocapType
