#include "platform/ui/Image.h"

#include "platform/foundation/Resources.h"
#include "platform/ui/Screen.h"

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

// A decoded picture and its pixels per point.
struct Decoded
{
    QImage image;
    qreal scale = 1.0;
};

QCache<QString, Decoded> &decodedResources()
{
    static QCache<QString, Decoded> cache(kDecodedCostLimit);
    return cache;
}

QHash<QString, QString> &foundNames()
{
    static QHash<QString, QString> names;
    return names;
}

// The pixels per point a picture's name declares ("@2x", "@3x").
qreal scaleOfName(const QString &path)
{
    const QString base = path.section(QLatin1Char('/'), -1);
    if (base.contains(QLatin1String("@3x")))
        return 3.0;
    if (base.contains(QLatin1String("@2x")))
        return 2.0;
    return 1.0;
}

// A resource read by the format its name gives: left to guess, Qt loads every image plugin (and the SVG library)
// to ask each whether it reads a PNG before it uses its own reader. A JPEG made for a denser screen than this one
// is decoded at this screen's density: its reader scales while it decodes, so the full-size pixels are never made.
Decoded readResource(const QString &path, qreal screenScale)
{
    const qreal nameScale = scaleOfName(path);
    const QString suffix = path.section(QLatin1Char('.'), -1).toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    const QByteArray format = suffix == QLatin1String("png") ? QByteArray("png") : jpeg ? QByteArray("jpeg") : QByteArray();
    if (!format.isEmpty()) {
        QImageReader reader(path, format);
        reader.setAutoDetectImageFormat(false);
        qreal scale = nameScale;
        if (jpeg && screenScale > 0 && screenScale < nameScale) {
            const QSize full = reader.size();
            const QSize wanted(qRound(full.width() * screenScale / nameScale),
                               qRound(full.height() * screenScale / nameScale));
            if (full.isValid() && !wanted.isEmpty()) {
                reader.setScaledSize(wanted);
                scale = nameScale * wanted.width() / full.width();
            }
        }
        const QImage image = reader.read();
        if (!image.isNull())
            return {image, scale};
    }
    return {QImage(path), nameScale};
}

Decoded decoded(const QString &path, qreal screenScale)
{
    if (!path.startsWith(QLatin1String(":/")))
        return {QImage(path), scaleOfName(path)};
    {
        QMutexLocker locker(&cacheLock());
        if (const Decoded *found = decodedResources().object(path))
            return *found;
    }
    const Decoded read = readResource(path, screenScale);
    if (!read.image.isNull()) {
        QMutexLocker locker(&cacheLock());
        decodedResources().insert(path, new Decoded(read),
                                  int(std::clamp<qsizetype>(read.image.sizeInBytes(), 1, kDecodedCostLimit)));
    }
    return read;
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
    const QString path = fd::Resources::imagePath(name, bundle);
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
        const QString path = fd::Resources::path(bundle + QLatin1Char('/') + candidate);
        if (!path.isEmpty()) {
            Image out = fromFile(path);
            out.m_name = name;
            return out;
        }
    }
    return {};
}

bool Image::decodeAhead(const QString &name, const QString &bundle, qreal screenScale)
{
    if (name.isEmpty())
        return false;
    const QString path = namedPath(name, bundle.isEmpty() ? QStringLiteral("TNModule.bundle") : bundle);
    if (!path.startsWith(QLatin1String(":/")))
        return false;
    return !decoded(path, screenScale).image.isNull();
}

Image Image::fromFile(const QString &path)
{
    const Decoded pixels = decoded(path, Screen::scale());
    if (pixels.image.isNull())
        return {};
    Image out(pixels.image, pixels.scale);
    out.m_name = path.section('/', -1);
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
