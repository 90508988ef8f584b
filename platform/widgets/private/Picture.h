// What a button or a square shows: an icon, or a copy of a pixel image.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdint>

class QPainter;
class ZYRPixelImage;

class VidPicture {
public:
    void SetIcon(std::string_view name);
    /// Returns whether that changes anything. The image hides the icon.
    bool SetImage(const ZYRPixelImage* image);

    bool IsNull() const { return _icon.isNull() && _image.isNull(); }
    bool HasImage() const { return !_image.isNull(); }
    /// A drawing has no size of its own, and takes `drawingSide`.
    QSize NaturalSize(int drawingSide) const;

    /// As large as fits, centred, with its corners rounded.
    void Paint(QPainter& painter, const QRect& area, int radius = 0) const;

private:
    QIcon _icon;
    QImage _image;
    std::uint64_t _revision = 0;
    mutable QPixmap _scaled;
};
