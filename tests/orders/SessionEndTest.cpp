// What belongs to a member's session goes when it ends, in the started program against the fake service. The first
// member has the 支付宝 sheet of an order up over its pay screen, an order flow begun on 发货, and a push alert
// waiting behind the sheet, when the password is changed elsewhere: the next activation's silent login is refused.
// The sheet is answered as 取消支付 (the pay screen is told), the waiting alert is dropped and the login screen is
// on top. Then another member logs in and finds every tab at its root, nothing of the first member's to go back to;
// the same member logging in again finds the screens as they were.
#include <QPointer>
#include <atomic>
#include <gtest/gtest.h>

#include "WaybillTestSupport.h"
#include "app/TNOrderStepScreen.h"
#include "net/AIFApiProxy.h"
#include "orders/TNOrderPaymentViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/PaymentSheet.h"
#include "platform/ui/AlertController.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::RecordedRequest;
using tarn::test::Reply;

namespace {

const QString kFirst = QStringLiteral("13800138000");
const QString kSecond = QStringLiteral("13900139000");

class SessionEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        waybilltest::forgetLogin();
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        waybilltest::answerPayRequests(service);
        service.on("alipay/notify.do", Reply::ok());
        service.on("index/home.do", Reply::ok(QVariantMap{}));
        service.on("conf/multiGet.do", Reply::ok(QVariantMap{}));
        // The first member's password is changed elsewhere once `changed` is set: the old one is refused and the
        // sessions it opened are over.
        service.on("member/login.do", [this](const RecordedRequest &request) {
            const QString phone = request.form.value("phone").toString();
            const QString password = request.form.value("password").toString();
            const QString firstPassword = changed ? QStringLiteral("demo5678") : QStringLiteral("demo1234");
            if (!((phone == kFirst && password == firstPassword) || (phone == kSecond && password == "tarn2015")))
                return Reply::envelope("QZ10002", "用户名或密码错误");
            Reply reply = Reply::ok(QVariantMap{{"id", "m" + phone}, {"phone", phone}, {"userType", "MEMBER"}});
            reply.headers.append({"Set-Cookie", "SESSION=" + phone.toLatin1() + (changed ? "-2" : "-1") + "; Path=/"});
            return reply;
        });
        service.on("member/currentUser.do", [this](const RecordedRequest &request) {
            const QByteArray cookie = request.header("Cookie");
            const bool over = !cookie.contains("SESSION=") || (changed && cookie.contains("SESSION=13800138000-1"));
            if (over)
                return Reply::ok(QVariantMap{{"userType", "ANONYMOUS"}});
            const int at = cookie.indexOf("SESSION=");
            const QString phone = QString::fromLatin1(cookie.mid(at + 8, 11));
            return Reply::ok(QVariantMap{{"id", "m" + phone}, {"phone", phone}, {"userType", "MEMBER"}});
        });
        delegate = waybilltest::launchProgram();
        tarn::test::settle();
    }
    void TearDown() override
    {
        tk::MessageOverlay::dismiss();
        waybilltest::closeConnections();
    }

    tk::NavigationController *tab(int tag) { return waybilltest::tab(delegate, tag); }
    void select(int tag)
    {
        TNMainTabController *tabs = delegate->mainTabController();
        ASSERT_TRUE(ui::tapTab(tabs, tabs->viewControllers().indexOf(tab(tag))));
    }
    template <typename Screen>
    Screen *push(int tag, Screen *screen)
    {
        screen->setHidesBottomBarWhenPushed(true);
        tab(tag)->pushViewController(screen, true);
        EXPECT_TRUE(tarn::test::waitUntil([&] { return tab(tag)->topViewController() == screen; }));
        tarn::test::settle();
        return screen;
    }
    // The 支付宝 sheet of a pending order over its pay screen, pushed on 运单, and a push about the order come while
    // the sheet is up: its alert waits for the sheet. Call through ASSERT_NO_FATAL_FAILURE.
    void openSheetWithAPushWaiting(waybilltest::PaymentTold &told, QPointer<TNOrderPaymentViewController> &pay)
    {
        pay = new TNOrderPaymentViewController;
        pay->setOrderInfo(waybilltest::order(waybilltest::orderJson("TN2015101500007", 128)));
        pay->setPaymentDelegate(&told);
        push(3, pay.data());
        ASSERT_TRUE(ui::selectRow(pay->tableView(), tk::IndexPath(pay->rowOfCellId("TNOrderPaymentAlipayCell"), 0)));
        ASSERT_TRUE(ui::tap(pay->toolbarView()->submitButton()));
        ASSERT_TRUE(tarn::test::waitUntil([] { return sdk::PaymentSheet::current() != nullptr; }));
        tk::Application::shared()->receiveRemoteNotification(
            {{"orderNo", "TN2015101500007"}, {"aps", QVariantMap{{"alert", "您的运单TN2015101500007已付款"}}}});
        tarn::test::settle();
        ASSERT_EQ(ui::visibleAlert(), nullptr);
    }
    tk::ViewController *loginNavigation() const
    {
        tk::ViewController *login = delegate->loginViewController();
        return login ? login->navigationController() : nullptr;
    }

    FakeService service;
    waybilltest::VendorState vendors;
    std::atomic<bool> changed{false};
    AppDelegate *delegate = nullptr;
};

} // namespace

TEST_F(SessionEnd, ThePasswordChangedElsewhereClosesTheSheetAndAnotherMembersLoginFindsEveryTabAtItsRoot)
{
    struct Case
    {
        const char *name;
        QString phone;
        QString password;
        bool screensKept;
    };
    const QList<Case> cases{
        {"another member", kSecond, QStringLiteral("tarn2015"), false},
        {"the same member, with the new password", kFirst, QStringLiteral("demo5678"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        changed = false;
        waybilltest::logIn(delegate, kFirst, QStringLiteral("demo1234"));
        if (HasFatalFailure())
            return;

        // An order flow begun on 发货, with the first member's sender in its draft.
        select(2);
        auto draft = waybilltest::order(waybilltest::orderJson("TN2015101500001", 1));
        QPointer<tk::ViewController> step = TNOrderStepScreen::makeFirst(draft);
        ASSERT_NE(step, nullptr);
        push(2, step.data());

        // The 支付宝 sheet of a pending order over its pay screen on 运单 (the order flow hides the tab bar: the tab
        // is chosen as a push's 查看 chooses it).
        delegate->mainTabController()->setSelectedViewController(tab(3));
        tarn::test::settle();
        waybilltest::PaymentTold told;
        QPointer<TNOrderPaymentViewController> pay;
        ASSERT_NO_FATAL_FAILURE(openSheetWithAPushWaiting(told, pay));
        QPointer<sdk::PaymentSheet> sheet = sdk::PaymentSheet::current();

        // The password is changed elsewhere; the next activation finds the session over and the silent login
        // refused.
        changed = true;
        tk::Application::shared()->resignActive();
        tk::Application::shared()->becomeActive();
        TARN_WAIT_UNTIL(loginNavigation() && delegate->mainTabController()->presentedViewController() == loginNavigation());
        EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
        EXPECT_TRUE(sheet.isNull() || !sheet->isVisible()) << "the sheet went with the session";
        EXPECT_EQ(sdk::PaymentSheet::current(), nullptr);
        TARN_WAIT_UNTIL(told.calls == QStringList{"cancel"});
        ASSERT_FALSE(delegate->window()->layers().isEmpty());
        EXPECT_EQ(delegate->window()->layers().last(), loginNavigation()->view()) << "the login screen is on top";
        EXPECT_EQ(ui::visibleAlert(), nullptr) << "the push alert of the ended session is not shown";
        ui::saveShot(delegate->window(), "session_end_login_after_sheet");

        waybilltest::logIn(delegate, c.phone, c.password);
        if (HasFatalFailure())
            return;
        TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);
        tarn::test::settle();
        EXPECT_EQ(sdk::PaymentSheet::current(), nullptr);
        EXPECT_EQ(ui::visibleAlert(), nullptr);
        EXPECT_EQ(told.calls, QStringList{"cancel"}) << "nothing paid, nothing more told";
        EXPECT_EQ(service.count("alipay/notify.do"), 0);
        if (c.screensKept) {
            EXPECT_EQ(tab(3)->topViewController(), pay.data());
            EXPECT_EQ(tab(2)->topViewController(), step.data());
        } else {
            for (int tag : {1, 2, 3, 5}) {
                SCOPED_TRACE(tag);
                EXPECT_EQ(tab(tag)->viewControllers().size(), 1) << "the tab is at its root";
            }
            TARN_WAIT_UNTIL(pay.isNull() && step.isNull());
            ui::saveShot(delegate->window(), "session_end_another_member");
        }

        // As a fresh start for the next case.
        for (int tag : {1, 2, 3, 5})
            tab(tag)->popToRootViewController(false);
        pay.clear();
        tarn::test::settle();
        TNAPICurrentUserManager::instance()->resetForTesting();
        waybilltest::forgetLogin();
    }
}

// The service ends the session ("QZ99999" ends it without the login screen) while the 支付宝 sheet is up and a push
// alert waits behind it: the sheet is answered as 取消支付, and the waiting alert of the ended session never shows.
TEST_F(SessionEnd, ASessionEndedByTheServiceDropsThePushAlertWaitingBehindTheSheet)
{
    waybilltest::logIn(delegate, kFirst, QStringLiteral("demo1234"));
    if (HasFatalFailure())
        return;
    select(3);
    waybilltest::PaymentTold told;
    QPointer<TNOrderPaymentViewController> pay;
    ASSERT_NO_FATAL_FAILURE(openSheetWithAPushWaiting(told, pay));

    TNAPICurrentUserManager::instance()->endSession(false);
    TARN_WAIT_UNTIL(told.calls == QStringList{"cancel"});
    EXPECT_EQ(sdk::PaymentSheet::current(), nullptr);
    tarn::test::settle();
    EXPECT_EQ(ui::visibleAlert(), nullptr) << "the push alert of the ended session is not shown";
    EXPECT_EQ(delegate->mainTabController()->presentedViewController(), nullptr);
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
}
