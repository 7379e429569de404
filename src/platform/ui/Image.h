#pragma once
// A picture as screens use it: pixels, the size in points (an "@2x" file is half its pixel size), the name it was
// found under, and cap insets for stretching (the corners and edges inside the insets keep their size). Pictures of
// the resources are decoded once: later uses share the pixels.
#include <QImage>
#include <QMargins>
#include <QSizeF>
#include <QString>

class QPainter;

namespace tk {

class Image
{
public:
    Image() = default;
    // Pixels at scale 1 (no name).
    Image(const QImage &image, qreal scale = 1.0);

    // A named picture from the resources (":/images/<name>", with ".png" and "@2x" forms), else from the named
    // bundle (e.g. "TNModule.bundle"); a null image when none exists.
    static Image named(const QString &name, const QString &bundle = {});
    // Only from the named bundle (for screens that prefer the bundle's drawing and fall back to named()).
    static Image inBundle(const QString &name, const QString &bundle);
    static Image fromFile(const QString &path);
    // Decodes the named resource picture into the cache, unless it is there, as named() would for a screen of
    // this scale; false when there is no such picture. Safe from any thread: the scale is given, not asked.
    static bool decodeAhead(const QString &name, const QString &bundle, qreal screenScale);
    // Pictures of the resources are decoded once and kept (up to a few MiB) for every later use; this drops them.
    static void clearCache();

    bool isNull() const { return m_image.isNull(); }
    const QImage &image() const { return m_image; }
    QString name() const { return m_name; }
    qreal scale() const { return m_scale; }
    // Size in points.
    QSizeF size() const;

    QMargins capInsets() const { return m_capInsets; }
    // The same picture stretched with these cap insets (points).
    Image resizable(const QMargins &capInsets) const;
    bool isResizable() const { return m_resizable; }

    // Draws into `target` (logical pixels): stretched by its cap insets when resizable, else scaled to fill.
    void draw(QPainter &painter, const QRect &target) const;

    friend bool operator==(const Image &a, const Image &b)
    {
        return a.m_image == b.m_image && a.m_capInsets == b.m_capInsets && a.m_resizable == b.m_resizable;
    }

private:
    QImage m_image;
    QString m_name;
    qreal m_scale = 1.0;
    QMargins m_capInsets;
    bool m_resizable = false;
};

} // namespace tk
