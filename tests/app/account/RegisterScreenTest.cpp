// The registration screen reached from the login screen, driven as a person would.
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "DemoService.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNAPILoginCheckManager.h"
#include "app/TNLoginInfoPersist.h"
#include "app/account/TNRegisterHeaderCell.h"
#include "app/account/TNRegisterPhoneCell.h"
#include "app/account/TNRegisterViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Reachability.h"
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

// The request path of a registration on the fake service; tests set its reply with service.on and
// count or read its requests by this path.
const QString kRegister = QStringLiteral("member/register.do");

// The five texts of the form in the order of table rows 1 to 5; fill types them in this order, so
// a new field goes in at its row's place.
struct Entries
{
    QString name, password, confirm, phone, code;
};

// Each test starts on the registration screen, reached as a person would: the login shell
// presented, then its "注册帐户" tapped. Members are destroyed in reverse order, so screen and shell
// go before closeConnections and the fake service.
class RegisterScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The base URL is set before the shell is presented, so every request the screens make
        // goes to this test's fake service.
        useService(service.baseUrl());
        ASSERT_TRUE(shell.present());
        // A fatal failure in SetUp makes gtest skip the test body, so no test in this fixture runs
        // without its registration screen.
        ASSERT_TRUE(ui::tap(QStringLiteral("注册帐户"), shell.login->view()));
        tarn::test::settle();
        // Null when the top screen is anything else, which the next assertion turns into a
        // failure.
        screen = qobject_cast<TNRegisterViewController *>(shell.navigation()->topViewController());
        ASSERT_NE(screen, nullptr);
    }

    // Rows 1 to 5 hold the text cells; a row whose cell is not a TNLoginBaseCell, or that has no
    // cell, gives null.
    tk::TextField *field(int row)
    {
        auto *cell = qobject_cast<TNLoginBaseCell *>(screen->tableView()->cellForRowAtIndexPath(tk::IndexPath(row, 0)));
        return cell ? cell->valueTextField() : nullptr;
    }
    // Cases in one test refill the same fields, so each typed text must stand alone in its field;
    // an empty entry is typed too, so that it empties the field.
    void fill(const Entries &e)
    {
        const QStringList texts{e.name, e.password, e.confirm, e.phone, e.code};
        // Row 0 is the header, hence i + 1; the streamed index names the failing entry.
        for (int i = 0; i < texts.size(); ++i)
            ASSERT_TRUE(ui::type(field(i + 1), texts[i])) << i;
    }
    // True when the tap reached the button; whether a request went out is checked through the
    // service.
    bool tapRegister() { return ui::tap(screen->registerButtonCell()->submitButton()); }

    FakeService service;

    CloseConnections closeConnections;
    LoginShell shell;
    // Held as a QPointer, which turns null if the screen is deleted.
    QPointer<TNRegisterViewController> screen;
};

} // namespace

TEST_F(RegisterScreen, SevenRowsWithTheirPlaceholdersAndTheBackButton)
{
    tk::TableView *table = screen->tableView();
    // Header, five entries and the button, in that order, all in section 0.
    ASSERT_EQ(table->numberOfRowsInSection(0), 7);
    const QStringList classes{"TNRegisterHeaderCell", "TNRegisterNameCell", "TNRegisterPasswordCell",
                              "TNRegisterPasswordConfirmCell", "TNRegisterPhoneCell", "TNRegisterVerifyCodeCell",
                              "TNRegisterButtonCell"};
    // isKindOf checks by class name, so a subclass of the expected cell passes too.
    for (int row = 0; row < classes.size(); ++row)
        EXPECT_TRUE(tk::ClassRegistry::isKindOf(table->cellForRowAtIndexPath(tk::IndexPath(row, 0)), classes[row]))
            << row;
    const QStringList placeholders{"姓名", "密码", "确认密码", "手机号码", "手机验证码"};
    // Only the two password rows hide their text.
    const QList<bool> secure{false, true, true, false, false};
    for (int i = 0; i < placeholders.size(); ++i) {
        EXPECT_EQ(field(i + 1)->placeholder(), placeholders[i]);
        EXPECT_EQ(field(i + 1)->isSecureTextEntry(), secure[i]);
    }
    EXPECT_EQ(field(4)->keyboardType(), tk::TextField::KeyboardType::PhonePad);
    EXPECT_EQ(field(5)->keyboardType(), tk::TextField::KeyboardType::PhonePad);
    auto *header = qobject_cast<TNRegisterHeaderCell *>(table->cellForRowAtIndexPath(tk::IndexPath(0, 0)));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->welcomeLabel()->text(), "欢迎加入云驼物流");
    // A font set in points reports a pixel size of -1, so the check falls back to the point size;
    // either way the welcome text must be 20.
    EXPECT_EQ(header->welcomeLabel()->font().pixelSize() > 0 ? header->welcomeLabel()->font().pixelSize()
                                                              : int(header->welcomeLabel()->font().pointSizeF()),
              20);
    EXPECT_EQ(screen->title(), "客户注册");
    EXPECT_EQ(screen->registerButtonCell()->submitButton()->currentTitle(), "注册");
    EXPECT_EQ(screen->registerButtonCell()->submitButton()->tag(), 1);
    ui::saveShot(shell.window, QStringLiteral("account-register"));

    // The back button returns to the login screen, which stays presented.
    ASSERT_NE(screen->navigationItem()->leftBarButtonItem(), nullptr);
    // The back button is the navigation bar item named "backButton".
    ASSERT_TRUE(ui::tapBarItem(shell.navigation(), QStringLiteral("backButton")));
    tarn::test::settle();
    // Back pops only the registration screen: the login screen is on top again and the shell stays
    // presented.
    EXPECT_EQ(shell.navigation()->topViewController(), shell.login.data());
    EXPECT_TRUE(shell.isPresented());
}

// Each case fills just enough to pass the checks before the one it aims at, so the shown text
// tells which check runs first. The whitespace-only name and password show that entries are
// trimmed before the emptiness check; the phone is only checked for being empty here.
TEST_F(RegisterScreen, ChecksInOrderWithTheirTextsAndNothingSent)
{
    struct Case { Entries entries; QString text; };
    const QList<Case> cases{
        {{"", "", "", "", ""}, "请输入姓名"},
        {{"   ", "pw", "pw", "13800138000", "1"}, "请输入姓名"},
        {{"张三", "", "", "", ""}, "请输入密码"},
        {{"张三", "  ", "pw", "", ""}, "请输入密码"},
        {{"张三", "pw", "", "", ""}, "请确认密码"},
        {{"张三", "secret1", "secret2", "", ""}, "密码不一致"},
        {{"张三", "pw", "pw", "", ""}, "请输入手机号码"},
        {{"张三", "pw", "pw", "13800138000", ""}, "请输入手机验证码"},
    };
    for (const Case &c : cases) {
        clearMessage();
        fill(c.entries);
        ASSERT_TRUE(tapRegister());
        EXPECT_EQ(shownMessage(), c.text) << c.text.toStdString();
    }
    tarn::test::settle();
    // None of the refusals above reached the service.
    EXPECT_EQ(service.count(), 0);
}

// The phone "12345" passes the screen's own checks and goes out as typed; only the service refuses
// it, and its description becomes the message.
TEST_F(RegisterScreen, EntriesAreSentTrimmedAndAnInvalidPhoneIsLeftToTheService)
{
    service.on(kRegister, Reply::envelope("QZ10003", "手机号码格式不正确"));
    // The leading and trailing spaces of name and code must be gone from the sent form.
    fill({" 张三 ", "pw1", "pw1", "12345", " 654321"});
    ASSERT_TRUE(tapRegister());
    ASSERT_TRUE(service.waitForRequests(1, kRegister));
    const QVariantMap form = service.last(kRegister).form;
    EXPECT_EQ(form.value("name").toString(), "张三");
    EXPECT_EQ(form.value("password").toString(), "pw1");
    EXPECT_EQ(form.value("passwordConfirm").toString(), "pw1");
    EXPECT_EQ(form.value("phone").toString(), "12345");
    EXPECT_EQ(form.value("verifyCode").toString(), "654321");
    // The refusal's own description is shown instead of a generic text.
    TARN_WAIT_UNTIL(shownMessage() == "手机号码格式不正确");
}

// Which text a failed registration shows: the service's description when it sends one; "注册失败" for
// a transport error or an empty description; "网络未连接", with nothing sent, when no network is
// reported.
TEST_F(RegisterScreen, FailureTextsByKind)
{
    struct Case { const char *name; Reply reply; QString text; };
    const QList<Case> cases{
        {"refused with desc", Reply::envelope("QZ10004", "该手机号码已注册"), "该手机号码已注册"},
        {"transport failure", Reply::text("down", 500), "注册失败"},
        {"refused without desc", Reply::envelope("QZ10004", ""), "注册失败"},
    };
    fill({"张三", "pw", "pw", "13800138000", "123456"});
    for (const Case &c : cases) {
        clearMessage();
        service.on(kRegister, c.reply);
        // Counting before the tap makes each wait stand for this case's request, since the earlier
        // cases' requests stay counted.
        const int before = service.count(kRegister);
        ASSERT_TRUE(tapRegister());
        ASSERT_TRUE(service.waitForRequests(before + 1, kRegister)) << c.name;
        TARN_WAIT_UNTIL(shownMessage() == c.text);
    }
    clearMessage();
    // With no network reported the tap is refused before any request; nobody is logged in and the
    // registration screen stays on top.
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotReachable);
    ASSERT_TRUE(tapRegister());
    EXPECT_EQ(shownMessage(), "网络未连接");
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_EQ(shell.navigation()->topViewController(), screen.data());
}

// A second tap while the first request is still held by the gate must not send a second
// registration.
TEST_F(RegisterScreen, DoubleTapOnRegisterSendsOneRequest)
{
    Gate gate; // the first request runs until the second tap is done
    Reply slow = Reply::envelope("QZ10004", "该手机号码已注册");
    slow.gate = gate.handle();
    service.on(kRegister, slow);
    fill({"张三", "pw", "pw", "13800138000", "123456"});
    ASSERT_TRUE(tapRegister());
    ASSERT_TRUE(tapRegister());
    gate.open();
    // The refusal arrives only after the gate opens; one request in all shows the second tap was
    // dropped.
    TARN_WAIT_UNTIL(shownMessage() == "该手机号码已注册");
    EXPECT_EQ(service.count(kRegister), 1);
}

// After "注册" succeeded the login runs; a further tap (the second click of a double-click) sends nothing.
TEST_F(RegisterScreen, AfterASuccessFurtherTapsSendNothing)
{
    // The registration succeeds at once; the login it starts is held by loginGate, so the next tap
    // lands between the success and the end of the login.
    service.on(kRegister, Reply::ok());
    Gate loginGate; // the login started by the registration runs until the taps are done
    Reply login =
        Reply::ok(QVariantMap{{"id", "7"}, {"name", "张三"}, {"phone", "13800138000"}, {"userType", "SHIPPER"}});
    login.gate = loginGate.handle();
    service.on(QStringLiteral("member/login.do"), login);
    fill({"张三", "pw", "pw", "13800138000", "123456"});
    ASSERT_TRUE(tapRegister());
    // The login request shows the registration succeeded and handed over to the login.
    ASSERT_TRUE(service.waitForRequests(1, QStringLiteral("member/login.do")));
    EXPECT_EQ(shownMessage(), "注册成功");
    ASSERT_TRUE(tapRegister());
    tarn::test::settle();
    loginGate.open();
    TARN_WAIT_UNTIL(TNAPICurrentUserManager::instance()->isLogined());
    // The shell is dismissed once the login finishes.
    TARN_WAIT_UNTIL(!shell.isPresented());
    tarn::test::settle();
    EXPECT_EQ(service.count(kRegister), 1);
    // A refusal text here would mean the further tap reached the service.
    EXPECT_NE(shownMessage(), "该手机号码已注册");
    // The current user and the stored login are process-wide, so they are cleared for the tests
    // that follow.
    TNAPICurrentUserManager::instance()->clear();
    TNLoginInfoPersist::clearLoginInfo();
}

namespace {
// Records each delegate call's arguments in the order they are passed.
class Recorder : public QObject, public TNRegisterViewControllerDelegate
{
public:
    void didRegisterWithPhone(const QString &phone, const QString &password) override { calls << phone << password; }
    QStringList calls;
};
} // namespace

// A bare window and navigation without the login shell: the delegate alone gets the successful
// registration, with the phone first and the password second.
TEST(RegisterScreenDelegate, SuccessShowsItsTextAndHandsPhoneThenPassword)
{
    FakeService service;
    CloseConnections closeConnections;
    useService(service.baseUrl());
    service.on(kRegister, Reply::ok());
    tk::Window window;
    auto *screen = new TNRegisterViewController;
    auto *navigation = new tk::NavigationController(screen);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    Recorder recorder;
    screen->setDelegate(&recorder);
    // "pw 2" shows a password is handed over with its inner space kept.
    const QStringList texts{"李四", "pw 2", "pw 2", "13912345678", "123456"};
    for (int i = 0; i < texts.size(); ++i) {
        auto *cell = qobject_cast<TNLoginBaseCell *>(screen->tableView()->cellForRowAtIndexPath(tk::IndexPath(i + 1, 0)));
        ASSERT_TRUE(ui::type(cell->valueTextField(), texts[i]));
    }
    ASSERT_TRUE(ui::tap(screen->registerButtonCell()->submitButton()));
    // The delegate is called only after the success reply has arrived.
    TARN_WAIT_UNTIL(!recorder.calls.isEmpty());
    EXPECT_EQ(recorder.calls, (QStringList{"13912345678", "pw 2"}));
    EXPECT_EQ(shownMessage(), "注册成功");
    EXPECT_EQ(navigation->topViewController(), screen); // stays until the login closes it
}

// The whole way through the demo service: code, registration, automatic login.
TEST(RegisterThroughDemo, RegistrationThenAutomaticLoginAndTheCountdown)
{
    // A running demo service in this process instead of the fake one, so codes, registrations and
    // logins are checked by its own rules.
    demo::InProcess demoService;
    CloseConnections closeConnections;
    useService(demoService.baseUrl());
    // Fixing the clock lets advanceForTesting drive the countdown below.
    fd::Clock::setForTesting(QDateTime::currentDateTime()); // the countdown follows the clock
    // Records only the named event, so the check can demand exactly one login success.
    EventLog events({"kEventLoginSuccess"});
    LoginShell shell;
    ASSERT_TRUE(shell.present());
    ASSERT_TRUE(ui::tap(QStringLiteral("注册帐户"), shell.login->view()));
    tarn::test::settle();
    QPointer<TNRegisterViewController> screen =
        qobject_cast<TNRegisterViewController *>(shell.navigation()->topViewController());
    ASSERT_NE(screen, nullptr);
    auto cell = [&](int row) {
        return qobject_cast<TNLoginBaseCell *>(screen->tableView()->cellForRowAtIndexPath(tk::IndexPath(row, 0)));
    };
    ASSERT_TRUE(ui::type(cell(1)->valueTextField(), "王五"));
    ASSERT_TRUE(ui::type(cell(2)->valueTextField(), "wangwu88"));
    ASSERT_TRUE(ui::type(cell(3)->valueTextField(), "wangwu88"));
    ASSERT_TRUE(ui::type(cell(4)->valueTextField(), "15012345678"));

    // A wrong code before one was sent is refused by the service.
    ASSERT_TRUE(ui::type(cell(5)->valueTextField(), "123456"));
    ASSERT_TRUE(ui::tap(screen->registerButtonCell()->submitButton()));
    // The service's refusal text is shown and the screen stays for another try.
    TARN_WAIT_UNTIL(shownMessage() == "验证码错误");

    auto *phone = qobject_cast<TNRegisterPhoneCell *>(cell(4));
    ASSERT_TRUE(ui::tap(phone->sendCodeButton()));
    // The countdown has begun once the disabled title ends with "秒后重发".
    TARN_WAIT_UNTIL(phone->sendCodeButton()->title(tk::Button::Disabled).endsWith("秒后重发"));
    // 57 s after the start the button is still disabled; one more second enables it, as in the
    // phone cell's own countdown test.
    fd::Clock::advanceForTesting(57 * 1000);
    EXPECT_FALSE(phone->sendCodeButton()->isEnabled());
    fd::Clock::advanceForTesting(1000);
    EXPECT_TRUE(phone->sendCodeButton()->isEnabled());

    // The same code now passes, and the registration leads into the login, which dismisses the
    // shell.
    ASSERT_TRUE(ui::tap(screen->registerButtonCell()->submitButton()));
    TARN_WAIT_UNTIL(!shell.isPresented());
    EXPECT_EQ(events.posted, QStringList{"kEventLoginSuccess"});
    auto *state = TNAPICurrentUserManager::instance();
    ASSERT_TRUE(state->isLogined());
    EXPECT_EQ(state->currentUser()->phone(), "15012345678");
    EXPECT_EQ(state->currentUser()->name(), "王五");
    // The login is stored with the phone as account and the typed password, while the login
    // screen's password field is left empty.
    const QVariantMap stored = TNLoginInfoPersist::readLoginInfo();
    EXPECT_EQ(stored.value(kLoginAccountKey).toString(), "15012345678");
    EXPECT_EQ(stored.value(kLoginPasswordKey).toString(), "wangwu88");
    EXPECT_TRUE(shell.login->passwordCell()->valueTextField()->text().isEmpty());
    // The registration screen is deleted along with the login stack once that closes.
    TARN_WAIT_UNTIL(screen.isNull()); // closed with the login stack

    // Registering the same phone again is refused with the service's text.
    ASSERT_TRUE(shell.present());
    ASSERT_TRUE(ui::tap(QStringLiteral("注册帐户"), shell.login->view()));
    tarn::test::settle();
    screen = qobject_cast<TNRegisterViewController *>(shell.navigation()->topViewController());
    ASSERT_NE(screen, nullptr);
    const QStringList texts{"王五", "x1", "x1", "15012345678", "123456"};
    for (int i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(ui::type(cell(i + 1)->valueTextField(), texts[i]));
    clearMessage();
    ASSERT_TRUE(ui::tap(screen->registerButtonCell()->submitButton()));
    // The second registration for that phone is refused with the demo's description.
    TARN_WAIT_UNTIL(shownMessage() == "该手机号码已注册");
}

// Logging in against the demo: a wrong password is refused with the service's text, the demo
// password is accepted.
TEST(LoginThroughDemo, DemoAccountLogsInAndWrongPasswordIsRefused)
{
    demo::InProcess demoService;
    CloseConnections closeConnections;
    useService(demoService.baseUrl());
    LoginShell shell;
    ASSERT_TRUE(shell.present());
    auto *account = shell.login->accountCell()->valueTextField();
    auto *password = shell.login->passwordCell()->valueTextField();
    ASSERT_TRUE(ui::type(account, "13800138000"));
    ASSERT_TRUE(ui::type(password, "wrong"));
    ASSERT_TRUE(ui::tap(shell.login->loginButtonCell()->submitButton()));
    TARN_WAIT_UNTIL(shownMessage() == "手机号码或密码错误");
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());

    // Typing replaces the wrong password in the same field.
    ASSERT_TRUE(ui::type(password, "demo1234"));
    ASSERT_TRUE(ui::tap(shell.login->loginButtonCell()->submitButton()));
    TARN_WAIT_UNTIL(!shell.isPresented());
    EXPECT_TRUE(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser()->phone(), "13800138000");

    // The session cookie of the login is recognised by the session check.
    TNAPICurrentUserManager::instance()->clear();
    TNAPILoginCheckManager::instance()->detectLogin();
    TARN_WAIT_UNTIL(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser()->phone(), "13800138000");
}
