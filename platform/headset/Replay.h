// Replay files: timed samples that drive the simulated headset in place of a person.
//
// UTF-8 text, one sample a line as "<t> <what> <values>", t in seconds from the start of the replay; '#' starts a
// comment. What a line may say:
//   head x y z qw qx qy qz              controller right|left x y z qw qx qy qz
//   tracker <1-10> x y z qw qx qy qz    tracker <1-10> absent
//   analog <id> <v>                     button <id> 0|1            touch right|left 0|1
//   connected 0|1    tracked 0|1        primary right|left         users <n>
// Positions are millimetres in the room, within its reach (kRoomReach along each axis); quaternions need not be
// normalised.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headset/HeadsetState.h"

namespace Headset {

struct ReplaySample {
    enum class Kind { Head, Controller, Tracker, Analog, Button, Touch, Connected, Tracked, Primary, Users };

    /// Seconds from the start, never negative.
    double time = 0;
    Kind kind = Kind::Head;
    /// The hand (0 right, 1 left), the tracker number, or the analog or button id; 0 for the others.
    std::uint32_t index = 0;
    /// Of a head, controller or tracker; none for an absent tracker.
    std::optional<Pose> pose;
    /// The analog's value, a button's state, a flag, the primary hand or the number of users.
    double value = 0;

    /// The channel that it drives, which a replay takes over from the desktop.
    std::pair<Kind, std::uint32_t> Channel() const { return {kind, index}; }
    void ApplyTo(State& state) const;
};

struct Replay {
    /// In the order of their times; samples of one time keep the order of their lines.
    std::vector<ReplaySample> samples;

    double Duration() const { return samples.empty() ? 0 : samples.back().time; }
};

struct ReplayError {
    /// From 1; 0 when the file as a whole is refused.
    int line = 0;
    std::string reason;
};

/// The replay, or the first line that does not parse. Nothing of a refused text is kept.
struct ReplayParse {
    std::optional<Replay> replay;
    ReplayError error;
};
ReplayParse ParseReplay(std::string_view text);

/// The same, of a file of at most kMaxTextFileSize bytes.
ReplayParse ReadReplayFile(const std::string& path);

}  // namespace Headset
