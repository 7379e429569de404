// `tarn URL` while the program runs: the second process hands the URL to the running one over the local socket,
// which routes it as a URL from another application (the payment callbacks), and ends.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>

#include "ShellTestSupport.h"
#include "app/TNEvents.h"
#include "platform/foundation/InstanceChannel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"

using namespace tarn::test;

namespace {

class UrlEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service.on("member/currentUser.do", Reply::ok(QVariantMap{{"userType", "ANONYMOUS"}}));
        service.on("conf/multiGet.do", Reply::ok(QVariantMap{}));
        shelltest::useService(service.baseUrl());
        shelltest::registerFakeLoginScreen();
        for (const QString &name : {TNEvents::kEventUnionPaymentResult, TNEvents::kEventWeixinPaymentResult}) {
            fd::NotificationCenter::instance().addObserver(&observer, name, [this, name](const fd::Notification &n) {
                events.append({name, n.userInfo.value("code")});
            });
        }
    }
    void TearDown() override
    {
        fd::NotificationCenter::instance().removeObserver(&observer);
        shelltest::closeConnections();
    }

    // Runs `tarn <arguments>` as a second process of this user and home folder; answers its exit code, or -1
    // when it did not end in time.
    int runSecondTarn(const QStringList &arguments)
    {
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TARN_API_BASE_URL", service.baseUrl());
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(TARN_PROGRAM), arguments);
        if (!second.waitForStarted(5000))
            return -2;
        // This process serves the socket meanwhile, so its event loop keeps running.
        if (!waitUntil([&] { return second.state() == QProcess::NotRunning; }, 20000)) {
            second.kill();
            second.waitForFinished(2000);
            return -1;
        }
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -3;
    }

    FakeService service;
    QObject observer;
    QList<QPair<QString, QVariant>> events;
};

TEST_F(UrlEntry, UrlGivenToASecondTarnIsRoutedByTheRunningOne)
{
    shelltest::launch();
    ASSERT_TRUE(tk::Application::shared()->listenForURLs());

    struct Case
    {
        const char *url;
        QString event;
        QVariant code;
    };
    const Case cases[] = {
        {"TarnUnionpapy://uppayresult?code=success", TNEvents::kEventUnionPaymentResult, "success"},
        {"wx5f0c2e9a1d7b3846://pay/?returnKey=&ret=-2", TNEvents::kEventWeixinPaymentResult, -2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        events.clear();
        EXPECT_EQ(runSecondTarn({QString::fromUtf8(c.url)}), 0);
        TARN_WAIT_UNTIL(!events.isEmpty(), 3000);
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events.first().first, c.event);
        EXPECT_EQ(events.first().second, c.code);
    }
}

TEST_F(UrlEntry, SocketIsTheOwnersOnlyAndTakesOneUrlPerConnection)
{
    fd::InstanceChannel channel;
    QList<QUrl> opened;
    ASSERT_TRUE(channel.listen([&](const QUrl &url) {
        opened.append(url);
        return true;
    }));
    const QFileInfo socketFile(channel.fullServerName());
    ASSERT_TRUE(socketFile.exists());
    EXPECT_EQ(socketFile.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(socketFile.ownerId(), uint(getuid()));
    EXPECT_TRUE(fd::InstanceChannel::serverName().contains(QString::number(getuid())));

    // Text that is no URL is answered "0" and opens nothing.
    QLocalSocket peer;
    peer.connectToServer(fd::InstanceChannel::serverName());
    TARN_WAIT_UNTIL(peer.state() == QLocalSocket::ConnectedState, 3000);
    peer.write("not a url\n");
    TARN_WAIT_UNTIL(peer.canReadLine(), 3000);
    EXPECT_EQ(peer.readLine(), "0\n");
    EXPECT_TRUE(opened.isEmpty());

    // Handing over from this process reaches the listener.
    std::optional<bool> handed;
    fd::InstanceChannel sender;
    sender.handOver(QUrl("tarnunionpapy://uppayresult?code=cancel"), [&](bool ok) { handed = ok; });
    TARN_WAIT_UNTIL(handed.has_value(), 5000);
    EXPECT_TRUE(*handed);
    EXPECT_EQ(opened, QList<QUrl>{QUrl("tarnunionpapy://uppayresult?code=cancel")});
}

TEST_F(UrlEntry, HandingOverWithNobodyListeningFails)
{
    std::optional<bool> handed;
    fd::InstanceChannel sender;
    sender.handOver(QUrl("tarnunionpapy://uppayresult?code=cancel"), [&](bool ok) { handed = ok; });
    TARN_WAIT_UNTIL(handed.has_value(), 6000);
    EXPECT_FALSE(*handed);
}

} // namespace
