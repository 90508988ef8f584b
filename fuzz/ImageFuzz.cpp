#include <algorithm>

#include "FuzzInput.h"
#include "scene/ZYRPixelImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ExpectNoFilesRefused("input.img", [](const std::string& path) {
        auto failure = ZYRPixelImage::ReadFailure::None;
        return bool(ZYRPixelImage::CreateFromFile(path, failure));
    });
    auto failure = ZYRPixelImage::ReadFailure::None;
    const Ref<ZYRPixelImage> image =
        ZYRPixelImage::CreateFromFile(WriteInput("input.img", AsText(data, size)), failure);
    // An image comes with no failure, and no image with one; an image is never larger than the limit it was read by.
    if (bool(image) == (failure != ZYRPixelImage::ReadFailure::None)) std::abort();
    if (image && std::max(image->GetWidth(), image->GetHeight()) > ZYRPixelImage::kMaxSide) std::abort();
    return 0;
}
