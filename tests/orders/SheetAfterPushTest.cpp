// A payment inside the started program whose pay request is still out when a push comes: the push's alert shows
// at once, and the vendor's sheet, once the service has answered, waits for that alert instead of opening over it.
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include "WaybillTestSupport.h"
#include "orders/TNOrderPaymentViewController.h"
#include "platform/sdk/PaymentSheet.h"
#include "platform/ui/AlertController.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tarn::test::Gate;
using tarn::test::Reply;

using SheetAfterPush = waybilltest::StartedProgram;

// Each vendor: 立即付款 sends the pay request, held by the service; a push arrives and its alert (关闭 / 查看) shows;
// then the answer comes. The sheet stays hidden and the alert on top with the keys (Esc is its 关闭); once the
// alert is closed the sheet shows on top with the keys, and its choice (Esc, 取消支付) is told to the pay screen
// once.
TEST_F(SheetAfterPush, ASheetWhosePayRequestWasOutWhenAPushCameOpensOnceThePushIsAnswered)
{
    struct Channel
    {
        const char *row;
        const char *path;
        Reply answer;
    };
    const Channel channels[] = {
        {"TNOrderPaymentAlipayCell", "alipay",
         Reply::ok(R"(partner="2088"&out_trade_no="AP1"&total_fee="101.20"&sign="x")")},
        {"TNOrderPaymentWeixinCell", "wxpay",
         Reply::ok(QVariantMap{{"appid", "wx5f0c2e9a1d7b3846"}, {"partnerid", "1900000109"},
                               {"prepayid", "wx2015PREPAY"}, {"noncestr", "n1"}, {"timestamp", "1445000000"},
                               {"package", "Sign=WXPay"}, {"sign", "S1"}})},
        {"TNOrderPaymentWebBankCell", "unionpay", Reply::ok("201510151200001234567")},
    };
    tk::NavigationController *nav = waybilltest::tab(delegate, 1);
    for (const Channel &channel : channels) {
        SCOPED_TRACE(channel.path);
        Gate gate;
        Reply held = channel.answer;
        held.gate = gate.handle();
        service.on(QString(channel.path) + "/pay.do", held);
        waybilltest::PaymentTold told;
        waybilltest::PaymentEvents events;
        auto *screen = new TNOrderPaymentViewController;
        screen->setOrderInfo(waybilltest::order(waybilltest::orderJson("TN2015101500007", 128)));
        screen->setPaymentDelegate(&told);
        screen->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(screen, true);
        TARN_WAIT_UNTIL(screen->isVisible());
        tarn::test::settle();
        ASSERT_TRUE(ui::selectRow(screen->tableView(), tk::IndexPath(screen->rowOfCellId(channel.row), 0)));
        tarn::test::settle();
        const int paid = service.count(QString(channel.path) + "/pay.do");
        ASSERT_TRUE(ui::tap(screen->toolbarView()->submitButton()));
        ASSERT_TRUE(service.waitForRequests(paid + 1, QString(channel.path) + "/pay.do"));

        tk::Application::shared()->receiveRemoteNotification(
            {{"orderNo", "TN20261213000001"}, {"aps", QVariantMap{{"alert", "您的运单TN20261213000001已付款，等待装货"}}}});
        TARN_WAIT_UNTIL(ui::visibleAlert() != nullptr);
        QPointer<tk::AlertController> alert = ui::visibleAlert();
        gate.open();
        TARN_WAIT_UNTIL(sdk::PaymentSheet::current() != nullptr);
        QPointer<sdk::PaymentSheet> sheet = sdk::PaymentSheet::current();
        tarn::test::settle();
        ASSERT_TRUE(sheet);
        EXPECT_FALSE(sheet->isVisible()) << "the sheet opened over the unanswered push";
        ASSERT_EQ(ui::visibleAlert(), alert.data());
        EXPECT_EQ(window->layers().last(), alert->view()) << "the push stays on top";
        ui::saveShot(window, QStringLiteral("sheet_waits_for_the_push_%1").arg(channel.path));

        ui::keyClick(keyboard, Qt::Key_Escape);
        TARN_WAIT_UNTIL(!alert);
        TARN_WAIT_UNTIL(sheet && sheet->isVisible());
        tarn::test::settle();
        EXPECT_EQ(window->layers().last(), sheet.data());
        EXPECT_TRUE(told.calls.isEmpty());
        EXPECT_EQ(nav->topViewController(), screen) << "关闭 opened nothing";

        ui::keyClick(keyboard, Qt::Key_Escape);
        TARN_WAIT_UNTIL(!events.posted.isEmpty());
        tarn::test::settle();
        EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
        EXPECT_EQ(told.calls, QStringList{"cancel"});
        EXPECT_EQ(events.posted.size(), 1);
        EXPECT_FALSE(window->hasModalLayer());
        EXPECT_EQ(nav->topViewController(), screen) << "the pay screen stays";
        ui::keyClick(keyboard, Qt::Key_Left, Qt::AltModifier);
        TARN_WAIT_UNTIL(nav->topViewController() != screen);
        tarn::test::settle();
    }
}
