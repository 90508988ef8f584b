// The colour of what is drawn in a view.
#pragma once

#include <cstdint>

/// sRGB with straight (not premultiplied) alpha.
struct ZYRColorRGBA {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;

    /// From unchecked numbers: a red, green or blue outside 0..255 becomes 0, such an alpha 255.
    static constexpr ZYRColorRGBA FromInts(int red, int green, int blue, int alpha = 255) {
        const auto byteOr = [](int value, int fallback) {
            return std::uint8_t(value >= 0 && value < 256 ? value : fallback);
        };
        return {byteOr(red, 0), byteOr(green, 0), byteOr(blue, 0), byteOr(alpha, 255)};
    }

    constexpr ZYRColorRGBA WithAlpha(std::uint8_t newAlpha) const { return {red, green, blue, newAlpha}; }
    constexpr bool operator==(const ZYRColorRGBA&) const = default;
};

/// The looks of selected, hovered and dimmed elements, in every view.
inline constexpr ZYRColorRGBA kSelectedElementColor{255, 138, 20};
inline constexpr ZYRColorRGBA kPreselectedElementColor{0, 200, 255};
inline constexpr ZYRColorRGBA kLowlightColor{140, 148, 158};
