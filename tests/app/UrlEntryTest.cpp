// `tarn URL` while the program runs: the second process hands the URL to the running one over the local socket,
// which routes it as a URL from another application (the payment callbacks), and ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "ShellTestSupport.h"
#include "app/TNEvents.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/InstanceChannel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"

using namespace tarn::test;

namespace {

// A user other than the one the tests run as (the super-user gives files to it).
constexpr uid_t kOtherUser = 65534;

// The socket files of a folder; the lock file beside a socket stays (removing it could let two programs each
// hold a lock of their own).
QStringList socketsIn(const QDir &folder)
{
    // A lookahead anchored at the start matches any name not ending in .lock; QDir::System is
    // needed for socket entries to be listed at all.
    static const QRegularExpression notLock(QStringLiteral("^(?!.*\\.lock$)"));
    return folder.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot).filter(notLock);
}

// Fixture for the URL entry tests: a fake service for the launch, and a recorder of the two
// payment events.
class UrlEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An anonymous user and an empty configuration are enough to answer the launch's
        // activation requests.
        service.on("member/currentUser.do", Reply::ok(QVariantMap{{"userType", "ANONYMOUS"}}));
        service.on("conf/multiGet.do", Reply::ok(QVariantMap{}));
        shelltest::useService(service.baseUrl());
        shelltest::registerFakeLoginScreen();
        // One observer object registers for both payment events; each handler records the event
        // name with the userInfo code, so a test sees which event fired and with what code.
        for (const QString &name : {TNEvents::kEventUnionPaymentResult, TNEvents::kEventWeixinPaymentResult}) {
            fd::NotificationCenter::instance().addObserver(&observer, name, [this, name](const fd::Notification &n) {
                events.append({name, n.userInfo.value("code")});
            });
        }
    }
    void TearDown() override
    {
        // Undoes listenForURLs, which several tests call.
        tk::Application::shared()->stopListeningForURLs();
        fd::NotificationCenter::instance().removeObserver(&observer);
        shelltest::closeConnections();
    }

    // Runs `tarn <arguments>` as a second process of this user and home folder; answers its exit code, or -1
    // when it did not end in time.
    int runSecondTarn(const QStringList &arguments)
    {
        QProcess second;
        // The child gets this process's environment plus the offscreen platform and the fake
        // service's address, so it shares the user, home and socket folder with the test.
        second.setProcessEnvironment(programEnvironment());
        second.start(QStringLiteral(TARN_PROGRAM), arguments);
        // -2: the child never started.
        if (!second.waitForStarted(5000))
            return -2;
        // This process serves the socket meanwhile, so its event loop keeps running.
        // A ceiling that only ends a hung start: a sanitized program starts slowly on a busy machine.
        if (!waitUntil([&] { return second.state() == QProcess::NotRunning; }, 90000)) {
            // Past the ceiling the child is killed and reaped before -1 is returned.
            second.kill();
            second.waitForFinished(2000);
            return -1;
        }
        // -3 when the child crashed or was killed, so only a normal exit yields its own exit code.
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -3;
    }

    QProcessEnvironment programEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TARN_API_BASE_URL", service.baseUrl());
        return env;
    }

    FakeService service;
    // Context object of the notification registrations, removed in TearDown.
    QObject observer;
    QList<QPair<QString, QVariant>> events;
};

TEST_F(UrlEntry, UrlGivenToASecondTarnIsRoutedByTheRunningOne)
{
    shelltest::launchProgram();
    // Makes this process the running program that a second start hands its URL to.
    ASSERT_TRUE(tk::Application::shared()->listenForURLs());

    struct Case
    {
        const char *url;
        QString event;
        QVariant code;
    };
    // Each URL scheme maps to one payment event; the second case expects its code as the number
    // -2, the first as text.
    const Case cases[] = {
        {"TarnUnionpapy://uppayresult?code=success", TNEvents::kEventUnionPaymentResult, "success"},
        {"wx5f0c2e9a1d7b3846://pay/?returnKey=&ret=-2", TNEvents::kEventWeixinPaymentResult, -2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        events.clear();
        // Exit code 0 means the second start handed the URL over and ended.
        EXPECT_EQ(runSecondTarn({QString::fromUtf8(c.url)}), 0);
        // The event arrives through this process's loop after the hand-over; exactly one means the
        // URL was not routed twice.
        TARN_WAIT_UNTIL(!events.isEmpty(), 30000);
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events.first().first, c.event);
        EXPECT_EQ(events.first().second, c.code);
    }
}

TEST_F(UrlEntry, SocketIsTheOwnersOnlyAndTakesOneUrlPerConnection)
{
    fd::InstanceChannel channel;
    QList<QUrl> opened;
    // A standalone channel with no program launched; the callback's return becomes the answer a
    // peer gets, and here it always accepts.
    ASSERT_TRUE(channel.listen([&](const QUrl &url) {
        opened.append(url);
        return true;
    }));
    const QFileInfo socketFile(channel.fullServerName());
    ASSERT_TRUE(socketFile.exists());
    // No group or other read/write bits: only the owner may connect.
    EXPECT_EQ(socketFile.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(socketFile.ownerId(), uint(getuid()));
    // The server name holds the user id, so each user has a socket name of their own.
    EXPECT_TRUE(fd::InstanceChannel::serverName().contains(QString::number(getuid())));

    // Text that is no URL is answered "0" and opens nothing.
    QLocalSocket peer;
    // A raw socket speaks the protocol directly: one line sent, one line answered.
    peer.connectToServer(fd::InstanceChannel::serverName());
    TARN_WAIT_UNTIL(peer.state() == QLocalSocket::ConnectedState, 30000);
    peer.write("not a url\n");
    TARN_WAIT_UNTIL(peer.canReadLine(), 30000);
    EXPECT_EQ(peer.readLine(), "0\n");
    EXPECT_TRUE(opened.isEmpty());

    // Handing over from this process reaches the listener.
    std::optional<bool> handed;
    fd::InstanceChannel sender;
    // handOver reports through a callback once an answer arrives; the optional tells "not yet"
    // apart from false.
    sender.handOver(QUrl("tarnunionpapy://uppayresult?code=cancel"), [&](bool ok) { handed = ok; });
    TARN_WAIT_UNTIL(handed.has_value(), 30000);
    EXPECT_TRUE(*handed);
    EXPECT_EQ(opened, QList<QUrl>{QUrl("tarnunionpapy://uppayresult?code=cancel")});
}

TEST_F(UrlEntry, HandingOverWithNobodyListeningFails)
{
    std::optional<bool> handed;
    fd::InstanceChannel sender;
    sender.handOver(QUrl("tarnunionpapy://uppayresult?code=cancel"), [&](bool ok) { handed = ok; });
    TARN_WAIT_UNTIL(handed.has_value(), 30000);
    // With no listener the hand-over still calls back, with false, rather than never reporting.
    EXPECT_FALSE(*handed);
}


TEST_F(UrlEntry, ASecondStartWithoutAUrlBringsTheRunningOneForwardAndEnds)
{
    shelltest::launchProgram();
    ASSERT_TRUE(tk::Application::shared()->listenForURLs());
    tk::Window *window = tk::Application::shared()->keyWindow();
    ASSERT_NE(window, nullptr);
    // Shown so it can be the active window that a second start brings forward.
    window->show();
    // No arguments and an argument that is no URL both count as a plain start: the second process
    // raises the running window and exits 0.
    for (const QStringList &arguments : {QStringList(), QStringList{"not a url"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QWidget other;
        other.show();
        // Another window is activated first, so the later wait proves the running window was
        // raised, not merely left active.
        other.activateWindow();
        TARN_WAIT_UNTIL(QApplication::activeWindow() == &other, 3000);
        EXPECT_EQ(runSecondTarn(arguments), 0);
        TARN_WAIT_UNTIL(QApplication::activeWindow() == window, 3000);
    }
    // The running program still has its door.
    events.clear();
    // After those plain starts a URL hand-over still reaches the running program.
    EXPECT_EQ(runSecondTarn({"TarnUnionpapy://uppayresult?code=fail"}), 0);
    TARN_WAIT_UNTIL(events.size() == 1, 3000);
    EXPECT_EQ(events.first().second, "fail");
}

// Binds a socket file at `path` and closes it without removing the file, as a program that was killed leaves it.
bool leaveStaleSocket(const QString &path)
{
    // The path must be shorter than sun_path for the zeroed address to leave it NUL-terminated.
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding creates the socket file; closing without unlinking leaves the file with nobody
    // listening behind it.
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    // True only when the bind worked and the file is still on disk.
    return bound && QFileInfo::exists(path);
}

TEST_F(UrlEntry, ARunningProgramKeepsItsSocketAndOnlyAnUnansweredOneIsReplaced)
{
    QList<QUrl> opened;
    // Held in a unique_ptr so it can be destroyed mid-test, freeing the name.
    auto first = std::make_unique<fd::InstanceChannel>();
    ASSERT_TRUE(first->listen([&](const QUrl &url) {
        opened.append(url);
        return true;
    }));
    fd::InstanceChannel second;
    // Listening at a name someone still answers on is refused, and the first channel keeps
    // listening.
    EXPECT_FALSE(second.listen([](const QUrl &) { return true; }));
    EXPECT_TRUE(first->isListening());
    std::optional<bool> handed;
    fd::InstanceChannel sender;
    sender.handOver(QUrl("tarnunionpapy://uppayresult?code=success"), [&](bool ok) { handed = ok; });
    TARN_WAIT_UNTIL(handed.has_value(), 5000);
    EXPECT_TRUE(*handed);
    EXPECT_EQ(opened, QList<QUrl>{QUrl("tarnunionpapy://uppayresult?code=success")});

    // Nobody answers on a socket left by a program that ended: the next program takes the name.
    first.reset();
    const QString name = fd::InstanceChannel::serverName();
    ASSERT_TRUE(leaveStaleSocket(name));
    // With first gone, nobody answers at the stale file, so second's listen replaces it and ends
    // up at that exact name.
    EXPECT_TRUE(second.listen([](const QUrl &) { return true; }));
    EXPECT_EQ(second.fullServerName(), name);
}

// The warning lines of this process while it lives.
class EntryWarnings
{
public:
    // Installs keep as the Qt message handler, remembering the previous one, and empties the
    // shared list so only this object's lifetime is captured.
    EntryWarnings() : m_previous(qInstallMessageHandler(&EntryWarnings::keep)) { lines().clear(); }
    // Restores the handler that was installed before.
    ~EntryWarnings() { qInstallMessageHandler(m_previous); }
    // Not copyable: a copy's destructor would restore the handler a second time.
    EntryWarnings(const EntryWarnings &) = delete;
    EntryWarnings &operator=(const EntryWarnings &) = delete;
    // Static because a Qt message handler is a plain function with no object to write into.
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }

private:
    // Only warnings are kept; other messages are dropped, not passed to the previous handler.
    static void keep(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg)
            lines() << text;
    }
    QtMessageHandler m_previous;
};

// lstat describes a link itself, not its target.
struct stat entryStat(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_mode = 0;
    return info;
}

bool writeEntryFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written; WriteOnly truncates an existing
    // file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Takes away whatever a case (or one that failed) left at the entry's names; nobody holds the lock meanwhile.
void clearEntryNames()
{
    const QString socket = fd::InstanceChannel::serverName();
    // Both the socket name and the lock file beside it, so each case starts with neither.
    for (const QString &name : {socket, socket + ".lock"}) {
        // A link to a folder is not a folder under lstat, so it is removed as a file and the
        // folder it pointed to stays.
        if (S_ISDIR(entryStat(name).st_mode))
            QDir(name).removeRecursively();
        else
            QFile::remove(name);
    }
}

TEST_F(UrlEntry, WhatIsNotTheProgramsOwnAtTheLockOrSocketNameIsRemovedWithoutFollowingIt)
{
    const QString socket = fd::InstanceChannel::serverName();
    // The lock file sits beside the socket, at the socket's name plus .lock.
    const QString lock = socket + ".lock";
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // A file outside the entry names for links to point at; after each case its bytes and kind
    // must be unchanged, showing that links were removed, not followed.
    const QString target = elsewhere.filePath("the-users-own");
    const QByteArray kept = "a file of the user's that a link led to";
    ASSERT_TRUE(writeEntryFile(target, kept));
    const auto link = [&](const QString &at) { return QFile::link(target, at); };
    const auto dangling = [&](const QString &at) { return QFile::link(elsewhere.filePath("missing"), at); };
    const auto openToAll = [](const QString &at) {
        // chmod after creating, since the umask may strip group and other write bits at open.
        return writeEntryFile(at, "x") && ::chmod(QFile::encodeName(at).constData(), 0666) == 0;
    };
    const auto ownFile = [](const QString &at) { return writeEntryFile(at, "x"); };
    // A named pipe: not a regular file, so it may not stand as the lock.
    const auto pipe = [](const QString &at) { return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0; };
    const auto folder = [](const QString &at) { return QDir().mkdir(at); };
    // Giving a file to another user needs the super-user, hence needsSuperUser on its case.
    const auto othersFile = [](const QString &at) {
        return writeEntryFile(at, "x") && ::chmod(QFile::encodeName(at).constData(), 0600) == 0
               && ::chown(QFile::encodeName(at).constData(), kOtherUser, kOtherUser) == 0;
    };
    // Another user's program listening at the name: it answers, as the user's own running program would.
    QLocalServer squatter;
    // NoOptions leaves the socket file's mode as the umask makes it.
    squatter.setSocketOptions(QLocalServer::NoOptions);
    const auto othersSocket = [&](const QString &at) {
        // lchown changes the socket file itself: the server still answers, but the file now
        // belongs to another user.
        return squatter.listen(at) && ::lchown(QFile::encodeName(at).constData(), kOtherUser, kOtherUser) == 0;
    };
    struct Case
    {
        const char *name;
        QString at;
        std::function<bool(const QString &)> plant;
        QString said;
        bool needsSuperUser = false; // to give a file to another user
    };
    // Each case plants one kind of foreign entry at one of the two names, with the reason text the
    // removal warning must carry after "URL entry: removed <path> (".
    const Case cases[] = {
        {"a link at the lock's name", lock, link, "a link to " + target + "; what it led to is left as it was"},
        {"a link to nothing at the lock's name", lock, dangling, "a link to " + elsewhere.filePath("missing")},
        {"a file others could write at the lock's name", lock, openToAll, "a file others could write"},
        {"a pipe at the lock's name", lock, pipe, "no regular file"},
        {"a folder at the lock's name", lock, folder, "a folder"},
        {"another user's file at the lock's name", lock, othersFile, "a file of another user", true},
        {"a link at the socket's name", socket, link, "a link to " + target + "; what it led to is left as it was"},
        {"a link to nothing at the socket's name", socket, dangling, "a link to " + elsewhere.filePath("missing")},
        {"a file at the socket's name", socket, ownFile, "a file the program does not keep there"},
        {"a folder at the socket's name", socket, folder, "a folder"},
        {"another user's socket at the socket's name, answered", socket, othersSocket, "a file of another user", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases that give a file to another user run only as root.
        if (c.needsSuperUser && ::getuid() != 0)
            continue;
        // Closing the squatter and clearing both names starts each case from empty; close matters
        // only after the case that listened.
        squatter.close();
        clearEntryNames();
        ASSERT_TRUE(c.plant(c.at));
        // Made after planting, so only the channel's warnings are captured.
        EntryWarnings warnings;
        {
            // In its own scope, so the channel has closed before the warnings are counted; while
            // it listens, the lock must be a regular file of this user and the socket name a real
            // socket.
            fd::InstanceChannel channel;
            ASSERT_TRUE(channel.listen([](const QUrl &) { return true; })) << channel.refusal().toStdString();
            EXPECT_TRUE(channel.refusal().isEmpty());
            EXPECT_TRUE(S_ISREG(entryStat(lock).st_mode));
            EXPECT_EQ(entryStat(lock).st_uid, ::getuid());
            EXPECT_TRUE(S_ISSOCK(entryStat(socket).st_mode));
            EXPECT_EQ(channel.fullServerName(), socket);
        }
        // Exactly one matching warning: the entry was removed once and reported with the expected
        // reason.
        EXPECT_EQ(warnings.lines().filter("URL entry: removed " + c.at + " (" + c.said).size(), 1)
            << warnings.lines().join('\n').toStdString();
        // The link target still holds its bytes and is still a regular file.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), kept);
        EXPECT_TRUE(S_ISREG(entryStat(target).st_mode));
    }
    // Leaves no planted entry for later tests.
    clearEntryNames();
}

TEST_F(UrlEntry, WhatCannotBeRemovedLeavesNoEntryAndTheNameFree)
{
    const QString socket = fd::InstanceChannel::serverName();
    const QString lock = socket + ".lock";
    struct Case
    {
        const char *name;
        QString at;
    };
    // A folder with a file inside is not removed, so listen must fail and say why.
    const Case cases[] = {{"a folder holding a file at the lock's name", lock},
                          {"a folder holding a file at the socket's name", socket}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearEntryNames();
        ASSERT_TRUE(QDir().mkdir(c.at) && writeEntryFile(QDir(c.at).filePath("inside"), "x"));
        fd::InstanceChannel channel;
        EXPECT_FALSE(channel.listen([](const QUrl &) { return true; }));
        // refusal() starts with the path and what was found there.
        EXPECT_TRUE(channel.refusal().startsWith(c.at + " (a folder) cannot be removed")) << channel.refusal().toStdString();
        // A start that cannot serve does not keep the name: the next one takes it, in place of waiting for it.
        EXPECT_FALSE(channel.hasClaimed());
        fd::InstanceChannel next;
        // At the socket's name the lock is free and the claim succeeds; at the lock's name the
        // folder still blocks it.
        EXPECT_EQ(next.claim(), c.at == lock ? fd::InstanceChannel::Claim::Failed : fd::InstanceChannel::Claim::Taken)
            << next.refusal().toStdString();
        // Nothing of it was taken away.
        EXPECT_TRUE(QFileInfo::exists(QDir(c.at).filePath("inside")));
    }
    clearEntryNames();
}

TEST_F(UrlEntry, OnlyAStartThatHoldsTheLockMakesOthersHandOver)
{
    fd::InstanceChannel first;
    ASSERT_EQ(first.claim(), fd::InstanceChannel::Claim::Taken) << first.refusal().toStdString();
    // Claiming again on the holder gives Taken again.
    EXPECT_EQ(first.claim(), fd::InstanceChannel::Claim::Taken);
    fd::InstanceChannel second;
    // Held: another channel in this process holds the lock, so this one may only hand over, and
    // its listen fails without keeping a claim.
    EXPECT_EQ(second.claim(), fd::InstanceChannel::Claim::Held);
    EXPECT_FALSE(second.listen([](const QUrl &) { return true; }));
    EXPECT_FALSE(second.hasClaimed());
    first.close();
    // Once the holder closes, the lock is free and the next claim takes it.
    EXPECT_EQ(second.claim(), fd::InstanceChannel::Claim::Taken);
}

// A program answers at the entry's name, but not as the user's own socket there: through a link to a program of the
// user's elsewhere, or on another user's socket (its program runs as this user: only the file tells them apart).
TEST_F(UrlEntry, AHandOverAsksNoSocketThroughALinkAtItsNameNorOneOfAnotherUser)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString socket = fd::InstanceChannel::serverName();
    struct Case
    {
        const char *name;
        QString listenAt;
        std::function<bool(const QString &listening)> plant;
        bool needsSuperUser = false;
    };
    const Case cases[] = {
        {"a link to a program of the user's elsewhere", elsewhere.filePath("s"),
         [&](const QString &listening) { return QFile::link(listening, socket); }},
        {"another user's socket", socket,
         [](const QString &listening) {
             return ::lchown(QFile::encodeName(listening).constData(), kOtherUser, kOtherUser) == 0;
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsSuperUser && ::getuid() != 0)
            continue;
        clearEntryNames();
        QLocalServer other;
        // A plain server that accepts anything and answers "1", so a wrongly made connection would
        // show as a successful hand-over.
        other.setSocketOptions(QLocalServer::NoOptions);
        ASSERT_TRUE(other.listen(c.listenAt));
        int connections = 0;
        // Counts every connection and answers each with the accept reply.
        QObject::connect(&other, &QLocalServer::newConnection, &other, [&] {
            while (QLocalSocket *peer = other.nextPendingConnection()) {
                ++connections;
                peer->write("1\n");
            }
        });
        // Planted after listening: a link at the real name to the server elsewhere, or a change of
        // owner of the socket file at the real name.
        ASSERT_TRUE(c.plant(other.fullServerName()));
        std::optional<bool> handed;
        fd::InstanceChannel sender;
        sender.handOver(QUrl("tarnunionpapy://uppayresult?code=success"), [&](bool ok) { handed = ok; });
        TARN_WAIT_UNTIL(handed.has_value(), 5000);
        EXPECT_FALSE(*handed);
        // The hand-over must fail with the server never seeing a connection.
        EXPECT_EQ(connections, 0);
    }
    clearEntryNames();
}

TEST_F(UrlEntry, SocketLivesInAFolderOnlyTheUserCanEnter)
{
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Both the value and whether it was set are kept, so an unset variable is restored as unset,
    // not as empty.
    const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    QTemporaryDir folders;
    ASSERT_TRUE(folders.isValid());
    const QString privateDir = folders.filePath("private");
    const QString openDir = folders.filePath("open");
    // Only the private folder is left at 0700; the open one at 0755 lets others enter.
    ASSERT_TRUE(QDir().mkdir(privateDir) && QDir().mkdir(openDir));
    ::chmod(QFile::encodeName(privateDir).constData(), 0700);
    ::chmod(QFile::encodeName(openDir).constData(), 0755);
    // The folder used when the runtime folder is not usable: run inside the program's home.
    const QString inHome = QDir(fd::Files::homeDir()).filePath("run");
    struct Case
    {
        const char *name;
        std::optional<QString> runtime;
        QString folder;
    };
    // Only a runtime folder that exists, is absolute and only the user may enter is used; every
    // other case falls back to the home folder.
    const Case cases[] = {
        {"the user's runtime folder", privateDir, privateDir},
        {"a runtime folder others can enter", openDir, inHome},
        {"a missing runtime folder", folders.filePath("missing"), inHome},
        {"a relative runtime folder", QString("relative"), inHome},
        {"no runtime folder", std::nullopt, inHome},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.runtime)
            qputenv("XDG_RUNTIME_DIR", c.runtime->toUtf8());
        else
            qunsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(fd::InstanceChannel::socketFolder(), c.folder);
        const QString name = fd::InstanceChannel::serverName();
        // The server name lies directly in the chosen folder.
        EXPECT_EQ(QFileInfo(name).absolutePath(), c.folder);
        struct stat info{};
        ASSERT_EQ(::lstat(QFile::encodeName(c.folder).constData(), &info), 0);
        // Whichever folder is chosen must exist with mode 0700 and this user as owner.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(info.st_uid, ::getuid());
        fd::InstanceChannel channel;
        ASSERT_TRUE(channel.listen([](const QUrl &) { return true; }));
        EXPECT_EQ(channel.fullServerName(), name);
    }
    // Restores the runtime variable for later tests.
    if (hadRuntime)
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

TEST_F(UrlEntry, BothEndsTalkOnlyToAPeerOfTheirUser)
{
    // One more than this user's id: a peer user that no connection in this test can have.
    const uint stranger = uint(::getuid()) + 1;
    struct Case
    {
        const char *name;
        bool listenerTrusts;
        bool senderTrusts;
    };
    const Case cases[] = {{"the listener refuses", false, true}, {"the sender refuses", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QUrl> opened;
        fd::InstanceChannel listener;
        // The listener now expects a peer of another user, so this process's connection does not
        // match.
        if (!c.listenerTrusts)
            listener.setPeerUserId(stranger);
        ASSERT_TRUE(listener.listen([&](const QUrl &url) {
            opened.append(url);
            return true;
        }));
        fd::InstanceChannel sender;
        if (!c.senderTrusts)
            sender.setPeerUserId(stranger);
        std::optional<bool> handed;
        sender.handOver(QUrl("tarnunionpapy://uppayresult?code=success"), [&](bool ok) { handed = ok; });
        TARN_WAIT_UNTIL(handed.has_value(), 5000);
        // Either end refusing makes the hand-over report false.
        EXPECT_FALSE(*handed);
        EXPECT_TRUE(opened.isEmpty()); // a listener opens before it answers; a refusing sender sends nothing
    }
}

TEST_F(UrlEntry, ALineLongerThanTheLimitIsRefusedWhole)
{
    QList<QUrl> opened;
    fd::InstanceChannel channel;
    ASSERT_TRUE(channel.listen([&](const QUrl &url) {
        opened.append(url);
        return true;
    }));
    // Each case's line is this prefix padded with 'a' up to the case's exact byte size.
    const QByteArray head = "tarnunionpapy://uppayresult?code=";
    const int limit = fd::InstanceChannel::kMaxUrlBytes;
    struct Case
    {
        const char *name;
        int size;
        QByteArray answer;
    };
    const Case cases[] = {
        {"at the limit", limit, "1\n"},
        {"one byte over", limit + 1, "0\n"},
        {"far over", 100000, "0\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // With size limit+1 the line is limit+1 bytes before its newline.
        const QByteArray line = head + QByteArray(c.size - head.size(), 'a');
        QLocalSocket peer;
        peer.connectToServer(fd::InstanceChannel::serverName());
        TARN_WAIT_UNTIL(peer.state() == QLocalSocket::ConnectedState, 3000);
        peer.write(line + '\n');
        // The wait also ends if the listener drops the connection, in which case readLine yields
        // no answer and the check fails.
        TARN_WAIT_UNTIL(peer.canReadLine() || peer.state() == QLocalSocket::UnconnectedState, 5000);
        EXPECT_EQ(peer.readLine(), c.answer);
        // The opened URL must equal the line read as an encoded URL.
        if (c.answer == "1\n")
            EXPECT_EQ(opened, QList<QUrl>{QUrl::fromEncoded(line)});
        else
            EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(UrlEntry, TheProgramRemovesItsSocketWhenItIsToldToEnd)
{
    // Both terminating signals must end the program normally, with code 0.
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signalNumber));
        // A program of a home of its own, so it is the first one there.
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env = programEnvironment();
        env.insert("TARN_HOME", home.path());
        // An own home and no runtime folder put the socket in the home's run folder, where the
        // test can count it.
        env.remove("XDG_RUNTIME_DIR");
        const QDir run(QDir(home.path()).filePath("run"));
        const auto sockets = [&] { return socketsIn(run); };
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TARN_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(5000));
        // Waits for the socket to appear, or for an early exit, which the size check then reports.
        TARN_WAIT_UNTIL(!sockets().isEmpty() || program.state() == QProcess::NotRunning, 90000);
        ASSERT_EQ(sockets().size(), 1);
        ::kill(pid_t(program.processId()), signalNumber);
        TARN_WAIT_UNTIL(program.state() == QProcess::NotRunning, 90000);
        // A normal exit with code 0 after the signal shows it was handled rather than fatal.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        // socketsIn ignores the lock file, so only the socket must be gone.
        EXPECT_TRUE(sockets().isEmpty()) << sockets().join(' ').toStdString();
    }
}

TEST_F(UrlEntry, OfTwoStartsAtTheSameMomentExactlyOneRunsAndServes)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = programEnvironment();
    env.insert("TARN_HOME", home.path());
    env.remove("XDG_RUNTIME_DIR");
    QProcess first;
    QProcess second;
    for (QProcess *program : {&first, &second})
        program->setProcessEnvironment(env);
    first.start(QStringLiteral(TARN_PROGRAM), {});
    second.start(QStringLiteral(TARN_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(5000) && second.waitForStarted(5000));
    // One hands its start over to the other and ends; the other runs on and serves the entry.
    TARN_WAIT_UNTIL(first.state() == QProcess::NotRunning || second.state() == QProcess::NotRunning, 90000);
    // Whichever ended first is the one that handed over; the other must still run.
    QProcess &ended = first.state() == QProcess::NotRunning ? first : second;
    QProcess &running = &ended == &first ? second : first;
    EXPECT_EQ(ended.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ended.exitCode(), 0) << ended.readAllStandardError().toStdString();
    EXPECT_EQ(running.state(), QProcess::Running);
    const QDir run(QDir(home.path()).filePath("run"));
    // Exactly one socket: the one running program serves the entry.
    TARN_WAIT_UNTIL(socketsIn(run).size() == 1, 90000);
    // A third start hands over to the running one.
    QProcess third;
    third.setProcessEnvironment(env);
    third.start(QStringLiteral(TARN_PROGRAM), {});
    TARN_WAIT_UNTIL(third.state() == QProcess::NotRunning, 90000);
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_EQ(running.state(), QProcess::Running);
    ::kill(pid_t(running.processId()), SIGTERM);
    // The survivor is ended with SIGTERM so it does not outlive the test.
    TARN_WAIT_UNTIL(running.state() == QProcess::NotRunning, 90000);
}

TEST_F(UrlEntry, AHomeFolderOfAnotherUserIsRefused)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Another user's folder: as root one of nobody's, else one of root's.
    QString home = QDir::rootPath();
    if (::getuid() == 0) {
        home = folder.filePath("theirs");
        ASSERT_TRUE(QDir().mkdir(home));
        // Gives the folder to the same other user id as kOtherUser.
        ASSERT_EQ(::chown(QFile::encodeName(home).constData(), 65534, 65534), 0);
    }
    QProcessEnvironment env = programEnvironment();
    env.insert("TARN_HOME", home);
    env.remove("XDG_RUNTIME_DIR");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TARN_PROGRAM), {"TarnUnionpapy://uppayresult?code=success"});
    ASSERT_TRUE(program.waitForStarted(5000));
    TARN_WAIT_UNTIL(program.state() == QProcess::NotRunning, 90000);
    // A refused home ends the start with code 1, says why on standard error, and makes no run
    // folder there.
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardError().contains("belongs to another user"));
    EXPECT_FALSE(QFileInfo::exists(QDir(home).filePath("run")));
}

} // namespace
