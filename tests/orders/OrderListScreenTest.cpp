// The waybill list as the program's tab 3 against the fake service: paging through the paged-list model across
// pages and filters (a filter chosen while a page loads, a return to page 3's rows from a detail, a failed load-more, a
// second member after a logout, "QZ99999"), other refusals, the empty list, and the ways out (row, pay button,
// search). The rows' texts are in WaybillRowTest.
#include <QScrollBar>
#include <QSet>
#include <gtest/gtest.h>

#include "WaybillTestSupport.h"
#include "app/TNAPICurrentUserManager.h"
#include "model/TNMember.h"
#include "orders/TNOrderDetailViewController.h"
#include "orders/TNOrderListItemCell.h"
#include "orders/TNOrderListViewController.h"
#include "orders/TNOrderPaymentViewController.h"
#include "orders/TNOrderSearchViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::RecordedRequest;
using tarn::test::Reply;

namespace {

const QString kMy = QStringLiteral("order/my.do");

class OrderList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        waybilltest::forgetLogin();
        tk::Animation::setInstantForTesting(true);
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        service.on("index/home.do", Reply::ok(QVariantMap{}));
        service.on("conf/multiGet.do", Reply::ok(QVariantMap{}));
        service.on(kMy, [this](const RecordedRequest &r) { return page(r); });
        delegate = waybilltest::launchProgram();
    }
    void TearDown() override
    {
        waybilltest::forgetLogin();
        tk::Animation::setInstantForTesting(false);
        tk::MessageOverlay::dismiss();
        waybilltest::closeConnections();
    }

    // 50 orders of the member in all, 5 waiting for payment, none in the other statuses; 20 a page.
    Reply page(const RecordedRequest &r)
    {
        std::lock_guard guard(lock);
        const int p = r.form.value("page").toInt();
        const qint64 status = r.form.contains("status") ? r.form.value("status").toLongLong() : -1;
        const int records = recordsOf.value(status, status == -1 ? 50 : status == 128 ? 5 : 0);
        const int total = (records + 19) / 20;
        QVariantList rows;
        for (int i = (p - 1) * 20; i < std::min(records, p * 20); ++i) {
            const QString id = QStringLiteral("%1-%2-%3").arg(member).arg(status).arg(i);
            rows << waybilltest::orderJson(id, movedTo.value(id, status == -1 ? (i % 2 ? 512 : 128) : status));
        }
        Reply reply = failNext     ? Reply::text("busy", 500)
                      : loggedOut ? Reply::envelope("QZ99999", "请先登录")
                                  : Reply::ok(QVariantMap{{"total", total}, {"page", p}, {"records", records},
                                                          {"rows", rows}});
        failNext = false;
        if (const std::shared_ptr<Gate> gate = heldNext.take(status))
            reply.gate = gate->handle();
        return reply;
    }
    void logIn(const QString &phone)
    {
        {
            std::lock_guard guard(lock);
            member = phone;
            loggedOut = false;
        }
        auto user = std::make_shared<TNMember>();
        user->setPhone(phone);
        TNAPICurrentUserManager::instance()->setCurrentUser(user);
        TNAPICurrentUserManager::instance()->setLogined(true);
        fd::NotificationCenter::instance().post(TNEvents::kEventLoginSuccess);
    }
    TNOrderListViewController *list()
    {
        tk::NavigationController *nav = waybilltest::tab(delegate, 3);
        return nav ? qobject_cast<TNOrderListViewController *>(nav->viewControllers().value(0)) : nullptr;
    }
    void showTab(int index)
    {
        ASSERT_TRUE(ui::tapTab(delegate->mainTabController(), index));
        tarn::test::settle();
    }
    QStringList ids(TNOrderListViewController *screen)
    {
        QStringList shown;
        for (const auto &order : screen->items())
            shown << order->id();
        return shown;
    }
    // Scrolls to the end of the list, where the footer asks for the next page.
    void scrollToEnd(TNOrderListViewController *screen)
    {
        tk::TableView *table = screen->tableView();
        table->layoutIfNeeded();
        QScrollBar *bar = table->verticalScrollBar();
        bar->setValue(std::max(0, bar->maximum() - table->viewport()->height()));
        bar->setValue(bar->maximum());
    }
    bool idle(TNOrderListViewController *screen) { return !screen->orderListManager()->isLoading(); }
    // Member A's list of all waybills with its first two pages held; null when the tab shows none.
    TNOrderListViewController *twoPagesHeld()
    {
        logIn("A");
        showTab(2);
        TNOrderListViewController *screen = list();
        if (!screen)
            return nullptr;
        EXPECT_TRUE(tarn::test::waitUntil([&] { return screen->items().size() == 20 && idle(screen); }));
        scrollToEnd(screen);
        EXPECT_TRUE(tarn::test::waitUntil([&] { return screen->items().size() == 40 && idle(screen); }));
        return screen;
    }
    // The service's handler runs on its own thread: what it reads is set under the lock.
    // Holds the next page of that status until the test opens the gate it answers.
    std::shared_ptr<Gate> holdNextPage(qint64 status)
    {
        std::lock_guard guard(lock);
        auto gate = std::make_shared<Gate>();
        heldNext.insert(status, gate);
        return gate;
    }
    // The page held for that status has been chosen as an answer.
    bool heldTaken(qint64 status)
    {
        std::lock_guard guard(lock);
        return !heldNext.contains(status);
    }
    void failNextPage()
    {
        std::lock_guard guard(lock);
        failNext = true;
    }
    // The service answers `records` orders of that status from now on.
    void setRecords(qint64 status, int records)
    {
        std::lock_guard guard(lock);
        recordsOf.insert(status, records);
    }
    // The service answers the order with that status from now on (as a move of the order).
    void moveOrder(const QString &id, qint64 status)
    {
        std::lock_guard guard(lock);
        movedTo.insert(id, status);
    }
    // The service forgets the session: every page answers "QZ99999" until someone logs in.
    void forgetSession()
    {
        std::lock_guard guard(lock);
        loggedOut = true;
    }

    FakeService service;
    std::mutex lock;
    QString member = "A";
    QMap<qint64, std::shared_ptr<Gate>> heldNext; // per status
    QMap<qint64, int> recordsOf;                   // per status, where it differs from the 50 and 5 above
    QMap<QString, qint64> movedTo;                 // per order, a status other than the one above
    bool failNext = false;
    bool loggedOut = false;
    AppDelegate *delegate = nullptr;
};

} // namespace

TEST_F(OrderList, LoggedOutShowsThePleaseLogInViewAndSendsNothing)
{
    showTab(2);
    TNOrderListViewController *screen = list();
    ASSERT_NE(screen, nullptr) << "the tab's root is the waybill list";
    EXPECT_TRUE(screen->loginRequireView()->isVisible());
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_EQ(service.count(kMy), 0);
    // Its button asks for the login screen.
    ASSERT_TRUE(ui::tap(screen->loginRequireView()->loginButton()));
    TARN_WAIT_UNTIL(delegate->mainTabController()->presentedViewController() != nullptr);
}

TEST_F(OrderList, PagesThroughTheModelRulesAcrossFiltersLogoutsAndReappearance)
{
    logIn("A");
    showTab(2);
    TNOrderListViewController *screen = list();
    ASSERT_NE(screen, nullptr);
    TARN_WAIT_UNTIL(screen->items().size() == 20 && idle(screen));
    EXPECT_FALSE(service.last(kMy).form.contains("status"));
    EXPECT_EQ(service.last(kMy).form.value("page"), "1");
    EXPECT_EQ(service.last(kMy).form.value("rows"), "20");
    EXPECT_EQ(screen->navigationItem()->title(), "运单管理 (20)");
    EXPECT_NE(screen->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_FALSE(screen->loginRequireView()->isVisible());
    EXPECT_FALSE(tk::MessageOverlay::shared()->isShowing()) << "\"加载中...\" goes with the load it announced";
    ui::saveShot(delegate->window(), "order_list_all");

    // Load-more appends page 2; a failed page 3 keeps rows and page, and the next try asks for page 3 again.
    scrollToEnd(screen);
    TARN_WAIT_UNTIL(screen->items().size() == 40 && idle(screen));
    EXPECT_EQ(service.last(kMy).form.value("page"), "2");
    EXPECT_EQ(screen->navigationItem()->title(), "运单管理 (40)");
    failNextPage();
    scrollToEnd(screen);
    TARN_WAIT_UNTIL(service.count(kMy) == 3 && idle(screen));
    EXPECT_EQ(screen->items().size(), 40);
    EXPECT_EQ(screen->orders().page(), 2);
    scrollToEnd(screen);
    TARN_WAIT_UNTIL(screen->items().size() == 50 && idle(screen));
    EXPECT_EQ(service.last(kMy).form.value("page"), "3");
    EXPECT_EQ(screen->loadMoreFooter()->state(), tk::LoadMoreFooter::State::NoMoreData) << "page 3 of 3";
    const QStringList fifty = ids(screen);
    EXPECT_EQ(QSet<QString>(fifty.begin(), fifty.end()).size(), 50);

    // Back from the detail of a row on page 3: the three pages are asked again and put in place, so the same rows
    // are where the person left them.
    tk::NavigationController *nav = waybilltest::tab(delegate, 3);
    ASSERT_TRUE(ui::selectRow(screen->tableView(), tk::IndexPath(44, 0)));
    ASSERT_NE(ui::waitForScreen<TNOrderDetailViewController>(nav), nullptr);
    const QPoint offset = screen->tableView()->contentOffset();
    ASSERT_GT(offset.y(), 0);
    int asked = service.count(kMy);
    ASSERT_TRUE(ui::tapBack(nav));
    TARN_WAIT_UNTIL(service.count(kMy) == asked + 3 && idle(screen));
    EXPECT_EQ(ids(screen), fifty) << "the same rows, none twice";
    EXPECT_EQ(service.last(kMy).form.value("page"), "3");
    EXPECT_EQ(screen->tableView()->contentOffset(), offset) << "the person's place stays";
    EXPECT_EQ(screen->loadMoreFooter()->state(), tk::LoadMoreFooter::State::NoMoreData);
    // The same on coming back to the tab.
    asked = service.count(kMy);
    showTab(0);
    showTab(2);
    TARN_WAIT_UNTIL(service.count(kMy) == asked + 3 && idle(screen));
    EXPECT_EQ(ids(screen), fifty);
    EXPECT_EQ(screen->tableView()->contentOffset(), offset);
    // A filter whose first page fills more than the screen starts at its top too, not at the place left in the
    // other list.
    setRecords(4096, 20);
    asked = service.count(kMy);
    ASSERT_TRUE(ui::tap(screen->filterView()->shippingButton()));
    TARN_WAIT_UNTIL(service.count(kMy) == asked + 1 && screen->items().size() == 20 && idle(screen));
    screen->tableView()->layoutIfNeeded();
    ASSERT_GT(screen->tableView()->verticalScrollBar()->maximum(), 0) << "rows enough to keep a scrolled place";
    EXPECT_EQ(screen->tableView()->contentOffset().y(), 0);
    setRecords(4096, 0);
    asked = service.count(kMy);
    ASSERT_TRUE(ui::tap(screen->filterView()->allButton()));
    TARN_WAIT_UNTIL(service.count(kMy) == asked + 1 && screen->items().size() == 20 && idle(screen));
    // A filter starts from page 1 at the top (a tap on the chosen one changes nothing: another, then back).
    asked = service.count(kMy);
    ASSERT_TRUE(ui::tap(screen->filterView()->shippingButton()));
    TARN_WAIT_UNTIL(service.count(kMy) == asked + 1 && idle(screen));
    ASSERT_TRUE(ui::tap(screen->filterView()->allButton()));
    TARN_WAIT_UNTIL(service.count(kMy) == asked + 2 && idle(screen));
    TARN_WAIT_UNTIL(screen->items().size() == 20 && idle(screen));
    EXPECT_EQ(ids(screen), fifty.mid(0, 20));
    EXPECT_EQ(screen->tableView()->contentOffset().y(), 0);

    // A filter chosen while the page of all orders loads: only its answer counts.
    const std::shared_ptr<Gate> allPage = holdNextPage(-1);
    const std::shared_ptr<Gate> waitingPage = holdNextPage(128);
    const int before = service.count(kMy);
    screen->refreshHeader()->beginRefreshing();
    TARN_WAIT_UNTIL(service.count(kMy) == before + 1); // on its way, answered later
    // Every change of the rows from the tap on shows the filter's orders only: the earlier page never arrives.
    QStringList staleShown;
    const QMetaObject::Connection watch = QObject::connect(&screen->orders(), &TNPagedListBase::changed, screen, [&] {
        for (const QString &id : ids(screen))
            if (!id.startsWith("A-128-"))
                staleShown << id;
    });
    ASSERT_TRUE(ui::tap(screen->filterView()->waitForPayButton()));
    // The earlier page is answered before this one.
    TARN_WAIT_UNTIL(service.count(kMy) == before + 2);
    allPage->open();
    TARN_WAIT_UNTIL(service.answered() == service.count() - 1);
    waitingPage->open();
    TARN_WAIT_UNTIL(screen->items().size() == 5);
    QObject::disconnect(watch);
    EXPECT_TRUE(staleShown.isEmpty()) << "the answer of the earlier filter was dropped: "
                                      << staleShown.join(' ').toStdString();
    EXPECT_EQ(service.last(kMy).form.value("status"), "128");
    EXPECT_EQ(service.last(kMy).form.value("page"), "1");
    EXPECT_EQ(screen->loadMoreFooter()->state(), tk::LoadMoreFooter::State::NoMoreData);
    ui::saveShot(delegate->window(), "order_list_128");

    // Each other filter: none of those orders here.
    for (tk::Button *b : {screen->filterView()->waitForLoadingButton(), screen->filterView()->shippingButton(),
                          screen->filterView()->completeButton()}) {
        ASSERT_TRUE(ui::tap(b));
        TARN_WAIT_UNTIL(service.last(kMy).form.value("status") == QString::number(b->tag()) && idle(screen));
        EXPECT_TRUE(screen->items().isEmpty());
        EXPECT_TRUE(screen->emptyView()->isVisible());
        EXPECT_EQ(screen->emptyView()->titleLabel()->text(), "暂无记录");
        EXPECT_TRUE(screen->loadMoreFooter()->isFooterHidden());
        EXPECT_EQ(screen->navigationItem()->title(), "运单管理");
        ui::saveShot(delegate->window(), QStringLiteral("order_list_%1").arg(b->tag()));
    }
    ASSERT_TRUE(ui::tap(screen->filterView()->allButton()));
    TARN_WAIT_UNTIL(screen->items().size() == 20 && idle(screen));

    // A logout while a page of member A is on its way: the list empties at once and that page never shows; the
    // next member sees only their own orders.
    const std::shared_ptr<Gate> pageOfA = holdNextPage(-1);
    screen->refreshHeader()->beginRefreshing();
    TARN_WAIT_UNTIL(screen->orderListManager()->isLoading());
    // Its answer chosen (A's rows, held) before the logout: else B's would be, and A's made of B's orders.
    TARN_WAIT_UNTIL(heldTaken(-1));
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    EXPECT_TRUE(screen->items().isEmpty());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    delegate->mainTabController()->dismissViewController(false, nullptr, {});
    logIn("B");
    // A's page comes while B's loads, or after it.
    pageOfA->open();
    TARN_WAIT_UNTIL(screen->items().size() == 20 && idle(screen));
    TARN_WAIT_UNTIL(service.answered() == service.count());
    tarn::test::settle();
    EXPECT_EQ(screen->items().size(), 20);
    for (const QString &id : ids(screen))
        EXPECT_TRUE(id.startsWith("B-")) << id.toStdString();

    // "QZ99999" on a pull-down: the login is cleared, the please-log-in view covers an emptied list, no search
    // button; after the next login only that member's rows show.
    forgetSession();
    screen->refreshHeader()->beginRefreshing();
    TARN_WAIT_UNTIL(screen->loginRequireView()->isVisible());
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_TRUE(screen->items().isEmpty());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(screen->refreshHeader()->isRefreshing());
    ui::saveShot(delegate->window(), "order_list_logged_out");
    logIn("C");
    TARN_WAIT_UNTIL(screen->items().size() == 20 && idle(screen));
    EXPECT_FALSE(screen->loginRequireView()->isVisible());
    EXPECT_NE(screen->navigationItem()->rightBarButtonItem(), nullptr);
    for (const QString &id : ids(screen))
        EXPECT_TRUE(id.startsWith("C-")) << id.toStdString();
}

// A push about an order the list shows: the pages held are asked again and put in place, the place kept; a push
// about an order it does not show asks nothing.
TEST_F(OrderList, APushAboutAShownOrderRefreshesTheHeldPagesInPlace)
{
    TNOrderListViewController *screen = twoPagesHeld();
    ASSERT_NE(screen, nullptr);
    tk::TableView *table = screen->tableView();
    table->layoutIfNeeded();
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() / 2);
    const QPoint place = table->contentOffset();
    ASSERT_GT(place.y(), 0);
    const QString moved = QStringLiteral("A--1-23"); // on page 2, waiting for loading
    ASSERT_EQ(screen->items().at(23)->outer_status(), TNOrderInfo::kOuterStatusWaitLoad);

    struct Push
    {
        QString orderNo;
        qint64 status; // what the service answers for it from now on
        int pagesAsked;
    };
    for (const Push &push : {Push{moved, TNOrderInfo::kOuterStatusInTransport, 2},
                             Push{moved, TNOrderInfo::kOuterStatusCompleted, 2},
                             Push{QStringLiteral("TN-OTHER"), 0, 0}}) {
        SCOPED_TRACE(push.orderNo.toStdString() + " " + std::to_string(push.status));
        if (push.status != 0)
            moveOrder(push.orderNo, push.status);
        const int asked = service.count(kMy);
        tk::Application::shared()->receiveRemoteNotification(
            {{"orderNo", push.orderNo}, {"aps", QVariantMap{{"alert", "您的运单有新动态"}}}});
        TARN_WAIT_UNTIL(ui::visibleAlert() != nullptr);
        TARN_WAIT_UNTIL(service.count(kMy) == asked + push.pagesAsked && idle(screen));
        tarn::test::settle();
        EXPECT_EQ(service.count(kMy), asked + push.pagesAsked);
        EXPECT_EQ(screen->items().size(), 40);
        EXPECT_EQ(screen->items().at(23)->outer_status(),
                  push.status != 0 ? push.status : TNOrderInfo::kOuterStatusCompleted);
        EXPECT_EQ(table->contentOffset(), place) << "the person's place stays";
        ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("关闭")));
        tarn::test::settle();
    }
}

// "加载中..." of the list is about the list: it goes when another tab is shown, while the load still runs.
TEST_F(OrderList, ItsLoadingMessageGoesWhenAnotherTabIsShown)
{
    logIn("A");
    showTab(2);
    TNOrderListViewController *screen = list();
    ASSERT_NE(screen, nullptr);
    TARN_WAIT_UNTIL(screen->items().size() == 20 && idle(screen));
    showTab(0);
    const std::shared_ptr<Gate> slow = holdNextPage(-1);
    showTab(2);
    TARN_WAIT_UNTIL(screen->orderListManager()->isLoading());
    EXPECT_EQ(tk::MessageOverlay::shared()->text(), "加载中...");
    showTab(0);
    EXPECT_FALSE(tk::MessageOverlay::shared()->isShowing()) << "nothing of the list over the home screen";
    slow->open();
    TARN_WAIT_UNTIL(idle(screen));
    tarn::test::settle();
    EXPECT_FALSE(tk::MessageOverlay::shared()->isShowing());
    EXPECT_EQ(screen->items().size(), 20);
}

// At "没有更多数据了", a detail opened and closed: the list is still at its end with the footer in view.
TEST_F(OrderList, TheEndOfTheListStaysInViewOnReturnFromADetail)
{
    TNOrderListViewController *screen = twoPagesHeld();
    ASSERT_NE(screen, nullptr);
    scrollToEnd(screen);
    TARN_WAIT_UNTIL(screen->items().size() == 50 && idle(screen));
    ASSERT_EQ(screen->loadMoreFooter()->state(), tk::LoadMoreFooter::State::NoMoreData);
    tk::TableView *table = screen->tableView();
    QScrollBar *bar = table->verticalScrollBar();
    table->layoutIfNeeded();
    bar->setValue(bar->maximum());
    const int end = bar->value();
    ASSERT_GT(end, 0);
    const auto footerInView = [&] {
        const QRect footer(screen->loadMoreFooter()->mapTo(table->viewport(), QPoint()),
                           screen->loadMoreFooter()->size());
        return table->viewport()->rect().contains(footer);
    };
    ASSERT_TRUE(footerInView());

    tk::NavigationController *nav = waybilltest::tab(delegate, 3);
    ASSERT_TRUE(ui::selectRow(table, tk::IndexPath(49, 0)));
    ASSERT_NE(ui::waitForScreen<TNOrderDetailViewController>(nav), nullptr);
    const int asked = service.count(kMy);
    ASSERT_TRUE(ui::tapBack(nav));
    TARN_WAIT_UNTIL(service.count(kMy) == asked + 3 && idle(screen));
    tarn::test::settle();
    EXPECT_EQ(bar->value(), end) << "the rows sit where they were";
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(footerInView()) << "\"没有更多数据了\" is in view";
    ui::saveShot(delegate->window(), "order_list_end_on_return");
}

TEST_F(OrderList, RefusalsOtherThanQZ99999LeaveTheList)
{
    logIn("A");
    showTab(2);
    TNOrderListViewController *screen = list();
    TARN_WAIT_UNTIL(screen->items().size() == 20 && idle(screen));

    service.on(kMy, Reply::envelope("QZ10001", "系统繁忙"));
    screen->refreshHeader()->beginRefreshing();
    TARN_WAIT_UNTIL(service.count(kMy) == 2 && idle(screen));
    EXPECT_EQ(screen->items().size(), 20);
    EXPECT_FALSE(screen->loginRequireView()->isVisible());
    EXPECT_NE(screen->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_FALSE(screen->refreshHeader()->isRefreshing());
    EXPECT_TRUE(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_EQ(waybilltest::errorShown(), "") << "a failed page shows no message";
}

TEST_F(OrderList, PayButtonOpensThePaymentScreenAndTheSearchButtonTheSearch)
{
    logIn("A");
    showTab(2);
    TNOrderListViewController *screen = list();
    TARN_WAIT_UNTIL(screen->items().size() == 20 && idle(screen));
    tk::NavigationController *nav = waybilltest::tab(delegate, 3);

    auto *row = qobject_cast<TNOrderListItemCell *>(screen->tableView()->cellForRowAtIndexPath(tk::IndexPath(0, 0)));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->orderInfo()->outer_status(), 128);
    ASSERT_TRUE(ui::tap(row->actionButton()));
    auto *payment = ui::waitForScreen<TNOrderPaymentViewController>(nav);
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->orderInfo(), screen->items().first());
    EXPECT_EQ(payment->paymentDelegate(), static_cast<TNOrderPaymentDelegate *>(screen));
    EXPECT_TRUE(payment->hidesBottomBarWhenPushed());
    ASSERT_TRUE(ui::tapBack(nav));
    // Coming back asks the pages again, which makes the orders anew: the row is pressed after that answer.
    TARN_WAIT_UNTIL(nav->topViewController() == screen && !screen->orderListManager()->isLoading());

    // A row opens the detail of its order, handed over whole.
    ASSERT_TRUE(ui::selectRow(screen->tableView(), tk::IndexPath(1, 0)));
    auto *detail = ui::waitForScreen<TNOrderDetailViewController>(nav);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->orderInfo(), screen->items().at(1));
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    ASSERT_TRUE(ui::tapBack(nav));
    TARN_WAIT_UNTIL(nav->topViewController() == screen);

    ASSERT_TRUE(ui::tapBarItem(nav, "searchButton"));
    auto *search = ui::waitForScreen<TNOrderSearchViewController>(nav);
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->hidesBottomBarWhenPushed());
}
