// Where the playing of key frames stands, and how time and jumps move it.
#pragma once

#include "frame/Player.h"

struct HanPlayhead {
    /// Moves on by the elapsed time. False once an animation that plays once has reached either end.
    bool Advance(double seconds);
    /// To the key frame at or before that percentage, which is brought into 0..100.
    void JumpTo(int newPercent);

    int lastIndex = 0;
    /// Seconds from one key frame to the next.
    double frameDuration = 0;
    float speed = 1;
    PlayerLoopMode loopMode = PlayerLoopMode::Once;
    bool reverse = false;

    /// In key frames, always within 0..lastIndex.
    float position = 0;
    int percent = 0;
};
