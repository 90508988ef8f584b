// Raster images in memory, and their files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "scene/ZYRColorRGBA.h"

/// Rows run without padding, from top to bottom unless the image says that its row 0 is the bottom one; a pixel is
/// red, green, blue and perhaps straight alpha, a byte each.
class ZYRPixelImage : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRPixelImage, ZYRBaseUnknown);

    /// A format's value is one less than its bytes per pixel.
    enum class Format { Luminance = 0, RGB = 2, RGBA = 3 };
    enum class Filter { Nearest = 0, Smooth = 3 };
    enum class Insertion { Copy = 0, Blend = 2 };

    static constexpr int kMaxSide = 16384;

    /// All bytes 0. Null when a side is below 1 or above kMaxSide.
    static Ref<ZYRPixelImage> Create(int width, int height, Format format);
    enum class ReadFailure { None = 0, Unreadable = 1, TooLarge = 2 };
    /// Reads PNG, JPEG, BMP, TGA or SVG as RGB or RGBA. Null when the file is missing or is no image.
    static Ref<ZYRPixelImage> CreateFromFile(std::string_view path);
    /// The same, and says why it gave null: TooLarge for an image with a side above kMaxSide.
    static Ref<ZYRPixelImage> CreateFromFile(std::string_view path, ReadFailure& failure);
    /// The same from the bytes of such a file.
    static Ref<ZYRPixelImage> CreateFromContent(const std::string& bytes);
    static Ref<ZYRPixelImage> CreateFromContent(const std::string& bytes, ReadFailure& failure);

    /// Use Create, which checks the size.
    ZYRPixelImage(int width, int height, Format format);

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    Format GetFormat() const { return _format; }
    int GetBytesPerPixel() const { return int(_format) + 1; }
    int GetBitsPerPixel() const { return GetBytesPerPixel() * 8; }
    /// Whether row 0 is the bottom row. Views show such an image upright; copies and sub-images keep the flag.
    bool IsBottomUp() const { return _bottomUp; }
    void SetBottomUp(bool bottomUp) { _bottomUp = bottomUp; }

    std::span<const std::uint8_t> GetPixels() const { return _pixels; }
    /// Call it anew for each change: the call is what tells the views to upload the image again.
    std::span<std::uint8_t> GetPixelsToModify();
    /// Differs between any two images, and after each change.
    std::uint64_t GetRevision() const { return _revision; }
    /// Opaque in an image without alpha; transparent black outside the image.
    ZYRColorRGBA GetPixel(int x, int y) const;
    void Fill(ZYRColorRGBA color);

    Ref<ZYRPixelImage> Duplicate() const;
    /// The pixels of columns [x0, x1) and rows [y0, y1), clipped to the image; null when nothing is left.
    Ref<ZYRPixelImage> CreateSubImage(int x0, int y0, int x1, int y1) const;
    /// Null for a size that Create refuses.
    Ref<ZYRPixelImage> CreateZoomedImage(int width, int height, Filter filter = Filter::Smooth) const;
    /// Draws `source` with its top-left corner at (x, y), clipped to this image.
    void InsertPixelImage(int x, int y, const ZYRPixelImage& source, Insertion insertion = Insertion::Blend);

    /// `format` is "PNG", "JPEG", "BMP" or "TGA", in any case. An older file is replaced only by a whole new one.
    [[nodiscard]] HRESULT WriteToFile(std::string_view format, std::string_view path) const;
    /// The bytes of such a file; nothing for a format that is not one of those.
    std::optional<std::string> ToContent(std::string_view format) const;

private:
    int _width;
    int _height;
    Format _format;
    bool _bottomUp = false;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _revision;
};

/// The file of a shipped image, along ZYRGraphicPath. "large/I_Name.png", "I_Name.png" and "I_Name" also find the
/// drawing "I_Name.svg". Empty when there is none.
std::string ZYRGetImagePathName(std::string_view name);
