// "立即发货": the checks in their order, and the first order step made by its class name with the found line.
#include <gtest/gtest.h>

#include "LineSearchTestSupport.h"
#include "app/TNAPIConfigGetManager.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNOrderStepScreen.h"
#include "app/TNEvents.h"
#include "model/TNOrderInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/MessageOverlay.h"

using namespace linestest;
using tarn::test::Reply;
namespace ui = tarn::test::ui;

// The order flow's first step as the line search reaches it: by class name, handed the order by name.
class FakeOrderStep0 : public tk::ViewController
{
    Q_OBJECT
public:
    Q_INVOKABLE void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo) { order = orderInfo; }
    std::shared_ptr<TNOrderInfo> order;
};

namespace {

class OrderStart : public LineSearchScreen
{
protected:
    void SetUp() override
    {
        LineSearchScreen::SetUp();
        fd::NotificationCenter::instance().addObserver(&observer, TNEvents::kEventLoginRequired,
                                                       [this](const fd::Notification &) { ++loginRequests; });
    }
    void showResult()
    {
        service.on(kSearch, lineReply());
        screen->setLine(cityLine("武汉市", "广州市"));
        waitForSearches(service.count(kSearch) + 1);
        ASSERT_TRUE(orderButton()->isEnabled());
    }
    void setOrderSubmit(const QString &value)
    {
        service.on("conf/multiGet.do", Reply::ok(QVariantMap{{"tarn_order_submit", value}}));
        TNAPIConfigGetManager::instance()->refreshData();
        TARN_WAIT_UNTIL(TNAPIConfigGetManager::instance()->configForOrderSubmit() == (value == "true"));
    }
    int stackSize() { return int(shell->navigation->viewControllers().size()); }

    QObject observer;
    int loginRequests = 0;
};

} // namespace

TEST_F(OrderStart, WithoutTheOrderFlowRegisteredNothingHappens)
{
    // The order flow is built in: stand for its absence with a factory that makes nothing.
    tk::ClassRegistry::instance().add(TNOrderStepScreen::kFirstStepClassName, [] { return nullptr; });
    TNAPICurrentUserManager::instance()->setLogined(true);
    showResult();
    ASSERT_TRUE(ui::tap(orderButton()));
    tarn::test::settle();
    EXPECT_EQ(stackSize(), 1);
    EXPECT_EQ(shownMessage(), "");
    EXPECT_EQ(loginRequests, 0);
}

TEST_F(OrderStart, ChecksInTheirOrderThenPushesTheFirstStepWithTheFoundLine)
{
    tk::ClassRegistry::instance().add(TNOrderStepScreen::kFirstStepClassName,
                                      [] { return new FakeOrderStep0; });
    // Off by the remote configuration: even a logged-in user with a complete line is told.
    TNAPICurrentUserManager::instance()->setLogined(true);
    showResult();
    setOrderSubmit("false");
    ASSERT_TRUE(ui::tap(orderButton()));
    EXPECT_EQ(shownMessage(), "暂未开放");
    EXPECT_EQ(stackSize(), 1);
    tk::MessageOverlay::dismiss();

    // Logged out: the login is asked for, nothing is shown.
    setOrderSubmit("true");
    TNAPICurrentUserManager::instance()->setLogined(false);
    ASSERT_TRUE(ui::tap(orderButton()));
    EXPECT_EQ(loginRequests, 1);
    EXPECT_EQ(shownMessage(), "");
    EXPECT_EQ(stackSize(), 1);

    // Missing cities and id, in this order (the button itself is off in these states: the check runs alone).
    TNAPICurrentUserManager::instance()->setLogined(true);
    struct Case
    {
        const char *name;
        QString start, end, id, message;
    };
    const QList<Case> cases{
        {"no start city", QString(), "广州市", "L1", "请选择发货城市"},
        {"no cities at all", QString(), QString(), QString(), "请选择发货城市"},
        {"no end city", "武汉市", QString(), "L1", "请选择收货城市"},
        {"no id", "武汉市", "广州市", QString(), ""},
    };
    const auto found = screen->line();
    for (const Case &c : cases) {
        auto probe = found->copy();
        probe->setStartCity(c.start);
        probe->setEndCity(c.end);
        probe->setId(c.id);
        screen->setLine(probe); // a copy of it becomes the screen's line; its search is refused or answered later
        screen->line()->setId(c.id);
        screen->didTouchUpLeftButton(orderButton());
        EXPECT_EQ(shownMessage(), c.message) << c.name;
        EXPECT_EQ(stackSize(), 1) << c.name;
        tk::MessageOverlay::dismiss();
    }

    showResult();
    const auto line = screen->line();
    quantityRow()->textField()->setText("9");
    screen->didQuantityChanged(quantityRow());
    ASSERT_TRUE(ui::tap(orderButton()));
    tarn::test::settle();
    ASSERT_EQ(stackSize(), 2);
    auto *step = qobject_cast<FakeOrderStep0 *>(shell->navigation->topViewController());
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->hidesBottomBarWhenPushed());
    EXPECT_TRUE(shell->navigation->lastTransitionAnimated());
    ASSERT_NE(step->order, nullptr);
    EXPECT_EQ(step->order->line(), line); // the searched server line itself
    EXPECT_EQ(step->order->line()->id(), "L1001");
    EXPECT_EQ(step->order->line()->startCity(), "武汉市");
    EXPECT_EQ(step->order->line()->endCity(), "广州市");
    EXPECT_TRUE(step->order->cargos().isEmpty()); // no cargo, quantity or estimate
    EXPECT_TRUE(shell->navigation->isToolbarHidden());
    EXPECT_EQ(loginRequests, 1);
}

TEST_F(OrderStart, ACityChosenAfterAResultOrdersNothingUntilItsOwnAnswerComes)
{
    tk::ClassRegistry::instance().add(TNOrderStepScreen::kFirstStepClassName,
                                      [] { return new FakeOrderStep0; });
    TNAPICurrentUserManager::instance()->setLogined(true);
    showResult();
    EXPECT_EQ(figures()->heavyPriceLabel()->text(), "重货: 0.85/元/公斤");

    // Another end city whose search fails: the old line's id and prices are gone, so nothing can be ordered.
    service.on(kSearch, Reply::text("oops", 500));
    chooseCity(false, "湖南省", "长沙市");
    waitForSearches(2);
    EXPECT_TRUE(screen->line()->id().isEmpty());
    EXPECT_EQ(screen->line()->endCity(), "长沙市");
    EXPECT_EQ(figures()->heavyPriceLabel()->text(), "");
    EXPECT_EQ(shownAmount(), "");
    ui::tap(orderButton());
    tarn::test::settle();
    EXPECT_EQ(stackSize(), 1) << "no order for the old line with the new cities";
    EXPECT_EQ(shownMessage(), "");

    // Its own answer brings an id and prices back, and the order takes that line.
    service.on(kSearch, lineReply());
    chooseCity(false, "广东省", "广州市");
    waitForSearches(3);
    EXPECT_EQ(screen->line()->id(), "L1001");
    EXPECT_EQ(figures()->heavyPriceLabel()->text(), "重货: 0.85/元/公斤");
    ASSERT_TRUE(ui::tap(orderButton()));
    tarn::test::settle();
    ASSERT_EQ(stackSize(), 2);
    auto *step = qobject_cast<FakeOrderStep0 *>(shell->navigation->topViewController());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->order->line()->endCity(), "广州市");
}

#include "LineOrderStartTest.moc"
