#include "platform/ui/Image.h"

#include "platform/foundation/Files.h"

#include <QCache>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <algorithm>

namespace tk {

namespace {

// The resources never change: each picture among them is decoded once and each name found once, instead of on
// every use. Decoded pictures are kept up to this many bytes (those in use are shared with the cache).
const int kDecodedCostLimit = 8 * 1024 * 1024;

QMutex &cacheLock()
{
    static QMutex lock;
    return lock;
}

QCache<QString, QImage> &decodedResources()
{
    static QCache<QString, QImage> cache(kDecodedCostLimit);
    return cache;
}

QHash<QString, QString> &foundNames()
{
    static QHash<QString, QString> names;
    return names;
}

// A resource read by the format its name gives: left to guess, Qt loads every image plugin (and the SVG library)
// to ask each whether it reads a PNG before it uses its own reader.
QImage readResource(const QString &path)
{
    const QString suffix = path.section(QLatin1Char('.'), -1).toLower();
    const QByteArray format = suffix == QLatin1String("png") ? QByteArray("png")
                              : suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? QByteArray("jpeg")
                                                                                                  : QByteArray();
    if (!format.isEmpty()) {
        QImageReader reader(path, format);
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return QImage(path);
}

QImage decoded(const QString &path)
{
    if (!path.startsWith(QLatin1String(":/")))
        return QImage(path);
    {
        QMutexLocker locker(&cacheLock());
        if (const QImage *image = decodedResources().object(path))
            return *image;
    }
    const QImage image = readResource(path);
    if (!image.isNull()) {
        QMutexLocker locker(&cacheLock());
        decodedResources().insert(path, new QImage(image), int(std::clamp<qsizetype>(image.sizeInBytes(), 1, kDecodedCostLimit)));
    }
    return image;
}

// The resource path of a named picture ("" when none), looked up once per name and bundle.
QString namedPath(const QString &name, const QString &bundle)
{
    const QString key = bundle + QLatin1Char('/') + name;
    {
        QMutexLocker locker(&cacheLock());
        const auto found = foundNames().constFind(key);
        if (found != foundNames().constEnd())
            return *found;
    }
    const QString path = fd::Files::imagePath(name, bundle);
    QMutexLocker locker(&cacheLock());
    foundNames().insert(key, path);
    return path;
}

} // namespace

Image::Image(const QImage &image, qreal scale) : m_image(image), m_scale(scale > 0 ? scale : 1.0) {}

Image Image::named(const QString &name, const QString &bundle)
{
    if (name.isEmpty())
        return {};
    // Pictures not among the program's own come from the module bundle.
    const QString path = namedPath(name, bundle.isEmpty() ? QStringLiteral("TNModule.bundle") : bundle);
    if (path.isEmpty())
        return {};
    Image out = fromFile(path);
    out.m_name = name;
    return out;
}

Image Image::inBundle(const QString &name, const QString &bundle)
{
    if (name.isEmpty() || bundle.isEmpty())
        return {};
    QString stem = name;
    if (stem.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        stem.chop(4);
    for (const QString &candidate : {name, stem + QStringLiteral(".png"), stem + QStringLiteral("@2x.png"),
                                     stem + QStringLiteral("@3x.png")}) {
        const QString path = fd::Files::resourcePath(bundle + QLatin1Char('/') + candidate);
        if (!path.isEmpty()) {
            Image out = fromFile(path);
            out.m_name = name;
            return out;
        }
    }
    return {};
}

Image Image::fromFile(const QString &path)
{
    const QImage pixels = decoded(path);
    if (pixels.isNull())
        return {};
    const QString base = path.section('/', -1);
    qreal scale = 1.0;
    if (base.contains(QLatin1String("@3x")))
        scale = 3.0;
    else if (base.contains(QLatin1String("@2x")))
        scale = 2.0;
    Image out(pixels, scale);
    out.m_name = base;
    return out;
}

void Image::clearCache()
{
    QMutexLocker locker(&cacheLock());
    decodedResources().clear();
    foundNames().clear();
}

QSizeF Image::size() const
{
    if (m_image.isNull())
        return {};
    return QSizeF(m_image.width() / m_scale, m_image.height() / m_scale);
}

Image Image::resizable(const QMargins &capInsets) const
{
    Image out = *this;
    out.m_capInsets = capInsets;
    out.m_resizable = true;
    return out;
}

void Image::draw(QPainter &painter, const QRect &target) const
{
    if (m_image.isNull() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_resizable) {
        painter.drawImage(target, m_image);
        painter.restore();
        return;
    }
    // Nine-patch: source insets in pixels, target insets in points, clamped to what fits.
    const qreal s = m_scale;
    const QMargins c = m_capInsets;
    const int sl = int(c.left() * s), sr = int(c.right() * s), st = int(c.top() * s), sb = int(c.bottom() * s);
    const int w = m_image.width(), h = m_image.height();
    const int tl = std::min(c.left(), target.width()), tr = std::min(c.right(), target.width() - tl);
    const int tt = std::min(c.top(), target.height()), tb = std::min(c.bottom(), target.height() - tt);
    const int sxs[4] = {0, sl, w - sr, w};
    const int sys[4] = {0, st, h - sb, h};
    const int txs[4] = {target.left(), target.left() + tl, target.left() + target.width() - tr,
                        target.left() + target.width()};
    const int tys[4] = {target.top(), target.top() + tt, target.top() + target.height() - tb,
                        target.top() + target.height()};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            QRect src(QPoint(sxs[i], sys[j]), QPoint(sxs[i + 1] - 1, sys[j + 1] - 1));
            QRect dst(QPoint(txs[i], tys[j]), QPoint(txs[i + 1] - 1, tys[j + 1] - 1));
            if (src.width() > 0 && src.height() > 0 && dst.width() > 0 && dst.height() > 0)
                painter.drawImage(dst, m_image, src);
        }
    }
    painter.restore();
}

} // namespace tk
