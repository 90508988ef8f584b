// The effects that change how a whole human is drawn, such as a warm light or clay. They are looks, not materials: the
// materials stay as they are, and the first entry draws them as they are.
#pragma once

#include <cstdint>
#include <string_view>

#include "human/runtime/SkinnedMesh.h"

struct EffectData {
    const char* name;
    /// Multiplies the colours of every mesh, each in 0..255.
    std::int32_t red, green, blue;
    /// Draws the textures' shades only.
    bool greyed = false;
    /// Below 255 the human is see-through.
    std::uint8_t alpha = 255;
};

extern const EffectData effectList[];
extern const int effectListSize;

/// The first entry of that name; the first entry when there is none.
const EffectData& FindEffect(std::string_view name);
HanMeshLook LookOf(const EffectData& effect);
