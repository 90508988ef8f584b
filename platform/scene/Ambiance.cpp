/*
 * Supplies a fixed pair of light sources and looks up environments by name.
 */
#include "scene/Ambiance.h"

ZYRLightSources StudioLights() {
    return {{{{-0.45, 0.60, 0.66}, 0.62f}, {{0.75, 0.05, 0.55}, 0.20f}}};
}

// Names match exactly, case included; any other gives nullopt. "Studio" is the default-constructed
// environment.
std::optional<ZYRVisInfiniteEnvironment> ZYRVisInfiniteEnvironment::Create(std::string_view name) {
    if (name == "Studio") return ZYRVisInfiniteEnvironment();
    if (name == "DarkReview") return ZYRVisInfiniteEnvironment{{34, 39, 47}, {72, 80, 92}, {190, 200, 214}};
    if (name == "PureWhite") return ZYRVisInfiniteEnvironment{{255, 255, 255}, {255, 255, 255}, {150, 150, 150}};
    return std::nullopt;
}
