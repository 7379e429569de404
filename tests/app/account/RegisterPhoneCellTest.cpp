// The send-code row: the mobile-number rule, the request, the failure texts and the countdown.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "AccountTestSupport.h"
#include "app/account/TNRegisterPhoneCell.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RepeatingTimer.h"
#include "platform/ui/TableView.h"
#include "support/FakeService.h"

using namespace accounttest;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;
namespace ui = tarn::test::ui;

namespace {

const QString kSend = QStringLiteral("msgCode/send4Register.do");

// The row in a visible window, so taps and typing are real events.
class PhoneCell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useService(service.baseUrl());
        // A phone's window: the keyboard's area that typing brings up covers its bottom, not the row.
        host.resize(375, 667);
        cell = new TNRegisterPhoneCell(tk::TableViewCell::Style::Default, QStringLiteral("TNRegisterPhoneCell"), &host);
        cell->setGeometry(0, 0, 375, 50);
        host.show();
        tarn::test::settle();
    }
    tk::Button *button() { return cell->sendCodeButton(); }

    FakeService service;

    CloseConnections closeConnections;
    QWidget host;
    TNRegisterPhoneCell *cell = nullptr;
};

} // namespace

TEST_F(PhoneCell, DeclaredLook)
{
    EXPECT_EQ(cell->valueTextField()->placeholder(), "手机号码");
    EXPECT_EQ(cell->valueTextField()->keyboardType(), tk::TextField::KeyboardType::PhonePad);
    EXPECT_EQ(button()->size(), QSize(100, 30));
    EXPECT_EQ(button()->title(tk::Button::Normal), "发送验证码");
    EXPECT_EQ(button()->title(tk::Button::Disabled), "发送验证码");
    EXPECT_EQ(button()->currentTitleColor(), QColor(Qt::white));
    EXPECT_EQ(button()->cornerRadius(), 5);
    EXPECT_EQ(button()->geometry().right(), cell->containerView()->width() - 1);
    EXPECT_EQ(cell->valueTextField()->geometry().right() + 1 + 8, button()->geometry().left());
}

TEST_F(PhoneCell, NumbersOutsideTheRuleAreNeverSent)
{
    // The phone pad has no space or letter key: those arrive by pasting.
    const QStringList refused{"", "1380013800", "12800138000", " 13800138000", "13800138000 ", "1380013800a",
                              "16800138000"};
    for (const QString &number : refused) {
        clearMessage();
        ASSERT_TRUE(ui::type(cell->valueTextField(), QString()));
        QGuiApplication::clipboard()->setText(number);
        QTest::keyClick(cell->valueTextField(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(cell->valueTextField()->text(), number);
        ASSERT_TRUE(ui::tap(button()));
        EXPECT_EQ(shownMessage(), "请输入正确手机号码") << number.toStdString();
        EXPECT_TRUE(button()->isEnabled()) << number.toStdString();
    }
    tarn::test::settle();
    EXPECT_EQ(service.count(), 0);
}

TEST_F(PhoneCell, RuleAcceptsEveryPrefixAndRepeatedPrefixes)
{
    const QString rule = TNRegisterPhoneCell::mobileNumberRule();
    const QList<QPair<QString, bool>> cases{
        {"13012345678", true}, {"14712345678", true}, {"15912345678", true}, {"17012345678", true},
        {"18912345678", true}, {"13813912345678", true}, {"19912345678", false}, {"1381234567", false},
        {"138123456789", false},
    };
    for (const auto &[number, passes] : cases) {
        EXPECT_EQ(cell->isCorrectWithParamsData(cell->msgCodeManager().get(), {{"phone", number}}), passes)
            << number.toStdString();
    }
    EXPECT_FALSE(cell->isCorrectWithParamsData(cell->msgCodeManager().get(), {}));
}

TEST_F(PhoneCell, SendsTheTypedNumberAndCountsDownFrom59)
{
    fd::Clock::setForTesting(QDateTime(QDate(2015, 6, 1), QTime(10, 0))); // the countdown follows the clock
    Gate gate; // the code is sent only after the button's state while it is asked for is seen
    Reply slow = Reply::ok();
    slow.gate = gate.handle();
    service.on(kSend, slow);
    ASSERT_TRUE(ui::type(cell->valueTextField(), "13812345678"));
    ASSERT_TRUE(ui::tap(button()));
    // Sending: disabled, still the plain title.
    EXPECT_FALSE(button()->isEnabled());
    EXPECT_EQ(button()->currentTitle(), "发送验证码");
    EXPECT_FALSE(ui::tap(button())); // a disabled button takes no tap
    gate.open();

    TARN_WAIT_UNTIL(cell->timer() != nullptr);
    EXPECT_EQ(service.count(kSend), 1);
    EXPECT_EQ(service.last(kSend).form.value("phone").toString(), "13812345678");
    EXPECT_EQ(button()->currentTitle(), "(59)秒后重发");
    EXPECT_FALSE(button()->isEnabled());

    // The title each tick finds (the step before it), so the list runs from 59 down to the last step shown.
    QStringList titles;
    QObject::connect(cell->timer(), &fd::RepeatingTimer::fired, cell,
                     [&] { titles << button()->title(tk::Button::Disabled); });
    fd::Clock::advanceForTesting(999);
    EXPECT_EQ(button()->currentTitle(), "(59)秒后重发");
    fd::Clock::advanceForTesting(1);
    EXPECT_EQ(button()->currentTitle(), "(58)秒后重发");
    fd::Clock::advanceForTesting(56 * 1000);
    EXPECT_EQ(button()->currentTitle(), "(2)秒后重发");
    EXPECT_FALSE(button()->isEnabled());
    fd::Clock::advanceForTesting(1000); // 58 s after the answer
    EXPECT_TRUE(button()->isEnabled());
    fd::Clock::advanceForTesting(5000); // the timer is gone: no more ticks
    QStringList expected;
    for (int n = 59; n >= 2; --n)
        expected << QStringLiteral("(%1)秒后重发").arg(n);
    EXPECT_EQ(titles, expected); // 58 ticks; the step 1 never shows
    EXPECT_EQ(button()->currentTitle(), "发送验证码");
    EXPECT_EQ(button()->title(tk::Button::Normal), "发送验证码");
    EXPECT_EQ(button()->title(tk::Button::Disabled), "发送验证码");
    EXPECT_EQ(cell->timer(), nullptr);
    EXPECT_EQ(service.count(kSend), 1);
    fd::Clock::resetForTesting();
}

TEST_F(PhoneCell, FailureTextsByKindLeaveTheButtonEnabled)
{
    struct Case { const char *name; Reply reply; };
    const QList<Case> cases{
        {"refused with desc", Reply::envelope("QZ10004", "该手机号码已注册")},
        {"transport failure", Reply::text("down", 500)},
    };
    ASSERT_TRUE(ui::type(cell->valueTextField(), "13812345678"));
    for (const Case &c : cases) {
        clearMessage();
        service.on(kSend, c.reply);
        ASSERT_TRUE(ui::tap(button()));
        TARN_WAIT_UNTIL(button()->isEnabled());
        EXPECT_EQ(shownMessage(), "发送失败") << c.name;
        EXPECT_EQ(cell->timer(), nullptr) << c.name;
        EXPECT_EQ(button()->currentTitle(), "发送验证码");
    }
    clearMessage();
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotReachable);
    ASSERT_TRUE(ui::tap(button()));
    EXPECT_EQ(shownMessage(), "网络未连接");
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_EQ(service.count(kSend), 2);
}

TEST_F(PhoneCell, ANewCountdownReplacesTheRunningOne)
{
    fd::Clock::setForTesting(QDateTime(QDate(2015, 6, 1), QTime(10, 0))); // no tick unless the clock moves
    cell->startTimer();
    QPointer<fd::RepeatingTimer> first = cell->timer();
    ASSERT_TRUE(first);
    cell->updateMsg();
    EXPECT_EQ(cell->count(), 58);
    cell->startTimer();
    EXPECT_NE(cell->timer(), first.data());
    EXPECT_EQ(cell->count(), 59);
    EXPECT_EQ(button()->title(tk::Button::Disabled), "(59)秒后重发");
    tarn::test::settle();
    EXPECT_TRUE(first.isNull() || !first->isValid());
    fd::Clock::advanceForTesting(1000);
    EXPECT_EQ(cell->count(), 58); // only the new countdown ticks
    fd::Clock::resetForTesting();
}
