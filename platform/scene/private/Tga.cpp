/*
 * Converts between pixel images and TGA bytes in memory, by way of the stb libraries. Encoding
 * collects the writer's output in a string. Reading the size and decoding both test the header
 * first, then ask stb for the dimensions. Decoding goes on to create the target image, reads
 * through callbacks that track the remaining bytes, and copies the result over.
 */
#include "scene/private/Tga.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <memory>

namespace {

/// The decoder makes up zeros for what a truncated file lacks, so the reader notes when it has been asked in vain.
struct Reader {
    // The bytes not yet read. It is only a view, so the caller's data must outlast the decoding.
    std::string_view rest;
    bool starved = false;

    static int Read(void* self, char* data, int size) {
        Reader& reader = *static_cast<Reader*>(self);
        const std::size_t count = reader.rest.copy(data, size);
        reader.rest.remove_prefix(count);
        // A short read is normal at the end, as the decoder asks for whole buffers: 40 bytes for a
        // request of 128 are no fault. Only a request that gets nothing counts.
        reader.starved |= count == 0 && size > 0;
        return int(count);
    }
    static void Skip(void* self, int count) {
        std::string_view& rest = static_cast<Reader*>(self)->rest;
        // Moving a view past its end is undefined, so the count is held between 0 and what is
        // left.
        rest.remove_prefix(std::min<std::size_t>(std::max(count, 0), rest.size()));
    }
    static int AtEnd(void* self) { return static_cast<Reader*>(self)->rest.empty(); }
};

/// A colour-map flag and an image type of TGA's. It keeps the decoder's other formats away from the bytes.
bool HasTgaHeader(std::string_view bytes) {
    constexpr std::size_t kHeaderSize = 18;
    // The view ends before the literal's closing null, so an image type of 0 is not found and is
    // refused.
    constexpr std::string_view kImageTypes = "\x01\x02\x03\x09\x0A\x0B";
    return bytes.size() > kHeaderSize && (bytes[1] == 0 || bytes[1] == 1) && kImageTypes.find(bytes[2]) != bytes.npos;
}

}  // namespace

std::optional<std::string> EncodeTga(const ZYRPixelImage& image) {
    std::string bytes;
    // The writer may deliver its output in several pieces, so each one is appended.
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    if (!stbi_write_tga_to_func(append, &bytes, image.GetWidth(), image.GetHeight(), image.GetBytesPerPixel(),
                                image.GetPixels().data())) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::pair<int, int>> TgaSize(std::string_view bytes) {
    int width = 0, height = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!HasTgaHeader(bytes) || !stbi_info_from_memory(data, int(bytes.size()), &width, &height, &channels)) {
        return std::nullopt;
    }
    return std::pair(width, height);
}

Ref<ZYRPixelImage> DecodeTga(std::string_view bytes) {
    int width = 0, height = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!HasTgaHeader(bytes) || !stbi_info_from_memory(data, int(bytes.size()), &width, &height, &channels)) {
        return nullptr;
    }
    // Two channels are grey with alpha. Grey alone becomes RGB.
    const bool hasAlpha = channels == 2 || channels == 4;
    Ref<ZYRPixelImage> image =
        ZYRPixelImage::Create(width, height, hasAlpha ? ZYRPixelImage::Format::RGBA : ZYRPixelImage::Format::RGB);
    // The image is created before the decoding, so a size that it refuses costs no decoding work.
    if (!image) return nullptr;

    const stbi_io_callbacks callbacks{&Reader::Read, &Reader::Skip, &Reader::AtEnd};
    Reader reader{bytes};
    // The last argument makes the decoder convert to the image's own pixel size, which the copy
    // below depends on: a grey 2 by 2 file yields 12 bytes for RGB, not 4. The deleter is stb's
    // own, as the buffer comes from its allocator.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_callbacks(&callbacks, &reader, &width, &height, &channels, image->GetBytesPerPixel()),
        &stbi_image_free);
    if (!pixels || reader.starved) return nullptr;
    std::copy_n(pixels.get(), image->GetPixels().size(), image->GetPixelsToModify().data());
    return image;
}
