// The payment screen inside the started program, against the fake service: the rows and the amount each channel
// charges, the WeChat checks, each channel's road from "立即支付" through the vendor's stand-in and the
// application's URL entry to the announced result and the delegate, the vendor's notification of a payment, one
// sheet for a double tap, and an order without number.
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include "WaybillTestSupport.h"
#include "orders/TNOrderPaymentAlipayCell.h"
#include "orders/TNOrderPaymentHeaderCell.h"
#include "orders/TNOrderPaymentOfflineCompanyCell.h"
#include "orders/TNOrderPaymentViewController.h"
#include "orders/TNOrderPaymentWebBankCell.h"
#include "orders/TNOrderPaymentWeixinCell.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/CallLog.h"
#include "platform/sdk/PaymentNotify.h"
#include "platform/sdk/PaymentSheet.h"
#include "platform/sdk/VendorScript.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Reply;
using sdk::PaymentChoice;
using sdk::PaymentVendor;

namespace {

// Records each delegate callback as a string in arrival order, adding the code for errors, plus
// the order object it was handed, so tests can compare the whole sequence at once.
struct Told : QObject, TNOrderPaymentDelegate
{
    void paymentSuccess(const std::shared_ptr<TNOrderInfo> &o) override { calls << "success"; orders << o; }
    void paymentCancel(const std::shared_ptr<TNOrderInfo> &o) override { calls << "cancel"; orders << o; }
    void paymentError(const std::shared_ptr<TNOrderInfo> &o, const QString &code) override
    {
        calls << "error:" + code;
        orders << o;
    }
    QStringList calls;
    QList<std::shared_ptr<TNOrderInfo>> orders;
};

class PaymentScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order of steps matters: log out, point at the fake service and install the pay
        // answers before the launch, because the launch itself sends requests.
        waybilltest::forgetLogin();
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        waybilltest::answerPayRequests(service);
        // The program's own start asks these; quiet answers keep the home screen's messages out of the way.
        service.on("index/home.do", Reply::ok(QVariantMap{}));
        service.on("conf/multiGet.do", Reply::ok(QVariantMap{}));
        // The app delegate gives access to the tab bar; screens are pushed on tab 1's navigation
        // controller.
        delegate = waybilltest::launchProgram();
        tarn::test::settle();
    }
    void TearDown() override
    {
        tk::MessageOverlay::dismiss();
        waybilltest::closeConnections();
    }

    TNOrderPaymentViewController *open(const std::shared_ptr<TNOrderInfo> &order)
    {
        // The order and the delegate are set before the push, so the screen has both when it first
        // shows.
        auto *screen = new TNOrderPaymentViewController;
        screen->setOrderInfo(order);
        screen->setPaymentDelegate(&told);
        screen->setHidesBottomBarWhenPushed(true);
        tk::NavigationController *nav = waybilltest::tab(delegate, 1);
        nav->pushViewController(screen, true);
        // EXPECT is used instead of ASSERT because gtest's ASSERT macros only compile in functions
        // returning void, and this helper returns the screen.
        EXPECT_TRUE(tarn::test::waitUntil([&] { return screen->isVisible(); }));
        return screen;
    }
    void close(TNOrderPaymentViewController *screen)
    {
        tk::NavigationController *nav = waybilltest::tab(delegate, 1);
        // A pop is only made if the screen is still on top, so closing a screen that was already
        // left does not pop something else.
        if (nav->topViewController() == screen)
            nav->popViewController(false);
        tarn::test::settle();
    }
    // Taps the row listed under `className` as a person would.
    void choose(TNOrderPaymentViewController *screen, const QString &className)
    {
        // The row index is looked up by cell class name, so the tests do not depend on the row
        // layout. A failed ASSERT here only returns from this helper; the calling test keeps
        // running.
        ASSERT_TRUE(ui::selectRow(screen->tableView(), tk::IndexPath(screen->rowOfCellId(className), 0)));
        tarn::test::settle();
    }
    QString amountShown(TNOrderPaymentViewController *screen) { return screen->toolbarView()->amountLabel()->text(); }

    FakeService service;
    waybilltest::VendorState vendors;
    AppDelegate *delegate = nullptr;
    Told told;
};

} // namespace

TEST_F(PaymentScreen, OpensWithTheOrderNoChannelAndTheCompanyAccount)
{
    fd::Settings::set("TARN_COMPANY_BANK_ACCOUNT", "6222 0000 1111 2222");
    auto *screen = open(waybilltest::order(waybilltest::orderJson("TN2015101500001", 128)));
    // The setting is removed right after open, yet the label below still shows it, so the account
    // is read while the screen is built.
    fd::Settings::unset("TARN_COMPANY_BANK_ACCOUNT");

    EXPECT_EQ(screen->title(), "支付");
    EXPECT_EQ(screen->cellIdArray().size(), 11);
    auto *header = screen->cellForClass<TNOrderPaymentHeaderCell>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->noLabel()->text(), "TN2015101500001");
    // With no channel chosen the amount carries no surcharge, and submitting stays disabled.
    EXPECT_EQ(header->priceLabel()->text(), "100.00");
    EXPECT_EQ(amountShown(screen), "实付金额: 100.00");
    EXPECT_FALSE(screen->toolbarView()->submitButton()->isEnabled());
    EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow().isValid());
    EXPECT_TRUE(screen->toolbarView()->isVisible()) << "in the navigation toolbar";
    // The Alipay note states the surcharge the amount applies.
    EXPECT_EQ(screen->cellForClass<TNOrderPaymentAlipayCell>()->descLabel()->text(), "将由支付宝收取1.2%的手续费");
    EXPECT_EQ(screen->cellForClass<TNOrderPaymentWebBankCell>()->descLabel()->text(), "将由银行收取0.5%的手续费");
    auto *company = screen->cellForClass<TNOrderPaymentOfflineCompanyCell>();
    EXPECT_EQ(company->bankAccountLabel()->text(), "       账号: 6222 0000 1111 2222") << "from the setting";
    EXPECT_EQ(company->bankNameLabel()->text(), "开户银行: 中国工商银行广州天河支行") << "the built-in default";
    ui::saveShot(delegate->window(), "payment_screen");

    close(screen);
    // Closing the screen must hide the navigation toolbar again, and with animation.
    EXPECT_TRUE(waybilltest::tab(delegate, 1)->isToolbarHidden()) << "the toolbar goes with the screen";
    EXPECT_TRUE(waybilltest::tab(delegate, 1)->wasToolbarAnimated()) << "hidden with animation";
}

struct AmountCase
{
    // An empty payAmount means the key is removed from the order JSON, not set to zero.
    std::optional<double> payAmount;
    const char *row;
    const char *shown;
    bool canSubmit;
};

TEST_F(PaymentScreen, AmountIsThePayAmountWithTheChosenChannelsSurchargeInSinglePrecision)
{
    // Traced: 100 × 1.012 = 101.20 for Alipay and 100 × 1.005 = 100.50 for the bank; 12.34 × 1.012
    // = 12.488, shown as 12.49; 12.34 × 1.005 = 12.4017, shown as 12.40. WeChat adds nothing, and
    // a missing pay amount counts as 0. Tapping the header or the offline company row clears the
    // chosen channel, so submit is disabled.
    const AmountCase cases[] = {
        {100, "TNOrderPaymentAlipayCell", "实付金额: 101.20", true},
        {100, "TNOrderPaymentWebBankCell", "实付金额: 100.50", true},
        {100, "TNOrderPaymentWeixinCell", "实付金额: 100.00", true},
        {100, "TNOrderPaymentHeaderCell", "实付金额: 100.00", false},
        {12.34, "TNOrderPaymentAlipayCell", "实付金额: 12.49", true},
        {12.34, "TNOrderPaymentWebBankCell", "实付金额: 12.40", true},
        {12.34, "TNOrderPaymentWeixinCell", "实付金额: 12.34", true},
        {std::nullopt, "TNOrderPaymentAlipayCell", "实付金额: 0.00", true},
        {std::nullopt, "TNOrderPaymentOfflineCompanyCell", "实付金额: 0.00", false},
    };
    for (const AmountCase &c : cases) {
        SCOPED_TRACE(c.row);
        QVariantMap json = waybilltest::orderJson("TN1", 128);
        if (c.payAmount)
            json.insert("payAmount", *c.payAmount);
        else
            json.remove("payAmount");
        auto *screen = open(waybilltest::order(json));
        // Another channel first: the new choice replaces it.
        choose(screen, "TNOrderPaymentWeixinCell");
        choose(screen, c.row);
        EXPECT_EQ(amountShown(screen), c.shown);
        EXPECT_EQ(screen->toolbarView()->submitButton()->isEnabled(), c.canSubmit);
        // Exactly the chosen channel's check mark is lit; a non-channel row leaves all three off.
        for (const char *channel :
             { "TNOrderPaymentAlipayCell", "TNOrderPaymentWebBankCell", "TNOrderPaymentWeixinCell" })
            EXPECT_EQ(screen->cellFor<TNOrderPaymentBaseCell>(channel)->checkImageView()->isHighlighted(),
                      QByteArray(channel) == c.row)
                << channel;
        close(screen);
    }
    // The expected value is the float product, not 101.2 as a double, so the amount must be
    // computed in single precision for this equality to hold.
    EXPECT_EQ(TNOrderPaymentViewController::amountFor(TNOrderPaymentViewController::Channel::Alipay, 100),
              100.0f * 1.012f);
}

TEST_F(PaymentScreen, WeChatChecksStopBeforeAnyRequest)
{
    struct Case
    {
        const char *installed;
        bool supported;
        const char *message;
    };
    // Not installed, then installed but too old; each shows its own message.
    const Case cases[] = {
        {"false", true, "您未安装微信, 请去应用商店下载安装"},
        {"true", false, "您的微信版本过低, 建议升级到6.0以上版本"},
    };
    // The call log is process-wide and accumulates across tests, so only the difference from this
    // starting count matters.
    const int sentBefore = sdk::CallLog::instance().count("WXApi.sendReq");
    auto *screen = open(waybilltest::order(waybilltest::orderJson("TN1", 128)));
    choose(screen, "TNOrderPaymentWeixinCell");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // The previous message is dismissed so errorShown reads this case's message.
        tk::MessageOverlay::dismiss();
        fd::Settings::set("TARN_WECHAT_INSTALLED", c.installed);
        // Both settings persist into the next case, so case order matters: the second case is
        // installed but unsupported.
        sdk::VendorScript::setWeChatApiSupported(c.supported);
        ASSERT_TRUE(ui::tap(screen->toolbarView()->submitButton()));
        EXPECT_EQ(waybilltest::errorShown(), c.message);
    }
    // The checks stop the tap before the manager is asked: nothing is on its way.
    EXPECT_FALSE(screen->wxpayManager()->isLoading());
    EXPECT_EQ(service.count("wxpay/pay.do"), 0);
    EXPECT_EQ(sdk::CallLog::instance().count("WXApi.sendReq"), sentBefore);
}

struct RoadCase
{
    const char *row;
    PaymentVendor vendor;
    PaymentChoice choice;
    const char *path;
    QString event;
    const char *told;
};

TEST_F(PaymentScreen, EachChannelsResultComesBackThroughTheUrlEntryAndIsAnnounced)
{
    const QString success = TNEvents::kEventPaymentSuccess, cancel = TNEvents::kEventPaymentCancel,
                  error = TNEvents::kEventPaymentError;
    // Every channel meets every vendor outcome; each vendor reports a failure with its own code:
    // 4000, -1 or "fail".
    const RoadCase cases[] = {
        {"TNOrderPaymentAlipayCell", PaymentVendor::Alipay, PaymentChoice::Pay, "alipay", success, "success"},
        {"TNOrderPaymentAlipayCell", PaymentVendor::Alipay, PaymentChoice::Cancel, "alipay", cancel, "cancel"},
        {"TNOrderPaymentAlipayCell", PaymentVendor::Alipay, PaymentChoice::Fail, "alipay", error, "error:4000"},
        {"TNOrderPaymentWeixinCell", PaymentVendor::WeChat, PaymentChoice::Pay, "wxpay", success, "success"},
        {"TNOrderPaymentWeixinCell", PaymentVendor::WeChat, PaymentChoice::Cancel, "wxpay", cancel, "cancel"},
        {"TNOrderPaymentWeixinCell", PaymentVendor::WeChat, PaymentChoice::Fail, "wxpay", error, "error:-1"},
        {"TNOrderPaymentWebBankCell", PaymentVendor::UnionPay, PaymentChoice::Pay, "unionpay", success, "success"},
        {"TNOrderPaymentWebBankCell", PaymentVendor::UnionPay, PaymentChoice::Cancel, "unionpay", cancel, "cancel"},
        {"TNOrderPaymentWebBankCell", PaymentVendor::UnionPay, PaymentChoice::Fail, "unionpay", error, "error:fail"},
    };
    // The transaction each channel's notify request is expected to carry, keyed by path.
    const QMap<QString, QString> transactions{{"alipay", "AP1"}, {"wxpay", "wx2015PREPAY"},
                                              {"unionpay", "201510151200001234567"}};
    for (const RoadCase &c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.told);
        service.clear();
        told.calls.clear();
        // A fresh recorder per case keeps the one-event check from seeing earlier cases.
        waybilltest::PaymentEvents events;
        sdk::VendorScript::setPaymentChoice(c.vendor, c.choice);
        const auto order = waybilltest::order(waybilltest::orderJson("TN2015101500007", 128));
        auto *screen = open(order);
        choose(screen, c.row);
        ASSERT_TRUE(ui::tap(screen->toolbarView()->submitButton()));
        TARN_WAIT_UNTIL(!events.posted.isEmpty());

        EXPECT_EQ(service.last(QString(c.path) + "/pay.do").form.value("order_no"), "TN2015101500007");
        ASSERT_EQ(events.posted.size(), 1);
        EXPECT_EQ(events.posted.first().name, c.event);
        // The announced object is the same shared_ptr that was handed to the screen.
        EXPECT_EQ(events.posted.first().object.value<std::shared_ptr<TNOrderInfo>>(), order);
        EXPECT_EQ(told.calls, QStringList{c.told});
        EXPECT_EQ(screen->navigationController()->topViewController(), screen) << "the screen stays open";
        // Only a payment is notified to the service, by the vendor, under the transaction the service gave.
        const QString notifyPath = QString(c.path) + "/notify.do";
        if (c.choice == PaymentChoice::Pay) {
            ASSERT_EQ(service.count(notifyPath), 1);
            const auto notified = service.last(notifyPath);
            const QString txn = transactions.value(c.path);
            EXPECT_EQ(notified.form.value("transaction"), txn);
            // The expected signature is built with the same helper from path, transaction and
            // "SUCCESS".
            EXPECT_EQ(notified.form.value("sign"), sdk::PaymentNotify::sign(c.path, txn, "SUCCESS"));
            EXPECT_FALSE(notified.hasHeader("Cookie")) << "not the program's session";
        } else {
            EXPECT_EQ(service.count(notifyPath), 0);
        }
        close(screen);
    }
}

TEST_F(PaymentScreen, EachEventChannelIsHandledOnceAndIndependently)
{
    auto *screen = open(waybilltest::order(waybilltest::orderJson("TN1", 128)));
    waybilltest::PaymentEvents events;
    auto &center = fd::NotificationCenter::instance();
    // Raw vendor result notifications are posted directly: an unknown UnionPay code becomes an
    // error carrying that code, and WeChat -2 becomes a cancel.
    center.post(TNEvents::kEventUnionPaymentResult, {}, {{"code", "weird"}});
    center.post(TNEvents::kEventWeixinPaymentResult, {}, {{"code", -2}});
    // Later results of the same channels are not this screen's.
    center.post(TNEvents::kEventUnionPaymentResult, {}, {{"code", "success"}});
    center.post(TNEvents::kEventWeixinPaymentResult, {}, {{"code", 0}});
    // Only the first result per channel reaches the delegate and the announcements; the later
    // success posts produce nothing.
    EXPECT_EQ(told.calls, (QStringList{"error:weird", "cancel"}));
    ASSERT_EQ(events.posted.size(), 2);
    EXPECT_EQ(events.posted.at(0).name, TNEvents::kEventPaymentError);
    EXPECT_EQ(events.posted.at(1).name, TNEvents::kEventPaymentCancel);
    close(screen);
}

TEST_F(PaymentScreen, AnAlipayResultWithoutStatusIsAnErrorAndOnlyTheStatusIsWrittenDown)
{
    // Static because qInstallMessageHandler takes a plain function pointer, so the lambda cannot
    // capture; a static variable is reachable without a capture.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { logged << message; });
    auto *screen = open(waybilltest::order(waybilltest::orderJson("TN1", 128)));
    // Without resultStatus the result is an error with an empty code, "error:"; status 9000 is a
    // success.
    screen->handleAlipayResult({{"memo", "用户中途取消"}, {"result", "out_trade_no=\"AP1\"&sign=\"SECRET\""}});
    screen->handleAlipayResult({{"resultStatus", "9000"}, {"result", "out_trade_no=\"AP1\"&sign=\"SECRET\""}});
    // The handler is restored before any ASSERT, so a failing check cannot leave the capturing
    // handler installed.
    qInstallMessageHandler(previous);
    EXPECT_EQ(told.calls, (QStringList{"error:", "success"}));

    // Through the library's callback, as a payment returns.
    logged.clear();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) { logged << message; });
    sdk::VendorScript::setPaymentChoice(PaymentVendor::Alipay, PaymentChoice::Pay);
    choose(screen, "TNOrderPaymentAlipayCell");
    ui::tap(screen->toolbarView()->submitButton());
    // The third delegate call comes from the library callback after the tap.
    const bool arrived = tarn::test::waitUntil([&] { return told.calls.size() == 3; });
    qInstallMessageHandler(previous);
    ASSERT_TRUE(arrived);
    // The log must contain the status and nothing from the result string, which holds the trade
    // number and the signature.
    EXPECT_TRUE(logged.join('\n').contains("9000"));
    EXPECT_FALSE(logged.join('\n').contains("out_trade_no")) << logged.join('\n').toStdString();
    close(screen);
}

TEST_F(PaymentScreen, ADoubleTapSendsOneRequestAndStartsOneSheet)
{
    tarn::test::Gate gate; // the order string comes after both taps
    Reply slow = Reply::ok(R"(out_trade_no="AP9"&total_fee="101.20")");
    // The gate holds the pay reply, so the second tap lands while the first request is still
    // loading.
    slow.gate = gate.handle();
    service.on("alipay/pay.do", slow);
    waybilltest::PaymentEvents events;
    const int sheetsBefore = sdk::CallLog::instance().count("AlipaySDK.payOrder");
    auto *screen = open(waybilltest::order(waybilltest::orderJson("TN1", 128)));
    choose(screen, "TNOrderPaymentAlipayCell");
    ASSERT_TRUE(ui::tap(screen->toolbarView()->submitButton()));
    ASSERT_TRUE(ui::tap(screen->toolbarView()->submitButton()));
    gate.open();
    TARN_WAIT_UNTIL(sdk::PaymentSheet::current() != nullptr);
    EXPECT_EQ(service.count("alipay/pay.do"), 1);
    // Both taps together yield one request and one payment sheet.
    EXPECT_EQ(sdk::CallLog::instance().count("AlipaySDK.payOrder") - sheetsBefore, 1);
    // The vendor's trade number is named as such: the order's own "订单编号" is on the screen beneath.
    EXPECT_EQ(sdk::PaymentSheet::current()->detailText(), "交易号: AP9\n金额: ¥101.20");
    ui::saveShot(delegate->window(), "payment_alipay_sheet");

    // The sheet's cancel button is found by its object name.
    auto *cancel = sdk::PaymentSheet::current()->findChild<QPushButton *>("paymentSheetCancel");
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(ui::tap(cancel));
    TARN_WAIT_UNTIL(!events.posted.isEmpty());
    EXPECT_EQ(events.posted.first().name, TNEvents::kEventPaymentCancel);
    // A cancel sends no notify request.
    EXPECT_EQ(service.count("alipay/notify.do"), 0);
    close(screen);
}

TEST_F(PaymentScreen, AnOrderWithoutNumberSendsNothing)
{
    QVariantMap json = waybilltest::orderJson("TN1", 128);
    // With "id" removed the order has no number, which each of the three channels must refuse.
    json.remove("id");
    auto *screen = open(waybilltest::order(json));
    for (const char *row : {"TNOrderPaymentAlipayCell", "TNOrderPaymentWeixinCell", "TNOrderPaymentWebBankCell"}) {
        choose(screen, row);
        ASSERT_TRUE(ui::tap(screen->toolbarView()->submitButton()));
    }
    // Refused before sending, silently: nothing is on its way and nothing is shown.
    for (RTAPIBaseManager *m : std::initializer_list<RTAPIBaseManager *>{
             screen->alipayManager().get(), screen->wxpayManager().get(), screen->unionpayManager().get()}) {
        EXPECT_FALSE(m->isLoading());
        EXPECT_EQ(m->errorType(), RTAPIManagerErrorTypeIncorrectParams);
    }
    EXPECT_EQ(waybilltest::errorShown(), "");
    close(screen);
}

TEST_F(PaymentScreen, TheChosenChannelStaysChosenWhenTheScreenShowsAgain)
{
    sdk::VendorScript::setPaymentChoice(PaymentVendor::Alipay, PaymentChoice::Pay);
    waybilltest::PaymentEvents events;
    auto *screen = open(waybilltest::order(waybilltest::orderJson("TN2015101500007", 128)));
    choose(screen, "TNOrderPaymentAlipayCell");
    // A push's "查看" opens a screen over the payment screen; the person comes back.
    tk::NavigationController *nav = waybilltest::tab(delegate, 1);
    // A plain view controller is pushed over the payment screen and popped again, so the screen
    // disappears and reappears.
    nav->pushViewController(new tk::ViewController, true);
    TARN_WAIT_UNTIL(!screen->isVisible());
    nav->popViewController(true);
    TARN_WAIT_UNTIL(screen->isVisible() && nav->topViewController() == screen);
    tarn::test::settle();

    // The choice, its check mark and the surcharged amount all survive the screen showing again,
    // and submitting still pays.
    EXPECT_EQ(screen->selectedChannel(), TNOrderPaymentViewController::Channel::Alipay);
    EXPECT_TRUE(screen->cellForClass<TNOrderPaymentAlipayCell>()->checkImageView()->isHighlighted());
    EXPECT_EQ(amountShown(screen), "实付金额: 101.20");
    ASSERT_TRUE(screen->toolbarView()->submitButton()->isEnabled());
    ASSERT_TRUE(ui::tap(screen->toolbarView()->submitButton()));
    TARN_WAIT_UNTIL(!events.posted.isEmpty());
    EXPECT_EQ(service.count("alipay/pay.do"), 1);
    EXPECT_EQ(told.calls, QStringList{"success"});
    close(screen);
}

TEST_F(PaymentScreen, AFailedPayRequestIsSilentAndASecondTapSendsAgain)
{
    const int sheetsBefore = sdk::CallLog::instance().count("AlipaySDK.payOrder");
    auto *screen = open(waybilltest::order(waybilltest::orderJson("TN1", 128)));
    choose(screen, "TNOrderPaymentAlipayCell");
    // A 500 text reply and a service error envelope; after each, submit is enabled again and no
    // message is shown.
    for (const Reply &failure : {Reply::text("busy", 500), Reply::envelope("QZ10001", "支付通道维护中")}) {
        const int sent = service.count("alipay/pay.do");
        // The new reply replaces the earlier one for the path; counts are read relative to `sent`
        // because the service is not cleared.
        service.on("alipay/pay.do", failure);
        ASSERT_TRUE(ui::tap(screen->toolbarView()->submitButton()));
        // Waiting for both the count and the manager to finish loading makes the settled state the
        // one read below.
        TARN_WAIT_UNTIL(service.count("alipay/pay.do") == sent + 1 && !screen->alipayManager()->isLoading());
        tarn::test::settle();
        EXPECT_EQ(waybilltest::errorShown(), "") << "no message";
        EXPECT_TRUE(screen->toolbarView()->submitButton()->isEnabled());
    }
    // Neither failure opens a sheet, and the delegate is never called.
    EXPECT_EQ(sdk::CallLog::instance().count("AlipaySDK.payOrder"), sheetsBefore) << "no sheet for a failure";
    EXPECT_TRUE(told.calls.isEmpty());
    close(screen);
}

TEST_F(PaymentScreen, AUnionPayAnswerWithoutATransactionStartsNothing)
{
    // An empty reply and an empty string both lack a transaction: no start call, no sheet, no
    // event, no delegate call and no message.
    for (const Reply &answer : {Reply::ok(), Reply::ok("")}) {
        service.on("unionpay/pay.do", answer);
        waybilltest::PaymentEvents events;
        const int startsBefore = sdk::CallLog::instance().count("UPPaymentControl.startPay");
        auto *screen = open(waybilltest::order(waybilltest::orderJson("TN1", 128)));
        choose(screen, "TNOrderPaymentWebBankCell");
        const int sent = service.count("unionpay/pay.do");
        ASSERT_TRUE(ui::tap(screen->toolbarView()->submitButton()));
        TARN_WAIT_UNTIL(service.count("unionpay/pay.do") == sent + 1 && !screen->unionpayManager()->isLoading());
        tarn::test::settle();
        EXPECT_EQ(sdk::CallLog::instance().count("UPPaymentControl.startPay"), startsBefore);
        EXPECT_EQ(sdk::PaymentSheet::current(), nullptr);
        EXPECT_TRUE(events.posted.isEmpty());
        EXPECT_TRUE(told.calls.isEmpty());
        EXPECT_EQ(waybilltest::errorShown(), "");
        close(screen);
    }
}

TEST_F(PaymentScreen, AnAlipayResultAfterTheScreenWentIsAnnouncedWithoutOrderOrDelegate)
{
    waybilltest::PaymentEvents events;
    // QPointer turns null when the screen is deleted, which lets the test wait for its
    // destruction, not just its pop.
    QPointer<TNOrderPaymentViewController> screen = open(waybilltest::order(waybilltest::orderJson("TN1", 128)));
    choose(screen, "TNOrderPaymentAlipayCell");
    ASSERT_TRUE(ui::tap(screen->toolbarView()->submitButton()));
    TARN_WAIT_UNTIL(sdk::PaymentSheet::current() != nullptr);
    // The person leaves the payment screen while the vendor's sheet is up.
    close(screen);
    // The cancel is only tapped once the screen is really gone.
    TARN_WAIT_UNTIL(screen.isNull());
    auto *cancel = sdk::PaymentSheet::current()->findChild<QPushButton *>("paymentSheetCancel");
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(ui::tap(cancel));
    TARN_WAIT_UNTIL(!events.posted.isEmpty());
    ASSERT_EQ(events.posted.size(), 1);
    EXPECT_EQ(events.posted.first().name, TNEvents::kEventPaymentCancel);
    // The cancel is still announced, but with no order object, and the delegate is not called.
    EXPECT_FALSE(events.posted.first().object.isValid()) << "no order: the screen that had it is gone";
    EXPECT_TRUE(told.calls.isEmpty());
}
