/*
 * Holds an icon and a pixel image and paints one of them centred in a rectangle. The image wins
 * while there is one, and the icon stays stored behind it. The last scaled copy of the image is
 * kept, so painting again at the same size costs no new scaling.
 */
#include "widgets/private/Picture.h"

#include <QPainter>

#include "scene/private/QtImages.h"
#include "widgets/private/Bridge.h"

void VidPicture::SetIcon(std::string_view name) {
    _icon = LoadIcon(name);
}

bool VidPicture::SetImage(const ZYRPixelImage* image) {
    if (image ? HasImage() && image->GetRevision() == _revision : !HasImage()) return false;
    _image = image ? ToQImage(*image) : QImage();
    _revision = image ? image->GetRevision() : 0;
    // Paint compares only the size of this copy, so without the reset a new image of equal size
    // would show the old pixels.
    _scaled = {};
    return true;
}

QSize VidPicture::NaturalSize(int drawingSide) const {
    if (HasImage() || IsNull()) return _image.size();
    return _icon.availableSizes().value(0, {drawingSide, drawingSide});
}

void VidPicture::Paint(QPainter& painter, const QRect& area, int radius) const {
    if (IsNull() || area.isEmpty()) return;
    const double ratio = painter.device()->devicePixelRatioF();
    if (HasImage()) {
        // Counted in device pixels: a 200x120 image in a 50x50 area at ratio 2 is scaled to
        // 100x60, then drawn 50x30, 10 below the top.
        const QSize wanted = _image.size().scaled(area.size() * ratio, Qt::KeepAspectRatio);
        if (_scaled.size() != wanted) {
            _scaled = QPixmap::fromImage(_image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    QPixmap pixmap = HasImage() ? _scaled : _icon.pixmap(area.size(), ratio);
    if (pixmap.isNull()) return;
    const QSize size = pixmap.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.topLeft() + QPoint(area.width() - size.width(), area.height() - size.height()) / 2, size);

    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (radius > 0) {
        // The scale below divides by raw pixels, such as 50 / 100 = 0.5, so the pixmap must not
        // bring a ratio of its own.
        pixmap.setDevicePixelRatio(1);
        QBrush brush(pixmap);
        const double scale = static_cast<double>(size.width()) / pixmap.width();
        brush.setTransform(QTransform::fromTranslate(target.x(), target.y()).scale(scale, scale));
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.drawRoundedRect(target, radius, radius);
    } else {
        painter.drawPixmap(target, pixmap);
    }
    painter.restore();
}
