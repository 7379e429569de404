// The login screen driven as a person would, against the fake service.
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNLoginInfoPersist.h"
#include "net/AIFApiProxy.h"
#include "platform/foundation/Reachability.h"
#include "platform/sdk/CallLog.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationItem.h"
#include "support/FakeService.h"

using namespace accounttest;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;
namespace ui = tarn::test::ui;

namespace {

// The fake-service path that every login request goes to; tests register replies and count
// requests under it.
const QString kLogin = QStringLiteral("member/login.do");

// The phone is a parameter so a test can check that the logged-in user carries the number that was
// sent.
QVariantMap memberData(const QString &phone)
{
    return {{"id", "7"}, {"name", "张三"}, {"phone", phone}, {"userType", "SHIPPER"}};
}

class LoginScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before the screen is presented, so the screen uses the in-memory secure store and
        // this service's address.
        useService(service.baseUrl());
        // An assertion failure in SetUp ends the test before its body runs.
        ASSERT_TRUE(shell.present());
        accountField = shell.login->accountCell()->valueTextField();
        passwordField = shell.login->passwordCell()->valueTextField();
    }

    void typeCredentials(const QString &phone, const QString &password)
    {
        ASSERT_TRUE(ui::type(accountField, phone));
        ASSERT_TRUE(ui::type(passwordField, password));
    }
    // Answers whether the tap landed on the login row's submit button, not whether the login
    // succeeded.
    bool tapLogin() { return ui::tap(shell.login->loginButtonCell()->submitButton()); }

    // The service is declared first and CloseConnections right after it. Members are destroyed in
    // reverse order, so the shell goes first, then kept-alive connections are dropped, and only
    // then does the service stop.
    FakeService service;

    CloseConnections closeConnections;
    LoginShell shell;
    tk::TextField *accountField = nullptr;
    tk::TextField *passwordField = nullptr;
};

} // namespace

// The five rows must appear in order by class name. With nothing stored, both fields start empty.
TEST_F(LoginScreen, FiveRowsWithTheirTextsAndNothingStoredLeavesBothRowsEmpty)
{
    tk::TableView *table = shell.login->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 5);
    const QStringList expected{"TNLoginHeaderCell", "TNLoginAccountCell", "TNLoginPasswordCell", "TNSubmitButtonCell",
                               "TNLoginRegisterCell"};
    for (int row = 0; row < expected.size(); ++row) {
        tk::TableViewCell *cell = table->cellForRowAtIndexPath(tk::IndexPath(row, 0));
        ASSERT_NE(cell, nullptr) << row;
        // isKindOf matches by registered name, so a subclass of the expected row would also pass.
        EXPECT_TRUE(tk::ClassRegistry::isKindOf(cell, expected[row])) << row;
    }
    EXPECT_EQ(accountField->placeholder(), "手机号码");
    EXPECT_EQ(passwordField->placeholder(), "密码");
    EXPECT_TRUE(passwordField->isSecureTextEntry());
    EXPECT_FALSE(accountField->isSecureTextEntry());
    EXPECT_TRUE(accountField->text().isEmpty());
    EXPECT_TRUE(passwordField->text().isEmpty());
    EXPECT_EQ(shell.login->loginButtonCell()->submitButton()->currentTitle(), "登录");
    EXPECT_NE(table->backgroundView(), nullptr);
    EXPECT_FALSE(table->contentWidget()->autoFillBackground()); // the picture shows through the rows
    EXPECT_EQ(table->separatorStyle(), tk::TableView::SeparatorStyle::None);
    EXPECT_NE(shell.login->navigationItem()->leftBarButtonItem(), nullptr);
    EXPECT_FALSE(shell.navigation()->isNavigationBarHidden());
    EXPECT_TRUE(shell.navigation()->isToolbarHidden());
    // Saves a picture of the window as it stands.
    ui::saveShot(shell.window, QStringLiteral("account-login"));
}

// This test does not use the fixture, because the credentials must be stored before the shell is
// built and presented. Only then does the first appearance fill both fields.
TEST(LoginScreenStored, FirstAppearanceShowsTheStoredCredentials)
{
    FakeService service;
    CloseConnections closeConnections;
    useService(service.baseUrl());
    TNLoginInfoPersist::persistAccount(QStringLiteral("13800138000"), QStringLiteral("secret9"));
    LoginShell shell;
    ASSERT_TRUE(shell.present());
    EXPECT_EQ(shell.login->accountCell()->valueTextField()->text(), "13800138000");
    EXPECT_EQ(shell.login->passwordCell()->valueTextField()->text(), "secret9");
}

// The cases run in order on one screen. An empty phone is reported even when a password is typed,
// so the phone is checked before the password. The spinner never starts, and after settling the
// service has seen no request at all.
TEST_F(LoginScreen, RefusedEntriesShowTheirTextInOrderAndSendNothing)
{
    struct Case { QString phone, password, text; };
    const QList<Case> cases{
        {"", "", "请输入手机号码"},
        {"", "pw", "请输入手机号码"},
        {"13800138000", "", "请输入密码"},
    };
    for (const Case &c : cases) {
        // Cleared before each case, so the message read afterwards belongs to that case alone.
        clearMessage();
        typeCredentials(c.phone, c.password);
        ASSERT_TRUE(tapLogin());
        EXPECT_EQ(shownMessage(), c.text) << c.phone.toStdString() << "/" << c.password.toStdString();
        EXPECT_FALSE(shell.login->loginButtonCell()->indicatorView()->isAnimating());
    }
    tarn::test::settle();
    EXPECT_EQ(service.count(), 0);
    EXPECT_TRUE(shell.isPresented());
}

// Three spaces pass the empty-phone check and reach the service untrimmed. A refusal is registered
// so that the request gets an answer.
TEST_F(LoginScreen, BlankPhoneIsSentAsTyped)
{
    service.on(kLogin, Reply::envelope("QZ10002", "手机号码或密码错误"));
    typeCredentials("   ", "pw");
    ASSERT_TRUE(tapLogin());
    ASSERT_TRUE(service.waitForRequests(1, kLogin));
    EXPECT_EQ(service.last(kLogin).form.value("phone").toString(), "   ");
}

TEST_F(LoginScreen, DoubleTapSendsOneRequestAndSpinsUntilTheAnswer)
{
    // The gate holds the reply back, so the second tap happens while the first request is still
    // pending. The spinner must stay on, and only one request may go out.
    Gate gate; // the answer waits until the second tap is done
    Reply slow = Reply::ok(memberData("13800138000"));
    slow.gate = gate.handle();
    service.on(kLogin, slow);
    typeCredentials("13800138000", "pw1");
    ASSERT_TRUE(tapLogin());
    EXPECT_TRUE(shell.login->loginButtonCell()->indicatorView()->isAnimating());
    ASSERT_TRUE(tapLogin());
    EXPECT_TRUE(shell.login->loginButtonCell()->indicatorView()->isAnimating());
    gate.open();
    TARN_WAIT_UNTIL(!shell.isPresented());
    tarn::test::settle();
    // No request may be left pending with the proxy once the screen has closed.
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    EXPECT_EQ(service.count(kLogin), 1);
    EXPECT_FALSE(shell.login->loginButtonCell()->indicatorView()->isAnimating());
}

// A password containing '@' and a space must be sent as a form value and stored unchanged. Only
// the login-success event is posted. The number is also handed to the push service, which is
// checked through the SDK call log.
TEST_F(LoginScreen, TypedLoginStoresTheTypedTextsAndCloses)
{
    service.on(kLogin, Reply::ok(memberData("13800138000")));
    EventLog events({"kEventLoginSuccess", "kEventAutoLoginFailed"});
    typeCredentials("13800138000", "p@ss word");
    ASSERT_TRUE(tapLogin());
    TARN_WAIT_UNTIL(!shell.isPresented());

    const auto sent = service.last(kLogin);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.form.value("phone").toString(), "13800138000");
    EXPECT_EQ(sent.form.value("password").toString(), "p@ss word");

    const QVariantMap stored = TNLoginInfoPersist::readLoginInfo();
    EXPECT_EQ(stored.value(kLoginAccountKey).toString(), "13800138000");
    EXPECT_EQ(stored.value(kLoginPasswordKey).toString(), "p@ss word");
    EXPECT_EQ(events.posted, QStringList{"kEventLoginSuccess"});

    auto *state = TNAPICurrentUserManager::instance();
    EXPECT_TRUE(state->isLogined());
    ASSERT_NE(state->currentUser(), nullptr);
    EXPECT_EQ(state->currentUser()->phone(), "13800138000");
    EXPECT_EQ(sdk::CallLog::instance().last("PushService.setAccount").args.value("account").toString(), "13800138000");

    // The screen is kept: the account row keeps the number, the password row is empty.
    ASSERT_TRUE(shell.login);
    EXPECT_EQ(accountField->text(), "13800138000");
    EXPECT_TRUE(passwordField->text().isEmpty());
    EXPECT_TRUE(passwordField->isSecureTextEntry());
}

// The cases share one screen. The second case follows a refusal that carried a description, so its
// generic "登录失败" also shows that the earlier text is not reused. After all cases, nothing is
// stored, no event is posted and no user is logged in.
TEST_F(LoginScreen, FailureTextsByKind)
{
    struct Case { const char *name; std::function<void()> script; QString text; };
    const QList<Case> cases{
        {"refused with desc", [&] { service.on(kLogin, Reply::envelope("QZ10002", "手机号码或密码错误")); }, "手机号码或密码错误"},
        {"transport failure after a refusal with desc",
         [&] { service.on(kLogin, Reply::text("down", 500)); }, "登录失败"},
        {"refused without desc", [&] { service.on(kLogin, Reply::envelope("QZ10002", "")); }, "登录失败"},
        {"success without a member", [&] { service.on(kLogin, Reply::ok(QVariant())); }, "登录失败"},
        {"success with an empty member", [&] { service.on(kLogin, Reply::ok(QVariantMap())); }, "登录失败"},
    };
    EventLog events({"kEventLoginSuccess"});
    for (const Case &c : cases) {
        clearMessage();
        c.script();
        // Counted before each case, so waiting for one more request ignores the requests earlier
        // cases made.
        const int before = service.count(kLogin);
        typeCredentials("13800138000", "pw");
        ASSERT_TRUE(tapLogin());
        ASSERT_TRUE(service.waitForRequests(before + 1, kLogin)) << c.name;
        // The spinner stopping is the sign that the answer has been handled and its message shown.
        TARN_WAIT_UNTIL(!shell.login->loginButtonCell()->indicatorView()->isAnimating());
        EXPECT_EQ(shownMessage(), c.text) << c.name;
        EXPECT_TRUE(shell.isPresented()) << c.name;
    }
    EXPECT_TRUE(events.posted.isEmpty());
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_TRUE(TNLoginInfoPersist::readLoginInfo().isEmpty());

    clearMessage();
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotReachable);
    const int before = service.count(kLogin);
    // The fields still hold the last typed values, so input checks pass and only the unreachable
    // status can stop the request.
    ASSERT_TRUE(tapLogin());
    EXPECT_EQ(shownMessage(), "网络未连接");
    EXPECT_FALSE(shell.login->loginButtonCell()->indicatorView()->isAnimating());
    tarn::test::settle();
    // After settling, the request count must not have moved: nothing was sent while offline.
    EXPECT_EQ(service.count(kLogin), before);
}

TEST_F(LoginScreen, BackButtonDismissesTheStack)
{
    ASSERT_NE(shell.login->navigationItem()->leftBarButtonItem(), nullptr);
    // The left bar item is found by the name "backButton".
    ASSERT_TRUE(ui::tapBarItem(shell.navigation(), QStringLiteral("backButton")));
    TARN_WAIT_UNTIL(!shell.isPresented());
    EXPECT_TRUE(shell.login); // kept by its owner for the next presentation
    // Because the owner keeps the screen, the same controller can be presented again.
    ASSERT_TRUE(shell.present());
}

TEST_F(LoginScreen, FindPasswordDoesNothingWithoutItsScreen)
{
    // The member centre registers the screen: stand for its absence with a factory that makes nothing.
    tk::ClassRegistry::instance().add(QStringLiteral("TNPasswordEditViewController"), [] { return nullptr; });
    ASSERT_TRUE(ui::tap(QStringLiteral("找回密码"), shell.login->view()));
    tarn::test::settle();
    EXPECT_EQ(shell.navigation()->viewControllers().size(), 1);
}

namespace {
// A bare view controller that sets no title of its own, so any title it carries after the push was
// given by the login screen.
class FakePasswordScreen : public tk::ViewController
{
public:
    FakePasswordScreen() = default;
};
} // namespace

TEST_F(LoginScreen, FindPasswordPushesTheRegisteredScreenTitled)
{
    tk::ClassRegistry::instance().add(QStringLiteral("TNPasswordEditViewController"),
                                      []() -> QObject * { return new FakePasswordScreen; });
    ASSERT_TRUE(ui::tap(QStringLiteral("找回密码"), shell.login->view()));
    tarn::test::settle();
    ASSERT_EQ(shell.navigation()->viewControllers().size(), 2);
    // "找回密码" here was set on the pushed screen by the login screen.
    EXPECT_EQ(shell.navigation()->topViewController()->title(), "找回密码");
}

// The silent login, without the screen ever shown.
class SilentLogin : public ::testing::Test
{
protected:
    // No shell and no presentation; each test makes the login controller with the owner as parent,
    // so it is deleted when the fixture ends.
    void SetUp() override { useService(service.baseUrl()); }
    FakeService service;
    CloseConnections closeConnections;
    QObject owner;
};

// With nothing stored, autoLogin sends no request, posts no event and shows no message. Its view
// is never loaded.
TEST_F(SilentLogin, NothingStoredSendsNothingAndPostsNothing)
{
    EventLog events({"kEventLoginSuccess", "kEventAutoLoginFailed", "kEventLoginRequired"});
    auto *login = new TNLoginViewController(&owner);
    login->autoLogin();
    tarn::test::settle();
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    EXPECT_EQ(service.count(), 0);
    EXPECT_TRUE(events.posted.isEmpty());
    EXPECT_TRUE(shownMessage().isEmpty());
    EXPECT_FALSE(login->isViewLoaded());
}

TEST_F(SilentLogin, StoredCredentialsLogInWithoutShowingAnything)
{
    TNLoginInfoPersist::persistAccount(QStringLiteral("13900139000"), QStringLiteral("stored-pw"));
    service.on(kLogin, Reply::ok(memberData("13900139000")));
    EventLog events({"kEventLoginSuccess", "kEventAutoLoginFailed"});
    auto *login = new TNLoginViewController(&owner);
    login->autoLogin();
    // Waits for the first posted event, which marks the end of the silent login.
    TARN_WAIT_UNTIL(!events.posted.isEmpty());
    EXPECT_EQ(events.posted, QStringList{"kEventLoginSuccess"});
    EXPECT_EQ(service.last(kLogin).form.value("phone").toString(), "13900139000");
    EXPECT_EQ(service.last(kLogin).form.value("password").toString(), "stored-pw");
    EXPECT_TRUE(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser()->phone(), "13900139000");
    // The silent path must never build the controller's view.
    EXPECT_FALSE(login->isViewLoaded());
    EXPECT_TRUE(shownMessage().isEmpty());
}

// One controller is reused for a refusal, a success without a member, and a 502 text answer. Each
// must post only the auto-login-failed event, leave no one logged in, and show nothing.
TEST_F(SilentLogin, RefusedOrMemberlessAnswerPostsAutoLoginFailed)
{
    const QList<Reply> replies{Reply::envelope("QZ10002", "手机号码或密码错误"), Reply::ok(QVariant()),
                               Reply::text("broken", 502)};
    auto *login = new TNLoginViewController(&owner);
    for (const Reply &reply : replies) {
        // Stored again each time: a refused password is forgotten.
        TNLoginInfoPersist::persistAccount(QStringLiteral("13900139000"), QStringLiteral("old-pw"));
        service.on(kLogin, reply);
        // Made anew on each pass, so each log holds only the events of its own attempt.
        EventLog events({"kEventLoginSuccess", "kEventAutoLoginFailed"});
        login->autoLogin();
        TARN_WAIT_UNTIL(!events.posted.isEmpty());
        // Settling after the first event gives any late second event time to be recorded.
        tarn::test::settle();
        EXPECT_EQ(events.posted, QStringList{"kEventAutoLoginFailed"});
        EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
        EXPECT_TRUE(shownMessage().isEmpty());
    }
}

// Two silent calls and one typed tap must produce exactly two requests. The gate keeps both
// pending together, so the silent and typed logins overlap.
TEST_F(SilentLogin, TypedAndSilentLoginsRunAtTheSameTime)
{
    TNLoginInfoPersist::persistAccount(QStringLiteral("13900139000"), QStringLiteral("stored-pw"));
    Gate gate; // neither answer comes before both logins have been sent
    Reply slow = Reply::ok(memberData("13900139000"));
    slow.gate = gate.handle();
    service.on(kLogin, slow);
    LoginShell shell;
    ASSERT_TRUE(shell.present());
    shell.login->autoLogin();
    shell.login->autoLogin(); // ignored while the first runs
    ASSERT_TRUE(ui::tap(shell.login->loginButtonCell()->submitButton()));
    // The gate opens only after both requests have reached the service.
    ASSERT_TRUE(service.waitForRequests(2, kLogin));
    gate.open();
    TARN_WAIT_UNTIL(!shell.isPresented());
    tarn::test::settle();
    EXPECT_EQ(service.count(kLogin), 2);
}
