// The waybills through the whole program against the in-process demo service: launch, log in on the login
// screen, the home's waybill search field opens the search, a keyword finds the member's orders, and an order
// waiting for payment paid through a vendor's sheet (from its row's pay button, in the search results and in the
// list) is moved on to "待装货" by the service once the vendor told it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DemoService.h"
#include "WaybillTestSupport.h"
#include "orders/TNOrderListItemCell.h"
#include "orders/TNOrderListViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/NavigationItem.h"
#include "orders/TNOrderPaymentViewController.h"
#include "orders/TNOrderSearchHistoryManager.h"
#include "orders/TNOrderSearchViewController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"

namespace ui = tarn::test::ui;

namespace {

// Each test gets its own in-process demo service whose files live in a fresh temporary folder; the
// program itself is launched in the test body, after SetUp has pointed the base URL at that
// service.
class WaybillEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Any login left from an earlier test is forgotten before the new service starts, so each
        // test signs in through the login screen itself.
        waybilltest::forgetLogin();
        demo = std::make_unique<demo::InProcess>(folder.path());
        // This has to be set before launchProgram runs in the test body, so that every request the
        // program sends reaches this demo and no other.
        fd::Settings::set("TARN_API_BASE_URL", demo->baseUrl().toUtf8());
    }
    void TearDown() override
    {
        // Search history is cleared so that keywords typed in one test do not appear in the next
        // test's search screen.
        TNOrderSearchHistoryManager::instance()->clearHistory();
        waybilltest::forgetLogin();
        waybilltest::closeConnections();
    }
    // Searches from the bar of an open search screen and waits for the answer.
    QList<std::shared_ptr<TNOrderInfo>> search(TNOrderSearchViewController *screen, const QString &keyword)
    {
        tk::SearchBar *bar = screen->searchController()->searchBar();
        // The field is tapped only when the bar is not already focused, so a second search on an
        // open screen types straight into the focused field.
        if (!bar->isFirstResponder()) {
            EXPECT_TRUE(ui::tap(bar->textField()));
        }
        EXPECT_TRUE(ui::type(bar->textField(), keyword));
        EXPECT_TRUE(ui::pressReturn(bar->textField()));
        // If no result arrives, the EXPECT has already failed and the helper returns an empty list
        // instead of dereferencing null.
        EXPECT_TRUE(tarn::test::waitUntil([&] { return screen->searchResult() != nullptr; }));
        return screen->searchResult() ? screen->searchResult()->data().value_or(QList<std::shared_ptr<TNOrderInfo>>())
                                      : QList<std::shared_ptr<TNOrderInfo>>();
    }

    // The folder is declared before demo, and members are destroyed in reverse order, so the
    // service is gone before its folder is removed.
    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
    waybilltest::VendorState vendors;
};

} // namespace

TEST_F(WaybillEndToEnd, HomeSearchFindsADemoOrderAndAPaidOneMovesOnToWaitingForLoading)
{
    AppDelegate *delegate = waybilltest::launchProgram();
    waybilltest::logIn(delegate);
    if (HasFatalFailure())
        return;
    tk::NavigationController *home = waybilltest::tab(delegate, 1);
    ASSERT_TRUE(ui::tap(ui::find<tk::TextField>("searchTextField", home->view())));
    auto *screen = ui::waitForScreen<TNOrderSearchViewController>(home);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->hidesBottomBarWhenPushed());

    // Every order found must have the keyword as its first cargo's name; the first one waiting for
    // payment becomes the order to pay.
    const auto found = search(screen, "纯棉布匹");
    std::shared_ptr<TNOrderInfo> waiting;
    for (const auto &order : found) {
        EXPECT_EQ(order->cargos().first()->name(), "纯棉布匹");
        if (order->outer_status() == TNOrderInfo::kOuterStatusWaitPay && !waiting)
            waiting = order;
    }
    ASSERT_NE(waiting, nullptr) << "the seed has orders of that cargo waiting for payment";
    ui::saveShot(delegate->window(), "e2e_order_search");

    // Its row's "立即付款" opens the payment screen of that order; paid there with Alipay.
    const int row = int(found.indexOf(waiting));
    tk::TableView *table = screen->tableView();
    // The scroll is done without animation and followed by a layout, so the row has a laid-out
    // cell to tap.
    table->scrollToRowAtIndexPath(tk::IndexPath(row, 0), tk::TableView::ScrollPosition::Middle, false);
    table->layoutIfNeeded();
    auto *cell = qobject_cast<TNOrderListItemCell *>(table->cellForRowAtIndexPath(tk::IndexPath(row, 0)));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(ui::tap(cell->actionButton()));
    auto *payment = ui::waitForScreen<TNOrderPaymentViewController>(home);
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->orderInfo(), waiting);
    // The Alipay sheet is scripted to answer Pay before submit is tapped, so it reports a payment
    // and not a cancel.
    sdk::VendorScript::setPaymentChoice(sdk::PaymentVendor::Alipay, sdk::PaymentChoice::Pay);
    // The recorder exists before submit, so it catches the event posted once the vendor answers.
    waybilltest::PaymentEvents events;
    ASSERT_TRUE(ui::selectRow(payment->tableView(),
                              tk::IndexPath(payment->rowOfCellId("TNOrderPaymentAlipayCell"), 0)));
    ASSERT_TRUE(ui::tap(payment->toolbarView()->submitButton()));
    TARN_WAIT_UNTIL(!events.posted.isEmpty());
    EXPECT_EQ(events.posted.first().name, TNEvents::kEventPaymentSuccess);
    // The order object held by the test keeps its old status, so a later WaitLoad can only come
    // from the service's reply.
    EXPECT_EQ(waiting->outer_status(), TNOrderInfo::kOuterStatusWaitPay) << "the announcement proves nothing";

    // Back on the results, which show the service's word without another search: the order waits for loading.
    ASSERT_TRUE(ui::tapBack(home));
    TARN_WAIT_UNTIL(home->topViewController() == screen);
    // Returns -1 while the order is not among the shown results; -1 never equals WaitLoad, so the
    // wait keeps polling.
    const auto stateOf = [&] {
        const auto shown = screen->searchResult() ? screen->searchResult()->data().value_or(
                                                        QList<std::shared_ptr<TNOrderInfo>>())
                                                  : QList<std::shared_ptr<TNOrderInfo>>();
        for (const auto &order : shown)
            if (order->id() == waiting->id())
                return order->outer_status();
        return qint64(-1);
    };
    TARN_WAIT_UNTIL(stateOf() == TNOrderInfo::kOuterStatusWaitLoad);
    EXPECT_EQ(screen->searchController()->searchBar()->text(), "纯棉布匹");
    table->layoutIfNeeded();
    // After the refresh, the same row index must still show the paid order, with its status text
    // changed and its pay button hidden.
    auto *shownRow = qobject_cast<TNOrderListItemCell *>(table->cellForRowAtIndexPath(tk::IndexPath(row, 0)));
    ASSERT_NE(shownRow, nullptr);
    EXPECT_EQ(shownRow->orderInfo()->id(), waiting->id());
    EXPECT_EQ(shownRow->statusLabel()->text(), "待装货");
    EXPECT_FALSE(shownRow->actionButton()->isVisible());
}

TEST_F(WaybillEndToEnd, TabThreeListsTheDemoWaybillsAndAnOrderPaidFromItsRowWaitsForLoadingAfterAPullDown)
{
    AppDelegate *delegate = waybilltest::launchProgram();
    waybilltest::logIn(delegate);
    if (HasFatalFailure())
        return;
    // Tab index 2 is the tab whose tag is 3; tapTab takes a position, while waybilltest::tab takes
    // a tag.
    ASSERT_TRUE(ui::tapTab(delegate->mainTabController(), 2));
    tk::NavigationController *nav = waybilltest::tab(delegate, 3);
    auto *list = qobject_cast<TNOrderListViewController *>(nav->topViewController());
    ASSERT_NE(list, nullptr);
    // The demo seed's first page is 20 waybills, and the title must count them only once loading
    // has stopped.
    TARN_WAIT_UNTIL(list->items().size() == 20 && !list->orderListManager()->isLoading());
    EXPECT_EQ(list->navigationItem()->title(), "运单管理 (20)");
    ui::saveShot(delegate->window(), "e2e_order_list");

    // The first row waiting for payment, paid on its payment screen through WeChat.
    int row = -1;
    // The `row < 0` condition stops the scan at the first order waiting for payment.
    for (int i = 0; i < list->items().size() && row < 0; ++i)
        if (list->items().at(i)->outer_status() == TNOrderInfo::kOuterStatusWaitPay)
            row = i;
    ASSERT_GE(row, 0);
    // The id is kept instead of the object, because after the pull-down the paid order is looked
    // up again by id among the new items.
    const QString paid = list->items().at(row)->id();
    list->tableView()->scrollToRowAtIndexPath(tk::IndexPath(row, 0), tk::TableView::ScrollPosition::Middle, false);
    list->tableView()->layoutIfNeeded();
    auto *cell = qobject_cast<TNOrderListItemCell *>(list->tableView()->cellForRowAtIndexPath(tk::IndexPath(row, 0)));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(ui::tap(cell->actionButton()));
    auto *payment = ui::waitForScreen<TNOrderPaymentViewController>(nav);
    ASSERT_NE(payment, nullptr);
    sdk::VendorScript::setPaymentChoice(sdk::PaymentVendor::WeChat, sdk::PaymentChoice::Pay);
    waybilltest::PaymentEvents events;
    ASSERT_TRUE(ui::selectRow(payment->tableView(),
                              tk::IndexPath(payment->rowOfCellId("TNOrderPaymentWeixinCell"), 0)));
    ASSERT_TRUE(ui::tap(payment->toolbarView()->submitButton()));
    TARN_WAIT_UNTIL(!events.posted.isEmpty());
    EXPECT_EQ(events.posted.first().name, TNEvents::kEventPaymentSuccess);

    // Back on the list: its pull-down shows what the service says now.
    ASSERT_TRUE(ui::tapBack(nav));
    // Any load started on coming back must finish before the pull-down, so the wait below sees the
    // pull-down's own load end.
    TARN_WAIT_UNTIL(nav->topViewController() == list && !list->orderListManager()->isLoading());
    list->refreshHeader()->beginRefreshing();
    TARN_WAIT_UNTIL(!list->orderListManager()->isLoading() && !list->refreshHeader()->isRefreshing());
    std::shared_ptr<TNOrderInfo> after;
    for (const auto &order : list->items())
        if (order->id() == paid)
            after = order;
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->outer_status(), TNOrderInfo::kOuterStatusWaitLoad);
    EXPECT_EQ(after->outer_status_name(), "待装货");
}
