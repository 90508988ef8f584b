/*
 * Keeps the table of drawing effects, finds an entry by its name and packs its colour, opacity and
 * greyed flag into a mesh look.
 */
#include "human/runtime/HumanEffects.h"

#include <algorithm>
#include <span>

const EffectData effectList[] = {
    {"NoEffect", 255, 255, 255},
    {"Warm", 255, 196, 150},
    {"Cool", 168, 196, 255},
    {"Clay", 226, 212, 196, true},
    {"Ghost", 200, 222, 255, false, 110},
    {"Night", 96, 118, 168},
};
const int effectListSize = static_cast<int>(std::size(effectList));

const EffectData& FindEffect(std::string_view name) {
    const std::span effects(effectList, effectListSize);
    const auto found = std::ranges::find(effects, name, &EffectData::name);
    // The first entry is the fallback, so NoEffect must stay on top.
    return found == effects.end() ? effects.front() : *found;
}

HanMeshLook LookOf(const EffectData& effect) {
    return {ZYRColorRGBA::FromInts(effect.red, effect.green, effect.blue, effect.alpha), effect.greyed};
}
