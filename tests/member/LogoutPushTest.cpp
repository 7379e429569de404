// The device's push stream ends with the member's session: after 我的 → 帐号安全 → 退出登录 the stream is closed and
// stays closed (the service counts no device of the member, a push reaches nobody), and the next login opens it
// again.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DemoService.h"
#include "MemberTestSupport.h"
#include "PushHub.h"
#include "app/TNLoginInfoPersist.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/PushStream.h"
#include "platform/ui/AlertController.h"

namespace ui = tarn::test::ui;
using namespace membertest;

namespace {

const QString kLogoutPhone = QStringLiteral("13800138000");

class LogoutPush : public ::testing::Test
{
protected:
    void SetUp() override
    {
        demo = std::make_unique<demo::InProcess>(folder.path());
        fd::Settings::set("TARN_API_BASE_URL", demo->baseUrl().toUtf8());
        fd::Settings::set("TARN_PUSH_URL", (demo->baseUrl() + "/push/stream").toUtf8());
    }
    void TearDown() override
    {
        delete sdk::PushService::stream();
        fd::Settings::unset("TARN_PUSH_URL");
        TNLoginInfoPersist::clearLoginInfo();
        clearMessages();
        closeConnections();
    }

    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
};

} // namespace

TEST_F(LogoutPush, LogoutClosesTheStreamUntilTheNextLogin)
{
    AppDelegate *delegate = launchProgram();
    logIn(delegate, kLogoutPhone, "demo1234");
    if (HasFatalFailure())
        return;
    TARN_WAIT_UNTIL(sdk::PushService::stream() && sdk::PushService::stream()->isConnected(), 15000);
    TARN_WAIT_UNTIL(demo::PushHub::instance().connectedCount(kLogoutPhone) == 1);

    ASSERT_NO_FATAL_FAILURE(logOut(delegate));

    // The service sees the device go; a move of the member's order reaches no device.
    TARN_WAIT_UNTIL(demo::PushHub::instance().connectedCount(kLogoutPhone) == 0);
    sdk::PushStream *stream = sdk::PushService::stream();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->isConnected());
    EXPECT_TRUE(stream->isClosed());
    EXPECT_EQ(stream->pendingRetryMs(), -1) << "no connection waits to be made";
    EXPECT_EQ(demo::PushHub::instance().send(kLogoutPhone, {{"aps", QVariantMap{{"alert", "运单已送达"}}}}), 0);
    tarn::test::settle();
    EXPECT_EQ(tk::AlertController::visibleAlert(), nullptr);

    // The next login opens it again, with the new session.
    logIn(delegate, kLogoutPhone, "demo1234");
    if (HasFatalFailure())
        return;
    TARN_WAIT_UNTIL(demo::PushHub::instance().connectedCount(kLogoutPhone) == 1, 15000);
    TARN_WAIT_UNTIL(sdk::PushService::stream()->isConnected());
    EXPECT_FALSE(sdk::PushService::stream()->isClosed());
}
