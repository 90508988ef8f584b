// Shaping a text is by far the dearest step of a layout, which asks for the same sizes many times over.
#pragma once

#include <QFontMetricsF>
#include <QSize>
#include <cmath>

/// The size of one line of text, remembered for as long as the text and the font stay the same.
class LineMeasure {
public:
    QSize Of(const QString& text, const QFont& font) const {
        if (!_size.isValid() || text != _text || font != _font) {
            _text = text;
            _font = font;
            _size = {static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))),
                     QFontMetrics(font).height()};
        }
        return _size;
    }

private:
    mutable QString _text;
    mutable QFont _font;
    mutable QSize _size;
};
