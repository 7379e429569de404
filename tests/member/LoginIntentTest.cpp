// A login answer counts only while it is still meant. The started program's silent login is held by the service
// and answered only after something newer happened (退出登录, another member's typed login); a session check asked
// before 退出登录 is answered after it. None of those late answers changes anything: no member, no session cookie
// kept from it, no push account bound, no password stored.
#include <gtest/gtest.h>

#include <QNetworkCookie>
#include <functional>

#include "MemberTestSupport.h"
#include "app/TNLoginInfoPersist.h"
#include "net/AIFApiProxy.h"
#include "platform/foundation/CookieStore.h"
#include "platform/sdk/CallLog.h"
#include "support/FakeService.h"

namespace ui = tarn::test::ui;
using namespace membertest;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::RecordedRequest;
using tarn::test::Reply;

namespace {

const QString kFirst = QStringLiteral("13800138000");
const QString kFirstPassword = QStringLiteral("demo1234");
const QString kSecond = QStringLiteral("13900139000");
const QString kSecondPassword = QStringLiteral("tarn2015");

QVariantMap memberJson(const QString &phone)
{
    return {{"id", "m" + phone}, {"name", "会员" + phone.right(4)}, {"phone", phone}, {"userType", "MEMBER"}};
}

// The value of the stored session cookie ("" when none).
QString sessionCookie()
{
    for (const QNetworkCookie &cookie : fd::CookieStore::instance()->allCookies())
        if (cookie.name() == "SESSION")
            return QString::fromLatin1(cookie.value());
    return QString();
}

// Accounts that bound the push service since the log was cleared.
QStringList pushAccounts()
{
    QStringList accounts;
    for (const auto &entry : sdk::CallLog::instance().entriesOf(QStringLiteral("PushService.setAccount")))
        accounts << entry.args.value(QStringLiteral("account")).toString();
    return accounts;
}

class LoginIntent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tarn::test::harness::useService(service.baseUrl());
        // Each member's login sets a session of its own; the session check knows the member of a session it set.
        service.on("member/login.do", [this](const RecordedRequest &request) {
            const QString phone = request.form.value("phone").toString();
            const QString password = request.form.value("password").toString();
            const bool right = (phone == kFirst && password == kFirstPassword)
                               || (phone == kSecond && password == kSecondPassword);
            if (!right)
                return Reply::envelope("QZ10002", "用户名或密码错误");
            Reply reply = Reply::ok(memberJson(phone));
            reply.headers.append({"Set-Cookie", "SESSION=" + phone.toLatin1() + "; Path=/"});
            if (phone == kFirst && holdFirstLogin.exchange(false))
                reply.gate = loginGate.handle();
            return reply;
        });
        service.on("member/currentUser.do", [this](const RecordedRequest &request) {
            const QByteArray cookie = request.header("Cookie");
            const int at = cookie.indexOf("SESSION=");
            Reply reply = at < 0 ? Reply::ok(QVariantMap{{"userType", "ANONYMOUS"}})
                                 : Reply::ok(memberJson(QString::fromLatin1(cookie.mid(at + 8, 11))));
            if (holdCheck.exchange(false))
                reply.gate = checkGate.handle();
            return reply;
        });
        service.on("member/logout.do", Reply::ok());
    }
    void TearDown() override
    {
        loginGate.open();
        checkGate.open();
        clearMessages();
        tarn::test::waitUntil([] { return AIFApiProxy::sharedInstance()->pendingCount() == 0; }, 10000);
        closeConnections();
    }

    // The started program, with the first member's login stored: its silent login goes at once.
    AppDelegate *startWithStoredLogin()
    {
        TNLoginInfoPersist::persistAccount(kFirst, kFirstPassword);
        TNLoginInfoPersist::unload(); // read from the keyring as at a start
        return launchProgram();
    }

    // Lets the held answer go and waits until the program has taken it (or had dropped its request).
    void release(Gate &gate)
    {
        gate.open();
        TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);
        tarn::test::settle();
    }

    FakeService service;
    Gate loginGate;
    Gate checkGate;
    std::atomic<bool> holdFirstLogin{false};
    std::atomic<bool> holdCheck{false};
};

} // namespace

// The first member's silent login, held by a slow service, is answered after what came next: 退出登录, or the
// second member's typed login. Afterwards the state is what that newer step left.
struct LateLoginCase
{
    const char *name;
    std::function<void(AppDelegate *)> newer;
    QString member;  // who is logged in at the end ("" for nobody)
    QString cookie;  // the stored session cookie at the end
    QString account; // the stored account at the end
    bool password;   // whether a password is stored at the end
};

class LateLogin : public LoginIntent, public ::testing::WithParamInterface<LateLoginCase>
{
};

TEST_P(LateLogin, ChangesNothing)
{
    const LateLoginCase &c = GetParam();
    holdFirstLogin = true;
    AppDelegate *delegate = startWithStoredLogin();
    ASSERT_TRUE(service.waitForRequests(1, "member/login.do"));
    ASSERT_TRUE(TNAPICurrentUserManager::instance()->currentUser() == nullptr) << "the silent login is held";

    c.newer(delegate);
    if (HasFatalFailure())
        return;
    sdk::CallLog::instance().clear();
    const int loginsBefore = service.count("member/login.do");
    release(loginGate);
    EXPECT_EQ(service.count("member/login.do"), loginsBefore) << "no login was sent again";

    auto *state = TNAPICurrentUserManager::instance();
    EXPECT_EQ(state->isLogined(), !c.member.isEmpty());
    EXPECT_EQ(state->currentUser() ? state->currentUser()->phone() : QString(), c.member);
    EXPECT_EQ(sessionCookie(), c.cookie) << "no session cookie is kept from the late answer";
    EXPECT_EQ(pushAccounts(), QStringList()) << "the late answer binds no push account";
    const QVariantMap stored = TNLoginInfoPersist::readLoginInfo();
    EXPECT_EQ(stored.value(QString::fromLatin1(kLoginAccountKey)).toString(), c.account);
    EXPECT_EQ(stored.contains(QString::fromLatin1(kLoginPasswordKey)), c.password);
    if (!c.member.isEmpty()) {
        EXPECT_EQ(stored.value(QString::fromLatin1(kLoginPasswordKey)).toString(), kSecondPassword);
    }

    // The next activation's session check still sees what the newer step left.
    const int checks = service.count("member/currentUser.do");
    tk::Application::shared()->resignActive();
    tk::Application::shared()->becomeActive();
    ASSERT_TRUE(service.waitForRequests(checks + 1, "member/currentUser.do"));
    TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);
    tarn::test::settle();
    TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);
    EXPECT_EQ(state->currentUser() ? state->currentUser()->phone() : QString(), c.member);
}

INSTANTIATE_TEST_SUITE_P(
    LoginIntent, LateLogin,
    ::testing::Values(
        LateLoginCase{"AfterTheLogout",
                      [](AppDelegate *delegate) {
                          // Logged in by a typed login first, so 我的 offers 退出登录; the silent one is still held.
                          logIn(delegate, kFirst, kFirstPassword);
                          if (!::testing::Test::HasFatalFailure())
                              logOut(delegate);
                      },
                      "", "", kFirst, false},
        LateLoginCase{"AfterAnotherMembersTypedLogin",
                      [](AppDelegate *delegate) { logIn(delegate, kSecond, kSecondPassword); }, kSecond, kSecond,
                      kSecond, true}),
    [](const ::testing::TestParamInfo<LateLoginCase> &info) { return std::string(info.param.name); });

// A session check asked while the member was logged in, answered with that member after 退出登录: the member
// stays logged out.
TEST_F(LoginIntent, ASessionCheckAnsweredAfterTheLogoutLogsNobodyIn)
{
    AppDelegate *delegate = launchProgram();
    TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);
    logIn(delegate, kFirst, kFirstPassword);
    if (HasFatalFailure())
        return;
    TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);

    holdCheck = true;
    const int checks = service.count("member/currentUser.do");
    tk::Application::shared()->resignActive();
    tk::Application::shared()->becomeActive();
    ASSERT_TRUE(service.waitForRequests(checks + 1, "member/currentUser.do"));
    logOut(delegate);
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(TNAPICurrentUserManager::instance()->isLogined());

    release(checkGate);
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser(), nullptr);
    EXPECT_EQ(service.count("member/login.do"), 1) << "no silent login follows the late answer";
}
