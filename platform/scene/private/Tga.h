// The TGA format, which Qt cannot write and reads only in part.
#pragma once

#include <optional>
#include <utility>

#include "scene/ZYRPixelImage.h"

std::optional<std::string> EncodeTga(const ZYRPixelImage& image);
/// Width and height, from the header alone; nothing when `bytes` does not start as a TGA file.
std::optional<std::pair<int, int>> TgaSize(std::string_view bytes);
/// RGB or RGBA; null when `bytes` is not a whole TGA file.
Ref<ZYRPixelImage> DecodeTga(std::string_view bytes);
