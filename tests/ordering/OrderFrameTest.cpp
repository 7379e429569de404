// The order flow's frame on real screens: forward by class name with the same order, the indicator's way back,
// the route text, "下一步" in the toolbar of the top step only, rows found by class name off screen.
#include <QPointer>
#include <gtest/gtest.h>

#include "model/TNLine.h"
#include "model/TNOrderInfo.h"
#include "ordering/TNCargoDeliverStepCell.h"
#include "ordering/TNCargoDestinationCell.h"
#include "ordering/TNCargoOrderSubmitBaseViewController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"
#include "ui/TNSeparatorLineCell.h"

namespace ui = tarn::test::ui;

// Stand-in steps under the real class names (a namespace prefix is ignored by the class checks): each shows the
// three common rows and thirty route rows, so its last row lies far below the screen.
namespace frametest {

class StepBase : public TNCargoOrderSubmitBaseViewController
{
protected:
    QStringList makeCellIdArray() const override
    {
        QStringList rows = baseCellIds();
        for (int i = 0; i < 30; ++i)
            rows << QStringLiteral("TNCargoDestinationCell");
        rows << QStringLiteral("TNHomeSeparatorCell");
        return rows;
    }
};

class TNCargoOrderSubmitStep0ViewController : public StepBase
{
    Q_OBJECT
public:
    quint64 curStep() const override { return 0; }
};
class TNCargoOrderSubmitStep1ViewController : public StepBase
{
    Q_OBJECT
public:
    quint64 curStep() const override { return 1; }
};
class TNCargoOrderSubmitStep2ViewController : public StepBase
{
    Q_OBJECT
public:
    quint64 curStep() const override { return 2; }
};
class TNCargoOrderSubmitStep3ViewController : public StepBase
{
    Q_OBJECT
public:
    quint64 curStep() const override { return 3; }
};

} // namespace frametest

namespace {

using Base = TNCargoOrderSubmitBaseViewController;

template <class T>
void registerStep(const QString &name)
{
    tk::ClassRegistry::instance().add(name, [] { return new T; });
}

void registerSteps(int count)
{
    const QStringList names = Base::stepViewControllerClass();
    if (count > 1)
        registerStep<frametest::TNCargoOrderSubmitStep1ViewController>(names.at(1));
    if (count > 2)
        registerStep<frametest::TNCargoOrderSubmitStep2ViewController>(names.at(2));
    if (count > 3)
        registerStep<frametest::TNCargoOrderSubmitStep3ViewController>(names.at(3));
}

std::shared_ptr<TNLine> line(const QString &sp, const QString &sc, const QString &ep, const QString &ec)
{
    auto l = std::make_shared<TNLine>();
    l->setId(QStringLiteral("L1"));
    l->setStartProvince(sp);
    l->setStartCity(sc);
    l->setEndProvince(ep);
    l->setEndCity(ec);
    return l;
}

class OrderFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = new tk::ViewController;
        navigation = new tk::NavigationController(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        order = std::make_shared<TNOrderInfo>();
        order->setLine(line("上海市", "上海市", "广东省", "广州市"));
        step0 = new frametest::TNCargoOrderSubmitStep0ViewController;
        step0->setOrderInfo(order);
        navigation->pushViewController(step0, true);
        tarn::test::settle();
    }

    Base *top() const { return qobject_cast<Base *>(navigation->topViewController()); }
    QList<QWidget *> toolbarViews() const { return navigation->toolbar()->customViews(); }
    // Taps "下一步" in the toolbar as a person would.
    bool tapNext()
    {
        const bool tapped = ui::tap(QStringLiteral("下一步"), navigation->toolbar());
        tarn::test::settle();
        return tapped;
    }
    TNCargoDeliverStepCell *indicator(Base *screen)
    {
        return qobject_cast<TNCargoDeliverStepCell *>(screen->cellForCellId("TNCargoDeliverStepCell"));
    }

    tk::Window window;
    tk::ViewController *root = nullptr;
    tk::NavigationController *navigation = nullptr;
    std::shared_ptr<TNOrderInfo> order;
    QPointer<Base> step0;
};

} // namespace

TEST_F(OrderFrame, NextCreatesTheFollowingStepWithTheSameOrderAndStopsAtTheLastStep)
{
    registerSteps(4);
    EXPECT_EQ(step0->title(), "提交运单");
    for (quint64 step = 1; step <= 3; ++step) {
        ASSERT_TRUE(tapNext());
        Base *screen = top();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->curStep(), step);
        EXPECT_EQ(screen->orderInfo(), order) << "the same order object, not a copy";
        EXPECT_EQ(screen->title(), "提交运单");
        EXPECT_EQ(screen->toolbarView()->nextButton()->currentTitle(), "下一步");
    }
    // The last step's base "next" goes nowhere.
    top()->didTouchUpNextButton(nullptr);
    tarn::test::settle();
    EXPECT_EQ(navigation->viewControllers().size(), 5);
}

TEST_F(OrderFrame, NextDoesNothingWhileTheFollowingStepIsNotRegistered)
{
    tk::ClassRegistry &registry = tk::ClassRegistry::instance();
    const QString step1 = Base::stepViewControllerClass().at(1);
    if (registry.contains(step1))
        registry.add(step1, [] { return nullptr; });
    ASSERT_TRUE(tapNext());
    EXPECT_EQ(navigation->topViewController(), step0.data());
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

TEST_F(OrderFrame, IndicatorPopsBackToTheExistingEarlierStepAndIgnoresLaterOrOutOfRangeSteps)
{
    registerSteps(4);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(tapNext());
    Base *step3 = top();
    ASSERT_EQ(step3->curStep(), 3u);
    const auto stack = navigation->viewControllers();
    TNCargoDeliverStepCell *steps = indicator(step3);
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->curStep(), 3u);
    EXPECT_TRUE(steps->stepViews().at(3)->isActive());
    EXPECT_FALSE(steps->stepViews().at(0)->isActive());

    // The current step, a later one (none is later than 3, so from step 1 below) and out-of-range indices: nothing.
    ASSERT_TRUE(ui::tap(steps->stepViews().at(3)->stepButton()));
    step3->didTouchUpStepNumber(4);
    step3->didTouchUpStepNumber(-1);
    tarn::test::settle();
    EXPECT_EQ(navigation->viewControllers(), stack);

    // A tap on "支付配送" pops to the step 2 screen that is there.
    ASSERT_TRUE(ui::tap(steps->stepViews().at(2)->stepButton()));
    tarn::test::settle();
    EXPECT_EQ(navigation->topViewController(), stack.at(3));
    // Then "联系信息" pops straight to step 0, dropping steps 1 and 2.
    ASSERT_TRUE(ui::tap(indicator(top())->stepViews().at(0)->stepButton()));
    tarn::test::settle();
    EXPECT_EQ(navigation->topViewController(), step0.data());
    EXPECT_EQ(navigation->viewControllers().size(), 2);

    // From step 1, a tap on step 2 (later) does nothing.
    ASSERT_TRUE(tapNext());
    Base *step1 = top();
    ASSERT_TRUE(ui::tap(indicator(step1)->stepViews().at(2)->stepButton()));
    tarn::test::settle();
    EXPECT_EQ(navigation->topViewController(), step1);
    // Going forward again makes a fresh screen with the same order.
    EXPECT_EQ(step1->orderInfo(), order);
}

TEST_F(OrderFrame, IndicatorTapOnAStepWhoseScreenIsNotOnTheStackChangesNothing)
{
    registerSteps(4);
    // Step 2 pushed straight onto step 0: no step 1 screen exists.
    auto *step2 = new frametest::TNCargoOrderSubmitStep2ViewController;
    step2->setOrderInfo(order);
    navigation->pushViewController(step2, false);
    tarn::test::settle();
    const auto stack = navigation->viewControllers();
    ASSERT_TRUE(ui::tap(indicator(step2)->stepViews().at(1)->stepButton()));
    tarn::test::settle();
    EXPECT_EQ(navigation->viewControllers(), stack);
}

TEST_F(OrderFrame, RouteTextShowsAMunicipalityAloneAndOtherwiseProvinceTwoBlanksCity)
{
    struct Case { QString province, city, shown; };
    const QList<Case> cases{
        {"上海市", "上海市", "上海市"},
        {"广东省", "广州市", "广东省  广州市"},
        {"上海", "上海市", "上海  上海市"}, // exact text comparison
        {"", "", ""},
    };
    for (const Case &c : cases) {
        TNCargoDestinationView view;
        view.setLine(line(c.province, c.city, c.province, c.city));
        EXPECT_EQ(view.startAddressLabel()->text(), c.shown) << c.province.toStdString();
        EXPECT_EQ(view.endAddressLabel()->text(), c.shown) << c.province.toStdString();
    }
    // On the screen: the order's line, each end on its own side.
    auto *route = qobject_cast<TNCargoDestinationCell *>(step0->cellForCellId("TNCargoDestinationCell"));
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->line(), order->line());
    EXPECT_EQ(route->destinationView()->startAddressLabel()->text(), "上海市");
    EXPECT_EQ(route->destinationView()->endAddressLabel()->text(), "广东省  广州市");
    EXPECT_EQ(tk::Font::sizeOf(route->destinationView()->startAddressLabel()->font()), 14);
}

TEST_F(OrderFrame, ToolbarHoldsOnlyTheTopStepsButtonAfterPushesAndPops)
{
    registerSteps(3);
    auto nextViews = [&] {
        int n = 0;
        for (QWidget *view : toolbarViews())
            if (qobject_cast<TNNextButtonView *>(view) && view->isVisible())
                ++n;
        return n;
    };
    EXPECT_FALSE(navigation->isToolbarHidden());
    EXPECT_EQ(nextViews(), 1);
    EXPECT_TRUE(toolbarViews().contains(step0->toolbarView()));

    ASSERT_TRUE(tapNext());
    Base *step1 = top();
    EXPECT_EQ(nextViews(), 1);
    EXPECT_TRUE(toolbarViews().contains(step1->toolbarView()));
    EXPECT_FALSE(toolbarViews().contains(step0->toolbarView()));

    ASSERT_TRUE(tapNext());
    navigation->popViewController(true);
    tarn::test::settle();
    EXPECT_EQ(nextViews(), 1);
    EXPECT_TRUE(toolbarViews().contains(step1->toolbarView()));

    // Back to a screen that is no step: no toolbar.
    navigation->popToRootViewController(true);
    tarn::test::settle();
    EXPECT_TRUE(navigation->isToolbarHidden());
    EXPECT_EQ(nextViews(), 0);
}

TEST_F(OrderFrame, CellForCellIdFindsARowOffScreenAndNothingForAnUnlistedName)
{
    const int last = step0->cellIdArray().size() - 1;
    ASSERT_EQ(step0->cellIdArray().indexOf("TNCargoDestinationCell"), 1) << "the first occurrence counts";
    EXPECT_NE(step0->cellForCellId("TNSeparatorLineCell"), nullptr);
    EXPECT_EQ(step0->cellForCellId("TNNoSuchCell"), nullptr);
    // The row far below the screen is made on demand; the first occurrence of a name counts.
    const QList<tk::IndexPath> shown = step0->tableView()->indexPathsForVisibleRows();
    ASSERT_FALSE(shown.contains(tk::IndexPath(last, 0)));
    tk::TableViewCell *far = step0->cellForCellId("TNHomeSeparatorCell");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far, step0->tableView()->cellForRowAtIndexPath(tk::IndexPath(last, 0)));
    EXPECT_EQ(step0->cellForCellId("TNCargoDestinationCell"),
              step0->tableView()->cellForRowAtIndexPath(tk::IndexPath(1, 0)));
    ui::saveShot(&window, "order_frame");
}

#include "OrderFrameTest.moc"
