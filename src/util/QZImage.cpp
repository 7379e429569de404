#include "util/QZImage.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace QZImage {

tk::Image imageScaledToSize(const tk::Image &image, const QSizeF &size)
{
    const qreal scale = image.scale() > 0 ? image.scale() : 1.0;
    const QSize pixels(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)));
    if (pixels.isEmpty() || image.isNull())
        return tk::Image();
    QImage bitmap(pixels, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size.width() * scale, size.height() * scale)), image.image());
    painter.end();
    return tk::Image(bitmap, scale);
}

QSizeF uploadSize(const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    if (w <= 0 || h <= 0)
        return QSizeF();
    if (h > w)
        return QSizeF(w * 1024 / h, 1024);
    return QSizeF(1024, h * 1024 / w);
}

QByteArray data4Upload(const tk::Image &image)
{
    // a picture without pixels has no size to scale from; nothing is sent rather than a division by zero
    const tk::Image drawn = imageScaledToSize(image, uploadSize(image.size()));
    if (drawn.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha: flatten on white as the phone's encoder does with a transparent bitmap
    QImage flat(drawn.image().size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, drawn.image());
    painter.end();
    flat.save(&buffer, "JPEG", 50);
    return bytes;
}

} // namespace QZImage
