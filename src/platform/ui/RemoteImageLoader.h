#pragma once
// Loads pictures named by http(s) URLs, keeping them in a memory cache and in a disk cache under the home folder.
// A picture is at most TARN_MAX_PICTURE_BYTES (a larger one fails, at its head when it announces its length) and
// at most kMaxPixels (a larger one is not decoded).
#include "platform/ui/Image.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QNetworkReply;

namespace tk {

class ImageView;

class RemoteImageLoader : public QObject
{
    Q_OBJECT
public:
    // image is null when the picture could not be had; error then says why.
    using Completion = std::function<void(const QImage &image, const QString &error)>;

    // The process's loader (created on first use).
    static RemoteImageLoader *shared();

    // Whether the URL is one the loader fetches: http or https with a host.
    static bool isLoadableUrl(const QString &url);

    // Loads the picture of `url`: memory, then disk, then network. The completion always runs later on the main
    // loop, never inside this call, and is skipped when `context` is gone by then (without a context, nothing is
    // loaded for it).
    void load(const QString &url, QObject *context, Completion completion);

    // Shows the picture of `url` in the view: the placeholder at once (unless the picture is in memory), the
    // picture when it arrives; the placeholder stays when it cannot be loaded. A later call for the same view
    // wins over an earlier one still under way.
    void setImage(ImageView *view, const QString &url, const Image &placeholder = Image());

    // The URL last asked for a view ("" when none).
    static QString imageUrlOf(const QObject *view);

    // The file in which the disk cache keeps (or would keep) the picture of `url`: the cache folder and a
    // SHA-256 of the URL; "" for a URL the loader refuses, and when there is no cache folder.
    QString diskPathForUrl(const QString &url) const;
    // The disk cache folder ("<home>/Library/Caches/images"), made as fd::Files::makeDir() says; "" when it cannot
    // be had (pictures are then kept in memory only).
    QString diskCacheDir() const;

    // Cached forms, without network.
    QImage memoryImage(const QString &url) const;
    bool isOnDisk(const QString &url) const;
    void clearMemory();
    void clearDisk();

    // Largest picture decoded, in pixels: more than the largest picture the program shows, at full size.
    static constexpr qint64 kMaxPixels = 24'000'000;
    // Largest picture taken, in bytes (TARN_MAX_PICTURE_BYTES).
    static qint64 maxPictureBytes();

    // How many network fetches were started (a picture asked for while its fetch runs joins that fetch).
    int networkFetchCount() const { return m_fetches; }

private:
    explicit RemoteImageLoader(QObject *parent = nullptr);
    struct Waiter
    {
        QPointer<QObject> context;
        Completion completion;
    };
    void fetch(const QString &url);
    void finish(const QString &url, const QImage &image, const QString &error);
    // Tells why a picture was not kept on disk ("" when it was), once per cause: a full disk fails every picture
    // the same way.
    void noteDiskWrite(const QString &failure);
    static QString keyOf(const QString &url);

    QCache<QString, QImage> m_memory;
    QHash<QString, QList<Waiter>> m_waiting;
    int m_fetches = 0;
    QString m_diskFailure;
};

} // namespace tk
