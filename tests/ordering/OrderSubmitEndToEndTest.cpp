// The whole order flow through the program against the in-process demo service: launch, log in, 上海市 → 广州市
// found on the line search tab, "立即发货", both contacts from the seeded book, one cargo item with its type from
// the picker, "月结" and "网点自取", insurance for 10000 yuan and a remark, the success screen; the demo keeps the
// order across a restart, and "返回首页" shows the home tab with the line search back at its root.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "DemoService.h"
#include "DemoStore.h"
#include "OrderingTestSupport.h"
#include "app/AppDelegate.h"
#include "app/TNAPIConfigGetManager.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNMainTabController.h"
#include "app/account/TNLoginViewController.h"
#include "platform/foundation/Settings.h"
#include "ui/TNAddressCityViewController.h"
#include "ui/TNAddressSelectViewController.h"
#include "ui/TNCargoTypeSelectViewController.h"
#include "lines/TNHomeOrderCityCell.h"
#include "lines/TNLineCargoQuantityCell.h"
#include "lines/TNLineCargoTypeCell.h"
#include "lines/TNLineSearchViewController.h"
#include "ordering/TNCargoEditQuantityCell.h"
#include "ordering/TNCargoEditViewController.h"
#include "ordering/TNCargoInfoTitleEmptyCell.h"
#include "ordering/TNCargoInsureInfoCell.h"
#include "ordering/TNCargoListViewController.h"
#include "ordering/TNCargoLogisticsInfoCell.h"
#include "ordering/TNCargoOrderRemarkCell.h"
#include "ordering/TNCargoOrderSubmitStep0ViewController.h"
#include "ordering/TNCargoOrderSubmitStep1ViewController.h"
#include "ordering/TNCargoOrderSubmitStep2ViewController.h"
#include "ordering/TNCargoOrderSubmitStep3ViewController.h"
#include "ordering/TNCargoOrderSubmitSuccessViewController.h"
#include "ordering/TNCargoPaymentMethodCell.h"
#include "ordering/TNCargoReceiverContactInfoCell.h"
#include "ordering/TNCargoSenderContactInfoCell.h"
#include "ordering/TNContactListItemCell.h"
#include "ordering/TNContactListViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "support/UiDriver.h"
#include "ui/TNTextFieldCell.h"

namespace ui = tarn::test::ui;

namespace {

// Each test starts its own in-process demo service on a temporary folder and points the program at
// it. The folder outlives a restart of the service inside the test, which is how the kept order is
// checked.
class OrderSubmitEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override { startDemo(); }
    // TearDown runs before the members are destroyed, so the program's connections are closed
    // while the demo service still exists.
    void TearDown() override { ordertest::closeConnections(); }

    void startDemo()
    {
        // Called again in the middle of the test on the same folder, so the new instance reads
        // what the earlier one stored there.
        demo = std::make_unique<demo::InProcess>(folder.path());
        // The base URL is read from the new instance on each start, so the program follows
        // whichever address that instance got.
        fd::Settings::set("TARN_API_BASE_URL", demo->baseUrl().toUtf8());
    }
    // Picks one end of the line in the search screen's city row; `start` chooses the start or the
    // end button. A province equal to its city is taken as a municipality and tapped directly;
    // otherwise the province row and then the city row are selected. It returns once the search
    // screen is on top again. ASSERTs in here only leave this helper.
    void chooseCity(tk::NavigationController *nav, TNLineSearchViewController *screen, bool start,
                    const QString &province, const QString &city)
    {
        auto *cityRow = screen->cellForClass<TNHomeOrderCityCell>();
        ASSERT_NE(cityRow, nullptr);
        ASSERT_TRUE(ui::tap(start ? cityRow->startAddressSelectButton() : cityRow->endAddressSelectButton()));
        auto *picker = ui::waitForScreen<TNAddressSelectViewController>(nav);
        ASSERT_NE(picker, nullptr);
        // The province list fills only after the picker appears, so its rows can't be searched
        // before it is non-empty.
        ASSERT_TRUE(tarn::test::waitUntil([&] { return !picker->provinces().isEmpty(); }));
        if (province == city) {
            // A municipality: its button in the row of municipalities.
            ASSERT_TRUE(ui::tap(ui::findButton(city, picker->view())));
            ASSERT_TRUE(tarn::test::waitUntil([&] { return nav->topViewController() == screen; }));
            return;
        }
        // The loop keeps the last match; -1 stays when the name is absent, which fails the ASSERT
        // below.
        int row = -1;
        for (int i = 0; i < picker->provinces().size(); ++i)
            if (picker->provinces().at(i)->fullname() == province)
                row = i;
        ASSERT_GE(row, 0);
        // Provinces are listed in section 2 of the picker's table, so the province index is the
        // row in that section; selecting it pushes the city list.
        ASSERT_TRUE(ui::selectRow(picker->tableView(), tk::IndexPath(row, 2)));
        auto *cities = ui::waitForScreen<TNAddressCityViewController>(nav);
        ASSERT_NE(cities, nullptr);
        int cityRowIndex = -1;
        for (int i = 0; i < cities->cities().size(); ++i)
            if (cities->cities().at(i)->fullname() == city)
                cityRowIndex = i;
        ASSERT_GE(cityRowIndex, 0);
        // Choosing the city brings the search screen back on top, which the wait below checks.
        ASSERT_TRUE(ui::selectRow(cities->tableView(), tk::IndexPath(cityRowIndex, 0)));
        ASSERT_TRUE(tarn::test::waitUntil([&] { return nav->topViewController() == screen; }));
    }
    // Uses the contact book the caller has just pushed: finds the contact by name, opens that
    // row's menu and picks `action`, which decides whether the contact fills the sender or the
    // receiver.
    void takeFromBook(tk::NavigationController *nav, const QString &name, const QString &action)
    {
        auto *book = ui::waitForScreen<TNContactListViewController>(nav);
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(tarn::test::waitUntil([&] { return !book->items().isEmpty(); }));
        int row = -1;
        for (int i = 0; i < book->items().size(); ++i)
            if (book->items().at(i)->name() == name)
                row = i + 1;
        ASSERT_GT(row, 0);
        auto *cell =
            qobject_cast<TNContactListItemCell *>(book->tableView()->cellForRowAtIndexPath(tk::IndexPath(row, 0)));
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(ui::tap(cell->menuButton()));
        // settle lets the menu's alert appear before its action is chosen; the second settle lets
        // the choice take effect.
        tarn::test::settle();
        ASSERT_TRUE(ui::chooseAlertAction(action));
        tarn::test::settle();
    }
    // Adds one cargo item from the cargo list screen: a name, a three-level type path, quantity
    // segment 0 with value 25, count 100, then "确定" back to the list.
    void addItem(tk::NavigationController *nav)
    {
        ASSERT_TRUE(ui::tap(QStringLiteral("添加货物")));
        auto *form = ui::waitForScreen<TNCargoEditViewController>(nav);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(ui::type("TNCargoEditNameCellField", "螺纹钢"));
        // The type row's index comes from the form's own cell order, so it follows the form if its
        // rows move.
        ASSERT_TRUE(ui::selectRow(form->tableView(), tk::IndexPath(form->rowOfCellId("TNCargoEditTypeCell"), 0)));
        // Each level of the type picker is its own screen. A name that is not the last pushes the
        // next level, and the last one returns to the form, which is checked after the loop.
        for (const QString &name : {QStringLiteral("建材"), QStringLiteral("钢材"), QStringLiteral("螺纹钢")}) {
            auto *level = ui::waitForScreen<TNCargoTypeSelectViewController>(nav);
            ASSERT_NE(level, nullptr);
            ASSERT_TRUE(tarn::test::waitUntil([&] { return !level->items().isEmpty(); }));
            int row = -1;
            for (int i = 0; i < level->items().size(); ++i)
                if (level->items().at(i)->name() == name)
                    row = i;
            ASSERT_GE(row, 0);
            ASSERT_TRUE(ui::selectRow(level->tableView(), tk::IndexPath(row, 0)));
            tarn::test::settle();
        }
        ASSERT_EQ(nav->topViewController(), form);
        auto *quantity = form->cellForClass<TNCargoEditQuantityCell>();
        // The segment is tapped before the value is typed, so 25 goes into the quantity kind at
        // segment 0.
        ASSERT_TRUE(ui::tapSegment(quantity->typeSegmentedControl(), 0));
        ASSERT_TRUE(ui::type(quantity->valueTextField(), "25"));
        ASSERT_TRUE(ui::type("TNCargoEditCountCellField", "100"));
        // Confirming leaves the form; the cargo list on top shows the item was accepted.
        ASSERT_TRUE(ui::tap(QStringLiteral("确定")));
        tarn::test::settle();
        ASSERT_NE(qobject_cast<TNCargoListViewController *>(nav->topViewController()), nullptr);
    }

    // Declared before `demo`, so it is destroyed after it: the service is gone before its folder
    // is removed.
    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
};

} // namespace

TEST_F(OrderSubmitEndToEnd, FromAFoundLineThroughTheFourStepsToTheSuccessScreenAndTheKeptOrder)
{
    AppDelegate *delegate = ordertest::launchProgram();
    ordertest::logIn(delegate);
    // ASSERTs inside logIn only return from it, so the test stops here instead of driving a
    // program that is not logged in.
    if (HasFatalFailure())
        return;
    TNMainTabController *tabs = delegate->mainTabController();
    // Tab 1 holds the line search screen at the root of its navigation controller.
    ASSERT_TRUE(ui::tapTab(tabs, 1));
    auto *nav = qobject_cast<tk::NavigationController *>(tabs->selectedViewController());
    ASSERT_NE(nav, nullptr);
    auto *search = qobject_cast<TNLineSearchViewController *>(nav->topViewController());
    ASSERT_NE(search, nullptr);
    // The order steps use the order-submit configuration, so the flow waits for it before it opens
    // any step.
    ASSERT_TRUE(tarn::test::waitUntil([] { return TNAPIConfigGetManager::instance()->configForOrderSubmit(); }));

    // The line.
    chooseCity(nav, search, true, "上海市", "上海市");
    // Guangzhou differs from its province, so this pass goes through the province list and the
    // city list, while Shanghai took the municipality button.
    chooseCity(nav, search, false, "广东省", "广州市");
    // The search runs once both ends are set; line() then holds the line found, whose id the
    // stored order is compared with at the end.
    ASSERT_TRUE(tarn::test::waitUntil([&] { return search->searchResponse() != nullptr; }));
    const std::shared_ptr<TNLine> line = search->line();
    ASSERT_FALSE(line->id().isEmpty());
    // The toolbar's left button opens step 0 of a new order for this line on the same navigation
    // controller.
    ASSERT_TRUE(ui::tap(search->toolbarView()->leftButton()));

    // Step 0: both contacts from the book.
    auto *step0 = ui::waitForScreen<TNCargoOrderSubmitStep0ViewController>(nav);
    ASSERT_NE(step0, nullptr);
    const std::shared_ptr<TNOrderInfo> order = step0->orderInfo();
    // Shared pointers compare by address, so the order holds the search screen's own line object.
    ASSERT_EQ(order->line(), line);
    auto *sender = step0->cellFor<TNCargoSenderContactInfoCell>("TNCargoSenderContactInfoCell");
    // The add button of each empty contact cell opens the contact book; the menu action chosen
    // there decides which side gets the contact.
    ASSERT_TRUE(ui::tap(sender->contactInfoView()->emptyView()->addButton()));
    takeFromBook(nav, "王建国", "填写到发货人信息");
    ASSERT_TRUE(tarn::test::waitUntil([&] { return nav->topViewController() == step0; }));
    auto *receiver = step0->cellFor<TNCargoReceiverContactInfoCell>("TNCargoReceiverContactInfoCell");
    ASSERT_TRUE(ui::tap(receiver->contactInfoView()->emptyView()->addButton()));
    takeFromBook(nav, "陈晓梅", "填写到收货人信息");
    ASSERT_TRUE(tarn::test::waitUntil([&] { return nav->topViewController() == step0; }));
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));

    // Step 1: one item.
    auto *step1 = ui::waitForScreen<TNCargoOrderSubmitStep1ViewController>(nav);
    ASSERT_NE(step1, nullptr);
    // With no cargo yet, step 1 shows an empty title cell whose add button opens the cargo list.
    ASSERT_TRUE(ui::tap(step1->cellFor<TNCargoInfoTitleEmptyCell>("TNCargoInfoTitleEmptyCell")->emptyView()->addButton()));
    ASSERT_NE(ui::waitForScreen<TNCargoListViewController>(nav), nullptr);
    addItem(nav);
    if (HasFatalFailure())
        return;
    // Going back from the cargo list returns to step 1, with the item already in the shared order.
    ASSERT_TRUE(ui::tapBack(nav));
    ASSERT_TRUE(tarn::test::waitUntil([&] { return nav->topViewController() == step1; }));
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));

    // Step 2: monthly, picked up at the branch by the receiver.
    auto *step2 = ui::waitForScreen<TNCargoOrderSubmitStep2ViewController>(nav);
    ASSERT_NE(step2, nullptr);
    // Segment 1 of the payment control is "月结" and segment 1 of the receive control is "网点自取", as
    // the stored body checks below.
    ASSERT_TRUE(ui::tapSegment(
        step2->cellFor<TNCargoPaymentMethodCell>("TNCargoPaymentMethodCell")->paymentMethodView()->methodSegmentedControl(),
        1));
    ASSERT_TRUE(ui::tapSegment(
        step2->cellFor<TNCargoLogisticsInfoCell>("TNCargoLogisticsInfoCell")->infoView()->receiveTypeSegmentedControl(),
        1));
    ui::saveShot(delegate->window(), "e2e_order_step2");
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));

    // Step 3: insured for 10000 yuan, a remark.
    auto *step3 = ui::waitForScreen<TNCargoOrderSubmitStep3ViewController>(nav);
    ASSERT_NE(step3, nullptr);
    auto *insure = step3->cellFor<TNCargoInsureInfoCell>("TNCargoInsureInfoCell")->insureInfoView();
    auto *remark = step3->cellFor<TNCargoOrderRemarkCell>("TNCargoOrderRemarkCell")->remarkView();
    ASSERT_TRUE(ui::type(insure->cargoValueTextField(), "10000"));
    ASSERT_TRUE(ui::type(remark->remarkTextField(), "易碎, 轻放"));
    // The premium follows the rate shown: 10000 × 0.05% = 5.
    EXPECT_EQ(insure->insureValueTextField()->text(), "5");
    EXPECT_EQ(insure->insureScaleLabel()->text(), "(费率0.05%)");
    ui::saveShot(delegate->window(), "e2e_order_step3");
    // Old messages are cleared so that, on failure, the error printed with the ASSERT below comes
    // from this submit.
    ordertest::clearMessages();
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));

    auto *success = ui::waitForScreen<TNCargoOrderSubmitSuccessViewController>(nav);
    ASSERT_NE(success, nullptr) << ordertest::errorShown().toStdString();
    // After the submit the four step screens are gone from the stack, leaving only the search
    // screen and the success screen.
    EXPECT_EQ(nav->viewControllers(), (QList<tk::ViewController *>{search, success}));
    const QString orderNo = success->orderNo();
    EXPECT_TRUE(orderNo.startsWith("TN")) << orderNo.toStdString();
    EXPECT_EQ(success->successView()->telButton()->title(), "客户服务热线: 400-826-7788");
    ui::saveShot(delegate->window(), "e2e_order_success");

    // The demo service restarted on its folder still has the order, as sent.
    ordertest::closeConnections();
    demo.reset();
    startDemo();
    // Orders are keyed by the number shown on the success screen; the owner is the logged-in
    // account, and the body is the order's JSON as sent.
    const auto rows = demo->service().store().select("SELECT * FROM orders WHERE id = ?", {orderNo});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("owner"), "13800138000");
    const QVariantMap body = QJsonDocument::fromJson(rows.first().value("body").toByteArray()).toVariant().toMap();
    EXPECT_EQ(body.value("line").toMap().value("id"), line->id());
    EXPECT_EQ(body.value("sender").toMap().value("name"), "王建国");
    EXPECT_EQ(body.value("receiver").toMap().value("name"), "陈晓梅");
    EXPECT_EQ(body.value("cargos").toList().size(), 1);
    EXPECT_EQ(body.value("pay_type_name"), "月结");
    EXPECT_EQ(body.value("logisticsInfo").toMap().value("receive_type_name"), "网点自取");
    EXPECT_EQ(body.value("remark"), "易碎, 轻放");
    EXPECT_EQ(body.value("cargo_price").toDouble(), 10000);
    EXPECT_EQ(body.value("insure").toDouble(), 5);
    EXPECT_EQ(body.value("outer_status").toLongLong(), 128);
    // Only a positive price is required, not an exact figure.
    EXPECT_GT(body.value("price").toDouble(), 0);

    // "返回首页": the home tab; the line search tab back at its root.
    ASSERT_TRUE(ui::tap(success->successView()->backButton()));
    // settle lets the tab switch and the pop finish before the stacks are compared.
    tarn::test::settle();
    EXPECT_EQ(tabs->selectedViewController(), tabs->navigationControllerForTag(1));
    // The search screen is the same object as before the order, popped back to rather than made
    // anew.
    EXPECT_EQ(nav->viewControllers(), (QList<tk::ViewController *>{search}));
}
