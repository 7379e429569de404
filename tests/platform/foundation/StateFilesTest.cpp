// What the program keeps under its home is read only when it is the user's own: a home that others may write is
// made the user's alone (or refused), and a cookie or defaults file that is no regular file of the user's, or that
// others may write, is not read.
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/InstanceChannel.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QNetworkCookie>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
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
        EXPECT_EQ(modeOf(home) & (S_IWGRP | S_IWOTH), 0u) << std::oct << wide;
        EXPECT_EQ(modeOf(home) & S_IRWXU, mode_t(S_IRWXU)) << "the user keeps every right";
    }
    if (::chown(QFile::encodeName(home), kOtherUser, kOtherUser) == 0) {
        const QString refusal = fd::InstanceChannel::homeRefusal();
        EXPECT_TRUE(refusal.contains("belongs to another user")) << refusal.toStdString();
    }
    fd::Settings::set("TARN_HOME", saved.toUtf8());
}
