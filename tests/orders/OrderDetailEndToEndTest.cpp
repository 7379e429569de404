// Orders through the whole program against the in-process demo service, pushes included: launch with the demo's
// push stream, log in; a new order opened from the success screen's "查看运单" shows its detail and its trace; the
// demo moves the order on, its push arrives over the stream as the alert, "查看" opens the order and its trace is
// one step further.
#include <gtest/gtest.h>

#include <httplib.h>

#include <QJsonDocument>
#include <QTemporaryDir>

#include "DemoService.h"
#include "LineEndpoints.h"
#include "OrderProgress.h"
#include "OrderDetailTestSupport.h"
#include "PushHub.h"
#include "app/AppDelegate.h"
#include "app/TNMainTabController.h"
#include "ordering/TNCargoOrderSubmitSuccessViewController.h"
#include "orders/TNOrderDetailHeaderCell.h"
#include "orders/TNOrderDetailTraceCell.h"
#include "orders/TNOrderTraceViewController.h"
#include "orders/TNOrderWorkflowTraceCell.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/PushStream.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"

namespace ui = tarn::test::ui;

namespace {

class OrderDetailEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        demo = std::make_unique<demo::InProcess>(folder.path());
        fd::Settings::set("TARN_API_BASE_URL", demo->baseUrl().toUtf8());
        fd::Settings::set("TARN_PUSH_URL", (demo->baseUrl() + "/push/stream").toUtf8());
    }
    void TearDown() override
    {
        delete sdk::PushService::stream();
        fd::Settings::unset("TARN_PUSH_URL");
        ordertest::clearMessages();
        ordertest::closeConnections();
    }
    // An order of the demo member, saved as the order flow saves it; answers its number.
    QString saveOrder()
    {
        const QUrl base(demo->baseUrl());
        httplib::Client client(base.host().toStdString(), base.port());
        client.set_read_timeout(60, 0);
        const auto login = client.Post("/member/login.do", "phone=13800138000&password=demo1234",
                                       "application/x-www-form-urlencoded");
        if (!login)
            return {};
        const std::string cookie = login->get_header_value("Set-Cookie");
        const QVariantMap order{
            {"line", demo::lines::lineById("L1511").value("line")},
            {"sender", QVariantMap{{"name", "王建国"}, {"phone", "13812345678"}, {"province", "上海市"},
                                   {"city", "上海市"}, {"address", "普陀区真北路 1108 号"}, {"type", "0"}}},
            {"receiver", QVariantMap{{"name", "陈晓梅"}, {"phone", "13923456789"}, {"province", "广东省"},
                                     {"city", "广州市"}, {"address", "白云区机场路 1633 号"}, {"type", "1"}}},
            {"cargos", QVariantList{QVariantMap{{"name", "螺纹钢"}, {"format_no", "0"}, {"weight", 2}, {"count", 10}}}},
            {"pay_type", 1}, {"pay_type_name", "月结"}, {"remark", "轻放"},
        };
        const auto res = client.Post("/order/save.do", {{"Cookie", cookie.substr(0, cookie.find(';'))}},
                                     QJsonDocument::fromVariant(order).toJson().toStdString(), "application/json");
        if (!res)
            return {};
        return QJsonDocument::fromJson(QByteArray::fromStdString(res->body))
            .toVariant()
            .toMap()
            .value("data")
            .toString();
    }
    // The vendor's notification of a payment: the order moves on to 待装货, as the demo's notify endpoint moves it.
    bool pay(const QString &orderNo)
    {
        std::lock_guard guard(demo->service().lock());
        return demo::progress::moveOrder(demo->service().store(), orderNo, demo::progress::kWaitLoad).ok;
    }
    bool advance(const QString &orderNo)
    {
        const QUrl base(demo->baseUrl());
        httplib::Client client(base.host().toStdString(), base.port());
        client.set_read_timeout(60, 0);
        const auto res = client.Post("/admin/advance.do", ("orderNo=" + orderNo).toStdString(),
                                     "application/x-www-form-urlencoded");
        return res && res->body.find("QZ00000") != std::string::npos;
    }
    static QStringList traceTitles(TNOrderTraceViewController *trace)
    {
        QStringList titles;
        for (const auto &row : trace->traceVoList())
            if (row.entry)
                titles << row.entry->title();
        return titles;
    }

    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
};

} // namespace

TEST_F(OrderDetailEndToEnd, NewOrderFromTheSuccessScreenThenItsPushOpensItOneStepFurther)
{
    AppDelegate *delegate = ordertest::launchProgram();
    ordertest::logIn(delegate);
    const QString orderNo = saveOrder();
    ASSERT_FALSE(orderNo.isEmpty());

    // The success screen above the line search tab's root, as the order flow leaves it.
    TNMainTabController *tabs = delegate->mainTabController();
    tabs->toTab(2, {});
    tk::NavigationController *nav = tabs->navigationControllerForTag(2);
    ASSERT_NE(nav, nullptr);
    auto *success = new TNCargoOrderSubmitSuccessViewController;
    success->setOrderNo(orderNo);
    success->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(success, false);
    tarn::test::settle();
    ASSERT_TRUE(ui::tap(QStringLiteral("查看运单")));
    auto *detail = ui::waitForScreen<TNOrderDetailViewController>(nav);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(nav->viewControllers().size(), 2) << "going back leads to the tab's root";
    TARN_WAIT_UNTIL(detail->orderInfo() != nullptr);
    auto *header = detail->cellForClass<TNOrderDetailHeaderCell>();
    EXPECT_EQ(header->orderNoLabel()->text(), "运单编号: " + orderNo);
    EXPECT_EQ(header->statusLabel()->text(), "待付款");
    EXPECT_EQ(header->senderCityLabel()->text(), "上海市");
    ui::saveShot(detail->view()->window(), "e2e_order_detail");

    ASSERT_TRUE(ui::selectRow(detail->tableView(), tk::IndexPath(detail->rowOfCellId("TNOrderDetailTraceCell"), 0)));
    auto *trace = ui::waitForScreen<TNOrderTraceViewController>(nav);
    ASSERT_NE(trace, nullptr);
    TARN_WAIT_UNTIL(!trace->traceVoList().empty());
    EXPECT_EQ(traceTitles(trace), QStringList{"下单"});
    ASSERT_TRUE(ui::tapBack(nav));
    TARN_WAIT_UNTIL(nav->topViewController() == detail);

    // The device's push stream stands for the member; the order is paid and moves on.
    TARN_WAIT_UNTIL(sdk::PushService::stream() && sdk::PushService::stream()->isConnected(), 15000);
    TARN_WAIT_UNTIL(demo::PushHub::instance().connectedCount("13800138000") == 1);
    ASSERT_TRUE(pay(orderNo));
    TARN_WAIT_UNTIL(tk::AlertController::visibleAlert() != nullptr);
    tk::AlertController *alert = tk::AlertController::visibleAlert();
    EXPECT_EQ(alert->message(), "您的运单" + orderNo + "已付款，等待装货");
    ui::saveShot(detail->view()->window(), "e2e_push_alert");
    // The detail already on screen follows the push: it shows the order as it now stands.
    TARN_WAIT_UNTIL(detail->cellForClass<TNOrderDetailHeaderCell>()->statusLabel()->text() == "待装货");
    EXPECT_EQ(detail->orderInfo()->id(), orderNo);
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("查看")));

    // Opened on the selected tab's stack, above the detail shown so far.
    TARN_WAIT_UNTIL(nav->topViewController() != detail
                    && qobject_cast<TNOrderDetailViewController *>(nav->topViewController()));
    auto *pushed = qobject_cast<TNOrderDetailViewController *>(nav->topViewController());
    ASSERT_NE(pushed->orderInfo(), nullptr);
    EXPECT_EQ(pushed->orderInfo()->id(), orderNo);
    EXPECT_EQ(pushed->cellForClass<TNOrderDetailHeaderCell>()->statusLabel()->text(), "待装货");
    ASSERT_TRUE(ui::selectRow(pushed->tableView(), tk::IndexPath(pushed->rowOfCellId("TNOrderDetailTraceCell"), 0)));
    auto *further = ui::waitForScreen<TNOrderTraceViewController>(nav);
    ASSERT_NE(further, nullptr);
    TARN_WAIT_UNTIL(!further->traceVoList().empty());
    EXPECT_EQ(traceTitles(further), (QStringList{"下单", "付款"}));
    ui::saveShot(further->view()->window(), "e2e_order_trace");
}
