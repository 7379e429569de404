// The vendors' payment sheets as a person sees them inside the window, the keyboard while one is up, and the way
// back into the application.
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/CallLog.h"
#include "platform/sdk/PaymentSheet.h"
#include "platform/sdk/UPPaymentControl.h"
#include "platform/sdk/VendorScript.h"
#include "platform/sdk/WXApi.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/foundation/Settings.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

#include <QDir>
#include <QKeyCombination>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWindow>
#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

using namespace sdk;
namespace ui = tarn::test::ui;

namespace {

const QString kOrder = QStringLiteral(
    "partner=\"2088101568358171\"&seller_id=\"pay@tarn.example\"&out_trade_no=\"TN20151201001\"&subject=\"运费\""
    "&total_fee=\"101.20\"&notify_url=\"https%3A%2F%2Fapi.example%2Falipay%2Fnotify\"&sign=\"SECRETSIGNATURE\""
    "&sign_type=\"RSA\"");

// A stand-in for a screen of the program, 375 by 667 like the phone's.
std::unique_ptr<QWidget> sampleScreen()
{
    auto screen = std::make_unique<QWidget>();
    screen->resize(375, 667);
    screen->setStyleSheet("background: #F0F2F5;");
    auto *layout = new QVBoxLayout(screen.get());
    auto *title = new QLabel("支付");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("background: #2B7BE5; color: white; font-size: 18px; padding: 12px;");
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(new QLabel("  订单编号: TN20151201001\n  订单总金额: 100.00"));
    layout->addStretch(1);
    screen->show();
    return screen;
}

// Keeps the URLs the vendors' apps return through, as the application's URL entry receives them, while it lives.
struct SheetReturns : tk::ApplicationDelegate
{
    SheetReturns() { tk::Application::shared()->setDelegate(this); }
    ~SheetReturns() override { tk::Application::shared()->setDelegate(nullptr); }
    QList<QUrl> opened;
    std::optional<bool> openURL(tk::Application *, const QUrl &url, const QString &, const QVariant &) override
    {
        opened.append(url);
        return true;
    }
};

// Points the service address at a test's service while it lives.
struct SheetServiceUrl
{
    explicit SheetServiceUrl(const QString &url) : before(qgetenv("TARN_API_BASE_URL"))
    {
        fd::Settings::set("TARN_API_BASE_URL", url.toUtf8());
    }
    ~SheetServiceUrl()
    {
        if (before.isEmpty())
            fd::Settings::unset("TARN_API_BASE_URL");
        else
            fd::Settings::set("TARN_API_BASE_URL", before);
    }
    QByteArray before;
};

// The toolkit's window with a pay screen pushed, its field holding "备注" and the keyboard; the vendors' URLs kept
// and the merchant's service answering their notifications.
struct SheetOverPayScreen
{
    tarn::test::FakeService service;
    SheetServiceUrl serviceUrl{service.baseUrl()};
    SheetReturns returns;
    tk::Window window;
    tk::NavigationController *nav = new tk::NavigationController(new tk::ViewController);
    // Watched: a key that took the pay screen back would delete it.
    QPointer<tk::ViewController> payScreen = new tk::ViewController;
    QPointer<tk::TextField> field;

    SheetOverPayScreen()
    {
        for (const char *path : {"alipay/notify.do", "wxpay/notify.do", "unionpay/notify.do"})
            service.on(path, tarn::test::Reply::ok());
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        payScreen->setTitle(QStringLiteral("支付"));
        nav->pushViewController(payScreen, false);
        field = new tk::TextField(payScreen->view());
        field->setGeometry(10, 80, 200, 30);
        field->show();
        tarn::test::settle();
        field->setText(QStringLiteral("备注"));
        field->becomeFirstResponder();
        WXApi::registerApp("wx5f0c2e9a1d7b3846", "云驼物流");
    }
    bool ready() const { return field && field->isFirstResponder() && window.windowHandle(); }
    bool inside(const QWidget *layer, const QWidget *w) const
    {
        return layer && w && (w == layer || layer->isAncestorOf(w));
    }
};

void saveShot(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("TARN_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    window->grab().save(QDir(dir).filePath(name));
}

} // namespace

TEST(PaymentSheetTest, AlipaySheetShowsTheOrderInsideTheWindowAndClosesOnAChoice)
{
    auto screen = sampleScreen();
    AlipaySDK::defaultService()->payOrder(kOrder, "TarnAlipay", qApp, [](const QVariantMap &) {});
    PaymentSheet *sheet = PaymentSheet::current();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->window(), screen.get()); // inside the window, not a window of its own
    EXPECT_EQ(sheet->geometry(), screen->rect());
    EXPECT_EQ(sheet->findChild<QLabel *>("paymentSheetTitle")->text(), QString("支付宝"));
    EXPECT_TRUE(sheet->detailText().contains("TN20151201001"));
    EXPECT_TRUE(sheet->detailText().contains("101.20"));
    EXPECT_FALSE(sheet->detailText().contains("SECRET")); // the signature is not shown
    for (const auto &e : CallLog::instance().entries())
        for (const auto &v : e.args)
            EXPECT_FALSE(v.toString().contains("SECRET")) << e.call.toStdString();
    saveShot(screen.get(), "payment-sheet-alipay.png");

    QPointer<PaymentSheet> watched = sheet;
    QTest::mouseClick(sheet->findChild<QPushButton *>("paymentSheetCancel"), Qt::LeftButton);
    TARN_WAIT_UNTIL(!watched);
    EXPECT_EQ(PaymentSheet::current(), nullptr);
}

TEST(PaymentSheetTest, EachVendorShowsItsOwnSheetAndANewPaymentReplacesTheOldSheet)
{
    auto screen = sampleScreen();
    WXApi::registerApp("wx5f0c2e9a1d7b3846", "云驼物流");
    PayReq req;
    req.setPrepayId("wx2015120110000001");
    ASSERT_TRUE(WXApi::sendReq(req));
    QPointer<PaymentSheet> weChat = PaymentSheet::current();
    ASSERT_TRUE(weChat);
    EXPECT_EQ(weChat->vendor(), PaymentVendor::WeChat);
    EXPECT_TRUE(weChat->detailText().contains("wx2015120110000001"));

    ASSERT_TRUE(UPPaymentControl::defaultControl()->startPay("201512011234567890", "TarnUnionpapy", "00", nullptr));
    TARN_WAIT_UNTIL(!weChat);
    PaymentSheet *unionPay = PaymentSheet::current();
    ASSERT_TRUE(unionPay);
    EXPECT_EQ(unionPay->vendor(), PaymentVendor::UnionPay);
    EXPECT_TRUE(unionPay->detailText().contains("201512011234567890"));
    EXPECT_TRUE(unionPay->isVisible());
    saveShot(screen.get(), "payment-sheet-unionpay.png");
}

TEST(PaymentSheetTest, AScriptedChoiceSkipsTheSheet)
{
    auto screen = sampleScreen();
    VendorScript::setPaymentChoice(PaymentVendor::Alipay, PaymentChoice::Pay);
    AlipaySDK::defaultService()->payOrder(kOrder, "TarnAlipay", qApp, [](const QVariantMap &) {});
    EXPECT_EQ(PaymentSheet::current(), nullptr);
    EXPECT_EQ(screen->findChildren<PaymentSheet *>().size(), 0);
}

// While a vendor's sheet is up over the pay screen in the toolkit's window, the sheet holds the keyboard as an alert
// does: Alt+Left, letters, Backspace and Tab reach nothing beneath (the pay screen stays, its field keeps its text),
// through the window's focus or sent at the field itself; Esc is 取消支付, Return, Enter and Space are 确认支付,
// each returning through the URL entry as the sheet's button does; then the focus is back in the field.
TEST(PaymentSheetTest, TheSheetHoldsTheKeyboardOverThePayScreen)
{
    SheetOverPayScreen shown;
    ASSERT_TRUE(shown.ready());
    tarn::test::FakeService &service = shown.service;
    SheetReturns &returns = shown.returns;
    tk::Window &window = shown.window;
    tk::NavigationController *nav = shown.nav;
    QPointer<tk::ViewController> &payScreen = shown.payScreen;
    QPointer<tk::TextField> &field = shown.field;
    QWindow *keyboard = window.windowHandle();
    WXApi::registerApp("wx5f0c2e9a1d7b3846", "云驼物流");

    struct Vendor
    {
        const char *name;
        std::function<void()> start;
        const char *resultKey; // the query item that carries the outcome, with its values for pay and cancel
        const char *paid;
        const char *cancelled;
    };
    const QList<Vendor> vendors{
        {"Alipay", [] { AlipaySDK::defaultService()->payOrder(kOrder, "TarnAlipay", qApp, [](const QVariantMap &) {}); },
         "resultStatus", "9000", "6001"},
        {"WeChat",
         [] {
             PayReq req;
             req.setPrepayId("wx2015120110000001");
             WXApi::sendReq(req);
         },
         "ret", "0", "-2"},
        {"UnionPay",
         [&payScreen] {
             UPPaymentControl::defaultControl()->startPay("201512011234567890", "TarnUnionpapy", "00", payScreen);
         },
         "code", "success", "cancel"},
    };
    const QList<QKeyCombination> nothing{Qt::AltModifier | Qt::Key_Left, Qt::Key_X, Qt::Key_8, Qt::Key_Backspace,
                                         Qt::Key_Tab, Qt::ShiftModifier | Qt::Key_Backtab};
    const QList<std::pair<Qt::Key, bool>> endings{
        {Qt::Key_Escape, false}, {Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Space, true}};
    for (const Vendor &vendor : vendors) {
        for (const auto &[endKey, pays] : endings) {
            SCOPED_TRACE(std::string(vendor.name) + " " + QKeySequence(endKey).toString().toStdString());
            const qsizetype returned = returns.opened.size();
            const int notified = service.count("notify.do");
            vendor.start();
            QPointer<PaymentSheet> sheet = PaymentSheet::current();
            ASSERT_TRUE(sheet);
            EXPECT_EQ(sheet->window(), &window);
            tarn::test::settle();
            const auto inSheet = [&](QWidget *w) { return w && sheet && (w == sheet || sheet->isAncestorOf(w)); };
            EXPECT_TRUE(inSheet(window.focusWidget())) << "the sheet takes the focus";
            for (QKeyCombination key : nothing) {
                ui::keyClick(keyboard, key.key(), key.keyboardModifiers());
                if (field)
                    QTest::keyClick(field, key.key(), key.keyboardModifiers());
            }
            tarn::test::settle();
            ASSERT_EQ(nav->topViewController(), payScreen.data()) << "the pay screen stays";
            ASSERT_TRUE(field);
            EXPECT_EQ(PaymentSheet::current(), sheet.data());
            ASSERT_TRUE(sheet && sheet->isVisible());
            EXPECT_TRUE(inSheet(window.focusWidget())) << "the focus stays in the sheet";
            EXPECT_EQ(field->text(), "备注");
            EXPECT_EQ(returns.opened.size(), returned) << "nothing chosen yet";

            ui::keyClick(keyboard, endKey);
            TARN_WAIT_UNTIL(!sheet);
            TARN_WAIT_UNTIL(returns.opened.size() == returned + 1);
            EXPECT_EQ(QUrlQuery(returns.opened.last()).queryItemValue(vendor.resultKey),
                      pays ? vendor.paid : vendor.cancelled);
            EXPECT_EQ(service.count("notify.do"), notified + (pays ? 1 : 0));
            ASSERT_EQ(nav->topViewController(), payScreen.data());
            EXPECT_EQ(nav->viewControllers().size(), 2);
            EXPECT_EQ(window.focusWidget(), field) << "the focus is back in the field";
            ui::keyClick(keyboard, Qt::Key_1);
            EXPECT_EQ(field->text(), "备注1");
            field->setText(QStringLiteral("备注"));
            tarn::test::settle();
        }
    }
}

// An alert over a sheet (one the pay screen shows while the sheet is up): the alert takes the keys, the sheet
// beneath waits with its own, and neither lets a key through to the pay screen.
TEST(PaymentSheetTest, ASheetAndAnAlertOverEachOtherEachTakeTheirOwnKeys)
{
    SheetOverPayScreen shown;
    ASSERT_TRUE(shown.ready());
    QWindow *keyboard = shown.window.windowHandle();
    const auto pushAlert = [&](QStringList &ran) {
        auto *alert = new tk::AlertController(QString(), QStringLiteral("您的运单已付款，等待装货"),
                                              tk::AlertController::Style::Alert);
        alert->addAction(QStringLiteral("关闭"), tk::AlertAction::Style::Cancel, [&ran](auto *) { ran << "关闭"; });
        alert->addAction(QStringLiteral("查看"), tk::AlertAction::Style::Default, [&ran](auto *) { ran << "查看"; });
        return shown.payScreen->presentViewController(alert, true) ? alert : nullptr;
    };
    const auto startSheet = [&] {
        UPPaymentControl::defaultControl()->startPay("201512011234567890", "TarnUnionpapy", "00", shown.payScreen);
        return QPointer<PaymentSheet>(PaymentSheet::current());
    };
    const auto typeBeneath = [&] {
        ui::keyClick(keyboard, Qt::Key_X);
        ui::keyClick(keyboard, Qt::Key_Backspace);
        ui::keyClick(keyboard, Qt::Key_Left, Qt::AltModifier);
        tarn::test::settle();
    };

    // The alert over the sheet: Return takes the alert's 查看, not the sheet's 确认支付; then Esc cancels.
    {
        SCOPED_TRACE("the alert over the sheet");
        QStringList ran;
        QPointer<PaymentSheet> sheet = startSheet();
        ASSERT_TRUE(sheet);
        tarn::test::settle();
        ASSERT_NE(pushAlert(ran), nullptr);
        tarn::test::settle();
        typeBeneath();
        ui::keyClick(keyboard, Qt::Key_Return);
        tarn::test::settle();
        EXPECT_EQ(ran, QStringList{"查看"});
        ASSERT_TRUE(sheet && sheet->isVisible()) << "the sheet waits";
        EXPECT_EQ(shown.returns.opened.size(), 0);
        typeBeneath();
        ui::keyClick(keyboard, Qt::Key_Escape);
        TARN_WAIT_UNTIL(!sheet);
        TARN_WAIT_UNTIL(shown.returns.opened.size() == 1);
        EXPECT_EQ(QUrlQuery(shown.returns.opened.last()).queryItemValue("code"), "cancel");
    }
    ASSERT_EQ(shown.nav->topViewController(), shown.payScreen.data());
    ASSERT_TRUE(shown.field);
    EXPECT_EQ(shown.field->text(), "备注");
    EXPECT_EQ(shown.window.focusWidget(), shown.field.data());
}

namespace {

// A vendor's sheet started over the pay screen, with the values its outcome returns with.
struct SheetVendor
{
    const char *name;
    std::function<void(tk::ViewController *over)> start;
    const char *resultKey;
    QStringList outcomes; // paid, cancelled, failed
};

QList<SheetVendor> sheetVendors()
{
    return {
        {"Alipay",
         [](tk::ViewController *) { AlipaySDK::defaultService()->payOrder(kOrder, "TarnAlipay", qApp, [](const QVariantMap &) {}); },
         "resultStatus", {"9000", "6001", "4000"}},
        {"WeChat",
         [](tk::ViewController *) {
             PayReq req;
             req.setPrepayId("wx2015120110000001");
             WXApi::sendReq(req);
         },
         "ret", {"0", "-2", "-1"}},
        {"UnionPay",
         [](tk::ViewController *over) {
             UPPaymentControl::defaultControl()->startPay("201512011234567890", "TarnUnionpapy", "00", over);
         },
         "code", {"success", "cancel", "fail"}},
    };
}

// A press on the button dragged off it before the release: nothing is chosen, and the button keeps the focus.
void pressAndDragOff(QPushButton *button)
{
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    QTest::mouseMove(button, QPoint(button->width() / 2, -60));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(button->width() / 2, -60));
}

// How a held key's repeats come: flagged as repeats, or as X11 sends one when its reader has not yet seen the
// repeated press, a plain release and a press with the release's stamp.
enum class Repeats { Flagged, PlainWithOneStamp };

// A key held down as the keyboard sends it: a repeated release, then a repeated press, `times` over.
void repeatKey(QWindow *keyboard, Qt::Key key, Repeats form, int times)
{
    for (int i = 0; i < times; ++i) {
        if (form == Repeats::Flagged) {
            ui::sendKey(keyboard, QEvent::KeyRelease, key, Qt::NoModifier, true);
            ui::sendKey(keyboard, QEvent::KeyPress, key, Qt::NoModifier, true);
        } else {
            const quint64 stamp = ui::sendKey(keyboard, QEvent::KeyRelease, key);
            ui::sendKey(keyboard, QEvent::KeyPress, key, Qt::NoModifier, false, stamp);
        }
    }
}

} // namespace

// Each sheet with the focus on each of its buttons (a press dragged off before the release) or on none, then Space,
// Return or Enter: the key presses the focused button, as on a desktop dialog; 确认支付 only when it holds the focus
// or no button does, never while 取消支付 or 支付失败 holds it.
TEST(PaymentSheetTest, SpaceAndReturnPressTheFocusedButtonAndPayOnlyWhenNoOtherHoldsTheFocus)
{
    SheetOverPayScreen shown;
    ASSERT_TRUE(shown.ready());
    QWindow *keyboard = shown.window.windowHandle();
    struct Focus
    {
        const char *button; // nullptr: the sheet as it came, no button focused
        int outcome;        // index into the vendor's outcomes
    };
    const Focus focuses[] = {
        {nullptr, 0}, {"paymentSheetPay", 0}, {"paymentSheetCancel", 1}, {"paymentSheetFail", 2}};
    const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
    for (const SheetVendor &vendor : sheetVendors()) {
        for (const Focus &focus : focuses) {
            for (Qt::Key key : keys) {
                SCOPED_TRACE(std::string(vendor.name) + ", focus on " + (focus.button ? focus.button : "no button")
                             + ", " + QKeySequence(key).toString().toStdString());
                const qsizetype returned = shown.returns.opened.size();
                const int notified = shown.service.count("notify.do");
                vendor.start(shown.payScreen);
                QPointer<PaymentSheet> sheet = PaymentSheet::current();
                ASSERT_TRUE(sheet);
                tarn::test::settle();
                if (focus.button) {
                    auto *button = sheet->findChild<QPushButton *>(focus.button);
                    ASSERT_NE(button, nullptr);
                    pressAndDragOff(button);
                    tarn::test::settle();
                    ASSERT_TRUE(sheet) << "a press dragged off chooses nothing";
                    ASSERT_EQ(shown.window.focusWidget(), button) << "the pressed button holds the focus";
                    EXPECT_EQ(shown.returns.opened.size(), returned);
                }
                ui::keyClick(keyboard, key);
                TARN_WAIT_UNTIL(!sheet);
                TARN_WAIT_UNTIL(shown.returns.opened.size() == returned + 1);
                EXPECT_EQ(QUrlQuery(shown.returns.opened.last()).queryItemValue(vendor.resultKey),
                          vendor.outcomes[focus.outcome]);
                EXPECT_EQ(shown.service.count("notify.do"), notified + (focus.outcome == 0 ? 1 : 0));
                ASSERT_EQ(shown.nav->topViewController(), shown.payScreen.data());
                tarn::test::settle();
            }
        }
    }
}

// Space held down on the WeChat sheet pays once; its repeats (flagged, or plain with the stamp of the release before
// them) and its release then reach neither the pay screen's field beneath nor the push alert that comes meanwhile;
// a fresh press is the alert's. Esc held on that alert closes it once; its repeats do not take the pay screen back.
TEST(PaymentSheetTest, AHeldKeyActsOnlyOnTheLayerItWentDownOn)
{
    for (Repeats form : {Repeats::Flagged, Repeats::PlainWithOneStamp}) {
        SCOPED_TRACE(form == Repeats::Flagged ? "repeats flagged"
                                              : "repeats as a plain release and press with one stamp");
        SheetOverPayScreen shown;
        ASSERT_TRUE(shown.ready());
        QWindow *keyboard = shown.window.windowHandle();
        sheetVendors()[1].start(shown.payScreen);
        QPointer<PaymentSheet> sheet = PaymentSheet::current();
        ASSERT_TRUE(sheet);
        tarn::test::settle();

        ui::sendKey(keyboard, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, false);
        TARN_WAIT_UNTIL(!sheet);
        TARN_WAIT_UNTIL(shown.returns.opened.size() == 1);
        EXPECT_EQ(QUrlQuery(shown.returns.opened.last()).queryItemValue("ret"), "0");
        ASSERT_EQ(shown.window.focusWidget(), shown.field.data());
        repeatKey(keyboard, Qt::Key_Space, form, 3);
        EXPECT_EQ(shown.field->text(), "备注") << "the repeats type nothing into the field beneath";

        QStringList ran;
        auto *alert = new tk::AlertController(QString(), QStringLiteral("您的运单已付款，等待装货"),
                                              tk::AlertController::Style::Alert);
        alert->addAction(QStringLiteral("关闭"), tk::AlertAction::Style::Cancel, [&ran](auto *) { ran << "关闭"; });
        alert->addAction(QStringLiteral("查看"), tk::AlertAction::Style::Default, [&ran](auto *) { ran << "查看"; });
        ASSERT_TRUE(shown.payScreen->presentViewController(alert, true));
        tarn::test::settle();
        repeatKey(keyboard, Qt::Key_Space, form, 5);
        ui::sendKey(keyboard, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, false);
        tarn::test::settle();
        EXPECT_TRUE(ran.isEmpty()) << "the held Space chose " << ran.join(',').toStdString();
        ASSERT_EQ(tk::AlertController::visibleAlert(), alert);

        // Esc held on the alert: it closes the alert; its repeats do not go back from the pay screen.
        ui::sendKey(keyboard, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, false);
        tarn::test::settle();
        EXPECT_EQ(ran, QStringList{"关闭"});
        EXPECT_EQ(tk::AlertController::visibleAlert(), nullptr);
        repeatKey(keyboard, Qt::Key_Escape, form, 3);
        ui::sendKey(keyboard, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, false);
        tarn::test::settle();
        EXPECT_EQ(shown.nav->topViewController(), shown.payScreen.data()) << "the pay screen stays";

        // Fresh presses act again: Space types into the field, Esc goes back.
        ui::keyClick(keyboard, Qt::Key_Space);
        EXPECT_EQ(shown.field->text(), "备注 ");
        ui::keyClick(keyboard, Qt::Key_Escape);
        TARN_WAIT_UNTIL(shown.nav->topViewController() != shown.payScreen.data());
    }
}

// A sheet started while an alert is up (the pay request was out when a push came) waits for it: hidden, off the
// window's layers, the alert keeping the keys (Return is its 查看, never 确认支付); once the alert is answered the
// sheet comes with the focus, and its choice returns once. A waiting sheet replaced by a new payment never shows;
// the new one waits in its place and returns alone.
TEST(PaymentSheetTest, ASheetStartedWhileAnAlertIsUpWaitsForItAndIsNotLost)
{
    SheetOverPayScreen shown;
    ASSERT_TRUE(shown.ready());
    QWindow *keyboard = shown.window.windowHandle();
    const struct
    {
        const char *name;
        Qt::Key answer; // on the alert
        const char *chosen;
        Qt::Key choice; // on the sheet then
        int outcome;    // index into the vendor's outcomes
        bool replaced;  // a second payment started while the first waits
    } cases[] = {
        {"closed, then paid", Qt::Key_Escape, "关闭", Qt::Key_Return, 0, false},
        {"查看, then cancelled", Qt::Key_Return, "查看", Qt::Key_Escape, 1, false},
        {"replaced while waiting, closed, then paid", Qt::Key_Escape, "关闭", Qt::Key_Space, 0, true},
    };
    for (const SheetVendor &vendor : sheetVendors()) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(vendor.name) + ", " + c.name);
            const qsizetype returned = shown.returns.opened.size();
            const int notified = shown.service.count("notify.do");
            QStringList ran;
            auto *alert = new tk::AlertController(QString(), QStringLiteral("您的运单已付款，等待装货"),
                                                  tk::AlertController::Style::Alert);
            alert->addAction(QStringLiteral("关闭"), tk::AlertAction::Style::Cancel, [&ran](auto *) { ran << "关闭"; });
            alert->addAction(QStringLiteral("查看"), tk::AlertAction::Style::Default, [&ran](auto *) { ran << "查看"; });
            ASSERT_TRUE(shown.payScreen->presentViewController(alert, true));
            QPointer<QWidget> alertView = alert->view();
            tarn::test::settle();

            vendor.start(shown.payScreen);
            QPointer<PaymentSheet> first = PaymentSheet::current();
            ASSERT_TRUE(first);
            QPointer<PaymentSheet> sheet = first;
            if (c.replaced) {
                vendor.start(shown.payScreen);
                sheet = PaymentSheet::current();
                ASSERT_TRUE(sheet);
                ASSERT_NE(sheet, first);
                TARN_WAIT_UNTIL(!first);
            }
            tarn::test::settle();
            EXPECT_FALSE(sheet->isVisible()) << "no sheet over the alert";
            EXPECT_FALSE(shown.window.layers().contains(sheet.data()));
            ASSERT_EQ(tk::AlertController::visibleAlert(), alert);
            EXPECT_TRUE(shown.inside(alertView, shown.window.focusWidget())) << "the alert keeps the focus";

            ui::keyClick(keyboard, c.answer);
            tarn::test::settle();
            EXPECT_EQ(ran, QStringList{c.chosen});
            EXPECT_EQ(shown.returns.opened.size(), returned) << "nothing chosen on the sheet";
            TARN_WAIT_UNTIL(sheet && sheet->isVisible());
            tarn::test::settle();
            EXPECT_EQ(shown.window.layers().last(), sheet.data()) << "the sheet on top";
            EXPECT_TRUE(shown.inside(sheet, shown.window.focusWidget())) << "the sheet takes the focus";

            ui::keyClick(keyboard, c.choice);
            TARN_WAIT_UNTIL(!sheet);
            TARN_WAIT_UNTIL(shown.returns.opened.size() == returned + 1);
            tarn::test::settle();
            EXPECT_EQ(shown.returns.opened.size(), returned + 1) << "one return";
            EXPECT_EQ(QUrlQuery(shown.returns.opened.last()).queryItemValue(vendor.resultKey),
                      vendor.outcomes[c.outcome]);
            EXPECT_EQ(shown.service.count("notify.do"), notified + (c.outcome == 0 ? 1 : 0));
            EXPECT_EQ(ran, QStringList{c.chosen});
            ASSERT_EQ(shown.nav->topViewController(), shown.payScreen.data());
            ASSERT_TRUE(shown.field);
            EXPECT_EQ(shown.field->text(), "备注");
            EXPECT_EQ(shown.window.focusWidget(), shown.field.data()) << "the focus is back in the field";
        }
    }
}
