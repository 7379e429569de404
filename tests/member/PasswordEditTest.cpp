// The password screen against the fake service: rows and placeholders (with and without a member), the checks in
// their order with trimming, the SMS-code button and its countdown (driven by the test clock), the outcomes by
// error kind and "desc", and the effects of a change: "修改成功", stored password gone, cookies emptied,
// "kEventLoginRequired", back at the root of the stack.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QNetworkCookie>
#include <QTest>

#include "MemberTestSupport.h"
#include "app/TNLoginInfoPersist.h"
#include "member/TNPasswordEditPasswdCell.h"
#include "member/TNPasswordEditPhoneCell.h"
#include "member/TNPasswordEditSubmitCell.h"
#include "member/TNPasswordEditVerifyCodeCell.h"
#include "member/TNPasswordEditViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RepeatingTimer.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "support/FakeService.h"
#include "util/TNCookie.h"
#include "net/AIFApiProxy.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;
using namespace membertest;

namespace {

const QString kEdit = QStringLiteral("member/editPassword.do");
const QString kSend = QStringLiteral("msgCode/send4Register.do");

class PasswordEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The base URL is set before any screen exists, so every request a screen builds goes to
        // this test's fake service.
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        // enter() overwrites the system clipboard, so its text is kept here and put back in
        // TearDown.
        savedClipboard = QGuiApplication::clipboard()->text();
    }
    void TearDown() override
    {
        // TearDown undoes every global change a test may make (network status, test clock, stored
        // login, cookies and clipboard), so no test starts in a state another one left behind.
        fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::Reachable);
        fd::Clock::resetForTesting();
        TNLoginInfoPersist::clearLoginInfo();
        TNCookie::clearCookies();
        QGuiApplication::clipboard()->setText(savedClipboard);
        // A test that logged a member in ends that login here, so the next test starts with no
        // current member.
        login.reset();
        clearMessages();
        closeConnections();
    }
    // The screen as account security opens it: created by class name, titled, pushed over a first screen.
    void open()
    {
        // The screen is made through the class registry by its name, not with new, so a class
        // missing from the registry stops the test here.
        screen = tk::ClassRegistry::instance().createAs<TNPasswordEditViewController>("TNPasswordEditViewController");
        ASSERT_NE(screen, nullptr);
        screen->setTitle("修改密码");
        // A plain screen under this one keeps it off the bottom of the stack, so a return to the
        // root shows as a change of the top screen.
        stage.push(new tk::ViewController);
        stage.push(screen);
    }
    TNPasswordEditPhoneCell *phoneRow() { return screen->cellForClass<TNPasswordEditPhoneCell>(); }
    // Finds a row by the cell id listed in cellIdArray and returns its text field.
    tk::TextField *field(const QString &cellId) { return screen->cellFor<TNPasswordEditBaseCell>(cellId)->valueTextField(); }
    // The phone pad has no blank key: texts with blanks arrive by pasting.
    void enter(tk::TextField *f, const QString &text)
    {
        // The last check needs the field to hold exactly the pasted text, so the field is first
        // brought to an empty state through ui::type.
        ASSERT_TRUE(ui::type(f, QString()));
        QGuiApplication::clipboard()->setText(text);
        // Ctrl+V pastes the clipboard into the field, so leading, inner and trailing blanks reach
        // it unchanged.
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(f->text(), text);
    }
    // Fills the rows in screen order; each call replaces what the previous case left in every
    // field.
    void fill(const QString &phone, const QString &code, const QString &password)
    {
        enter(field("TNPasswordEditPhoneCell"), phone);
        enter(field("TNPasswordEditVerifyCodeCell"), code);
        enter(field("TNPasswordEditPasswdCell"), password);
    }
    // Only says whether the tap reached the button; the message or request it causes is checked by
    // the caller.
    bool tapSave() { return ui::tap(screen->cellForClass<TNPasswordEditSubmitCell>()->submitButton()); }

    // Declared first, so it is destroyed last, after the stage and the login that may still talk
    // to it.
    FakeService service;
    Stage stage;
    std::unique_ptr<LoggedIn> login;
    // The QPointer turns null when the screen is deleted, which the tests use to tell that a pop
    // has finished.
    QPointer<TNPasswordEditViewController> screen;
    QString savedClipboard;
};

} // namespace

TEST_F(PasswordEdit, FourRowsWithTheMaskedPhoneAsPlaceholderForAMember)
{
    // The logged-in member's number 13812345678 is shown masked as 138****5678: the first three
    // and last four digits stay and the middle four are starred.
    login = std::make_unique<LoggedIn>();
    open();
    // The three input rows come in the order the checks run, and the submit row comes last.
    EXPECT_EQ(screen->cellIdArray(), (QStringList{"TNPasswordEditPhoneCell", "TNPasswordEditVerifyCodeCell",
                                                  "TNPasswordEditPasswdCell", "TNPasswordEditSubmitCell"}));
    struct Row { QString cellId, title, placeholder; };
    const QList<Row> rows{{"TNPasswordEditPhoneCell", "手机号码", "138****5678"},
                          {"TNPasswordEditVerifyCodeCell", "验证码", "请输入手机验证码"},
                          {"TNPasswordEditPasswdCell", "新密码", "请输入新密码"}};
    for (const Row &r : rows) {
        auto *cell = screen->cellFor<TNPasswordEditBaseCell>(r.cellId);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->titleLabel()->text(), r.title);
        EXPECT_EQ(cell->valueTextField()->placeholder(), r.placeholder);
        EXPECT_TRUE(cell->valueTextField()->text().isEmpty()) << "the full number is always typed";
    }
    EXPECT_TRUE(field("TNPasswordEditPasswdCell")->isSecureTextEntry());
    EXPECT_EQ(field("TNPasswordEditPhoneCell")->keyboardType(), tk::TextField::KeyboardType::PhonePad);
    EXPECT_EQ(field("TNPasswordEditVerifyCodeCell")->keyboardType(), tk::TextField::KeyboardType::PhonePad);
    EXPECT_EQ(phoneRow()->sendCodeButton()->size(), QSize(100, 30));
    EXPECT_EQ(phoneRow()->sendCodeButton()->title(), "发送验证码");
    EXPECT_EQ(screen->cellForClass<TNPasswordEditSubmitCell>()->submitButton()->title(), "保存");
    // QRect::right() is the last pixel inside the field, so +1 is the first pixel after it and +8
    // is the gap. For a field ending at x=199, the button must start at x=208.
    EXPECT_EQ(field("TNPasswordEditPhoneCell")->geometry().right() + 1 + 8,
              phoneRow()->sendCodeButton()->geometry().left());
    ui::saveShot(&stage.window, "member_password_edit");
}

TEST_F(PasswordEdit, WithoutAMemberThePlaceholderAsksForTheNumber)
{
    open();
    // With no member there is no number to mask, so the placeholder asks for one.
    EXPECT_EQ(field("TNPasswordEditPhoneCell")->placeholder(), "请输入手机号码");
}

TEST_F(PasswordEdit, ChecksRunInOrderOnTrimmedValuesAndRefusalsSendNothing)
{
    open();
    struct Case { QString phone, code, password, text; };
    // Each case passes every check before the one it aims at and fails that one, so the shown text
    // proves the order. All-empty reports the phone first. " 13812345678 " passes once trimmed,
    // but "  " and " \t " trim to empty. "138 1234 5678" is refused because inner blanks stay
    // after trimming.
    const QList<Case> cases{
        {"", "", "", "请输入完整手机号码"},
        {"1381234567", "123456", "pw", "请输入完整手机号码"},
        {"138 1234 5678", "123456", "pw", "请输入完整手机号码"},
        {"12812345678", "123456", "pw", "请输入完整手机号码"},
        {" 13812345678 ", "", "pw", "请输入手机验证码"},
        {"13812345678", "  ", "pw", "请输入手机验证码"},
        {"13812345678", "123456", "", "请输入新密码"},
        {"13812345678", "123456", " \t ", "请输入新密码"},
    };
    for (const Case &c : cases) {
        // Messages are cleared for each case, so shown() reflects only this tap.
        clearMessages();
        fill(c.phone, c.code, c.password);
        ASSERT_TRUE(tapSave());
        EXPECT_EQ(shown(), c.text) << c.phone.toStdString() << "/" << c.code.toStdString();
        EXPECT_TRUE(showsError());
    }
    // Once queued work has run, the proxy has nothing pending and the service counted no save, so
    // no refusal sent anything.
    tarn::test::settle();
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    EXPECT_EQ(service.count(kEdit), 0);

    // Surrounding blanks go; the rest is sent as typed.
    service.on(kEdit, Reply::envelope("QZ10006", "验证码错误"));
    // Blanks surround all three values, and "new pw" also holds an inner blank, which must
    // survive.
    fill("  13812345678 ", " 123456 ", " new pw ");
    ASSERT_TRUE(tapSave());
    ASSERT_TRUE(service.waitForRequests(1, kEdit));
    const QVariantMap form = service.last(kEdit).form;
    EXPECT_EQ(form.value("phone").toString(), "13812345678");
    EXPECT_EQ(form.value("verifyCode").toString(), "123456");
    EXPECT_EQ(form.value("password").toString(), "new pw");
}

TEST_F(PasswordEdit, FailuresShowTheDescOrTheirOwnTextAndKeepTheForm)
{
    open();
    struct Case { const char *name; Reply reply; QString text; };
    // Only a non-empty desc is shown. An empty desc, a 500, or a 200 that isn't an envelope all
    // fall back to "保存失败".
    const QList<Case> cases{
        {"refused with desc", Reply::envelope("QZ10006", "验证码错误"), "验证码错误"},
        {"refused without desc", Reply::envelope("QZ10006", ""), "保存失败"},
        {"transport failure", Reply::text("down", 500), "保存失败"},
        {"not an envelope", Reply::text("<html>", 200, "text/html"), "保存失败"},
    };
    // The form is filled once; every case taps save again with the values a failure is expected to
    // keep.
    fill("13812345678", "123456", "newpass");
    int n = 0;
    for (const Case &c : cases) {
        clearMessages();
        service.on(kEdit, c.reply);
        ASSERT_TRUE(tapSave());
        // Each case adds exactly one request, so waiting for ++n requests waits for this case's
        // request and not an earlier one.
        ASSERT_TRUE(service.waitForRequests(++n, kEdit));
        // The request reaching the service doesn't mean the screen has handled the reply, so the
        // test waits until the manager stops loading.
        TARN_WAIT_UNTIL(!screen->passwordEditManager()->isLoading());
        EXPECT_EQ(shown(), c.text) << c.name;
        EXPECT_TRUE(showsError()) << c.name;
        EXPECT_EQ(stage.top(), screen.data());
        EXPECT_EQ(field("TNPasswordEditPasswdCell")->text(), "newpass");
    }
    clearMessages();
    // With no network the save is refused before sending: the text changes and the count stays at
    // n.
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotReachable);
    ASSERT_TRUE(tapSave());
    EXPECT_EQ(shown(), "网络未连接");
    EXPECT_EQ(service.count(kEdit), n);
}

TEST_F(PasswordEdit, ASecondSaveWhileTheFirstRunsIsIgnored)
{
    open();
    Gate gate; // the first save runs until the second tap is done
    Reply slow = Reply::envelope("QZ10006", "验证码错误");
    slow.gate = gate.handle();
    service.on(kEdit, slow);
    fill("13812345678", "123456", "newpass");
    ASSERT_TRUE(tapSave());
    ASSERT_TRUE(tapSave());
    gate.open();
    // Waiting for the first save's own result before counting shows the second tap sent nothing at
    // all.
    TARN_WAIT_UNTIL(shown() == "验证码错误");
    EXPECT_EQ(service.count(kEdit), 1);
}

TEST_F(PasswordEdit, SuccessForgetsThePasswordEmptiesTheCookiesAndReturnsToTheRoot)
{
    login = std::make_unique<LoggedIn>();
    // A stored password and a session cookie are set up first, so their removal by a successful
    // change can be seen.
    TNLoginInfoPersist::persistAccount("13812345678", "oldpass");
    fd::CookieStore::instance()->setCookiesFromUrl({QNetworkCookie("TARNSESSION", "S1")}, QUrl(service.baseUrl()));
    open();
    service.on(kEdit, Reply::ok());
    // From here the log records each post of kEventLoginRequired, so exactly one post is expected.
    EventLog events({TNEvents::kEventLoginRequired});
    fill("13812345678", "123456", "newpass");
    ASSERT_TRUE(tapSave());
    TARN_WAIT_UNTIL(shown() == "修改成功");
    EXPECT_TRUE(showsSuccess());
    EXPECT_EQ(events.posted, QStringList{"kEventLoginRequired"});
    const QVariantMap stored = TNLoginInfoPersist::readLoginInfo();
    // The account stays stored and only the password is dropped.
    EXPECT_EQ(stored.value(kLoginAccountKey).toString(), "13812345678");
    EXPECT_FALSE(stored.contains(kLoginPasswordKey));
    EXPECT_TRUE(fd::CookieStore::instance()->allCookies().isEmpty());
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
    // The stack goes back to the plain root screen pushed by open().
    EXPECT_EQ(stage.top(), stage.root);
}

TEST_F(PasswordEdit, CodeButtonChecksTheNumberThenCountsDownFrom59)
{
    // The clock is fixed, so the countdown moves only when advanceForTesting is called.
    fd::Clock::setForTesting(QDateTime(QDate(2015, 6, 1), QTime(10, 0)));
    open();
    tk::Button *button = phoneRow()->sendCodeButton();
    // The button doesn't trim: " 13812345678" is refused here though save accepts the same number
    // with blanks around it.
    for (const QString &bad : {QString(), QString("1381234567"), QString(" 13812345678")}) {
        clearMessages();
        enter(field("TNPasswordEditPhoneCell"), bad);
        ASSERT_TRUE(ui::tap(button));
        EXPECT_EQ(shown(), "请输入正确手机号码") << bad.toStdString();
        EXPECT_TRUE(button->isEnabled());
    }
    tarn::test::settle();
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    EXPECT_EQ(service.count(kSend), 0);

    Gate gate; // the code is sent only after the button's state while it is asked for is seen
    Reply slow = Reply::ok();
    slow.gate = gate.handle();
    service.on(kSend, slow);
    ASSERT_TRUE(ui::type(field("TNPasswordEditPhoneCell"), "13812345678"));
    ASSERT_TRUE(ui::tap(button));
    // While the request runs the button is disabled but keeps its normal title.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->currentTitle(), "发送验证码");
    gate.open();
    // The countdown timer exists only after the send succeeds, so its appearance marks the reply
    // as handled.
    TARN_WAIT_UNTIL(phoneRow()->timer() != nullptr);
    EXPECT_EQ(service.last(kSend).form.value("phone").toString(), "13812345678");
    EXPECT_EQ(button->currentTitle(), "(59)秒后重发");
    QStringList titles;
    // Each fire records the disabled title as this handler sees it, which is the title shown
    // before that step.
    QObject::connect(phoneRow()->timer(), &fd::RepeatingTimer::fired, phoneRow(),
                     [&] { titles << button->title(tk::Button::Disabled); });
    fd::Clock::advanceForTesting(1000);
    EXPECT_EQ(button->currentTitle(), "(58)秒后重发");
    // Each 1000 ms is one step: 59→58 above, then 56 more steps give 58−56 = 2.
    fd::Clock::advanceForTesting(56 * 1000);
    EXPECT_EQ(button->currentTitle(), "(2)秒后重发");
    EXPECT_FALSE(button->isEnabled());
    // The step after 2 re-enables the button straight away, so "(1)秒后重发" is never shown.
    fd::Clock::advanceForTesting(1000);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->currentTitle(), "发送验证码");
    // The disabled title is reset as well, so a later disable shows no stale count.
    EXPECT_EQ(button->title(tk::Button::Disabled), "发送验证码");
    EXPECT_EQ(phoneRow()->timer(), nullptr);
    QStringList expected;
    // 1 + 56 + 1 = 58 fires, recorded as 59 down to 2.
    for (int n = 59; n >= 2; --n)
        expected << QStringLiteral("(%1)秒后重发").arg(n);
    EXPECT_EQ(titles, expected) << "the step 1 never shows";
}

TEST_F(PasswordEdit, CodeRequestFailuresEnableTheButtonAtOnce)
{
    open();
    tk::Button *button = phoneRow()->sendCodeButton();
    ASSERT_TRUE(ui::type(field("TNPasswordEditPhoneCell"), "13812345678"));
    // Unlike a failed save, a refusal's desc isn't shown: both failures give "发送失败".
    for (const Reply &reply : {Reply::envelope("QZ10008", "发送过于频繁"), Reply::text("down", 500)}) {
        clearMessages();
        service.on(kSend, reply);
        ASSERT_TRUE(ui::tap(button));
        // Failures start no timer, so re-enabling is the sign that the reply was handled.
        TARN_WAIT_UNTIL(button->isEnabled());
        EXPECT_EQ(shown(), "发送失败");
        EXPECT_EQ(phoneRow()->timer(), nullptr);
    }
    clearMessages();
    // With no network the button gives its message and never becomes disabled.
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotReachable);
    ASSERT_TRUE(ui::tap(button));
    EXPECT_EQ(shown(), "网络未连接");
    EXPECT_TRUE(button->isEnabled());
}
