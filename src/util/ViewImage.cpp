/*
 * Renders the widget into a transparent, premultiplied ARGB bitmap of its own size at ratio 1; a
 * null or empty widget gives an empty image.
 */
#include "util/ViewImage.h"

#include <QPainter>

namespace ViewImage {

tk::Image toImage(QWidget *view)
{
    if (!view || view->size().isEmpty())
        return tk::Image();
    QImage bitmap(view->size(), QImage::Format_ARGB32_Premultiplied);
    bitmap.setDevicePixelRatio(1.0);
    bitmap.fill(Qt::transparent);
    view->render(&bitmap);
    return tk::Image(bitmap, 1.0);
}

} // namespace ViewImage
