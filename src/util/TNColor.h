#pragma once
// Colours from 0xRRGGBB integers.
#include <QColor>

namespace TNColor {

// red bits 16-23, green 8-15, blue 0-7, each / 255; higher bits ignored
QColor colorWithRGB(quint32 rgb, qreal alpha);
inline QColor colorWithRGB(quint32 rgb) { return colorWithRGB(rgb, 1.0); }

} // namespace TNColor
