// The program started on a home into which another user planted links and folders: it starts at once, writes
// nothing through what was planted, and says what it refused or removed.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "support/FakeService.h"
#include "support/TestSupport.h"

using namespace tarn::test;

namespace {

constexpr uid_t kPlanter = 65534; // "nobody"

struct stat statOf(const QString &path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

class PlantedHomeStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::getuid() != 0)
            GTEST_SKIP() << "planting as another user needs the super-user's rights";
        ASSERT_TRUE(base.isValid());
        home = QDir(base.path()).filePath("home");
        elsewhere = QDir(base.path()).filePath("elsewhere");
        ASSERT_TRUE(QDir().mkdir(home) && QDir().mkdir(elsewhere));
        // Every answer sets a lasting cookie, so the program writes its cookie file as soon as it talks.
        service.setFallback([](const RecordedRequest &) {
            Reply reply = Reply::ok(QVariantMap{});
            reply.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("TARNSESSION=abc; Max-Age=3600; Path=/")));
            return reply;
        });
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            ::kill(pid_t(program.processId()), SIGTERM);
            waitUntil([&] { return program.state() == QProcess::NotRunning; }, 90000);
        }
    }

    // Starts the program of this home as the user; answers whether it started.
    bool start(const QStringList &arguments = {}) { return startAs(program, arguments); }
    bool startAs(QProcess &process, const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TARN_API_BASE_URL", service.baseUrl());
        env.insert("TARN_HOME", home);
        env.remove("XDG_RUNTIME_DIR");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TARN_PROGRAM), arguments);
        return process.waitForStarted(5000);
    }
    // Ends a program of this home as the desktop would; answers its exit code (-1: it did not end).
    static int end(QProcess &process)
    {
        ::kill(pid_t(process.processId()), SIGTERM);
        if (!waitUntil([&] { return process.state() == QProcess::NotRunning; }, 90000))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    // A home of its own for a case, with a `run/` others could write before this start; answers the socket's
    // path there, as the program names it.
    QString freshHomeWithOpenRun(const QString &name)
    {
        home = QDir(base.path()).filePath(name);
        const QString run = QDir(home).filePath("run");
        if (!QDir().mkpath(run) || ::chmod(QFile::encodeName(run).constData(), 0777) != 0)
            return {};
        const QByteArray digest =
            QCryptographicHash::hash(QDir(home).canonicalPath().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
        return QDir(run).filePath(QStringLiteral("tarn-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest)));
    }

    // Plants a link at `path` to `target`, as the other user would: the link is theirs.
    bool plantLink(const QString &target, const QString &path)
    {
        return QFile::link(target, path) && ::lchown(QFile::encodeName(path).constData(), kPlanter, kPlanter) == 0;
    }
    // Plants a file of the other user's, readable by all, at `path`.
    static bool plantFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("planted") == 7 && file.flush()
               && ::chmod(QFile::encodeName(path).constData(), 0644) == 0
               && ::chown(QFile::encodeName(path).constData(), kPlanter, kPlanter) == 0;
    }
    // Plants a folder of the other user's, holding a file, at `path`.
    static bool plantFullFolder(const QString &path)
    {
        return QDir().mkdir(path) && plantFile(QDir(path).filePath("inside"))
               && ::chown(QFile::encodeName(path).constData(), kPlanter, kPlanter) == 0;
    }

    QTemporaryDir base;
    QString home;
    QString elsewhere;
    FakeService service;
    QProcess program;
};

TEST_F(PlantedHomeStart, LinksPlantedForTheStateFilesAreReplacedAndTheirTargetsKept)
{
    // A home open to all before the first start; another user planted the cookie and defaults files as links to
    // files of the user's elsewhere.
    ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0777), 0);
    struct Planted
    {
        QString path;
        QString target;
        QByteArray before;
    };
    QList<Planted> planted;
    for (const char *name : {"Cookies.json", "UserDefaults.json"}) {
        const Planted p{QDir(home).filePath(name), QDir(elsewhere).filePath(name), QByteArray("the user's own ") + name};
        QFile target(p.target);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly) && target.write(p.before) == p.before.size());
        target.close();
        ASSERT_TRUE(plantLink(p.target, p.path));
        planted.append(p);
    }
    const QString cookies = planted.first().path;
    ASSERT_TRUE(start());
    const auto targetsKept = [&] {
        for (const Planted &p : planted) {
            QFile target(p.target);
            if (!target.open(QIODevice::ReadOnly) || target.readAll() != p.before)
                return false;
        }
        return true;
    };
    // The first cookie is kept at once: by then its file has been written, to the link or in its place.
    TARN_WAIT_UNTIL(S_ISREG(statOf(cookies).st_mode) || !targetsKept() || program.state() == QProcess::NotRunning,
                    90000);
    EXPECT_TRUE(targetsKept());
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(S_ISREG(statOf(cookies).st_mode));
    EXPECT_EQ(statOf(cookies).st_uid, ::getuid());
    EXPECT_EQ(statOf(cookies).st_mode & 07777, 0600u);
    EXPECT_EQ(statOf(home).st_mode & 07777, 0700u) << "the home is the user's alone";
    ::kill(pid_t(program.processId()), SIGTERM);
    TARN_WAIT_UNTIL(program.state() == QProcess::NotRunning, 90000);
    EXPECT_TRUE(targetsKept());
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(said.contains("replaced " + cookies + " (a link to " + planted.first().target)) << said.toStdString();
}

TEST_F(PlantedHomeStart, ARunFolderOfAnotherUserLeavesTheProgramStartingWithoutTheEntry)
{
    const QString run = QDir(home).filePath("run");
    ASSERT_TRUE(QDir().mkdir(run));
    ASSERT_EQ(::chmod(QFile::encodeName(run).constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(run).constData(), kPlanter, kPlanter), 0);
    // Started as a payment callback would start it: the program opens the URL itself.
    ASSERT_TRUE(start({"TarnUnionpapy://uppayresult?code=success"}));
    // Up: its delegate talks to the service (a start that waited for the entry would end instead).
    TARN_WAIT_UNTIL(service.count() > 0 || program.state() == QProcess::NotRunning, 90000);
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    ::kill(pid_t(program.processId()), SIGTERM);
    TARN_WAIT_UNTIL(program.state() == QProcess::NotRunning, 90000);
    EXPECT_EQ(program.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(said.contains("the URL entry is off for this start: the folder " + run + " belongs to another user"))
        << said.toStdString();
    // The planted folder is left as it was, and nothing of the program went into it.
    EXPECT_EQ(statOf(run).st_uid, kPlanter);
    EXPECT_TRUE(QDir(run).isEmpty());
}

TEST_F(PlantedHomeStart, WhatWasPlantedAtTheEntrysNamesIsRemovedAndASecondStartHandsItsUrlOver)
{
    const QString target = QDir(elsewhere).filePath("the-users-own");
    const QByteArray kept = "a file of the user's that a link led to";
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(kept) == kept.size());
    }
    const auto link = [&](const QString &at) { return plantLink(target, at); };
    struct Case
    {
        const char *name;
        bool atLock; // else at the socket's name
        std::function<bool(const QString &)> plant;
        QString said;
    };
    const Case cases[] = {
        {"a link at the lock's name", true, link, "a link to " + target + "; what it led to is left as it was"},
        {"another user's file at the lock's name", true, &plantFile, "a file of another user"},
        {"a link at the socket's name", false, link, "a link to " + target + "; what it led to is left as it was"},
        {"another user's file at the socket's name", false, &plantFile, "a file of another user"},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString socket = freshHomeWithOpenRun(QStringLiteral("home-%1").arg(++number));
        ASSERT_FALSE(socket.isEmpty());
        const QString lock = socket + ".lock";
        const QString at = c.atLock ? lock : socket;
        ASSERT_TRUE(c.plant(at));
        const int before = service.count();
        ASSERT_TRUE(start({"TarnUnionpapy://uppayresult?code=success"}));
        TARN_WAIT_UNTIL(service.count() > before || program.state() == QProcess::NotRunning, 90000);
        ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
        // A second start, as a payment vendor's return comes: the running program takes its URL, and it ends.
        QProcess second;
        ASSERT_TRUE(startAs(second, {"TarnUnionpapy://uppayresult?code=cancel"}));
        if (!waitUntil([&] { return second.state() == QProcess::NotRunning; }, 90000))
            ADD_FAILURE() << "the second start still runs: " << end(second);
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
        EXPECT_EQ(program.state(), QProcess::Running);
        // The program's own lock and socket stand at the names; what the link led to is as it was.
        EXPECT_TRUE(S_ISREG(statOf(lock).st_mode));
        EXPECT_EQ(statOf(lock).st_uid, ::getuid());
        EXPECT_TRUE(S_ISSOCK(statOf(socket).st_mode));
        EXPECT_EQ(statOf(socket).st_uid, ::getuid());
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), kept);
        EXPECT_EQ(end(program), 0);
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(said.count("URL entry: removed " + at + " (" + c.said), 1) << said.toStdString();
        EXPECT_FALSE(said.contains("the URL entry is off")) << said.toStdString();
    }
}

TEST_F(PlantedHomeStart, WhatCannotBeRemovedFromTheEntrysNamesLeavesEachStartRunningAtOnceWithoutTheEntry)
{
    struct Case
    {
        const char *name;
        bool atLock;
    };
    const Case cases[] = {{"another user's folder holding a file at the lock's name", true},
                          {"another user's folder holding a file at the socket's name", false}};
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString socket = freshHomeWithOpenRun(QStringLiteral("full-%1").arg(++number));
        ASSERT_FALSE(socket.isEmpty());
        const QString at = c.atLock ? socket + ".lock" : socket;
        ASSERT_TRUE(plantFullFolder(at));
        const QString line = "the URL entry is off for this start: " + at + " (a folder of another user) cannot be removed";
        // Each start says so and runs: the first, and a second that has nobody to hand its URL to.
        QProcess second;
        QProcess *const starts[] = {&program, &second};
        for (QProcess *process : starts) {
            ASSERT_TRUE(startAs(*process, {"TarnUnionpapy://uppayresult?code=success"}));
            QString said;
            TARN_WAIT_UNTIL((said += QString::fromLocal8Bit(process->readAllStandardError())).contains(line)
                                || process->state() == QProcess::NotRunning,
                            90000);
            EXPECT_TRUE(said.contains(line)) << said.toStdString();
            EXPECT_EQ(process->state(), QProcess::Running) << said.toStdString();
        }
        for (QProcess *process : starts)
            EXPECT_EQ(end(*process), 0);
        // What was planted is left as it was.
        EXPECT_EQ(statOf(at).st_uid, kPlanter);
        EXPECT_TRUE(QFileInfo::exists(QDir(at).filePath("inside")));
    }
}

} // namespace
