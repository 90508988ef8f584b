// Between pixel images and Qt's.
#pragma once

#include <QImage>

#include "scene/ZYRPixelImage.h"

/// A copy, which outlives `image`.
QImage ToQImage(const ZYRPixelImage& image);
/// RGBA when `image` has an alpha channel, else RGB. Null for a null image.
Ref<ZYRPixelImage> ToPixelImage(const QImage& image);
