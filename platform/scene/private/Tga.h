// The TGA format, which Qt cannot write and reads only in part.
#pragma once

#include <optional>

#include "scene/ZYRPixelImage.h"

std::optional<std::string> EncodeTga(const ZYRPixelImage& image);
/// RGB or RGBA; null when `bytes` is not a whole TGA file.
Ref<ZYRPixelImage> DecodeTga(std::string_view bytes);
