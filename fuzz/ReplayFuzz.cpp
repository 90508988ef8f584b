// Headset replay files, read when a person or a test chooses one in the Headset window.
#include <cmath>

#include "FuzzInput.h"
#include "headset/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ExpectNoFilesRefused("input.replay",
                         [](const std::string& path) { return bool(Headset::ReadReplayFile(path).replay); });
    const Headset::ReplayParse parse = Headset::ParseReplay(AsText(data, size));
    if (!parse.replay) {
        // A refused text names the line that it stops at.
        if (parse.error.line < 1 || parse.error.reason.empty()) std::abort();
        return 0;
    }
    Headset::State state;
    double last = 0;
    for (const Headset::ReplaySample& sample : parse.replay->samples) {
        if (!(sample.time >= last) || !std::isfinite(sample.time)) std::abort();
        last = sample.time;
        sample.ApplyTo(state);
    }
    // Every value lies within its range: the analogs, the buttons, and each pose within the room's reach with a unit
    // orientation.
    for (const double value : state.analogs)
        if (!(value >= -1 && value <= 1)) std::abort();
    for (const int pressed : state.buttons)
        if (pressed != 0 && pressed != 1) std::abort();
    if (state.users < 0) std::abort();
    const auto placed = [](const Headset::Pose& pose) {
        const auto& [w, x, y, z] = pose.orientation;
        return Headset::WithinRoom(pose.position) && std::abs(w * w + x * x + y * y + z * z - 1) < 1e-9;
    };
    if (!placed(state.head)) std::abort();
    for (const Headset::Pose& controller : state.controllers)
        if (!placed(controller)) std::abort();
    for (const std::optional<Headset::Pose>& tracker : state.trackers)
        if (tracker && !placed(*tracker)) std::abort();
    return 0;
}
