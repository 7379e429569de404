// Opening the order a push names (TNOrderDetailOpenHelper) against the fake service: the detail of the answered
// order is pushed, filled, on the given stack (on top of a screen pushed there); a second open while the first
// is asking cancels the first, so only the second order opens; an answer without an order shows "订单不存在" and
// pushes nothing; a failure shows nothing; a stack that is gone by the answer gets nothing.
#include <algorithm>
#include <gtest/gtest.h>

#include "OrderDetailTestSupport.h"
#include "net/AIFApiProxy.h"
#include "orders/TNOrderDetailOpenHelper.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "support/FakeService.h"

namespace ui = tarn::test::ui;
using namespace detailtest;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::RecordedRequest;
using tarn::test::Reply;

namespace {

class OrderOpenHelper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        // Each number answers its own order.
        service.on("order/get.do", [](const RecordedRequest &request) {
            return Reply::ok(with(orderDictionary(), "id", request.form.value("orderNo").toString()));
        });
    }
    void TearDown() override
    {
        ordertest::clearMessages();
        ordertest::closeConnections();
    }
    QStringList stackNumbers() const
    {
        QStringList numbers;
        for (tk::ViewController *screen : stage.navigation->viewControllers())
            if (auto *detail = qobject_cast<TNOrderDetailViewController *>(screen))
                numbers << (detail->orderInfo() ? detail->orderInfo()->id() : QStringLiteral("?"));
        return numbers;
    }

    FakeService service;
    ordertest::Stage stage;
    TNOrderDetailOpenHelper helper;
};

} // namespace

TEST_F(OrderOpenHelper, IsMadeByTheShellByItsClassName)
{
    std::unique_ptr<QObject> made(tk::ClassRegistry::instance().create("TNOrderDetailOpenHelper"));
    EXPECT_NE(dynamic_cast<TNOrderDetailOpening *>(made.get()), nullptr);
}

TEST_F(OrderOpenHelper, TheAnsweredOrderIsPushedFilledOnTopOfTheStack)
{
    auto *pushed = new tk::ViewController;
    stage.push(pushed);
    helper.openWithViewController(stage.navigation, "TN3");
    TARN_WAIT_UNTIL(qobject_cast<TNOrderDetailViewController *>(stage.top()) != nullptr);
    auto *detail = qobject_cast<TNOrderDetailViewController *>(stage.top());
    EXPECT_EQ(stage.navigation->viewControllers(), (QList<tk::ViewController *>{stage.root, pushed, detail}));
    EXPECT_EQ(detail->orderInfo()->id(), "TN3");
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    EXPECT_TRUE(stage.navigation->lastTransitionAnimated());
    EXPECT_EQ(service.last("order/get.do").form.value("orderNo"), "TN3");
    tarn::test::settle();
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    EXPECT_EQ(service.count("order/get.do"), 1) << "the detail itself asks nothing";
}

TEST_F(OrderOpenHelper, ASecondOpenWhileTheFirstAsksOpensOnlyTheSecond)
{
    Gate second; // TN2's answer waits until TN1's has gone out
    service.on("order/get.do", [held = second.handle()](const RecordedRequest &request) {
        const QString number = request.form.value("orderNo").toString();
        Reply reply = Reply::ok(with(orderDictionary(), "id", number));
        if (number == "TN2")
            reply.gate = held;
        return reply;
    });
    helper.openWithViewController(stage.navigation, "TN1");
    helper.openWithViewController(stage.navigation, "TN2");
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 1) << "the first request was cancelled";
    EXPECT_EQ(helper.orderNo(), "TN2");
    // Whatever of TN1 reached the service is answered first.
    TARN_WAIT_UNTIL([&] {
        const auto asked = service.requests("order/get.do");
        const bool tn2Arrived = std::any_of(asked.begin(), asked.end(), [](const RecordedRequest &r) {
            return r.form.value("orderNo").toString() == "TN2";
        });
        return tn2Arrived && service.answered() == service.count() - 1;
    }());
    second.open();
    TARN_WAIT_UNTIL(!stackNumbers().isEmpty());
    EXPECT_EQ(stackNumbers(), QStringList{"TN2"});
    // TN1 would have answered before TN2: nothing of it comes later either.
    helper.openWithViewController(stage.navigation, "TN3");
    TARN_WAIT_UNTIL(stackNumbers().size() == 2);
    EXPECT_EQ(stackNumbers(), (QStringList{"TN2", "TN3"}));
}

TEST_F(OrderOpenHelper, AnAnswerWithoutAnOrderShowsOrderMissingAndAFailureShowsNothing)
{
    struct Case
    {
        const char *name;
        Reply reply;
        QString shown;
    };
    const Case cases[] = {
        {"data null", Reply::ok(), "订单不存在"},
        {"data not an object", Reply::ok("TN1"), "订单不存在"},
        {"refused", Reply::envelope("QZ10004", "运单不存在"), ""},
        {"server error", Reply::text("oops", 500), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ordertest::clearMessages();
        service.clear();
        service.on("order/get.do", c.reply);
        helper.openWithViewController(stage.navigation, "TN1");
        TARN_WAIT_UNTIL(service.count("order/get.do") == 1 && AIFApiProxy::sharedInstance()->pendingCount() == 0);
        tarn::test::settle();
        EXPECT_EQ(ordertest::errorShown(), c.shown);
        EXPECT_EQ(stage.top(), stage.root);
    }
}

TEST_F(OrderOpenHelper, AStackThatIsGoneByTheAnswerGetsNothing)
{
    auto *other = new tk::NavigationController(new tk::ViewController);
    helper.openWithViewController(other, "TN2");
    delete other;
    TARN_WAIT_UNTIL(service.count("order/get.do") == 1 && AIFApiProxy::sharedInstance()->pendingCount() == 0);
    tarn::test::settle();
    EXPECT_EQ(helper.viewController(), nullptr);
    EXPECT_EQ(stage.top(), stage.root);
    EXPECT_TRUE(ordertest::errorShown().isEmpty());
}
