// What the program keeps under its home is read only when it is the user's own: a home that others may write is
// made the user's alone (or refused), and a cookie or defaults file that is no regular file of the user's, that
// others may write, or that is larger than its bound, is not read. What it writes there goes only to a file of the
// user's own in a folder of the user's own: a link, or another user's file or folder, in the way is never written
// through.
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/InstanceChannel.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QNetworkCookie>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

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
    c.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(30));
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
             return fd::Files::writeAtomically(path, fd::Files::propertyListXml(QVariantMap{{"cityId", 440100}}));
         }},
        {"Documents/RTGuid.string",
         [](const QString &) {
             return fd::Files::writeAtomically(QDir(fd::Files::documentsDir()).filePath("RTGuid.string"), "guid");
         }},
        {"Library/Caches/images/4f2a", [](const QString &) {
             return fd::Files::writeAtomically(fd::Files::cachesDir() + "/images/4f2a", "picture");
         }},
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
        {"a list of the Library", fd::Files::kMaxPropertyListBytes,
         [](const QString &path) {
             return fd::Files::writeAtomically(path, fd::Files::propertyListXml(QVariantList{"浙江"}));
         },
         [](const QString &) { return fd::Files::readPropertyList("Provinces").toList() == QVariantList{"浙江"}; },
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
