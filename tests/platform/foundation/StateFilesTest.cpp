// What the program keeps under its home is read only when it is the user's own: a home that others may write is
// made the user's alone (or refused), and a cookie or defaults file that is no regular file of the user's, that
// others may write, or that is larger than its bound, is not read. What it writes there goes only to a file of the
// user's own in a folder of the user's own: a link, or another user's file or folder, in the way is never written
// through.
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/InstanceChannel.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QNetworkCookie>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Every fsync of the process comes here first (a definition of the test binary's own is found before the C
// library's by the libraries it loads), so that a test sees which files and folders were synced.
namespace {

class SyncedFiles
{
public:
    static SyncedFiles &instance()
    {
        static SyncedFiles synced;
        return synced;
    }
    void note(int fd)
    {
        struct stat info {};
        if (::fstat(fd, &info) != 0)
            return;
        const QMutexLocker lock(&m_mutex);
        if (m_recording)
            m_synced.push_back({info.st_dev, info.st_ino});
    }
    // Records the files and folders synced while `run` runs.
    std::vector<std::pair<dev_t, ino_t>> during(const std::function<void()> &run)
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_synced.clear();
            m_recording = true;
        }
        run();
        const QMutexLocker lock(&m_mutex);
        m_recording = false;
        return std::exchange(m_synced, {});
    }

private:
    QMutex m_mutex;
    bool m_recording = false;
    std::vector<std::pair<dev_t, ino_t>> m_synced;
};

} // namespace

extern "C" int fsync(int fd)
{
    SyncedFiles::instance().note(fd);
    return int(::syscall(SYS_fsync, fd));
}

namespace {

constexpr uid_t kOtherUser = 65534; // "nobody"

mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// A state file as another instance of the program wrote it (owner-only), then changed as `change` does.
struct StateFile
{
    const char *name;
    // Answers false when the change cannot be made here (a file of another user needs the super-user).
    std::function<bool(const QString &path)> change;
    bool read;
};

// The session of another member, in the cookie store's own form.
QNetworkCookie foreignSession()
{
    QNetworkCookie c("TARNSESSION", "OTHER");
    c.setDomain("api.example.test");
    c.setPath("/");
    // A fixed date: written twice, it gives the same bytes.
    c.setExpirationDate(QDateTime(QDate(2100, 1, 1), QTime(0, 0), QTimeZone::utc()));
    return c;
}

// The warning lines of the process while it is alive.
class StateFileWarnings
{
public:
    StateFileWarnings() : m_previous(qInstallMessageHandler(&StateFileWarnings::keep))
    {
        const QMutexLocker lock(&mutex());
        lines().clear();
    }
    ~StateFileWarnings() { qInstallMessageHandler(m_previous); }
    StateFileWarnings(const StateFileWarnings &) = delete;
    StateFileWarnings &operator=(const StateFileWarnings &) = delete;

    // The lines that name `path` as a whole (not a longer path that begins with it).
    QStringList naming(const QString &path) const
    {
        const QMutexLocker lock(&mutex());
        QStringList found;
        for (const QString &line : lines())
            if (line.contains(path + ' ') || line.endsWith(path))
                found << line;
        return found;
    }

private:
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    static void keep(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type != QtWarningMsg)
            return;
        const QMutexLocker lock(&mutex());
        lines() << text;
    }
    QtMessageHandler m_previous;
};

// A home of its own for one case: TARN_HOME points at "<base>/home" until the end of the case; "<base>/elsewhere"
// stands for a place outside it.
class PlantedHome
{
public:
    explicit PlantedHome(mode_t mode) : m_saved(fd::Settings::value("TARN_HOME"))
    {
        home = QDir(m_base.path()).filePath("home");
        elsewhere = QDir(m_base.path()).filePath("elsewhere");
        valid = m_base.isValid() && QDir().mkdir(home) && QDir().mkdir(elsewhere)
                && ::chmod(QFile::encodeName(home).constData(), mode) == 0;
        fd::Settings::set("TARN_HOME", home.toUtf8());
    }
    ~PlantedHome() { fd::Settings::set("TARN_HOME", m_saved.toUtf8()); }
    PlantedHome(const PlantedHome &) = delete;
    PlantedHome &operator=(const PlantedHome &) = delete;

    QString at(const QString &relative) const { return QDir(home).filePath(relative); }
    // Makes the folders above `relative` as the program would, so that something can be planted there.
    bool makeParents(const QString &relative) const
    {
        return !fd::Files::makeDir(QFileInfo(at(relative)).absolutePath()).isEmpty();
    }

    QString home;
    QString elsewhere;
    bool valid = false;

private:
    QTemporaryDir m_base;
    QString m_saved;
};

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

std::optional<struct stat> lstatOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

bool giveAway(const QString &path)
{
    return ::lchown(QFile::encodeName(path).constData(), kOtherUser, kOtherUser) == 0;
}

// One file the program keeps under its home, written as its writer writes it: the stores through their own
// save, the rest through the atomic write that their writers (the Library's lists, the device identifier, the
// picture cache, the photo album) use, at the place each keeps its file.
struct KeptFile
{
    const char *relative;
    std::function<bool(const QString &path)> write;
    // Whether its folder is synced once it has its name (not for a cache, whose file is fetched again).
    bool folderSynced = true;
};

const std::vector<KeptFile> &keptFiles()
{
    static const std::vector<KeptFile> files{
        {"Cookies.json",
         [](const QString &path) {
             fd::CookieStore store(path);
             store.insertCookie(foreignSession());
             return store.save();
         }},
        {"UserDefaults.json",
         [](const QString &path) {
             fd::UserDefaults defaults(path);
             defaults.setValue("loginAccount", "13800138000");
             return defaults.synchronize();
         }},
        {"Library/CurrentCity.plist",
         [](const QString &) {
             const QString path = QDir(fd::Files::libraryDir()).filePath("CurrentCity.plist");
             return fd::Files::writeAtomically(path, fd::PropertyList::xml(QVariantMap{{"cityId", 440100}}));
         }},
        {"Documents/RTGuid.string",
         [](const QString &) {
             return fd::Files::writeAtomically(QDir(fd::Files::documentsDir()).filePath("RTGuid.string"), "guid");
         }},
        {"Library/Caches/images/4f2a",
         [](const QString &) {
             return fd::Files::writeAtomically(fd::Files::cachesDir() + "/images/4f2a", "picture",
                                               fd::Files::Durability::Cache);
         },
         false},
        {"Media/Saved Photos/IMG_1.png",
         [](const QString &path) { return fd::Files::writeAtomically(path, "photo"); }},
    };
    return files;
}

} // namespace

TEST(StateFiles, OnlyTheUsersOwnFilesAreRead)
{
    const std::vector<StateFile> cases{
        {"the user's own, owner-only", [](const QString &) { return true; }, true},
        {"others may write it", [](const QString &p) { return ::chmod(QFile::encodeName(p), 0666) == 0; }, false},
        {"the group may write it", [](const QString &p) { return ::chmod(QFile::encodeName(p), 0620) == 0; }, false},
        {"a link to the user's own file",
         [](const QString &p) {
             const QString target = p + ".real";
             return QFile::rename(p, target) && QFile::link(target, p);
         },
         false},
        {"another user's file",
         [](const QString &p) { return ::chown(QFile::encodeName(p), kOtherUser, kOtherUser) == 0; }, false},
        {"a pipe in its place",
         [](const QString &p) { return QFile::remove(p) && ::mkfifo(QFile::encodeName(p), 0600) == 0; }, false},
    };
    for (const StateFile &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString cookies = QDir(home.path()).filePath("Cookies.json");
        const QString defaults = QDir(home.path()).filePath("UserDefaults.json");
        {
            fd::CookieStore writer(cookies);
            ASSERT_TRUE(writer.insertCookie(foreignSession()));
            fd::UserDefaults defaultsWriter(defaults);
            defaultsWriter.setValue("loginAccount", "13900139000");
            ASSERT_TRUE(defaultsWriter.synchronize());
        }
        if (!c.change(cookies) || !c.change(defaults)) {
            ASSERT_NE(::getuid(), 0u) << "the super-user can make every case";
            continue; // not makeable without the super-user's rights
        }
        fd::CookieStore store(cookies);
        fd::UserDefaults read(defaults);
        EXPECT_EQ(store.allCookies().size(), c.read ? 1 : 0);
        EXPECT_EQ(read.string("loginAccount"), c.read ? "13900139000" : "");
    }
}

TEST(StateFiles, AHomeOthersMayWriteIsMadeTheUsersAloneAndAnotherUsersIsRefused)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString saved = fd::Settings::value("TARN_HOME");
    const QString home = QDir(base.path()).filePath("home");
    ASSERT_TRUE(QDir().mkdir(home));
    fd::Settings::set("TARN_HOME", home.toUtf8());

    for (const mode_t wide : {mode_t(0777), mode_t(0775), mode_t(0757)}) {
        ASSERT_EQ(::chmod(QFile::encodeName(home), wide), 0);
        EXPECT_EQ(fd::InstanceChannel::homeRefusal(), "") << std::oct << wide;
        // Nobody else may enter it any more: what others may have left there is out of their reach.
        EXPECT_EQ(modeOf(home), 0700u) << std::oct << wide;
    }
    if (::chown(QFile::encodeName(home), kOtherUser, kOtherUser) == 0) {
        const QString refusal = fd::InstanceChannel::homeRefusal();
        EXPECT_TRUE(refusal.contains("belongs to another user")) << refusal.toStdString();
    }
    fd::Settings::set("TARN_HOME", saved.toUtf8());
}

TEST(StateFiles, AFileOverItsBoundIsNotRead)
{
    PlantedHome home(0700);
    ASSERT_TRUE(home.valid);
    struct Bound
    {
        const char *name;
        qint64 maxBytes;
        std::function<bool(const QString &path)> write; // as the program writes it
        std::function<bool(const QString &path)> read;  // whether the program takes it
        QString path;
    };
    const std::vector<Bound> cases{
        {"cookies", fd::CookieStore::kMaxFileBytes,
         [](const QString &path) {
             fd::CookieStore store(path);
             store.insertCookie(foreignSession());
             return store.save();
         },
         [](const QString &path) { return fd::CookieStore(path).allCookies().size() == 1; }, home.at("Cookies.json")},
        {"user defaults", fd::UserDefaults::kMaxFileBytes,
         [](const QString &path) {
             fd::UserDefaults defaults(path);
             defaults.setValue("loginAccount", "13900139000");
             return defaults.synchronize();
         },
         [](const QString &path) { return fd::UserDefaults(path).string("loginAccount") == "13900139000"; },
         home.at("UserDefaults.json")},
        {"a list of the Library", fd::PropertyList::kMaxBytes,
         [](const QString &path) {
             return fd::Files::writeAtomically(path, fd::PropertyList::xml(QVariantList{"浙江"}));
         },
         [](const QString &) { return fd::PropertyList::read("Provinces").toList() == QVariantList{"浙江"}; },
         home.at("Library/Provinces.plist")},
    };
    for (const Bound &c : cases) {
        // Padded with blanks after the content, which every reader passes over: only the size tells.
        for (const qint64 extra : {qint64(0), qint64(1)}) {
            SCOPED_TRACE(std::string(c.name) + (extra ? ", a byte over its bound" : ", at its bound"));
            ASSERT_TRUE(c.write(c.path));
            QFile file(c.path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            ASSERT_TRUE(file.resize(c.maxBytes + extra));
            file.close();
            // resize() fills with zero bytes: blanks in their place.
            const QByteArray content = contentsOf(c.path);
            const qsizetype end = content.indexOf('\0');
            ASSERT_GT(end, 0);
            ASSERT_TRUE(writeFile(c.path, content.left(end) + QByteArray(content.size() - end, ' ')));
            EXPECT_EQ(c.read(c.path), extra == 0);
        }
    }
}

TEST(StateFiles, AWriteReplacesWhatWasPlantedInItsPlaceAndNeverWritesThroughIt)
{
    const bool superUser = ::getuid() == 0;
    struct Planting
    {
        const char *name;
        // Puts something in the file's place (whose folder exists); `elsewhere` is a path outside the home.
        std::function<bool(const QString &path, const QString &elsewhere)> plant;
        bool needsSuperUser;
    };
    const std::vector<Planting> plantings{
        {"a link to a file elsewhere",
         [](const QString &p, const QString &e) { return writeFile(e, "theirs") && QFile::link(e, p); }, false},
        {"a link to another user's file elsewhere",
         [](const QString &p, const QString &e) {
             return writeFile(e, "theirs") && giveAway(e) && QFile::link(e, p) && giveAway(p);
         },
         true},
        {"a link to nothing yet", [](const QString &p, const QString &e) { return QFile::link(e, p); }, false},
        {"a file of another user",
         [](const QString &p, const QString &) { return writeFile(p, "theirs") && giveAway(p); }, true},
        {"a file others may write",
         [](const QString &p, const QString &) {
             return writeFile(p, "theirs") && ::chmod(QFile::encodeName(p).constData(), 0666) == 0;
         },
         false},
    };
    // A home as it is before the first start, open to all (another user could plant there), and one of the user's
    // alone in which the user's own links stand.
    for (const mode_t homeMode : {mode_t(0777), mode_t(0700)}) {
        for (const KeptFile &kept : keptFiles()) {
            for (const Planting &planting : plantings) {
                SCOPED_TRACE(std::string(kept.relative) + ": " + planting.name + ", home " + (homeMode == 0777 ? "0777" : "0700"));
                if (planting.needsSuperUser && !superUser)
                    continue; // a file of another user needs the super-user's rights
                PlantedHome home(homeMode);
                ASSERT_TRUE(home.valid);
                const QString path = home.at(kept.relative);
                const QString elsewhere = QDir(home.elsewhere).filePath("target");
                ASSERT_TRUE(home.makeParents(kept.relative));
                ASSERT_TRUE(planting.plant(path, elsewhere));
                const QByteArray before = contentsOf(elsewhere);

                StateFileWarnings warnings;
                ASSERT_TRUE(kept.write(path));
                ASSERT_TRUE(kept.write(path));
                EXPECT_EQ(contentsOf(elsewhere), before) << "written through";
                const std::optional<struct stat> file = lstatOf(path);
                ASSERT_TRUE(file.has_value());
                EXPECT_TRUE(S_ISREG(file->st_mode));
                EXPECT_EQ(file->st_uid, ::getuid());
                EXPECT_EQ(file->st_mode & 07777, 0600u);
                EXPECT_NE(contentsOf(path), "theirs");
                // The write says once what it replaced (a reader may have said before that it did not read it).
                EXPECT_EQ(warnings.naming(path).filter(QRegularExpression("^replaced ")).size(), 1)
                    << warnings.naming(path).join('\n').toStdString();
                EXPECT_EQ(modeOf(home.home), 0700u) << "the home is the user's alone";
            }
        }
    }
}

TEST(StateFiles, AFolderOfTheHomeIsOneOfTheUsersOwnThatNobodyElseMayEnter)
{
    const bool superUser = ::getuid() == 0;
    struct Planting
    {
        const char *name;
        std::function<bool(const QString &folder, const QString &elsewhere)> plant;
        bool written; // whether the program keeps its file there then
        bool needsSuperUser;
    };
    const std::vector<Planting> plantings{
        {"a link to a folder elsewhere", [](const QString &f, const QString &e) { return QFile::link(e, f); }, true,
         false},
        {"a link to a folder of another user",
         [](const QString &f, const QString &e) {
             return giveAway(e) && ::chmod(QFile::encodeName(e).constData(), 0777) == 0 && QFile::link(e, f);
         },
         true, true},
        {"another user's folder open to all",
         [](const QString &f, const QString &) {
             return QDir().mkdir(f) && ::chmod(QFile::encodeName(f).constData(), 0777) == 0 && giveAway(f);
         },
         false, true},
        {"the user's own folder open to all",
         [](const QString &f, const QString &) {
             return QDir().mkdir(f) && ::chmod(QFile::encodeName(f).constData(), 0777) == 0;
         },
         true, false},
        {"a file in its place", [](const QString &f, const QString &) { return writeFile(f, "theirs"); }, false,
         false},
    };
    // The folders the program keeps its files in, and the file each gets.
    const std::vector<const char *> kept{"Library/CurrentCity.plist", "Library/Caches/images/4f2a",
                                         "Documents/RTGuid.string", "Media/Saved Photos/IMG_1.png"};
    for (const char *relative : kept) {
        for (const Planting &planting : plantings) {
            SCOPED_TRACE(std::string(relative) + ": " + planting.name);
            if (planting.needsSuperUser && !superUser)
                continue;
            PlantedHome home(0777);
            ASSERT_TRUE(home.valid);
            const QString folder = QFileInfo(home.at(relative)).absolutePath();
            ASSERT_TRUE(home.makeParents(QFileInfo(relative).path()));
            ASSERT_TRUE(planting.plant(folder, home.elsewhere));
            const QByteArray before = contentsOf(folder);

            StateFileWarnings warnings;
            const auto write = [&] {
                return std::find_if(keptFiles().begin(), keptFiles().end(), [&](const KeptFile &k) {
                           return QString(k.relative) == relative;
                       })->write(home.at(relative));
            };
            EXPECT_EQ(write(), planting.written);
            EXPECT_EQ(write(), planting.written) << "the second time";
            EXPECT_TRUE(QDir(home.elsewhere).isEmpty()) << "written into a folder elsewhere";
            const std::optional<struct stat> info = lstatOf(folder);
            ASSERT_TRUE(info.has_value());
            if (planting.written) {
                EXPECT_TRUE(S_ISDIR(info->st_mode));
                EXPECT_EQ(info->st_uid, ::getuid());
                EXPECT_EQ(info->st_mode & 07777, 0700u);
                EXPECT_TRUE(QFileInfo(home.at(relative)).isFile());
            } else {
                EXPECT_FALSE(S_ISDIR(info->st_mode) && info->st_uid == ::getuid()) << "the planted thing stays";
                EXPECT_FALSE(QFileInfo::exists(home.at(relative))) << "written into it";
                EXPECT_EQ(contentsOf(folder), before);
            }
            // Said once, in a line that names it (a folder made owner-only again tells only when others could write).
            EXPECT_EQ(warnings.naming(folder).size(), 1) << warnings.naming(folder).join('\n').toStdString();
        }
    }
}

TEST(StateFiles, AFileIsWrittenOnlyWhenItsBytesChange)
{
    // A write gives the name a new file. The file there before is held open, so that the new one cannot take its
    // inode number: the number tells whether the file was written.
    struct Held
    {
        explicit Held(const QString &path) : m_path(path), m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY))
        {
        }
        ~Held()
        {
            if (m_fd >= 0)
                ::close(m_fd);
        }
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;
        bool isValid() const { return m_fd >= 0; }
        bool isStill() const
        {
            const std::optional<struct stat> now = lstatOf(m_path);
            struct stat held {};
            return now && ::fstat(m_fd, &held) == 0 && now->st_ino == held.st_ino && now->st_dev == held.st_dev;
        }

    private:
        QString m_path;
        int m_fd;
    };
    for (const KeptFile &kept : keptFiles()) {
        SCOPED_TRACE(kept.relative);
        PlantedHome home(0700);
        ASSERT_TRUE(home.valid);
        const QString path = home.at(kept.relative);
        ASSERT_TRUE(home.makeParents(kept.relative));
        ASSERT_TRUE(kept.write(path));
        {
            // Written again as at the next start: the same bytes leave the file as it was.
            const Held before(path);
            ASSERT_TRUE(before.isValid());
            ASSERT_TRUE(kept.write(path));
            EXPECT_TRUE(before.isStill()) << "the same bytes were written again";
        }
        // Others could read it: written anew, owner-only.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        const Held open(path);
        ASSERT_TRUE(open.isValid());
        ASSERT_TRUE(kept.write(path));
        EXPECT_FALSE(open.isStill()) << "a file others could read was kept";
        EXPECT_EQ(modeOf(path), 0600u);
    }

    // A server's session cookie, as each start's first answer brings, and a cookie given again as it is, change
    // nothing the file keeps.
    PlantedHome home(0700);
    ASSERT_TRUE(home.valid);
    const QString path = home.at("Cookies.json");
    {
        fd::CookieStore store(path);
        ASSERT_TRUE(store.insertCookie(foreignSession()));
    }
    const Held before(path);
    ASSERT_TRUE(before.isValid());
    fd::CookieStore store(path);
    QNetworkCookie session("JSESSIONID", "A1");
    session.setDomain("api.example.test");
    session.setPath("/");
    ASSERT_TRUE(store.insertCookie(session));
    ASSERT_TRUE(store.insertCookie(foreignSession()));
    EXPECT_TRUE(before.isStill()) << "the cookie file was written with the bytes it held";
}

TEST(StateFiles, AFailedWriteSaysWhyOncePerCause)
{
    // A folder at the file's name fails the rename; a file-size limit fails the write itself (for the super-user
    // too, unlike a folder nobody may write).
    const auto plantFolder = [](const QString &path) {
        return QDir().mkpath(path + "/inside") && writeFile(path + "/inside/x", "x");
    };
    const auto underSizeLimit = [](const std::function<bool()> &write) {
        struct rlimit before {};
        ::getrlimit(RLIMIT_FSIZE, &before);
        struct rlimit tiny = before;
        tiny.rlim_cur = 1;
        // Past the limit the write fails with EFBIG instead of the process ending.
        const sighandler_t previous = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        const bool written = write();
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        return written;
    };
    for (const KeptFile &kept : keptFiles()) {
        SCOPED_TRACE(kept.relative);
        PlantedHome home(0700);
        ASSERT_TRUE(home.valid);
        const QString path = home.at(kept.relative);
        ASSERT_TRUE(home.makeParents(kept.relative));
        StateFileWarnings warnings;
        const auto told = [&] { return warnings.naming(path).filter(QRegularExpression("^not written: ")); };

        ASSERT_TRUE(plantFolder(path));
        EXPECT_FALSE(kept.write(path));
        EXPECT_FALSE(kept.write(path));
        ASSERT_EQ(told().size(), 1) << warnings.naming(path).join('\n').toStdString();
        EXPECT_EQ(told().at(0), "not written: " + path + " (a folder stands at its name)");

        // Another cause is told, once too.
        ASSERT_TRUE(QDir(path).removeRecursively());
        EXPECT_FALSE(underSizeLimit([&] { return kept.write(path); }));
        EXPECT_FALSE(underSizeLimit([&] { return kept.write(path); }));
        ASSERT_EQ(told().size(), 2) << told().join('\n').toStdString();
        EXPECT_EQ(told().at(1), "not written: " + path + " (writing the new file: " + std::strerror(EFBIG) + ")");
        EXPECT_TRUE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Hidden | QDir::Files).isEmpty())
            << "the new file is left behind";

        // Once written, the first cause is told again when it comes back.
        ASSERT_TRUE(kept.write(path));
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(plantFolder(path));
        EXPECT_FALSE(kept.write(path));
        ASSERT_EQ(told().size(), 3) << told().join('\n').toStdString();
        EXPECT_EQ(told().at(2), told().at(0));
    }
}

TEST(StateFiles, WhatACutShortWriteLeftIsRemovedAtTheNextWriteOfItsFolderAndNothingElseOfTheUsers)
{
    const bool superUser = ::getuid() == 0;
    struct Leftover
    {
        const char *name;
        // Plants it at `path` in the folder (`elsewhere` is outside the home); answers false when it cannot.
        std::function<bool(const QString &path, const QString &elsewhere)> plant;
        bool removed;
        bool needsSuperUser = false;
    };
    const auto ownerOnly = [](const QString &p, const QByteArray &bytes) {
        return writeFile(p, bytes) && ::chmod(QFile::encodeName(p).constData(), 0600) == 0;
    };
    // A write under way holds its new file's lock until the file has its name.
    int heldOpen = -1;
    const std::vector<std::pair<QString, Leftover>> leftovers{
        {".%1.0k3h8z2m1q9xa", {"a write's new file", [&](const QString &p, const QString &) { return ownerOnly(p, "{"); }, true}},
        {".%1.3k2j4h5g6f7d", {"one of an earlier version (12 digits)",
                              [&](const QString &p, const QString &) { return ownerOnly(p, "{"); }, true}},
        {".Other.plist.0000000000001", {"another file's that the program writes in the same folder",
                                        [&](const QString &p, const QString &) {
                                            const QString other = QFileInfo(p).dir().filePath("Other.plist");
                                            return fd::Files::writeAtomically(other, "{}") && ownerOnly(p, "");
                                        },
                                        true}},
        {".notes.txt.1734300000", {"the user's, read-only, named as a new file of a name the program never writes",
                                   [](const QString &p, const QString &) {
                                       return writeFile(p, "mine") && ::chmod(QFile::encodeName(p).constData(), 0400) == 0;
                                   },
                                   false}},
        {".notes.txt.0k3h8z2m1q9xa", {"the user's, beside their own file of that name",
                                      [&](const QString &p, const QString &) {
                                          return ownerOnly(QFileInfo(p).dir().filePath("notes.txt"), "mine")
                                                 && ownerOnly(p, "mine too");
                                      },
                                      false}},
        {".%1.1a2b3c4d5e6f7", {"one that a write is still making",
                               [&](const QString &p, const QString &) {
                                   if (!ownerOnly(p, "{"))
                                       return false;
                                   heldOpen = ::open(QFile::encodeName(p).constData(), O_RDONLY | O_CLOEXEC);
                                   return heldOpen >= 0 && ::flock(heldOpen, LOCK_EX | LOCK_NB) == 0;
                               },
                               false}},
        {".%1.2b3c4d5e6f7g8", {"a link of that form",
                               [](const QString &p, const QString &e) {
                                   return writeFile(e, "theirs") && QFile::link(e, p);
                               },
                               false}},
        {".%1.4c5d6e7f8g9h0", {"one others may read",
                               [](const QString &p, const QString &) {
                                   return writeFile(p, "{") && ::chmod(QFile::encodeName(p).constData(), 0644) == 0;
                               },
                               false}},
        {".%1.5d6e7f8g9h0i1", {"one of another user",
                               [&](const QString &p, const QString &) { return ownerOnly(p, "{") && giveAway(p); },
                               false, true}},
        {".%1.6e7f8g9h0i1j2", {"a folder of that form",
                               [](const QString &p, const QString &) { return QDir().mkdir(p); }, false}},
        {".notes.txt", {"a file of the user's named otherwise",
                        [&](const QString &p, const QString &) { return ownerOnly(p, "mine"); }, false}},
        {".%1.6e7f", {"a short random part", [&](const QString &p, const QString &) { return ownerOnly(p, "{"); },
                      false}},
    };
    for (const KeptFile &kept : keptFiles()) {
        for (const auto &[form, leftover] : leftovers) {
            SCOPED_TRACE(std::string(kept.relative) + ": " + leftover.name);
            if (leftover.needsSuperUser && !superUser)
                continue;
            PlantedHome home(0700);
            ASSERT_TRUE(home.valid);
            const QString path = home.at(kept.relative);
            ASSERT_TRUE(home.makeParents(kept.relative));
            const QString named = form.contains("%1") ? form.arg(QFileInfo(path).fileName()) : form;
            const QString planted = QDir(QFileInfo(path).absolutePath()).filePath(named);
            const QString elsewhere = QDir(home.elsewhere).filePath("target");
            ASSERT_TRUE(leftover.plant(planted, elsewhere));

            ASSERT_TRUE(kept.write(path));
            EXPECT_EQ(!lstatOf(planted).has_value(), leftover.removed);
            if (QFileInfo::exists(elsewhere)) {
                EXPECT_EQ(contentsOf(elsewhere), "theirs") << "what a link led to changed";
            }
            if (heldOpen >= 0)
                ::close(std::exchange(heldOpen, -1));
        }
    }
}

TEST(StateFiles, AStateFilesFolderIsSyncedOnceTheFileHasItsName)
{
    for (const KeptFile &kept : keptFiles()) {
        SCOPED_TRACE(kept.relative);
        PlantedHome home(0700);
        ASSERT_TRUE(home.valid);
        const QString path = home.at(kept.relative);
        ASSERT_TRUE(home.makeParents(kept.relative));
        bool written = false;
        const std::vector<std::pair<dev_t, ino_t>> synced =
            SyncedFiles::instance().during([&] { written = kept.write(path); });
        ASSERT_TRUE(written);
        const std::optional<struct stat> file = lstatOf(path);
        const std::optional<struct stat> folder = lstatOf(QFileInfo(path).absolutePath());
        ASSERT_TRUE(file && folder);
        const auto wasSynced = [&](const struct stat &info) {
            return std::find(synced.begin(), synced.end(), std::make_pair(info.st_dev, info.st_ino)) != synced.end();
        };
        EXPECT_TRUE(wasSynced(*file)) << "the file was not synced before it took its name";
        EXPECT_EQ(wasSynced(*folder), kept.folderSynced);
    }
}
