#include "panels/HanPlayhead.h"

#include <algorithm>
#include <cmath>

bool HanPlayhead::Advance(double seconds) {
    if (lastIndex <= 0 || frameDuration <= 0) return true;
    const float step = static_cast<float>(seconds / frameDuration) * speed;
    const auto last = static_cast<float>(lastIndex);
    position += reverse ? -step : step;

    bool goesOn = true;
    if (loopMode == PlayerLoopMode::Loop) {
        position = reverse && position < 0 ? last : std::fmod(position, last);
        if (position < 0) position += last + 1;
    } else if (loopMode == PlayerLoopMode::BackAndForth) {
        if (reverse ? position < 0 : position > last) {
            position = reverse ? step : last - step;
            reverse = !reverse;
        }
    } else {
        goesOn = position >= 0 && position <= last;
    }
    // A step longer than the whole animation would turn round beyond its other end.
    position = std::clamp(position, 0.0f, last);
    percent = static_cast<int>(std::floor(position * 100 / last + 0.5));
    return goesOn;
}

void HanPlayhead::JumpTo(int newPercent) {
    percent = std::clamp(newPercent, 0, 100);
    position = static_cast<float>(percent * std::max(lastIndex, 0) / 100);
}
