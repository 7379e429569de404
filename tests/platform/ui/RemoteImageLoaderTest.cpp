#include "platform/foundation/Files.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RemoteImageLoader.h"

#include "support/FakeService.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>

using tarn::test::FakeService;
using tarn::test::Reply;
using tk::RemoteImageLoader;

namespace {

QByteArray pngBytes(QColor color, QSize size = QSize(8, 6))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct Outcome
{
    bool done = false;
    QImage image;
    QString error;
};

Outcome loadAndWait(const QString &url, QObject *context = qApp)
{
    Outcome outcome;
    RemoteImageLoader::shared()->load(url, context, [&outcome](const QImage &image, const QString &error) {
        outcome.done = true;
        outcome.image = image;
        outcome.error = error;
    });
    tarn::test::waitUntil([&] { return outcome.done; });
    return outcome;
}

// Drops kept-alive connections first, so the service stops at once.
class RemoteImageLoaderTest : public ::testing::Test
{
protected:
    void TearDown() override { fd::NetworkAccess::manager()->clearConnectionCache(); }
    FakeService service;
};

} // namespace

TEST_F(RemoteImageLoaderTest, LoadsFromNetworkThenMemoryThenDisk)
{
    service.on("pics/red.png", Reply::text(pngBytes(Qt::red), 200, "image/png"));
    const QString url = service.baseUrl() + "/pics/red.png";
    auto *loader = RemoteImageLoader::shared();

    Outcome first = loadAndWait(url);
    ASSERT_TRUE(first.done);
    ASSERT_FALSE(first.image.isNull()) << first.error.toStdString();
    EXPECT_EQ(first.image.size(), QSize(8, 6));
    EXPECT_EQ(first.image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(service.count("pics/red.png"), 1);
    EXPECT_TRUE(loader->isOnDisk(url));
    EXPECT_FALSE(loader->memoryImage(url).isNull());

    // Memory answers without the network.
    Outcome second = loadAndWait(url);
    EXPECT_FALSE(second.image.isNull());
    EXPECT_EQ(service.count("pics/red.png"), 1);

    // With memory cleared, the disk copy answers.
    loader->clearMemory();
    Outcome third = loadAndWait(url);
    EXPECT_EQ(third.image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(service.count("pics/red.png"), 1);

    // With both cleared, the network is asked again.
    loader->clearMemory();
    loader->clearDisk();
    Outcome fourth = loadAndWait(url);
    EXPECT_FALSE(fourth.image.isNull());
    EXPECT_EQ(service.count("pics/red.png"), 2);
}

TEST_F(RemoteImageLoaderTest, DiskCopiesAreDecodedAwayFromTheCallAndUnreadableOnesFetchedAgain)
{
    service.on("pics/blue.png", Reply::text(pngBytes(Qt::blue), 200, "image/png"));
    const QString url = service.baseUrl() + "/pics/blue.png";
    auto *loader = RemoteImageLoader::shared();
    const QString path = loader->diskPathForUrl(url);

    struct Case
    {
        const char *name;
        QByteArray onDisk;
        QColor shown;
        int fetches;
    };
    const Case cases[] = {
        {"a readable copy answers without the network", pngBytes(Qt::yellow), Qt::yellow, 0},
        {"an unreadable copy is fetched again and replaced", "not a picture", Qt::blue, 1},
    };
    for (const Case &c : cases) {
        loader->clearMemory();
        ASSERT_TRUE(fd::Files::writeAtomically(path, c.onDisk));
        const int before = service.count("pics/blue.png");
        bool onUiThread = false;
        Outcome outcome;
        loader->load(url, qApp, [&](const QImage &image, const QString &error) {
            onUiThread = QThread::currentThread() == qApp->thread();
            outcome = {true, image, error};
        });
        EXPECT_FALSE(outcome.done) << c.name; // never inside the call
        tarn::test::waitUntil([&] { return outcome.done; });
        ASSERT_TRUE(outcome.done) << c.name;
        EXPECT_TRUE(onUiThread) << c.name;
        EXPECT_EQ(outcome.image.pixelColor(0, 0), c.shown) << c.name;
        EXPECT_EQ(service.count("pics/blue.png") - before, c.fetches) << c.name;
        EXPECT_EQ(QImage(path).pixelColor(0, 0), c.shown) << c.name;
        EXPECT_EQ(loader->memoryImage(url).pixelColor(0, 0), c.shown) << c.name;
    }
    loader->clearMemory();
    loader->clearDisk();
}

TEST_F(RemoteImageLoaderTest, DiskFileIsNamedByHashUnderHome)
{
    service.on("a/b.png", Reply::text(pngBytes(Qt::blue), 200, "image/png"));
    auto *loader = RemoteImageLoader::shared();
    const QString url = service.baseUrl() + "/a/b.png?name=../../evil";
    ASSERT_FALSE(loadAndWait(url).image.isNull());

    const QString path = loader->diskPathForUrl(url);
    const QFileInfo info(path);
    EXPECT_TRUE(info.exists());
    EXPECT_TRUE(path.startsWith(fd::Files::homeDir())) << path.toStdString();
    EXPECT_EQ(info.absolutePath(), QFileInfo(loader->diskCacheDir()).absoluteFilePath());
    EXPECT_EQ(info.fileName().size(), 64); // SHA-256 hex
    for (const char *piece : {"b.png", "png", "evil", "127.0.0.1", ".."}) {
        EXPECT_FALSE(info.fileName().contains(QLatin1String(piece))) << piece;
    }
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(info.fileName()).hasMatch());

    // Different URLs get different files; the same URL the same file.
    EXPECT_NE(loader->diskPathForUrl(service.baseUrl() + "/a/c.png"), path);
    EXPECT_EQ(loader->diskPathForUrl(url), path);
    EXPECT_EQ(QImage(path).pixelColor(0, 0), QColor(Qt::blue));

    // Owner-only, as everything under the home folder.
    const auto modeOf = [](const QString &p) {
        struct stat s {};
        return ::stat(QFile::encodeName(p).constData(), &s) == 0 ? int(s.st_mode & 0777) : -1;
    };
    EXPECT_EQ(modeOf(loader->diskCacheDir()), 0700);
    EXPECT_EQ(modeOf(path), 0600);
}

TEST_F(RemoteImageLoaderTest, RefusesOtherSchemesAndFailsWithoutCaching)
{
    service.on("broken.png", Reply::text("not a picture", 200, "image/png"));
    service.on("missing.png", Reply::text("", 404));
    auto *loader = RemoteImageLoader::shared();

    const struct
    {
        QString url;
        bool loadable;
    } cases[] = {
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/x.png", false},
        {"data:image/png;base64,AAAA", false},
        {"qrc:/images/a.png", false},
        {"", false},
        {"not a url", false},
        {"http://example.com/a.png", true},
        {"HTTPS://example.com/a.png", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RemoteImageLoader::isLoadableUrl(c.url), c.loadable) << c.url.toStdString();
        if (!c.loadable) {
            EXPECT_TRUE(loader->diskPathForUrl(c.url).isEmpty());
            const Outcome o = loadAndWait(c.url);
            EXPECT_TRUE(o.done);
            EXPECT_TRUE(o.image.isNull());
            EXPECT_FALSE(o.error.isEmpty());
        }
    }

    for (const QString path : {"broken.png", "missing.png"}) {
        const QString url = service.baseUrl() + "/" + path;
        const Outcome o = loadAndWait(url);
        EXPECT_TRUE(o.done);
        EXPECT_TRUE(o.image.isNull()) << path.toStdString();
        EXPECT_FALSE(loader->isOnDisk(url));
    }
}

TEST_F(RemoteImageLoaderTest, ConcurrentLoadsShareOneFetchAndGoneContextsAreSkipped)
{
    Reply slow = Reply::text(pngBytes(Qt::green), 200, "image/png");
    slow.delayMs = 200;
    service.on("slow.png", slow);
    const QString url = service.baseUrl() + "/slow.png";
    auto *loader = RemoteImageLoader::shared();
    const int before = loader->networkFetchCount();

    int delivered = 0;
    bool goneCalled = false;
    auto *context = new QObject;
    loader->load(url, qApp, [&](const QImage &image, const QString &) { delivered += !image.isNull(); });
    loader->load(url, context, [&](const QImage &, const QString &) { goneCalled = true; });
    loader->load(url, qApp, [&](const QImage &image, const QString &) { delivered += !image.isNull(); });
    delete context;
    TARN_WAIT_UNTIL(delivered == 2);
    tarn::test::settle();
    EXPECT_FALSE(goneCalled);
    EXPECT_EQ(loader->networkFetchCount() - before, 1);
    EXPECT_EQ(service.count("slow.png"), 1);
}

TEST_F(RemoteImageLoaderTest, ImageViewShowsPlaceholderThenPictureAndTheLastUrlWins)
{
    Reply slow = Reply::text(pngBytes(Qt::red), 200, "image/png");
    slow.delayMs = 300;
    service.on("slow.png", slow);
    service.on("fast.png", Reply::text(pngBytes(Qt::green), 200, "image/png"));
    QImage pixels(2, 2, QImage::Format_RGB32);
    pixels.fill(Qt::gray);
    const tk::Image placeholder(pixels);
    auto *loader = RemoteImageLoader::shared();

    tk::ImageView view;
    loader->setImage(&view, service.baseUrl() + "/slow.png", placeholder);
    EXPECT_EQ(view.image(), placeholder);
    loader->setImage(&view, service.baseUrl() + "/fast.png", placeholder);
    TARN_WAIT_UNTIL(view.image().image().pixelColor(0, 0) == QColor(Qt::green));
    ASSERT_TRUE(service.waitForRequests(1, "slow.png"));
    // The slow answer arrives and must not replace the later picture. A barrier: a picture asked for once the
    // service has sent the slow one is taken in after it.
    service.on("barrier.png", Reply::text(pngBytes(Qt::blue), 200, "image/png"));
    auto barrier = [&](const QString &query) {
        TARN_WAIT_UNTIL(service.answered() == service.count());
        tk::ImageView probe;
        loader->setImage(&probe, service.baseUrl() + "/barrier.png?" + query, placeholder);
        TARN_WAIT_UNTIL(probe.image().image().pixelColor(0, 0) == QColor(Qt::blue));
        tarn::test::settle();
    };
    barrier("1");
    EXPECT_EQ(view.image().image().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(RemoteImageLoader::imageUrlOf(&view), service.baseUrl() + "/fast.png");

    // A failing or refused URL keeps the placeholder; a cached one shows at once.
    tk::ImageView other;
    loader->setImage(&other, "file:///etc/hosts", placeholder);
    loader->setImage(&other, service.baseUrl() + "/missing.png", placeholder);
    ASSERT_TRUE(service.waitForRequests(1, "missing.png"));
    barrier("2");
    EXPECT_EQ(other.image(), placeholder);
    loader->setImage(&other, service.baseUrl() + "/fast.png", placeholder);
    EXPECT_EQ(other.image().image().pixelColor(0, 0), QColor(Qt::green));
}
