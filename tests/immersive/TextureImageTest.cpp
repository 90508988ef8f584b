/*
 * Checks copying between pixel images, where Paste and GetSubImage count rows from the bottom
 * while GetPixel counts them from the top.
 */
#include <gtest/gtest.h>

#include "headset/TextureImage.h"

TEST(TexturePixelImage, CutsAndPastesFromTheBottomLeftCorner) {
    const Ref<ZYRTexturePixelImage> image = ZYRTexturePixelImage::Create(4, 3);
    image->Fill({10, 10, 10, 255});
    const Ref<ZYRTexturePixelImage> red = ZYRTexturePixelImage::Create(2, 1);
    red->Fill({255, 0, 0, 255});
    image->Paste(*red, 1, 0);  // the bottom row, from its second pixel
    // Bottom row 0 of an image three high is row 2 for GetPixel.
    EXPECT_EQ(image->GetPixel(1, 2), (ZYRColorRGBA{255, 0, 0, 255}));
    EXPECT_EQ(image->GetPixel(2, 2), (ZYRColorRGBA{255, 0, 0, 255}));
    EXPECT_EQ(image->GetPixel(1, 0), (ZYRColorRGBA{10, 10, 10, 255}));

    const Ref<ZYRTexturePixelImage> corner = image->GetSubImage(1, 0, 2, 2);
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->GetPixel(0, 1), (ZYRColorRGBA{255, 0, 0, 255}));  // its bottom row
    EXPECT_EQ(corner->GetPixel(0, 0), (ZYRColorRGBA{10, 10, 10, 255}));
    // Only one pixel of this cut overlaps the image, at (0, 1) of the result.
    const Ref<ZYRTexturePixelImage> beyond = image->GetSubImage(3, 2, 2, 2);
    EXPECT_EQ(beyond->GetPixel(1, 0).alpha, 0);  // outside the image
    // A width of zero gives no image at all.
    EXPECT_FALSE(image->GetSubImage(0, 0, 0, 1));
    EXPECT_FALSE(ZYRTexturePixelImage::GetImage("/nonexistent.png"));
}
