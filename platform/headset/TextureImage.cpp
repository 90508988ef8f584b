/*
 * Gives a pixel image stored from the top row bottom-up coordinates by converting y before each
 * InsertPixelImage, and passes vibration requests to the headset system.
 */
#include "headset/TextureImage.h"

#include "headset/HeadsetSystem.h"

Ref<ZYRTexturePixelImage> ZYRTexturePixelImage::Create(int width, int height) {
    // A side above kMaxSide also gives null, which GetImage and GetSubImage pass on.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
    return MakeRef<ZYRTexturePixelImage>(width, height, Format::RGBA);
}

Ref<ZYRTexturePixelImage> ZYRTexturePixelImage::GetImage(const std::string& path, int) {
    const Ref<ZYRPixelImage> read = ZYRPixelImage::CreateFromFile(path);
    if (!read) return nullptr;
    Ref<ZYRTexturePixelImage> image = Create(read->GetWidth(), read->GetHeight());
    if (image) image->InsertPixelImage(0, 0, *read, Insertion::Copy);
    return image;
}

// Negative offsets shift the source so that the wanted corner lands on the part's origin: in an
// image 100 high, y 10 and height 20 give a row offset of -70.
Ref<ZYRTexturePixelImage> ZYRTexturePixelImage::GetSubImage(int x, int y, int width, int height) const {
    Ref<ZYRTexturePixelImage> part = Create(width, height);
    if (!part) return nullptr;
    // From the bottom here, from the top in the rows.
    part->InsertPixelImage(-x, -(GetHeight() - y - height), *this, Insertion::Copy);
    return part;
}

void ZYRTexturePixelImage::Paste(const ZYRPixelImage& source, int x, int y) {
    InsertPixelImage(x, GetHeight() - y - source.GetHeight(), source, Insertion::Copy);
}

void ZYRNRHapticFeedback::LaunchControllerFeedback(std::uint32_t hand, double level) {
    // Any id other than 1 goes to the right hand.
    Headset::HeadsetSystem::Get().LaunchControllerFeedback(hand == 1 ? Headset::Hand::Left : Headset::Hand::Right,
                                                           level);
}
