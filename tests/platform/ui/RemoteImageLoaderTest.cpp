/*
 * Exercises the shared remote picture loader against a local fake service and a raw misbehaving
 * server: network, memory and disk layers; where and how disk copies are named and protected;
 * refused schemes; shared fetches; late answers to image views; and byte and pixel limits. The
 * loader is a process-wide singleton whose memory and disk caches outlive each test, so tests
 * clear them wherever a count or a colour must come from a known layer. Most callbacks arrive
 * through the event loop, so every check waits with waitUntil, TARN_WAIT_UNTIL or settle before it
 * looks. The fixture's TearDown drops pooled connections so each service stops at once.
 */
#include "platform/foundation/Files.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RemoteImageLoader.h"

#include "support/FakeService.h"
#include "support/Pictures.h"
#include "support/HostileServer.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;
using tk::RemoteImageLoader;

namespace {

// The default 8x6 size is what the first test compares the decoded picture against.
QByteArray pngBytes(QColor color, QSize size = QSize(8, 6))
{
    return tarn::test::plainPng(color, size);
}

// done tells "the callback ran" apart from "a picture came": failures also call back, with a null
// image and a non-empty error.
struct Outcome
{
    bool done = false;
    QImage image;
    QString error;
};

// The callback writes into the local outcome by reference, so this must not return before the
// loader is done with it; the default context qApp lives through every test, so the callback is
// never skipped for a gone context.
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

// The picture cache's warning lines while it is alive.
class PictureCacheLines
{
public:
    // The list is static and outlives any one instance, so it is emptied here; the previous
    // handler is saved so the destructor can put it back.
    PictureCacheLines() : m_previous(qInstallMessageHandler(&PictureCacheLines::keep)) { lines().clear(); }
    ~PictureCacheLines() { qInstallMessageHandler(m_previous); }
    PictureCacheLines(const PictureCacheLines &) = delete;
    PictureCacheLines &operator=(const PictureCacheLines &) = delete;
    // Returns a copy, so later lines do not change an answer already taken.
    QStringList told() const { return lines(); }

private:
    // Lines come on the main thread: the loader tells them there.
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    // Only warnings with the picture cache prefix are kept; every other message is dropped, not
    // handed to the previous handler, while an instance lives.
    static void keep(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg && text.startsWith("picture cache: "))
            lines() << text;
    }
    QtMessageHandler m_previous;
};

// Drops kept-alive connections first, so the service stops at once.
class RemoteImageLoaderTest : public ::testing::Test
{
protected:
    void TearDown() override { fd::NetworkAccess::manager()->clearConnectionCache(); }
    // Built afresh for each test, so its request counts cover only that test's requests, while the
    // loader's caches carry over.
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
    // One request after the first load; the checks below expect it to stay 1 through the memory
    // and disk answers and reach 2 only once both caches are cleared.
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
    // The disk copy is written yellow although the service serves blue, so a yellow answer proves
    // it came from disk; an unreadable copy must be replaced by the blue picture fetched again.
    const Case cases[] = {
        {"a readable copy answers without the network", pngBytes(Qt::yellow), Qt::yellow, 0},
        {"an unreadable copy is fetched again and replaced", "not a picture", Qt::blue, 1},
    };
    for (const Case &c : cases) {
        // Memory is cleared each round so the disk copy, not a remembered picture, is what the
        // load consults.
        loader->clearMemory();
        ASSERT_TRUE(fd::Files::writeAtomically(path, c.onDisk));
        const int before = service.count("pics/blue.png");
        bool onUiThread = false;
        Outcome outcome;
        loader->load(url, qApp, [&](const QImage &image, const QString &error) {
            // Checked inside the callback itself, so it records the thread of delivery whatever
            // thread did the decoding.
            onUiThread = QThread::currentThread() == qApp->thread();
            outcome = {true, image, error};
        });
        // Checked straight after load() returns: even with a readable disk copy, the answer comes
        // later through the event loop.
        EXPECT_FALSE(outcome.done) << c.name; // never inside the call
        tarn::test::waitUntil([&] { return outcome.done; });
        ASSERT_TRUE(outcome.done) << c.name;
        EXPECT_TRUE(onUiThread) << c.name;
        EXPECT_EQ(outcome.image.pixelColor(0, 0), c.shown) << c.name;
        EXPECT_EQ(service.count("pics/blue.png") - before, c.fetches) << c.name;
        // The file on disk is read back directly: after the refetch it holds the fetched picture,
        // not the unreadable bytes.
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
    // The query carries path-like text; the disk name must not reflect it in any way.
    const QString url = service.baseUrl() + "/a/b.png?name=../../evil";
    ASSERT_FALSE(loadAndWait(url).image.isNull());

    const QString path = loader->diskPathForUrl(url);
    const QFileInfo info(path);
    EXPECT_TRUE(info.exists());
    EXPECT_TRUE(path.startsWith(fd::Files::homeDir())) << path.toStdString();
    EXPECT_EQ(info.absolutePath(), QFileInfo(loader->diskCacheDir()).absoluteFilePath());
    EXPECT_EQ(info.fileName().size(), 64); // SHA-256 hex
    // None of the URL's parts, host or extension may show in the file name.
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
        // Masks the permission bits; a failing stat gives -1, which matches no expected mode.
        struct stat s {};
        return ::stat(QFile::encodeName(p).constData(), &s) == 0 ? int(s.st_mode & 0777) : -1;
    };
    EXPECT_EQ(modeOf(loader->diskCacheDir()), 0700);
    EXPECT_EQ(modeOf(path), 0600);
}

TEST_F(RemoteImageLoaderTest, ACacheFolderOfAnotherUserIsNeitherWrittenNorEmptied)
{
    // Handing a folder to another user with chown needs root, so others skip.
    if (::getuid() != 0)
        GTEST_SKIP() << "a folder of another user needs the super-user's rights";
    // Another user planted the cache folder, open to all, in a home that was open to all before the start.
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString home = base.filePath("home");
    const QString savedHome = fd::Settings::value("TARN_HOME");
    // Points the home at a fresh temporary folder, so cachesDir below resolves inside it.
    fd::Settings::set("TARN_HOME", home.toUtf8());
    const QString images = fd::Files::cachesDir() + "/images";
    ASSERT_TRUE(QDir().mkdir(images));
    ASSERT_TRUE(QFile(images + "/theirs").open(QIODevice::WriteOnly));
    ASSERT_EQ(::chmod(QFile::encodeName(images).constData(), 0777), 0);
    // The folder is writable by all and owned by a different user id, which the loader must refuse
    // as its cache.
    ASSERT_EQ(::chown(QFile::encodeName(images).constData(), 65534, 65534), 0);
    // Whatever folder the process stands in is no cache either.
    const QString savedCurrent = QDir::currentPath();
    // A bystander file in the working folder checks that an empty cache folder is never taken to
    // mean the current one.
    ASSERT_TRUE(QDir().mkdir(base.filePath("current")) && QDir::setCurrent(base.filePath("current")));
    ASSERT_TRUE(QFile("bystander").open(QIODevice::WriteOnly));

    service.on("pics/green.png", Reply::text(pngBytes(Qt::green), 200, "image/png"));
    const QString url = service.baseUrl() + "/pics/green.png";
    auto *loader = RemoteImageLoader::shared();
    loader->clearMemory();
    // An empty cache folder and disk path mean the loader keeps nothing on disk.
    EXPECT_EQ(loader->diskCacheDir(), "");
    EXPECT_EQ(loader->diskPathForUrl(url), "");
    // Shown from the network and then from memory, never kept on disk.
    for (int round = 0; round < 2; ++round) {
        const Outcome outcome = loadAndWait(url);
        EXPECT_EQ(outcome.image.pixelColor(0, 0), QColor(Qt::green)) << outcome.error.toStdString();
    }
    // One request over two rounds: the second answer came from memory.
    EXPECT_EQ(service.count("pics/green.png"), 1);
    EXPECT_FALSE(loader->isOnDisk(url));
    loader->clearDisk();
    // Clearing the disk cache touched neither the foreign folder nor the working folder.
    EXPECT_EQ(QDir(images).entryList(QDir::Files | QDir::Hidden), QStringList{"theirs"});
    EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList{"bystander"});

    loader->clearMemory();
    QDir::setCurrent(savedCurrent);
    fd::Settings::set("TARN_HOME", savedHome.toUtf8());
}

TEST_F(RemoteImageLoaderTest, RefusesOtherSchemesAndFailsWithoutCaching)
{
    service.on("broken.png", Reply::text("not a picture", 200, "image/png"));
    service.on("missing.png", Reply::text("", 404));
    auto *loader = RemoteImageLoader::shared();

    // The scheme check ignores case, as HTTPS passes; an empty string and text that is no URL are
    // refused like other schemes.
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
            // A refused URL still calls back, with a null image and an error, rather than never
            // answering.
            const Outcome o = loadAndWait(c.url);
            EXPECT_TRUE(o.done);
            EXPECT_TRUE(o.image.isNull());
            EXPECT_FALSE(o.error.isEmpty());
        }
    }

    // A 200 with bytes that are no picture and a 404 both fail and leave no disk copy.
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
    Gate gate; // the one fetch is answered once every load has asked and the gone context has gone
    Reply slow = Reply::text(pngBytes(Qt::green), 200, "image/png");
    slow.gate = gate.handle();
    service.on("slow.png", slow);
    const QString url = service.baseUrl() + "/slow.png";
    auto *loader = RemoteImageLoader::shared();
    // The fetch count is loader-wide and cumulative, so only the difference from here is checked.
    const int before = loader->networkFetchCount();

    int delivered = 0;
    bool goneCalled = false;
    // This context is deleted before the gate opens, so its callback must be skipped when the
    // shared fetch answers.
    auto *context = new QObject;
    loader->load(url, qApp, [&](const QImage &image, const QString &) { delivered += !image.isNull(); });
    loader->load(url, context, [&](const QImage &, const QString &) { goneCalled = true; });
    loader->load(url, qApp, [&](const QImage &image, const QString &) { delivered += !image.isNull(); });
    delete context;
    gate.open();
    // Waits for both callbacks whose context lives; settle then gives the gone context's callback
    // every chance to run before goneCalled is checked.
    TARN_WAIT_UNTIL(delivered == 2);
    tarn::test::settle();
    EXPECT_FALSE(goneCalled);
    EXPECT_EQ(loader->networkFetchCount() - before, 1);
    EXPECT_EQ(service.count("slow.png"), 1);
}

TEST_F(RemoteImageLoaderTest, ImageViewShowsPlaceholderThenPictureAndTheLastUrlWins)
{
    Gate gate; // the slow picture is answered only after the later one shows
    Reply slow = Reply::text(pngBytes(Qt::red), 200, "image/png");
    slow.gate = gate.handle();
    service.on("slow.png", slow);
    service.on("fast.png", Reply::text(pngBytes(Qt::green), 200, "image/png"));
    QImage pixels(2, 2, QImage::Format_RGB32);
    pixels.fill(Qt::gray);
    const tk::Image placeholder(pixels);
    auto *loader = RemoteImageLoader::shared();

    tk::ImageView view;
    // The placeholder is set at once, before any answer.
    loader->setImage(&view, service.baseUrl() + "/slow.png", placeholder);
    EXPECT_EQ(view.image(), placeholder);
    loader->setImage(&view, service.baseUrl() + "/fast.png", placeholder);
    TARN_WAIT_UNTIL(view.image().image().pixelColor(0, 0) == QColor(Qt::green));
    // Ensures the slow request has reached the service before the gate opens, so its answer truly
    // comes after the fast picture is shown.
    ASSERT_TRUE(service.waitForRequests(1, "slow.png"));
    gate.open();
    // The slow answer arrives and must not replace the later picture. A barrier: a picture asked for once the
    // service has sent the slow one is taken in after it.
    service.on("barrier.png", Reply::text(pngBytes(Qt::blue), 200, "image/png"));
    // Waits until the service has answered every request, then loads a fresh URL, made unique by
    // its query, and waits until it shows; anything answered before has been taken in by then.
    auto barrier = [&](const QString &query) {
        TARN_WAIT_UNTIL(service.answered() == service.count());
        tk::ImageView probe;
        loader->setImage(&probe, service.baseUrl() + "/barrier.png?" + query, placeholder);
        TARN_WAIT_UNTIL(probe.image().image().pixelColor(0, 0) == QColor(Qt::blue));
        tarn::test::settle();
    };
    barrier("1");
    EXPECT_EQ(view.image().image().pixelColor(0, 0), QColor(Qt::green));
    // The view remembers the last URL it was given, not the last one answered.
    EXPECT_EQ(RemoteImageLoader::imageUrlOf(&view), service.baseUrl() + "/fast.png");

    // A failing or refused URL keeps the placeholder; a cached one shows at once.
    tk::ImageView other;
    // A refused scheme and then a 404 both leave the placeholder in place.
    loader->setImage(&other, "file:///etc/hosts", placeholder);
    loader->setImage(&other, service.baseUrl() + "/missing.png", placeholder);
    ASSERT_TRUE(service.waitForRequests(1, "missing.png"));
    barrier("2");
    EXPECT_EQ(other.image(), placeholder);
    loader->setImage(&other, service.baseUrl() + "/fast.png", placeholder);
    // Checked without waiting: fast.png is in memory, so the picture is set inside the call.
    EXPECT_EQ(other.image().image().pixelColor(0, 0), QColor(Qt::green));
}

namespace {

// Bitwise CRC as PNG chunks need it: start at all ones, invert at the end. 0u - (crc & 1u) is all
// ones when the low bit is set and zero otherwise, so the polynomial is XORed in only for odd
// values, with no branch.
quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG chunk: a big-endian length of the data alone, the type and data, then a CRC over type and
// data but not the length.
QByteArray chunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray out;
    const auto be32 = [&out](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((v >> shift) & 0xff));
    };
    be32(quint32(data.size()));
    out += type + data;
    be32(crc32Of(type + data));
    return out;
}

// A real grey PNG of many pixels and few bytes: every row zero, deflated.
QByteArray largeGreyPng(int width, int height)
{
    // The IHDR data: big-endian width and height, then the five bytes below, 13 bytes in all.
    QByteArray header;
    for (quint32 v : {quint32(width), quint32(height)})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((v >> shift) & 0xff));
    header += QByteArray::fromHex("0800000000"); // 8-bit grey, no interlace
    // Each row is a filter byte plus one grey byte per pixel, all zero; for 6000x4100 that is 4100
    // * 6001 = 24,604,100 bytes, which deflate to far less.
    const QByteArray rows(qsizetype(height) * (width + 1), '\0');
    const QByteArray deflated = qCompress(rows, 9).mid(4); // a zlib stream after Qt's length prefix
    return QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", header) + chunk("IDAT", deflated)
           + chunk("IEND", {});
}

// Sets the byte cap for the guard's lifetime and unsets it on leaving, also when an ASSERT ends
// the test early.
struct CapGuard
{
    explicit CapGuard(qint64 cap) { fd::Settings::set("TARN_MAX_PICTURE_BYTES", QByteArray::number(cap)); }
    ~CapGuard() { fd::Settings::unset("TARN_MAX_PICTURE_BYTES"); }
};

} // namespace

TEST(RemoteImageLoaderBounds, PicturesPastTheCapOrThePixelBudgetFailAndTheConnectionIsClosed)
{
    // A cap of 1 MiB.
    const qint64 cap = 1024 * 1024;
    const CapGuard guard(cap);
    RemoteImageLoader::shared()->clearMemory();
    RemoteImageLoader::shared()->clearDisk();
    using tarn::test::HostileServer;
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n";
    // About 24.6 million pixels in a file under the cap, so only the pixel budget can reject it;
    // both facts are asserted.
    const QByteArray many = largeGreyPng(6000, 4100);
    ASSERT_LT(many.size(), cap);
    ASSERT_GT(qint64(6000) * 4100, RemoteImageLoader::kMaxPixels);
    struct Case
    {
        const char *name;
        HostileServer::Behaviour behaviour;
        QString error;
    };
    const Case cases[] = {
        {"an endless picture",
         [head](int fd, HostileServer &s) {
             if (HostileServer::readHead(fd) && s.write(fd, head + "\r\n"))
                 s.writeEndlessly(fd, std::string(16 * 1024, 'p'), qint64(4) << 30);
             return false;
         },
         "larger than"},
        {"a length above the cap, announced and never sent",
         [head, cap](int fd, HostileServer &s) {
             if (HostileServer::readHead(fd))
                 s.write(fd, head + "Content-Length: " + std::to_string(cap + 1) + "\r\n\r\n");
             return true; // held open: only the head can fail it
         },
         "larger than"},
        {"a small file of too many pixels",
         [head, many](int fd, HostileServer &s) {
             if (HostileServer::readHead(fd))
                 s.write(fd, head + "Content-Length: " + std::to_string(many.size()) + "\r\n\r\n"
                                 + many.toStdString());
             return true;
         },
         "pixels"},
    };
    int port = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HostileServer server(c.behaviour);
        // ++port gives each case its own path, p1.png, p2.png, p3.png, so no cached answer from an
        // earlier case can be reused.
        const QString url = server.url().toString().replace("/push/stream", QString("/p%1.png").arg(++port));
        const Outcome outcome = loadAndWait(url);
        ASSERT_TRUE(outcome.done);
        EXPECT_TRUE(outcome.image.isNull());
        EXPECT_TRUE(outcome.error.contains(c.error)) << outcome.error.toStdString();
        EXPECT_FALSE(RemoteImageLoader::shared()->isOnDisk(url));
        // Nothing more was read than the cap and what the sockets' buffers hold.
        EXPECT_LT(server.sent(), cap + (qint64(32) << 20));
        // Drops the connection to this server so the next case starts a new one.
        fd::NetworkAccess::manager()->clearConnectionCache();
    }
    // A picture within both still loads.
    const QByteArray small = pngBytes(Qt::red);
    HostileServer fine([head, small](int fd, HostileServer &s) {
        if (HostileServer::readHead(fd))
            s.write(fd, head + "Content-Length: " + std::to_string(small.size()) + "\r\n\r\n" + small.toStdString());
        return true;
    });
    const Outcome outcome = loadAndWait(fine.url().toString().replace("/push/stream", "/fine.png"));
    EXPECT_FALSE(outcome.image.isNull()) << outcome.error.toStdString();
    fd::NetworkAccess::manager()->clearConnectionCache();
}

TEST_F(RemoteImageLoaderTest, APictureThatCannotBeKeptOnDiskIsShownAndWhySaidOncePerCause)
{
    auto *loader = RemoteImageLoader::shared();
    loader->clearMemory();
    const QStringList names{"a", "b", "c", "d"};
    for (const QString &name : names)
        service.on("pics/" + name + ".png", Reply::text(pngBytes(Qt::blue), 200, "image/png"));
    const auto urlOf = [&](const QString &name) { return service.baseUrl() + "/pics/" + name + ".png"; };
    // A folder at a picture's name: that picture cannot be kept.
    const auto blocked = [&](const QString &name) {
        const QString path = loader->diskPathForUrl(urlOf(name));
        // A folder placed at the picture's disk path makes storing the file there fail.
        return !path.isEmpty() && QDir().mkpath(path + "/inside");
    };
    // c is left free, so it alone is stored.
    ASSERT_TRUE(blocked("a") && blocked("b") && blocked("d"));

    PictureCacheLines lines;
    for (const QString &name : names) {
        const Outcome outcome = loadAndWait(urlOf(name));
        EXPECT_EQ(outcome.image.pixelColor(0, 0), QColor(Qt::blue)) << name.toStdString();
        EXPECT_EQ(QFileInfo(loader->diskPathForUrl(urlOf(name))).isFile(), name == "c") << name.toStdString();
    }
    // "a" and "b" fail alike and are told once; "c" is kept; "d" fails again and is told again.
    const QString line = "picture cache: a picture is kept in memory only (a folder stands at its name)";
    // Two lines: one for a, none for b, whose failure has the same cause right after it, and one
    // for d, since c was stored in between.
    EXPECT_EQ(lines.told(), QStringList({line, line}));
    loader->clearMemory();
    loader->clearDisk();
}
