// The payment and delivery step on real screens: reached from the cargo step's "下一步", its choices and their
// names written into the order, the pick-up date kept, a step made anew showing the order's choices, and codes
// outside the segments selecting segment 0.
#include <gtest/gtest.h>

#include "CargoTestSupport.h"
#include "OrderingTestSupport.h"
#include "ordering/TNCargoLogisticsInfoCell.h"
#include "ordering/TNCargoOrderSubmitStep1ViewController.h"
#include "ordering/TNCargoOrderSubmitStep2ViewController.h"
#include "ordering/TNCargoOrderSubmitStep3ViewController.h"
#include "ordering/TNCargoPaymentMethodCell.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;

namespace {

// Each test drives real step screens over an order that already holds a line, a pick-up time and
// one cargo item.
class PaymentStep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        order = std::make_shared<TNOrderInfo>();
        order->setLine(ordertest::shanghaiToGuangzhou());
        // The pick-up time is set so the tests can check that step 2 writes into the same
        // logistics object without dropping this field.
        order->logisticsInfo()->setExpect_time(pickUp);
        order->cargos().append(cargotest::item("棉被", "1", std::nullopt, 8, 60));
    }
    // Step 1 with the order, then its "下一步".
    TNCargoOrderSubmitStep2ViewController *reachStep2()
    {
        // Step 1 is pushed directly with the order, skipping step 0. Its "下一步" pushes step 2 on
        // the stage's navigation; nullptr is returned if step 2 never appears.
        auto *step1 = new TNCargoOrderSubmitStep1ViewController;
        step1->setOrderInfo(order);
        stage.push(step1);
        EXPECT_TRUE(ui::tap(QStringLiteral("下一步")));
        return ui::waitForScreen<TNCargoOrderSubmitStep2ViewController>(stage.navigation);
    }
    TNCargoPaymentMethodView *payment(TNCargoOrderSubmitStep2ViewController *step)
    {
        return step->cellFor<TNCargoPaymentMethodCell>("TNCargoPaymentMethodCell")->paymentMethodView();
    }
    TNCargoLogisticsInfoView *delivery(TNCargoOrderSubmitStep2ViewController *step)
    {
        return step->cellFor<TNCargoLogisticsInfoCell>("TNCargoLogisticsInfoCell")->infoView();
    }
    QStringList written() const
    {
        const auto info = order->logisticsInfo();
        // pay_type is numeric and is turned to text, so the codes and names of all three choices
        // compare as one list.
        return {QString::number(order->pay_type()), order->pay_type_name(), info->send_type(),
                info->send_type_name(), info->receive_type(), info->receive_type_name()};
    }

    ordertest::Stage stage;
    std::shared_ptr<TNOrderInfo> order;
    const QDateTime pickUp = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
};

} // namespace

TEST_F(PaymentStep, RowsTitlesAndDefaults)
{
    auto *step = reachStep2();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->orderInfo(), order);
    // The step reports index 2, counting from 0 as the class names do.
    EXPECT_EQ(step->curStep(), 2u);
    // The two choice rows follow the step indicator and destination rows, and each is led by a
    // separator line.
    EXPECT_EQ(step->cellIdArray(),
              (QStringList{"TNCargoDeliverStepCell", "TNCargoDestinationCell", "TNSeparatorLineCell",
                           "TNCargoPaymentMethodCell", "TNSeparatorLineCell", "TNCargoLogisticsInfoCell"}));
    EXPECT_EQ(step->title(), "提交运单");
    EXPECT_EQ(payment(step)->titleLabel()->text(), "支付方式");
    EXPECT_EQ(payment(step)->methodSegmentedControl()->items(), (QStringList{"现付", "月结"}));
    EXPECT_TRUE(payment(step)->helpButton()->isHidden());
    EXPECT_EQ(delivery(step)->titleLabel()->text(), "配送方式");
    EXPECT_EQ(delivery(step)->sendTypeLabel()->text(), "发货方式");
    EXPECT_EQ(delivery(step)->receiveTypeLabel()->text(), "送货方式");
    EXPECT_EQ(delivery(step)->sendTypeSegmentedControl()->items(), (QStringList{"上门收货", "送货到网点"}));
    EXPECT_EQ(delivery(step)->receiveTypeSegmentedControl()->items(), (QStringList{"送货上门", "网点自取"}));
    // The heights are fixed: one segmented row for payment, two for delivery.
    EXPECT_EQ(payment(step)->height(), 60);
    EXPECT_EQ(delivery(step)->height(), 120);
    ui::saveShot(stage.navigation->view()->window(), "order_step2");
}

TEST_F(PaymentStep, WrittenCodesAndNamesUntouchedAndChosenAndAgainAfterGoingBack)
{
    auto *step = reachStep2();
    ASSERT_NE(step, nullptr);
    const auto info = order->logisticsInfo();

    // Untouched: segment 0 everywhere.
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    auto *step3 = ui::waitForScreen<TNCargoOrderSubmitStep3ViewController>(stage.navigation);
    ASSERT_NE(step3, nullptr);
    EXPECT_EQ(written(), (QStringList{"0", "现付", "0", "上门收货", "0", "送货上门"}));
    // The step writes into the order's existing logistics object rather than replacing it.
    EXPECT_EQ(order->logisticsInfo(), info) << "the order's own object";
    EXPECT_EQ(order->logisticsInfo()->expect_time(), pickUp) << "step 0's pick-up date stays";

    // Back to step 2 through the indicator, the other segments, forward again.
    step3->didTouchUpStepNumber(2);
    tarn::test::settle();
    ASSERT_EQ(stage.top(), step);
    ASSERT_TRUE(ui::tapSegment(payment(step)->methodSegmentedControl(), 1));
    ASSERT_TRUE(ui::tapSegment(delivery(step)->sendTypeSegmentedControl(), 1));
    ASSERT_TRUE(ui::tapSegment(delivery(step)->receiveTypeSegmentedControl(), 1));
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    ASSERT_NE(ui::waitForScreen<TNCargoOrderSubmitStep3ViewController>(stage.navigation), nullptr);
    EXPECT_EQ(written(), (QStringList{"1", "月结", "1", "送货到网点", "1", "网点自取"}));
    EXPECT_EQ(order->logisticsInfo()->expect_time(), pickUp);

    // A step 2 made anew (back to step 1, forward) shows what the order holds.
    QPointer<TNCargoOrderSubmitStep2ViewController> earlier(step);
    // Index 0 is the stage's own root, so step 1 is at index 1.
    auto *step1 = qobject_cast<TNCargoOrderSubmitStep1ViewController *>(stage.navigation->viewControllers().at(1));
    ASSERT_NE(step1, nullptr);
    // Popping to step 1 removes steps 2 and 3, so the next "下一步" has to build a new step 2.
    stage.navigation->popToViewController(step1, false);
    tarn::test::settle();
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    auto *again = ui::waitForScreen<TNCargoOrderSubmitStep2ViewController>(stage.navigation);
    ASSERT_NE(again, nullptr);
    tarn::test::settle();
    EXPECT_TRUE(earlier.isNull()) << "a new screen, the earlier one released";
    // The new screen takes its segments from the order, since the old screen is gone.
    EXPECT_EQ(payment(again)->methodSelected(), 1);
    EXPECT_EQ(delivery(again)->sendTypeSegmentedControl()->selectedSegmentIndex(), 1);
    EXPECT_EQ(delivery(again)->receiveTypeSegmentedControl()->selectedSegmentIndex(), 1);

    // A choice changed and the table reloaded: the row keeps the shipper's choice, not the order's.
    ASSERT_TRUE(ui::tapSegment(payment(again)->methodSegmentedControl(), 0));
    again->tableView()->reloadData();
    tarn::test::settle();
    EXPECT_EQ(payment(again)->methodSelected(), 0);
    EXPECT_EQ(payment(again)->methodNameSelected(), "现付");
}

TEST(PaymentRows, CodesOutsideTheSegmentsSelectSegmentZero)
{
    // A lone view, not in a table, so the setters are called directly.
    TNCargoPaymentMethodView payment;
    struct PayCase
    {
        qint64 index;
        qint64 selected;
        QString name;
    };
    // Only index 1 is kept; 2, -1 and 2^40 lie outside the two segments and fall back to 0 with
    // its name "现付".
    for (const PayCase &c : QList<PayCase>{{1, 1, "月结"}, {2, 0, "现付"}, {-1, 0, "现付"}, {1LL << 40, 0, "现付"}}) {
        payment.setMethodSelected(1); // something other than the outcome of a fallback
        payment.setMethodSelected(c.index);
        EXPECT_EQ(payment.methodSelected(), c.selected) << c.index;
        EXPECT_EQ(payment.methodNameSelected(), c.name) << c.index;
    }

    TNCargoLogisticsInfoView delivery;
    struct ModeCase
    {
        QString code;
        int segment;
    };
    // Only "1" selects segment 1; "0", out-of-range numbers, non-numbers and a null string all
    // land on segment 0.
    for (const ModeCase &c : QList<ModeCase>{{"1", 1}, {"0", 0}, {"2", 0}, {"-1", 0}, {"abc", 0}, {QString(), 0}}) {
        auto info = std::make_shared<TNLogisticsInfo>();
        info->setSend_type(c.code);
        info->setReceive_type(c.code);
        // The control is set to 1 first, so a fallback to 0 shows up as a change.
        delivery.sendTypeSegmentedControl()->setSelectedSegmentIndex(1);
        delivery.setLogisticsInfo(info);
        EXPECT_EQ(delivery.sendTypeSegmentedControl()->selectedSegmentIndex(), c.segment) << c.code.toStdString();
        EXPECT_EQ(delivery.receiveTypeSegmentedControl()->selectedSegmentIndex(), c.segment) << c.code.toStdString();
        // What it writes back is always a code of a segment.
        EXPECT_EQ(delivery.logisticsInfo(), info);
        EXPECT_EQ(info->send_type(), QString::number(c.segment));
    }

    // No object given: a new one, kept.
    TNCargoLogisticsInfoView fresh;
    // The second read must return the object made by the first.
    const auto made = fresh.logisticsInfo();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(fresh.logisticsInfo(), made);
    // The new object is filled from segment 0, for example the receive name "送货上门".
    EXPECT_EQ(made->receive_type_name(), "送货上门");
}
