/*
 * Makes, reads, edits and writes raster images whose pixels lie in one unpadded byte vector. Qt
 * decodes, scales, draws and encodes, except for TGA, which has functions of its own. View lends
 * the pixels to Qt without a copy, and Convert brings a result back through Create, which checks
 * the size. Reading from a file or from bytes ends in the same CreateFromContent, and both ways of
 * writing share Encode.
 */
#include "scene/ZYRPixelImage.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "core/Files.h"
#include "core/Text.h"
#include "scene/private/QtImages.h"
#include "scene/private/Revision.h"
#include "scene/private/Tga.h"

namespace {

constexpr int kJpegQuality = 95;
constexpr std::size_t kMaxImageFileSize = 256 << 20;

QImage::Format QtFormat(ZYRPixelImage::Format format) {
    switch (format) {
        case ZYRPixelImage::Format::Luminance:
            return QImage::Format_Grayscale8;
        case ZYRPixelImage::Format::RGB:
            return QImage::Format_RGB888;
        case ZYRPixelImage::Format::RGBA:
            break;
    }
    return QImage::Format_RGBA8888;
}

// Qt is told this length because it otherwise expects rows padded to 4 bytes: an RGB image 3
// pixels wide has rows of 9 bytes, not 12.
qsizetype RowBytes(const ZYRPixelImage& image) {
    return qsizetype(image.GetWidth()) * image.GetBytesPerPixel();
}

/// Shares the pixels of `image`.
QImage View(const ZYRPixelImage& image) {
    // The const pointer makes Qt copy before it writes. The view must not outlive `image`, which
    // owns the bytes.
    return {image.GetPixels().data(), image.GetWidth(), image.GetHeight(), RowBytes(image),
            QtFormat(image.GetFormat())};
}

// Null when Create refuses the size; that covers a failed decoding too, as Qt then gives an image
// with sides of 0.
Ref<ZYRPixelImage> Convert(const QImage& source, ZYRPixelImage::Format format) {
    Ref<ZYRPixelImage> image = ZYRPixelImage::Create(source.width(), source.height(), format);
    if (!image) return nullptr;
    const QImage converted = source.convertToFormat(QtFormat(format));
    std::uint8_t* row = image->GetPixelsToModify().data();
    for (int y = 0; y < converted.height(); ++y, row += RowBytes(*image)) {
        // Copied row by row, since Qt may pad its rows and the image does not.
        std::memcpy(row, converted.constScanLine(y), RowBytes(*image));
    }
    return image;
}

std::optional<std::string> Encode(const ZYRPixelImage& image, const std::string& format) {
    if (format == "TGA") return EncodeTga(image);
    if (format != "PNG" && format != "JPEG" && format != "BMP") return std::nullopt;
    QBuffer buffer;
    // Only JPEG has a quality set here; -1 leaves the choice to Qt.
    if (!View(image).save(&buffer, format.c_str(), format == "JPEG" ? kJpegQuality : -1)) return std::nullopt;
    return buffer.data().toStdString();
}

}  // namespace

QImage ToQImage(const ZYRPixelImage& image) {
    // The result is upright: a bottom-up image is flipped, and any other is copied, as a bare view
    // would still point into `image`.
    return image.IsBottomUp() ? View(image).mirrored(false, true) : View(image).copy();
}

Ref<ZYRPixelImage> ToPixelImage(const QImage& image) {
    return Convert(image, image.hasAlphaChannel() ? ZYRPixelImage::Format::RGBA : ZYRPixelImage::Format::RGB);
}

Ref<ZYRPixelImage> ZYRPixelImage::Create(int width, int height, Format format) {
    if (std::min(width, height) < 1 || std::max(width, height) > kMaxSide) return nullptr;
    return MakeRef<ZYRPixelImage>(width, height, format);
}

Ref<ZYRPixelImage> ZYRPixelImage::CreateFromFile(std::string_view path) {
    ReadFailure ignored;
    return CreateFromFile(path, ignored);
}

Ref<ZYRPixelImage> ZYRPixelImage::CreateFromFile(std::string_view path, ReadFailure& failure) {
    // Stands until a later step knows better, so a file that cannot be read reports it.
    failure = ReadFailure::Unreadable;
    const std::optional<std::string> bytes = ReadEntireFile(path, kMaxImageFileSize);
    return bytes ? CreateFromContent(*bytes, failure) : nullptr;
}

Ref<ZYRPixelImage> ZYRPixelImage::CreateFromContent(const std::string& bytes) {
    ReadFailure ignored;
    return CreateFromContent(bytes, ignored);
}

Ref<ZYRPixelImage> ZYRPixelImage::CreateFromContent(const std::string& bytes, ReadFailure& failure) {
    failure = ReadFailure::Unreadable;
    // Content above 256 MiB counts as unreadable; TooLarge is kept for the sides.
    if (bytes.size() > kMaxImageFileSize) return nullptr;
    // Nothing is copied here, so `bytes` must outlive the reader.
    QByteArray content = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&content);
    QImageReader reader(&buffer);
    // Every image that Create takes must be readable, whatever Qt's own limit on a decoded image is.
    constexpr int kMostMegabytes = int((std::int64_t(kMaxSide) * kMaxSide * 4) >> 20);
    // With a kMaxSide of 16384 this is 2^14 * 2^14 * 4 = 2^30 bytes, or 1024 megabytes.
    reader.setAllocationLimit(kMostMegabytes);
    // TGA has no signature, so it is what a file is when it is nothing else.
    const QByteArray format = reader.format();
    // A TGA can begin with bytes that look like an icon's header, so "ico" goes the same way; a
    // real icon is thus handed to DecodeTga, not to Qt.
    const bool tga = format.isEmpty() || format == "tga" || format == "ico";
    const auto [width, height] =
        tga ? TgaSize(bytes).value_or(std::pair(0, 0)) : std::pair(reader.size().width(), reader.size().height());
    // Tested on the size in the header, before any pixels are decoded. An unknown size is 0 or -1
    // and passes, which leaves the verdict to the decoder.
    if (std::max(width, height) > kMaxSide) {
        failure = ReadFailure::TooLarge;
        return nullptr;
    }
    Ref<ZYRPixelImage> image = tga ? DecodeTga(bytes) : ToPixelImage(reader.read());
    if (image) failure = ReadFailure::None;
    return image;
}

// Members are initialised in the order of their declaration, so `_format` must stay before
// `_pixels`, whose size depends on it through GetBytesPerPixel.
ZYRPixelImage::ZYRPixelImage(int width, int height, Format format)
    : _width(width),
      _height(height),
      _format(format),
      _pixels(std::size_t(width) * height * GetBytesPerPixel()),
      _revision(NextRevision()) {}

std::span<std::uint8_t> ZYRPixelImage::GetPixelsToModify() {
    _revision = NextRevision();
    return _pixels;
}

ZYRColorRGBA ZYRPixelImage::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    // In an RGB image 10 pixels wide, (2, 1) begins at byte (1 * 10 + 2) * 3 = 36. Here y counts
    // the rows as stored, whatever IsBottomUp says.
    const std::uint8_t* pixel = &_pixels[(std::size_t(y) * _width + x) * GetBytesPerPixel()];
    if (_format == Format::Luminance) return {pixel[0], pixel[0], pixel[0]};
    return {pixel[0], pixel[1], pixel[2], _format == Format::RGBA ? pixel[3] : std::uint8_t(255)};
}

void ZYRPixelImage::Fill(ZYRColorRGBA color) {
    // A narrower format takes only the leading bytes: Luminance the red, RGB all but the alpha.
    const std::uint8_t pixel[] = {color.red, color.green, color.blue, color.alpha};
    const std::span<std::uint8_t> bytes = GetPixelsToModify();
    for (std::size_t i = 0; i < bytes.size(); i += GetBytesPerPixel())
        std::copy_n(pixel, GetBytesPerPixel(), &bytes[i]);
}

Ref<ZYRPixelImage> ZYRPixelImage::Duplicate() const {
    Ref<ZYRPixelImage> copy = Convert(View(*this), _format);
    // Convert makes a new image with the flag off, so it has to be carried over.
    if (copy) copy->_bottomUp = _bottomUp;
    return copy;
}

Ref<ZYRPixelImage> ZYRPixelImage::CreateSubImage(int x0, int y0, int x1, int y1) const {
    // In an image 10 wide, columns -3 to 4 become 0 to 4, while 12 to 15 become 12 to 10 and give
    // null.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, _width), y1 = std::min(y1, _height);
    if (x1 <= x0 || y1 <= y0) return nullptr;
    Ref<ZYRPixelImage> part = Create(x1 - x0, y1 - y0, _format);
    if (!part) return nullptr;
    part->_bottomUp = _bottomUp;
    const std::size_t pixel = GetBytesPerPixel(), rowBytes = std::size_t(x1 - x0) * pixel;
    for (int y = y0; y < y1; ++y) {
        // Nobody else holds the new image yet, so its bytes are written without taking another
        // revision.
        std::copy_n(&_pixels[(std::size_t(y) * _width + x0) * pixel], rowBytes,
                    &part->_pixels[std::size_t(y - y0) * rowBytes]);
    }
    return part;
}

Ref<ZYRPixelImage> ZYRPixelImage::CreateZoomedImage(int width, int height, Filter filter) const {
    // Checked before scaling, so that Qt does not build an oversized image just for Create to
    // refuse it.
    if (std::max(width, height) > kMaxSide) return nullptr;
    const auto mode = filter == Filter::Smooth ? Qt::SmoothTransformation : Qt::FastTransformation;
    return Convert(View(*this).scaled(width, height, Qt::IgnoreAspectRatio, mode), _format);
}

void ZYRPixelImage::InsertPixelImage(int x, int y, const ZYRPixelImage& source, Insertion insertion) {
    // Made before the canvas is opened, since `source` may be this very image.
    const QImage inserted = ToQImage(source);
    QImage canvas(GetPixelsToModify().data(), _width, _height, RowBytes(*this), QtFormat(_format));
    QPainter painter(&canvas);
    // Copy replaces the pixels together with their alpha, where the painter's default lays them
    // over by alpha.
    if (insertion == Insertion::Copy) painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, inserted);
}

std::optional<std::string> ZYRPixelImage::ToContent(std::string_view format) const {
    return Encode(*this, ToUpperAscii(format));
}

HRESULT ZYRPixelImage::WriteToFile(std::string_view format, std::string_view path) const {
    const std::optional<std::string> bytes = Encode(*this, ToUpperAscii(format));
    // Nothing has been written at this point; E_FAIL below means that the writing itself failed.
    if (!bytes) return E_INVALIDARG;
    return WriteEntireFile(path, *bytes) ? S_OK : E_FAIL;
}

std::string ZYRGetImagePathName(std::string_view name) {
    const ZYRFilePath parts(name);
    // The first candidate that is found and accessible wins. "I_Name" is tried as it is, then as
    // "I_Name.png" and only then as "I_Name.svg", so a PNG goes before a drawing.
    for (const std::string& candidate :
         {std::string(name), std::string(name) + ".png", parts.stem + ".svg", parts.stem + ".png"}) {
        const std::optional<std::string> path = ZYRFindPath(candidate, ZYRGraphicPath);
        if (path && ZYRFileAccess(*path)) return *path;
    }
    return {};
}
