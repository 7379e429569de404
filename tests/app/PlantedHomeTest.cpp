// The program started on a home into which another user planted links and folders: it starts at once, writes
// nothing through what was planted, and says what it refused or removed.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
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
    bool start(const QStringList &arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TARN_API_BASE_URL", service.baseUrl());
        env.insert("TARN_HOME", home);
        env.remove("XDG_RUNTIME_DIR");
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TARN_PROGRAM), arguments);
        return program.waitForStarted(5000);
    }

    // Plants a link at `path` to `target`, as the other user would: the link is theirs.
    bool plantLink(const QString &target, const QString &path)
    {
        return QFile::link(target, path) && ::lchown(QFile::encodeName(path).constData(), kPlanter, kPlanter) == 0;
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

} // namespace
