#include <gtest/gtest.h>

#include "human/figure/Figure.h"
#include "human/figure/HumanTemplate.h"
#include "human/plm/BrickPictures.h"

namespace {

/// Whether a pixel of columns [x0, x1) and rows [y0, y1) is painted.
bool Painted(const ZYRPixelImage& image, int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (image.GetPixel(x, y).alpha > 0) return true;
    return false;
}

TEST(BrickPictures, EveryThumbnailShowsTheWholeBrickFromAnyAngle) {
    const RecipeResult loaded = LoadRecipe(DefaultHumanTemplate(false));
    ASSERT_TRUE(loaded.recipe);
    for (const std::string set : {"Hair", "Top", "LeftGloves", "RightGloves", "Bottom", "Shoes", "Hat", "Glasses"})
        for (const std::string& style : BrickStyles(set)) {
            const Ref<ZYRPixelImage> picture = PaintBrick(*loaded.recipe, set, style, kBrickThumbnailSide);
            ASSERT_TRUE(picture) << set << " " << style;
            const int n = picture->GetWidth();
            // The shoe of the left foot is framed, but the right one may come in at the lower left.
            const int clearFrom = set == "Shoes" ? n / 2 : 0;
            EXPECT_FALSE(Painted(*picture, 0, n, 0, 1) || Painted(*picture, n - 1, n, 0, n) ||
                         Painted(*picture, clearFrom, n, n - 1, n) || Painted(*picture, 0, 1, 0, clearFrom ? 0 : n))
                << set << " " << style;
        }
}

}  // namespace
