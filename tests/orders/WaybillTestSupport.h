#pragma once
// Helpers of the waybill and payment tests: orders as the service answers them, the events a payment announces, and
// the process-wide state the tests change, put back afterwards; the stage, the program's start and its login come
// from the application harness.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QWindow>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "app/AppDelegate.h"
#include "app/TNEvents.h"
#include "app/TNMainTabController.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNLoginInfoPersist.h"
#include "platform/foundation/Settings.h"
#include "util/TNCookie.h"
#include "app/account/TNLoginViewController.h"
#include "model/TNOrderInfo.h"
#include "orders/TNOrderPaymentDelegate.h"
#include "net/AIFApiProxy.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sdk/VendorScript.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"
#include "support/app/AppHarness.h"
#include "support/app/ProgramStart.h"
#include <gtest/gtest.h>

namespace waybilltest {

using tarn::test::harness::Stage;
using tarn::test::harness::launchProgram;
using tarn::test::harness::logIn;

// Puts the login back as a fresh start has it: nobody logged in, no stored credentials, no session cookie.
inline void forgetLogin()
{
    TNAPICurrentUserManager::instance()->clear();
    TNLoginInfoPersist::clearLoginInfo();
    TNCookie::clearCookies();
}

// The three vendors' "pay.do" answers as the service gives them for an order to pay.
inline void answerPayRequests(tarn::test::FakeService &service)
{
    using tarn::test::Reply;
    service.on("alipay/pay.do", Reply::ok(R"(partner="2088"&out_trade_no="AP1"&total_fee="101.20"&sign="x")"));
    service.on("wxpay/pay.do",
               Reply::ok(QVariantMap{{"appid", "wx5f0c2e9a1d7b3846"}, {"partnerid", "1900000109"},
                                     {"prepayid", "wx2015PREPAY"}, {"noncestr", "n1"}, {"timestamp", "1445000000"},
                                     {"package", "Sign=WXPay"}, {"sign", "S1"}}));
    service.on("unionpay/pay.do", Reply::ok("201510151200001234567"));
}

// The vendors' "notify.do" and "query.do" as the service answers them after a payment.
inline void answerVendorChecks(tarn::test::FakeService &service)
{
    using tarn::test::Reply;
    for (const char *vendor : {"alipay", "wxpay", "unionpay"}) {
        service.on(QString(vendor) + "/notify.do", Reply::ok());
        service.on(QString(vendor) + "/query.do", Reply::ok(QVariantMap{{"amount", "100.00"}}));
    }
}

// The navigation stack of the tab with that tag.
inline tk::NavigationController *tab(AppDelegate *delegate, int tag)
{
    return delegate->mainTabController()->navigationControllerForTag(tag);
}

// An order as "order/my.do" and "order/search.do" answer it.
inline QVariantMap orderJson(const QString &id, qint64 outerStatus, const QString &from = QStringLiteral("武汉市"),
                             const QString &to = QStringLiteral("广州市"), double payAmount = 100)
{
    return {{"id", id},
            {"outer_status", outerStatus},
            {"outer_status_name", TNOrderInfo::outerStatusText(outerStatus)},
            {"sender", QVariantMap{{"city", from}}},
            {"receiver", QVariantMap{{"city", to}}},
            {"price", 1234.5},
            {"payAmount", payAmount},
            {"logisticsInfo", QVariantMap{{"expected_arrive_time", 48}}},
            {"cargos", QVariantList{QVariantMap{{"name", "纯棉布匹"}, {"format_no", "0"}, {"weight", 12.7},
                                                {"count", 40}, {"type_name", "纺织品"}}}}};
}

inline std::shared_ptr<TNOrderInfo> order(const QVariantMap &json) { return TNOrderInfo::initWithDictionary(json); }

// Records the payment announcements while it lives.
struct PaymentEvents : QObject
{
    PaymentEvents()
    {
        for (const QString &name :
             {TNEvents::kEventPaymentSuccess, TNEvents::kEventPaymentCancel, TNEvents::kEventPaymentError})
            fd::NotificationCenter::instance().addObserver(this, name,
                                                           [this](const fd::Notification &n) { posted.append(n); });
    }
    QList<fd::Notification> posted;
};

// What a pay screen tells its delegate, in order.
struct PaymentTold : QObject, TNOrderPaymentDelegate
{
    void paymentSuccess(const std::shared_ptr<TNOrderInfo> &) override { calls << "success"; }
    void paymentCancel(const std::shared_ptr<TNOrderInfo> &) override { calls << "cancel"; }
    void paymentError(const std::shared_ptr<TNOrderInfo> &, const QString &code) override { calls << "error:" + code; }
    QStringList calls;
};

// Puts the vendors' scripted choices and an environment variable back as they were.
struct VendorState
{
    VendorState()
        : installed(qgetenv("TARN_WECHAT_INSTALLED")), hadInstalled(qEnvironmentVariableIsSet("TARN_WECHAT_INSTALLED"))
    {
    }
    ~VendorState()
    {
        for (auto vendor : {sdk::PaymentVendor::Alipay, sdk::PaymentVendor::WeChat, sdk::PaymentVendor::UnionPay})
            sdk::VendorScript::setPaymentChoice(vendor, std::nullopt);
        sdk::VendorScript::setWeChatApiSupported(true);
        if (hadInstalled)
            fd::Settings::set("TARN_WECHAT_INSTALLED", installed);
        else
            fd::Settings::unset("TARN_WECHAT_INSTALLED");
    }
    QByteArray installed;
    bool hadInstalled;
};

// The error text the overlay shows now ("" when it shows none).
inline QString errorShown()
{
    tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
    return overlay->isShowing() && overlay->kind() == tk::MessageOverlay::Kind::Error ? overlay->text() : QString();
}

// Lets the requests still on their way end (the started program's own checks included) while the test's service
// still answers, so none is left for the next test; then closes idle HTTP connections, so the service stops at
// once instead of waiting out keep-alive.
inline void closeConnections()
{
    tarn::test::waitUntil([] { return AIFApiProxy::sharedInstance()->pendingCount() == 0; }, 10000);
    fd::NetworkAccess::manager()->clearConnectionCache();
}

// The started program against the test's service, its vendors' checks answered, with its window and the window's
// handle that keys are sent to. `beforeLaunch` sets up what the program must find at its start.
class StartedProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        forgetLogin();
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        answerVendorChecks(service);
        service.on("index/home.do", tarn::test::Reply::ok(QVariantMap{}));
        service.on("conf/multiGet.do", tarn::test::Reply::ok(QVariantMap{}));
        beforeLaunch();
        delegate = launchProgram();
        tarn::test::settle();
        window = delegate->window();
        ASSERT_NE(window, nullptr);
        keyboard = window->windowHandle();
        ASSERT_NE(keyboard, nullptr);
    }
    void TearDown() override
    {
        tk::MessageOverlay::dismiss();
        closeConnections();
    }
    virtual void beforeLaunch() {}

    tarn::test::FakeService service;
    VendorState vendors;
    AppDelegate *delegate = nullptr;
    tk::Window *window = nullptr;
    QWindow *keyboard = nullptr;
};

} // namespace waybilltest
