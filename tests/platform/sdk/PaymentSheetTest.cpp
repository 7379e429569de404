// The vendors' payment sheets as a person sees them inside the window, and the way back into the application.
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/CallLog.h"
#include "platform/sdk/PaymentSheet.h"
#include "platform/sdk/UPPaymentControl.h"
#include "platform/sdk/VendorScript.h"
#include "platform/sdk/WXApi.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace sdk;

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
