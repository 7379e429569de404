#include "platform/ui/RemoteImageLoader.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ImageView.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>
#include <QUrl>

#include <memory>
#include <optional>

namespace tk {

namespace {
const int kMemoryCostLimit = 64 * 1024 * 1024; // bytes of decoded pictures
const int kTransferTimeoutMs = 30000;
const char *kUrlProperty = "tk_remoteImageUrl";
// What Qt's network thread may hold unread for one picture.
const qint64 kReadAheadBytes = 64 * 1024;

struct DecodedPicture
{
    QImage image;
    QString error;
};

// Decodes a picture within the pixel budget; its size is read from its header before any pixel is.
DecodedPicture decodeWithin(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {QImage(), QStringLiteral("the answer is no picture")};
    if (qint64(size.width()) * size.height() > RemoteImageLoader::kMaxPixels)
        return {QImage(), QStringLiteral("the picture has more pixels than are shown")};
    QImage image = reader.read();
    if (image.isNull())
        return {QImage(), QStringLiteral("the answer is no picture")};
    return {image, QString()};
}

// One picture's bytes as they arrive, at most the cap.
struct Transfer
{
    QByteArray bytes;
    bool tooLarge = false;
};
} // namespace

qint64 RemoteImageLoader::maxPictureBytes()
{
    return qMax<qint64>(1, fd::Settings::value("TARN_MAX_PICTURE_BYTES").toLongLong());
}

RemoteImageLoader::RemoteImageLoader(QObject *parent) : QObject(parent)
{
    m_memory.setMaxCost(kMemoryCostLimit);
}

RemoteImageLoader *RemoteImageLoader::shared()
{
    static RemoteImageLoader *loader = new RemoteImageLoader;
    return loader;
}

bool RemoteImageLoader::isLoadableUrl(const QString &url)
{
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString RemoteImageLoader::keyOf(const QString &url)
{
    if (!isLoadableUrl(url))
        return QString();
    return QUrl(url.trimmed()).toString(QUrl::FullyEncoded);
}

QString RemoteImageLoader::diskCacheDir() const
{
    // Owner-only, as everything under the home folder: the pictures tell what the person looked at. A folder that
    // cannot be the user's own (another user's is in the way) leaves the pictures in memory only.
    return fd::Files::makeDir(fd::Files::cachesDir() + QStringLiteral("/images"));
}

QString RemoteImageLoader::diskPathForUrl(const QString &url) const
{
    const QString key = keyOf(url);
    const QString dir = key.isEmpty() ? QString() : diskCacheDir();
    if (dir.isEmpty())
        return QString();
    // Only the digest names the file, so nothing of the URL (path parts, "..") reaches the file system.
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return dir + QLatin1Char('/') + QString::fromLatin1(digest);
}

QImage RemoteImageLoader::memoryImage(const QString &url) const
{
    const QString key = keyOf(url);
    if (key.isEmpty())
        return QImage();
    const QImage *image = m_memory.object(key);
    return image ? *image : QImage();
}

bool RemoteImageLoader::isOnDisk(const QString &url) const
{
    const QString path = diskPathForUrl(url);
    return !path.isEmpty() && QFile::exists(path);
}

void RemoteImageLoader::clearMemory()
{
    m_memory.clear();
}

void RemoteImageLoader::clearDisk()
{
    const QString path = diskCacheDir();
    if (path.isEmpty())
        return;
    QDir dir(path);
    for (const QString &name : dir.entryList(QDir::Files))
        dir.remove(name);
}

void RemoteImageLoader::load(const QString &url, QObject *context, Completion completion)
{
    const QString key = keyOf(url);
    if (!context || !completion)
        return; // an answer nobody can receive
    Waiter waiter{QPointer<QObject>(context), std::move(completion)};
    if (key.isEmpty()) {
        const QString error = QStringLiteral("refused URL: only http and https pictures are loaded");
        fd::MainQueue::async(context, [waiter, error] { waiter.completion(QImage(), error); });
        return;
    }
    if (const QImage *cached = m_memory.object(key)) {
        const QImage image = *cached;
        fd::MainQueue::async(context, [waiter, image] { waiter.completion(image, QString()); });
        return;
    }
    const bool running = m_waiting.contains(key);
    m_waiting[key].append(waiter);
    if (running)
        return;

    const QString path = diskPathForUrl(key);
    if (path.isEmpty() || !QFile::exists(path)) {
        fetch(key);
        return;
    }
    // Reading and decoding a picture takes milliseconds: done on a worker, delivered here. The loader lives for
    // the process, so the answer always has somewhere to go.
    const qint64 cap = maxPictureBytes();
    QThreadPool::globalInstance()->start([this, key, path, cap] {
        QImage image;
        // Only a picture the user's own program kept.
        if (const std::optional<QByteArray> bytes = fd::Files::readOwnFile(path, cap))
            image = decodeWithin(*bytes).image;
        if (image.isNull())
            QFile::remove(path); // unreadable leftovers are fetched again
        QMetaObject::invokeMethod(
            this,
            [this, key, image] {
                if (image.isNull())
                    fetch(key);
                else
                    finish(key, image, QString());
            },
            Qt::QueuedConnection);
    });
}

void RemoteImageLoader::fetch(const QString &key)
{
    ++m_fetches;
    QNetworkRequest request{QUrl(key)};
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Uncompressed, so that the cap counts the bytes the process holds.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = fd::NetworkAccess::manager()->get(request);
    const qint64 cap = maxPictureBytes();
    auto transfer = std::make_shared<Transfer>();
    // Qt's network thread reads no further ahead than this. A GET starts within get(), so the bound is set at once:
    // given from the event queue, it would leave what came while the main thread was still busy read without bound.
    reply->setReadBufferSize(kReadAheadBytes);
    // A picture past the cap is cut off: at its head when it announces its length, else once the bytes pass it.
    // abort() closes the connection, so nothing more is read.
    const auto cutOff = [reply, transfer] {
        transfer->tooLarge = true;
        transfer->bytes = QByteArray();
        reply->abort();
    };
    const auto take = [reply, transfer, cap, cutOff] {
        while (!transfer->tooLarge && reply->bytesAvailable() > 0) {
            transfer->bytes += reply->read(qMin(reply->bytesAvailable(), cap + 1 - transfer->bytes.size()));
            if (transfer->bytes.size() > cap)
                cutOff();
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, transfer, cap, cutOff] {
        if (!transfer->tooLarge && reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > cap)
            cutOff();
    });
    connect(reply, &QNetworkReply::readyRead, this, take);
    connect(reply, &QNetworkReply::finished, this, [this, key, reply, transfer, cap, take] {
        reply->deleteLater();
        if (!transfer->tooLarge)
            take();
        if (transfer->tooLarge) {
            finish(key, QImage(), QStringLiteral("the picture is larger than %1 bytes").arg(cap));
            return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
            finish(key, QImage(), reply->errorString());
            return;
        }
        // A redirect may lead elsewhere; only http(s) answers are kept.
        if (!isLoadableUrl(reply->url().toString())) {
            finish(key, QImage(), QStringLiteral("refused redirect"));
            return;
        }
        // Decoded and kept on disk by a worker, as a picture read from the disk is.
        const QByteArray bytes = std::move(transfer->bytes);
        const QString path = diskPathForUrl(key);
        QThreadPool::globalInstance()->start([this, key, bytes, path] {
            const DecodedPicture decoded = decodeWithin(bytes);
            // A cache: a power cut may take the picture, which is then fetched again.
            std::optional<QString> failure;
            if (!decoded.image.isNull() && !path.isEmpty()) {
                QString why;
                failure = fd::Files::writeAtomically(path, bytes, fd::Files::Durability::Cache, &why) ? QString() : why;
            }
            QMetaObject::invokeMethod(
                this,
                [this, key, decoded, failure] {
                    if (failure)
                        noteDiskWrite(*failure);
                    finish(key, decoded.image, decoded.error);
                },
                Qt::QueuedConnection);
        });
    });
}

void RemoteImageLoader::noteDiskWrite(const QString &failure)
{
    if (failure == m_diskFailure)
        return;
    m_diskFailure = failure;
    if (!failure.isEmpty())
        qWarning().noquote() << "picture cache: a picture is kept in memory only (" + failure + ")";
}

void RemoteImageLoader::finish(const QString &key, const QImage &image, const QString &error)
{
    if (!image.isNull()) {
        const qsizetype cost = image.sizeInBytes();
        m_memory.insert(key, new QImage(image), int(qMin<qsizetype>(cost, kMemoryCostLimit)));
    }
    const QList<Waiter> waiters = m_waiting.take(key);
    for (const Waiter &waiter : waiters) {
        if (waiter.context)
            waiter.completion(image, error);
    }
}

void RemoteImageLoader::setImage(ImageView *view, const QString &url, const Image &placeholder)
{
    if (!view)
        return;
    view->setProperty(kUrlProperty, url);
    const QImage cached = memoryImage(url);
    if (!cached.isNull()) {
        view->setImage(Image(cached));
        return;
    }
    view->setImage(placeholder);
    QPointer<ImageView> target(view);
    load(url, view, [target, url](const QImage &image, const QString &) {
        // Only the last URL asked for the view may fill it.
        if (!target || image.isNull() || imageUrlOf(target) != url)
            return;
        target->setImage(Image(image));
    });
}

QString RemoteImageLoader::imageUrlOf(const QObject *view)
{
    return view ? view->property(kUrlProperty).toString() : QString();
}

} // namespace tk

#include "moc_RemoteImageLoader.cpp"
