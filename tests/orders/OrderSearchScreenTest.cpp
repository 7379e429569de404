// The waybill search against the fake service: history mode with the keyboard, the history kept newest first and
// once each, the clearing alert, results and "暂无记录", the failure text, a newer search dropping an older
// answer, and result rows whose pay button opens the payment screen.
#include <QTest>
#include <gtest/gtest.h>

#include "WaybillTestSupport.h"
#include "orders/TNOrderDetailViewController.h"
#include "orders/TNOrderListItemCell.h"
#include "orders/TNOrderPaymentViewController.h"
#include "orders/TNOrderSearchHistoryCell.h"
#include "orders/TNOrderSearchHistoryManager.h"
#include "orders/TNOrderSearchTitleView.h"
#include "orders/TNOrderSearchViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::RecordedRequest;
using tarn::test::Reply;

namespace {

// Each test builds its own fake service and stage, and SetUp empties the shared history manager
// before any screen opens, so a test's expected history holds only what it searched or added
// itself.
class OrderSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        waybilltest::forgetLogin();
        TNOrderSearchHistoryManager::instance()->clearHistory();
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        // By default "无" is answered with an empty list and any other keyword with one order whose
        // id is "TN-" plus the keyword; for example, "武汉" comes back as the row "TN-武汉".
        service.on("order/search.do", [](const RecordedRequest &r) {
            const QString keyword = r.form.value("keyword").toString();
            if (keyword == "无")
                return Reply::ok(QVariantList{});
            return Reply::ok(QVariantList{waybilltest::orderJson("TN-" + keyword, 128)});
        });
    }
    void TearDown() override
    {
        // The history manager is a shared instance and its list is kept in the user defaults, so
        // it is cleared again here to keep one test's keywords out of the next.
        TNOrderSearchHistoryManager::instance()->clearHistory();
        tk::MessageOverlay::dismiss();
        waybilltest::closeConnections();
    }
    // Pushes the search screen animated and waits until it is both visible and in search mode; a
    // failed wait is only recorded, and the screen is still returned.
    TNOrderSearchViewController *open()
    {
        auto *screen = new TNOrderSearchViewController;
        screen->setHidesBottomBarWhenPushed(true);
        stage.navigation->pushViewController(screen, true);
        EXPECT_TRUE(tarn::test::waitUntil([&] { return screen->isVisible() && screen->isSearching(); }));
        return screen;
    }
    tk::SearchBar *bar(TNOrderSearchViewController *screen) { return screen->searchController()->searchBar(); }
    // Types the keyword and presses the keyboard's search key.
    void search(TNOrderSearchViewController *screen, const QString &keyword)
    {
        // Taps the field only when the bar lacks focus, so a second search in the same test types
        // straight into the focused field; an ASSERT failing here returns from this helper only,
        // not from the calling test.
        if (!bar(screen)->isFirstResponder()) {
            ASSERT_TRUE(ui::tap(bar(screen)->textField()));
        }
        ASSERT_TRUE(ui::type(bar(screen)->textField(), keyword));
        ASSERT_TRUE(ui::pressReturn(bar(screen)->textField()));
    }
    // Reads only section 0 and turns history cells into their titles and order cells into their
    // order ids; any other kind of cell is left out of the list.
    QStringList rowsShown(TNOrderSearchViewController *screen)
    {
        QStringList texts;
        tk::TableView *table = screen->tableView();
        for (int r = 0; r < table->numberOfRowsInSection(0); ++r) {
            tk::TableViewCell *cell = table->cellForRowAtIndexPath(tk::IndexPath(r, 0));
            if (auto *history = qobject_cast<TNOrderSearchHistoryCell *>(cell))
                texts << history->titleLabel()->text();
            else if (auto *order = qobject_cast<TNOrderListItemCell *>(cell))
                texts << order->orderInfo()->id();
        }
        return texts;
    }
    bool headerShown(TNOrderSearchViewController *screen)
    {
        // Lays out the table first so that the section header, if there is one, exists before it
        // is read.
        screen->tableView()->layoutIfNeeded();
        return qobject_cast<TNOrderSearchTitleView *>(screen->tableView()->headerViewForSection(0)) != nullptr;
    }

    FakeService service;
    waybilltest::Stage stage;
};

} // namespace

TEST_F(OrderSearch, OpensOnAnEmptyHistoryAndListsTheAnswerAfterTheSearchKey)
{
    auto *screen = open();
    EXPECT_EQ(screen->title(), "运单搜索");
    EXPECT_TRUE(rowsShown(screen).isEmpty());
    EXPECT_FALSE(headerShown(screen)) << "no header over an empty history";
    EXPECT_TRUE(bar(screen)->showsCancelButton());

    search(screen, "武汉");
    // Search mode ends as soon as the search key is pressed, before the answer arrives.
    EXPECT_FALSE(screen->isSearching());
    TARN_WAIT_UNTIL(screen->searchResult() != nullptr);
    EXPECT_EQ(service.last("order/search.do").form.value("keyword"), "武汉");
    EXPECT_EQ(rowsShown(screen), QStringList{"TN-武汉"});
    EXPECT_FALSE(screen->emptyView()->isVisible());
    EXPECT_FALSE(headerShown(screen));
    ui::saveShot(&stage.window, "order_search_results");

    // A result row waiting for payment shows the pay button, which opens the payment screen of its order; back
    // without a payment, the results stay as they were, and nothing is asked again.
    auto *row = qobject_cast<TNOrderListItemCell *>(screen->tableView()->cellForRowAtIndexPath(tk::IndexPath(0, 0)));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->actionButton()->isVisible());
    ASSERT_TRUE(ui::tap(row->actionButton()));
    auto *payment = ui::waitForScreen<TNOrderPaymentViewController>(stage.navigation);
    ASSERT_NE(payment, nullptr);
    // Both sides are shared pointers, so this checks that the payment screen holds the same order
    // object as the row.
    EXPECT_EQ(payment->orderInfo(), row->orderInfo());
    ASSERT_TRUE(ui::tapBack(stage.navigation));
    TARN_WAIT_UNTIL(stage.top() == screen);
    tarn::test::settle();
    // Still one request: coming back from the payment screen does not search again.
    EXPECT_EQ(service.count("order/search.do"), 1);
    EXPECT_EQ(rowsShown(screen), QStringList{"TN-武汉"});

    // Back into the bar: the history, with its header.
    ASSERT_TRUE(ui::tap(bar(screen)->textField()));
    EXPECT_TRUE(screen->isSearching());
    // The keyword searched above has entered the history, so it is the only history row.
    EXPECT_EQ(rowsShown(screen), QStringList{"武汉"});
    EXPECT_TRUE(headerShown(screen));
    ui::saveShot(&stage.window, "order_search_history");
}

// A result row opens the detail of its order, handed over whole; the bar's 取消 leaves the search.
TEST_F(OrderSearch, AResultRowOpensItsOrderAndCancelLeavesTheSearch)
{
    auto *screen = open();
    search(screen, "武汉");
    TARN_WAIT_UNTIL(screen->searchResult() != nullptr);
    auto *row = qobject_cast<TNOrderListItemCell *>(screen->tableView()->cellForRowAtIndexPath(tk::IndexPath(0, 0)));
    ASSERT_NE(row, nullptr);
    // The row's order pointer is kept so the detail screen can be checked to hold that same
    // object.
    const std::shared_ptr<TNOrderInfo> order = row->orderInfo();
    ASSERT_TRUE(ui::selectRow(screen->tableView(), tk::IndexPath(0, 0)));
    auto *detail = ui::waitForScreen<TNOrderDetailViewController>(stage.navigation);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->orderInfo(), order);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    ASSERT_TRUE(ui::tapBack(stage.navigation));
    TARN_WAIT_UNTIL(stage.top() == screen);

    // Cancel pops the search screen itself, back to the root, without sending another request.
    ASSERT_TRUE(ui::tap(bar(screen)->cancelButton()));
    TARN_WAIT_UNTIL(stage.top() == stage.root);
    EXPECT_EQ(service.count("order/search.do"), 1);
}

TEST_F(OrderSearch, HistoryKeepsEachKeywordOnceNewestFirstAsTyped)
{
    auto *screen = open();
    struct Step
    {
        QString keyword;
        QStringList history;
    };
    // Each step gives the keyword typed and the history expected after it: a repeated keyword
    // moves to the front, case and a leading space make separate entries, and an empty keyword
    // leaves the list unchanged; for example, "A" after {"B", "A"} gives {"A", "B"}.
    const Step steps[] = {
        {"A", {"A"}},
        {"B", {"B", "A"}},
        {"A", {"A", "B"}},
        {"a", {"a", "A", "B"}},
        {" A", {" A", "a", "A", "B"}},
        {"", {" A", "a", "A", "B"}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.keyword.toStdString());
        // The count is taken before each step so the wait checks for exactly one new request.
        const int before = service.count("order/search.do");
        search(screen, s.keyword);
        if (!s.keyword.isEmpty()) {
            TARN_WAIT_UNTIL(service.count("order/search.do") == before + 1);
            EXPECT_EQ(service.last("order/search.do").form.value("keyword"), s.keyword) << "sent as typed";
        }
        TARN_WAIT_UNTIL(TNOrderSearchHistoryManager::instance()->histories() == s.history); // once answered
    }
    // Six steps, one of them empty, make five requests.
    EXPECT_EQ(service.count("order/search.do"), 5) << "the empty keyword sends nothing";
    // Kept in the user defaults, for the next screen and the next run.
    EXPECT_EQ(fd::UserDefaults(fd::UserDefaults::standard().filePath()).list("search_history_key").size(), 4);

    // A history row searches again and moves to the front.
    ASSERT_TRUE(ui::tap(bar(screen)->textField()));
    // Row 3 of the history {" A", "a", "A", "B"} is "B".
    ASSERT_TRUE(ui::selectRow(screen->tableView(), tk::IndexPath(3, 0)));
    TARN_WAIT_UNTIL(service.count("order/search.do") == 6);
    EXPECT_EQ(service.last("order/search.do").form.value("keyword"), "B");
    TARN_WAIT_UNTIL(TNOrderSearchHistoryManager::instance()->histories().first() == "B"); // once answered
}

TEST_F(OrderSearch, ClearingAsksFirstAndThenLeavesNeitherRowsNorHeader)
{
    // Added oldest first, so the screen lists them as {"乙", "甲"}.
    TNOrderSearchHistoryManager::instance()->addHistory("甲");
    TNOrderSearchHistoryManager::instance()->addHistory("乙");
    auto *screen = open();
    EXPECT_EQ(rowsShown(screen), (QStringList{"乙", "甲"}));
    screen->tableView()->layoutIfNeeded();
    auto *header = qobject_cast<TNOrderSearchTitleView *>(screen->tableView()->headerViewForSection(0));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->titleLabel()->text(), "历史搜索");

    // Choosing 取消 in the alert must leave both the rows and the stored history untouched.
    ASSERT_TRUE(ui::tap(header->clearButton()));
    TARN_WAIT_UNTIL(ui::visibleAlert() != nullptr);
    EXPECT_EQ(ui::visibleAlert()->message(), "确定清空历史搜索吗?");
    ASSERT_TRUE(ui::chooseAlertAction("取消"));
    TARN_WAIT_UNTIL(ui::visibleAlert() == nullptr);
    EXPECT_EQ(rowsShown(screen), (QStringList{"乙", "甲"}));

    screen->tableView()->layoutIfNeeded();
    // The header is read again after layout instead of reusing the earlier pointer.
    header = qobject_cast<TNOrderSearchTitleView *>(screen->tableView()->headerViewForSection(0));
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(ui::tap(header->clearButton()));
    TARN_WAIT_UNTIL(ui::visibleAlert() != nullptr);
    ASSERT_TRUE(ui::chooseAlertAction("确定"));
    TARN_WAIT_UNTIL(ui::visibleAlert() == nullptr);
    EXPECT_TRUE(rowsShown(screen).isEmpty());
    EXPECT_FALSE(headerShown(screen));
    EXPECT_TRUE(TNOrderSearchHistoryManager::instance()->histories().isEmpty());
}

TEST_F(OrderSearch, NoOrdersShowTheEmptyTextAndAFailureItsMessage)
{
    auto *screen = open();
    search(screen, "无");
    TARN_WAIT_UNTIL(screen->searchResult() != nullptr);
    EXPECT_TRUE(rowsShown(screen).isEmpty());
    EXPECT_TRUE(screen->emptyView()->isVisible());
    EXPECT_EQ(screen->emptyView()->titleLabel()->text(), "暂无记录");
    // Tapping into the bar hides it and lists the history.
    ASSERT_TRUE(ui::tap(bar(screen)->textField()));
    EXPECT_FALSE(screen->emptyView()->isVisible());
    EXPECT_EQ(rowsShown(screen), QStringList{"无"});

    // A refusal shows its "desc", a failure the screen's text; neither keyword enters the history.
    struct Case { const char *what; QString keyword; Reply reply; QString shown; };
    // The second case sends a 101-character keyword, and the third is a refusal with no "desc",
    // which falls back to the screen's own text, as the transport failure does.
    const Case failures[] = {
        {"refused", "武汉", Reply::envelope("QZ10001", "出错了"), "出错了"},
        {"keyword too long", QString(101, 'k'), Reply::envelope("QZ10001", "关键字过长"), "关键字过长"},
        {"refused without desc", "武汉", Reply::envelope("QZ10001"), "服务繁忙, 请稍后再试"},
        {"transport", "武汉", Reply::text("oops", 500), "服务繁忙, 请稍后再试"},
    };
    for (const Case &c : failures) {
        SCOPED_TRACE(c.what);
        // The overlay is dismissed before each case so that the message waited for is this case's.
        tk::MessageOverlay::dismiss();
        service.on("order/search.do", c.reply);
        search(screen, c.keyword);
        TARN_WAIT_UNTIL(waybilltest::errorShown() == c.shown);
        EXPECT_EQ(screen->searchResult(), nullptr) << "the result stays cleared";
        EXPECT_TRUE(rowsShown(screen).isEmpty());
        // Failed searches do not enter the history, which stays at the one keyword searched above.
        EXPECT_EQ(TNOrderSearchHistoryManager::instance()->histories(), QStringList{"无"});
    }
}

TEST_F(OrderSearch, ANewerSearchDropsTheAnswerOfAnOlderOne)
{
    // Order of events: "快" is answered, "慢" is held, "新" is answered, then "再" is sent and held;
    // opening slow releases "慢" while "再" is still waiting.
    Gate slow;  // "慢" is answered only after "新" is shown and "再" is asked
    Gate again; // "再" is answered after "慢"
    service.on("order/search.do", [heldSlow = slow.handle(), heldAgain = again.handle()](const RecordedRequest &r) {
        const QString keyword = r.form.value("keyword").toString();
        Reply reply = Reply::ok(QVariantList{waybilltest::orderJson("TN-" + keyword, 512)});
        if (keyword == "慢")
            reply.gate = heldSlow;
        if (keyword == "再")
            reply.gate = heldAgain;
        return reply;
    });
    auto *screen = open();
    search(screen, "快");
    TARN_WAIT_UNTIL(rowsShown(screen) == QStringList{"TN-快"});
    search(screen, "慢");
    // Starting a search clears the rows at once, before any answer.
    EXPECT_TRUE(rowsShown(screen).isEmpty()) << "the earlier result went when the search started";
    TARN_WAIT_UNTIL(service.count("order/search.do") == 2); // on its way, answered later
    search(screen, "新");
    TARN_WAIT_UNTIL(rowsShown(screen) == QStringList{"TN-新"});
    // Tracks whether "慢"'s row ever appears while waiting for "再", so a stale answer shown only
    // briefly is still caught.
    bool slowShown = false;
    search(screen, "再");
    TARN_WAIT_UNTIL(service.count("order/search.do") == 4);
    slow.open();
    // The wait ends when every request except "再" has been answered, so "慢"'s late answer has
    // already come back before "再" is released.
    TARN_WAIT_UNTIL(service.answered() == service.count() - 1); // all but "再"
    again.open();
    TARN_WAIT_UNTIL([&] {
        slowShown |= rowsShown(screen) == QStringList{"TN-慢"};
        return rowsShown(screen) == QStringList{"TN-再"};
    }());
    EXPECT_FALSE(slowShown);
    // Four keywords, four requests: no search was repeated.
    EXPECT_EQ(service.count("order/search.do"), 4);
}

TEST_F(OrderSearch, AnAnswerWithoutDataShowsNoOrders)
{
    // An ok reply with no data is shown as no orders, with the empty text and no error.
    service.on("order/search.do", Reply::ok());
    auto *screen = open();
    search(screen, "武汉");
    TARN_WAIT_UNTIL(screen->searchResult() != nullptr);
    EXPECT_TRUE(rowsShown(screen).isEmpty());
    EXPECT_TRUE(screen->emptyView()->isVisible());
    EXPECT_EQ(screen->emptyView()->titleLabel()->text(), "暂无记录");
    EXPECT_EQ(waybilltest::errorShown(), "") << "not a failure";
}

// Checks that after the clearing alert closes, keyboard focus has returned to the bar's field.
TEST_F(OrderSearch, AfterTheClearingAlertTypedKeysReachTheBarAgain)
{
    TNOrderSearchHistoryManager::instance()->addHistory("甲");
    auto *screen = open();
    ASSERT_TRUE(ui::tap(bar(screen)->textField()));
    ASSERT_TRUE(bar(screen)->isFirstResponder());
    screen->tableView()->layoutIfNeeded();
    auto *header = qobject_cast<TNOrderSearchTitleView *>(screen->tableView()->headerViewForSection(0));
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(ui::tap(header->clearButton()));
    TARN_WAIT_UNTIL(ui::visibleAlert() != nullptr);
    tk::AlertController *alert = ui::visibleAlert();
    // The alert's button is found and tapped like any other widget, so the click arrives through
    // the widget the alert shows.
    ASSERT_TRUE(ui::tap(alert->buttonForAction(alert->actionWithTitle("确定"))));
    TARN_WAIT_UNTIL(ui::visibleAlert() == nullptr);
    tarn::test::settle();
    // Keys go to the window's focus, as a keyboard's do.
    QWidget *keys = stage.window.focusWidget();
    ASSERT_EQ(keys, bar(screen)->textField());
    // Real key events are sent to the widget the window has focused, and Return then starts the
    // search.
    QTest::keyClicks(keys, "TN8");
    QTest::keyClick(keys, Qt::Key_Return);
    TARN_WAIT_UNTIL(screen->searchResult() != nullptr);
    EXPECT_EQ(service.last("order/search.do").form.value("keyword").toString(), "TN8");
}
