#pragma once
// Pictures redrawn at a size and prepared for upload.
#include "platform/ui/Image.h"

#include <QByteArray>
#include <QSizeF>

namespace QZImage {

// the picture drawn into a transparent bitmap of that size in points, at the picture's own scale
tk::Image imageScaledToSize(const tk::Image &image, const QSizeF &size);
// the size data4Upload draws at: the longer side 1024 points (smaller pictures enlarged)
QSizeF uploadSize(const QSizeF &size);
// the picture at uploadSize, as JPEG of quality 0.5; empty for a picture without pixels
QByteArray data4Upload(const tk::Image &image);

} // namespace QZImage
