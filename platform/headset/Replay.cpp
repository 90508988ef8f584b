/*
 * Turns replay text into samples sorted by time, and applies a single sample to a headset state.
 * Each line is cut into words, its time is read first, and a LineReader then checks the rest and
 * fills in the sample. Errors travel as reason strings, an empty one meaning success, and the
 * first bad line ends the parse. ApplyTo leans on these checks and makes none of its own.
 */
#include "headset/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/Files.h"
#include "core/Text.h"

namespace Headset {
namespace {

using Kind = ReplaySample::Kind;

/// The words of one line, after its comment is cut off.
std::vector<std::string_view> Words(std::string_view line) {
    // Without a '#', find gives npos and substr keeps the whole line. A '#' cuts even inside a
    // word.
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        // The carriage return counts as a blank, so lines ending in CR LF read the same as those
        // ending in LF.
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// The whole word must be a number: "1.5mm" stops early at the 'm' and is refused. from_chars also
// accepts "inf" and "nan", which the finite test turns away.
std::optional<double> Number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// As strict as Number: "2.0" is refused because the parse stops at the point, and a value too
// large for an int comes back as an error.
std::optional<int> Integer(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<std::uint32_t> HandIndex(std::string_view word) {
    if (word == "right") return std::uint32_t(Hand::Right);
    if (word == "left") return std::uint32_t(Hand::Left);
    return std::nullopt;
}

/// Parses one sample's words after the time; the reason when they say nothing sound.
class LineReader {
public:
    // Keeps references only, so the words and the sample must outlive the reader.
    LineReader(const std::vector<std::string_view>& words, ReplaySample& sample) : _words(words), _sample(sample) {}

    // Returns the reason for a refusal, or an empty string once the sample is filled. It reads the
    // second word unchecked, so the caller must have made sure that there are at least two. On a
    // refusal the sample may be partly filled.
    std::string Read() {
        const std::string_view what = _words[1];
        if (what == "head") return Pose(Kind::Head, 2);
        if (what == "controller") {
            const auto hand = HandIndex(Word(2));
            if (!hand) return "a controller is right or left";
            _sample.index = *hand;
            return Pose(Kind::Controller, 3);
        }
        if (what == "tracker") {
            const auto number = Integer(Word(2));
            if (!number || *number < 1 || *number > kTrackers) return "a tracker is numbered 1 to 10";
            _sample.index = std::uint32_t(*number);
            // Absence is a Tracker sample without a pose, which ApplyTo copies as it is to clear
            // the tracker's place.
            if (Word(3) == "absent") return Count(4) ? Take(Kind::Tracker, 0) : "nothing follows \"absent\"";
            return Pose(Kind::Tracker, 3);
        }
        if (what == "analog") return AnalogValue();
        if (what == "button") {
            const auto id = Integer(Word(2));
            if (!id || !ButtonIndex(std::uint32_t(*id))) return "no button has that id";
            _sample.index = std::uint32_t(*id);
            return Flag(Kind::Button, 3);
        }
        if (what == "touch") {
            const auto hand = HandIndex(Word(2));
            if (!hand) return "a pad is right or left";
            _sample.index = *hand;
            return Flag(Kind::Touch, 3);
        }
        if (what == "connected") return Flag(Kind::Connected, 2);
        if (what == "tracked") return Flag(Kind::Tracked, 2);
        if (what == "primary") {
            const auto hand = HandIndex(Word(2));
            if (!hand || !Count(3)) return "the primary hand is right or left";
            // The hand goes into the value and not the index, so both hands share one channel and
            // a later "primary" line replaces an earlier one.
            return Take(Kind::Primary, *hand);
        }
        if (what == "users") {
            const auto users = Integer(Word(2));
            if (!users || *users < 0 || !Count(3)) return "the number of users is a whole number, 0 or more";
            return Take(Kind::Users, *users);
        }
        return "unknown sample \"" + std::string(what) + "\"";
    }

private:
    // Gives an empty word past the end, so a missing word fails the same tests as a wrong one and
    // needs no check of its own.
    std::string_view Word(std::size_t index) const { return index < _words.size() ? _words[index] : ""; }
    // An exact count, time included, so surplus words at the end of a line are refused too.
    bool Count(std::size_t count) const { return _words.size() == count; }

    std::string Take(Kind kind, double value) {
        _sample.kind = kind;
        _sample.value = value;
        return {};
    }

    // Reads seven numbers from word `first` on. A head starts at 2 and so needs 9 words in all; a
    // controller or tracker starts at 3 and needs 10.
    std::string Pose(Kind kind, std::size_t first) {
        if (!Count(first + 7)) return "a pose is x y z qw qx qy qz";
        double values[7];
        for (int i = 0; i < 7; ++i) {
            const auto value = Number(_words[first + i]);
            if (!value) return "\"" + std::string(_words[first + i]) + "\" is not a number";
            values[i] = *value;
        }
        if (!WithinRoom({values[0], values[1], values[2]}))
            return "a position lies within " + FormatNumber(kRoomReach) + " mm of the room's origin along each axis";
        const double norm =
            std::sqrt(values[3] * values[3] + values[4] * values[4] + values[5] * values[5] + values[6] * values[6]);
        // The negated comparison refuses a quaternion of all zeros, which could not be divided by
        // its length. The finite test catches components so large that their squares overflow,
        // such as 1e200.
        if (!(norm > 1e-9) || !std::isfinite(norm)) return "the orientation is no rotation";
        // Dividing by the length makes a unit quaternion: 2 0 0 0 becomes 1 0 0 0.
        _sample.pose = Headset::Pose{{values[0], values[1], values[2]},
                                     {values[3] / norm, values[4] / norm, values[5] / norm, values[6] / norm}};
        return Take(kind, 0);
    }

    std::string Flag(Kind kind, std::size_t at) {
        const std::string_view word = Word(at);
        if ((word != "0" && word != "1") || !Count(at + 1)) return "a state is 0 or 1";
        return Take(kind, word == "1");
    }

    std::string AnalogValue() {
        const auto id = Integer(Word(2));
        if (!id || !AnalogIndex(std::uint32_t(*id))) return "no analog has that id";
        const auto value = Number(Word(3));
        if (!value || !Count(4)) return "an analog takes one number";
        const bool trigger = *id == int(Analog::RightTrigger) || *id == int(Analog::LeftTrigger);
        // The lower bound depends on the analog: -0.5 is accepted for a pad and refused for a
        // trigger.
        if (*value > 1 || *value < (trigger ? 0 : -1)) return trigger ? "a trigger is 0 to 1" : "a pad is -1 to 1";
        _sample.index = std::uint32_t(*id);
        return Take(Kind::Analog, *value);
    }

    const std::vector<std::string_view>& _words;
    ReplaySample& _sample;
};

}  // namespace

// Expects a sample as the parser leaves it: a head or controller must have a pose, since it is
// dereferenced unchecked, and a tracker's index must be at least 1.
void ReplaySample::ApplyTo(State& state) const {
    switch (kind) {
        case Kind::Head:
            state.head = *pose;
            break;
        case Kind::Controller:
            state.controllers[Hand(index)] = *pose;
            break;
        case Kind::Tracker:
            // Tracker numbers start at 1 and the places at 0, so tracker 10 goes to place 9. The
            // optional is copied whole, so an empty one marks the tracker absent.
            state.trackers[index - 1] = pose;
            break;
        case Kind::Analog:
            state.AnalogValue(index) = value;
            break;
        case Kind::Button:
            state.ButtonState(index) = int(value);
            break;
        case Kind::Touch:
            state.touched[Hand(index)] = value != 0;
            break;
        case Kind::Connected:
            state.connected = value != 0;
            break;
        case Kind::Tracked:
            state.tracked = value != 0;
            break;
        case Kind::Primary:
            state.primary = Hand(int(value));
            break;
        case Kind::Users:
            state.users = int(value);
            break;
    }
}

ReplayParse ParseReplay(std::string_view text) {
    Replay replay;
    int number = 0;
    // The end itself is allowed as a start, so text that ends in a newline gives one more empty
    // line, which is skipped. The loop still ends, because `at` is always set one past the line's
    // end.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Blank and comment lines count too, so the number in an error is the line's place in the
        // text.
        ++number;
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        ReplaySample sample;
        const auto time = Number(words[0]);
        std::string reason;
        if (!time || *time < 0) {
            reason = "a sample starts with its time in seconds";
        } else if (words.size() < 2) {
            reason = "the time stands alone";
        } else {
            sample.time = *time;
            reason = LineReader(words, sample).Read();
        }
        if (!reason.empty()) return {std::nullopt, {number, reason}};
        replay.samples.push_back(std::move(sample));
    }
    // Lines may stand in any order of time. The sort must be stable, so that of two samples for
    // one channel at the same time the later line is applied last.
    std::ranges::stable_sort(replay.samples, {}, &ReplaySample::time);
    return {std::move(replay), {}};
}

ReplayParse ReadReplayFile(const std::string& path) {
    std::string error;
    const std::optional<std::string> text = ReadEntireFile(path, kMaxTextFileSize, &error);
    if (!text) return {std::nullopt, {0, error}};
    return ParseReplay(*text);
}

}  // namespace Headset
