// The valuation list against the fake service: the filter bar and its marker, the "valuation" parameter of each
// filter with the client filter on what arrives (a page wholly filtered out shows "暂无记录"), paging, the grades
// and their colours, a rated row opening its detail and an unrated one the form, and the list read again when the
// member comes back.
#include <gtest/gtest.h>

#include <QPointer>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "ValuationTestSupport.h"
#include "member/TNValuactionListViewController.h"
#include "member/TNValuationDetailViewController.h"
#include "member/TNValuationEditViewController.h"
#include "member/TNValuationListItemCell.h"
#include "member/TNValuationSubmitCell.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"
#include "ui/TNEmptyView.h"
#include "net/AIFApiProxy.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::RecordedRequest;
using tarn::test::Reply;
using ListKind = tk::MessageOverlay::Kind;

namespace {

// Horizontal centre of the view in its parent's coordinates, x plus half the width rounded down;
// for example, x 100 and width 75 give 137. Callers compare two centres within 1 to absorb that
// rounding.
int centreX(const QWidget *view) { return view->x() + view->width() / 2; }

// An order from 上海市 to 北京市 of `cargos` items, rated with `level` unless it is null.
QVariantMap order(const QString &id, const QString &level = QString(), int cargos = 1)
{
    // One cargo map per item, named 纺织面料1, 纺织面料2 and so on, each with count 2. Three items give
    // the summary text the grade test expects.
    QVariantList items;
    for (int i = 0; i < cargos; ++i)
        items << QVariantMap{{"name", QStringLiteral("纺织面料%1").arg(i + 1)}, {"count", 2}};
    // end_city starts with a space, so a row label showing plain 北京市 shows that the city is
    // trimmed. order_time is a text, and the row shows its date part.
    QVariantMap o{{"id", id},
                  {"line", QVariantMap{{"start_city", "上海市"}, {"end_city", " 北京市"}}},
                  {"cargos", items},
                  {"order_time", "2026-11-28 16:20:00"},
                  {"outer_status", 268435456}};
    // A null level leaves the order with no valuation at all, so it is unrated. An empty level
    // keeps a valuation but removes its level key. Any other text replaces the helper's default
    // level.
    if (!level.isNull()) {
        // Five items of four stars each. The helper's default level GOOD is then dropped or
        // overwritten below.
        QVariantMap valuation = valuationtest::valuation({4, 4, 4, 4, 4});
        if (level.isEmpty())
            valuation.remove("level");
        else
            valuation.insert("level", level);
        o.insert("valuation", valuation);
    }
    return o;
}

// The service's pages: the rows of each page, whatever the filter asked (the client filter still applies). The next
// answers may fail, and one page may be held back until released, then answered with an order of its own ("STALE").
struct ValuationPages
{
    // Guards every field below. answer blocks on a held page while the test goes on tapping and
    // waiting, so it runs on another thread than the test.
    std::mutex mutex;
    // Notified by release so that a held answer can go on.
    std::condition_variable released;
    // The rows of page n sit at index n-1, and the number of entries is sent as total.
    QList<QVariantList> pages;
    // Counts down once per answer. While it is above zero, every answer is a 500, whatever page
    // was asked.
    int failNext = 0;
    // The page number whose answer waits for release. 0 holds nothing, and release sets it back to
    // 0.
    int heldPage = 0;
    bool otherPageNext = false; // the next answer is of another page than the one asked
    Reply answer(const RecordedRequest &request)
    {
        std::unique_lock lock(mutex);
        // Pages are numbered from 1 in the request form. A missing page parameter reads as 0.
        int page = request.form.value("page").toInt();
        // Failures are checked first, so a failing answer neither uses up otherPageNext nor waits
        // on a held page.
        if (failNext > 0) {
            --failNext;
            return Reply::text("oops", 500);
        }
        // QList::value gives an empty list past the last page, so asking for page 4 of three pages
        // answers no rows with total 3.
        QVariantList rows = pages.value(page - 1);
        // exchange clears the flag as it reads it, so only one answer is shifted. Asked for page
        // 1, the reply says page 3 and carries a STALE row that the list must drop.
        if (std::exchange(otherPageNext, false)) {
            page += 2;
            rows = {order("STALE")};
        }
        // The held page is compared after any shift, so a shifted answer can itself be held.
        if (page == heldPage) {
            // wait unlocks the mutex while blocked, so hold, release and setPages still work from
            // the test thread. The predicate guards against spurious wake-ups.
            released.wait(lock, [this] { return heldPage == 0; });
            // A released answer carries STALE instead of the page's rows, so seeing STALE on
            // screen would show an answer that the list should have given up.
            rows = {order("STALE")};
        }
        // total counts pages, not rows. The tests expect paging to stop once the page reaches
        // total.
        return Reply::ok(QVariantMap{{"page", page}, {"total", pages.size()}, {"rows", rows}});
    }
    void hold(int page)
    {
        std::lock_guard lock(mutex);
        heldPage = page;
    }
    void release()
    {
        {
            // The flag is cleared under the lock and the waiters are notified after the lock is
            // dropped, so the woken answer can take the mutex at once.
            std::lock_guard lock(mutex);
            heldPage = 0;
        }
        released.notify_all();
    }
    void fail(int answers)
    {
        // Sets the count rather than adding to it: exactly the next `answers` replies fail.
        std::lock_guard lock(mutex);
        failNext = answers;
    }
};

class ValuationList : public ::testing::Test
{
protected:
    // Points the app at the fake service before any screen exists and routes every list request to
    // pages. Instant animations let settle return without waiting for transitions.
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        service.on("valuation/list.do", [this](const RecordedRequest &r) { return pages.answer(r); });
        tk::Animation::setInstantForTesting(true);
    }
    void TearDown() override
    {
        // Undoes SetUp and dismisses any message left on the overlay, so it cannot show up in the
        // next test's checks.
        tk::Animation::setInstantForTesting(false);
        tk::MessageOverlay::dismiss();
        valuationtest::closeConnections();
    }
    void setPages(const QList<QVariantList> &list)
    {
        // Takes the pages' mutex because an answer may be running at the same time.
        std::lock_guard lock(pages.mutex);
        pages.pages = list;
    }
    // Pushes a fresh list screen and waits for its first load. The test that must watch a load in
    // flight pushes the screen by hand instead.
    void open()
    {
        screen = new TNValuactionListViewController;
        screen->setHidesBottomBarWhenPushed(true);
        stage.push(screen);
        settled();
    }
    void settled()
    {
        // Both conditions are needed: isLoaded alone would already hold while a reload is still
        // running.
        TARN_WAIT_UNTIL(screen->orders().isLoaded() && !screen->isLoading());
        tarn::test::settle();
    }
    void choose(tk::Button *button)
    {
        // Counts the list requests before the tap, so the wait below needs one new request rather
        // than any earlier one.
        const int asked = service.count("valuation/list.do");
        ASSERT_TRUE(ui::tap(button));
        ASSERT_TRUE(service.waitForRequests(asked + 1, "valuation/list.do"));
        settled();
    }
    tk::TableView *table() const { return screen->tableView(); }
    TNValuationListItemCell *row(int i)
    {
        // qobject_cast gives null when the cell at that row is not a list item cell.
        return qobject_cast<TNValuationListItemCell *>(table()->cellForRowAtIndexPath(tk::IndexPath(i, 0)));
    }
    QVariantMap lastAsked() const { return service.last("valuation/list.do").form; }
    // Ids of the items the screen holds after its client filter, unlike orders().allRows(), which
    // keeps every row received.
    QStringList shownIds() const
    {
        QStringList ids;
        for (const auto &o : screen->items())
            ids << o->id();
        return ids;
    }
    void loadMore()
    {
        const int asked = service.count("valuation/list.do");
        // Starts the footer's load-more directly instead of scrolling, then waits for its request
        // and for the load to end.
        tk::LoadMoreFooter::of(table())->beginRefreshing();
        ASSERT_TRUE(service.waitForRequests(asked + 1, "valuation/list.do"));
        settled();
    }

    FakeService service;
    ValuationPages pages;
    valuationtest::Stage stage;
    // QPointer turns null once the screen is destroyed, which the leaving test waits for.
    QPointer<TNValuactionListViewController> screen;
};

} // namespace

TEST_F(ValuationList, EachFilterSendsItsParameterAndShowsOnlyTheRowsThatPassIt)
{
    // Four orders, two rated and two unrated. The service sends all of them whatever the filter,
    // so the rows shown depend only on the client filter.
    setPages({{order("A", "GOOD"), order("B"), order("C", "MIDDLE"), order("D")}});
    open();
    TNValuationListFilterView *bar = screen->filterView();
    EXPECT_EQ(screen->title(), "我的评价");
    EXPECT_EQ(bar->height(), 44);
    EXPECT_EQ(bar->backgroundColor(), QColor(0x7A59DC));
    EXPECT_TRUE(bar->allButton()->isSelected());
    EXPECT_NEAR(centreX(bar->markerView()), centreX(bar->allButton()), 1);
    // The first load, under the all filter, sends no valuation parameter.
    EXPECT_FALSE(lastAsked().contains("valuation"));
    EXPECT_EQ(table()->numberOfRowsInSection(0), 4);
    ui::saveShot(&stage.window, "valuation_list_all");

    // For each case: the filter's button, the valuation value it should send (empty means the key
    // is absent), the ids that should be shown, and an optional screenshot name.
    struct Case { tk::Button *button; QString sent; QStringList shown; const char *shot; };
    const QList<Case> cases{
        {bar->waitForValuationButton(), "false", {"B", "D"}, "valuation_list_waiting"},
        {bar->completeButton(), "true", {"A", "C"}, "valuation_list_rated"},
        {bar->allButton(), "", {"A", "B", "C", "D"}, nullptr},
    };
    for (const Case &c : cases) {
        choose(c.button);
        EXPECT_EQ(lastAsked().value("page").toString(), "1");
        EXPECT_EQ(lastAsked().value("valuation").toString(), c.sent);
        // The all filter leaves the key out rather than sending an empty value.
        EXPECT_EQ(lastAsked().contains("valuation"), !c.sent.isEmpty());
        EXPECT_TRUE(c.button->isSelected());
        EXPECT_EQ(c.button->currentTitleColor(), QColor(0xFFF000));
        EXPECT_NEAR(centreX(bar->markerView()), centreX(c.button), 1);
        QStringList shown;
        // Reads the ids off the cells themselves, so the table rows are checked and not only the
        // model.
        for (int i = 0; i < table()->numberOfRowsInSection(0); ++i)
            shown << row(i)->orderInfo()->id();
        EXPECT_EQ(shown, c.shown) << c.sent.toStdString();
        EXPECT_EQ(valuationtest::shown(ListKind::Info), "") << "加载中... is gone with the answer";
        if (c.shot)
            ui::saveShot(&stage.window, c.shot);
    }
    // Tapping the filter that is already chosen must send no request and leave nothing pending.
    const int asked = service.count("valuation/list.do");
    ASSERT_TRUE(ui::tap(bar->allButton()));
    tarn::test::settle();
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    EXPECT_EQ(service.count("valuation/list.do"), asked) << "the chosen filter again sends nothing";
    EXPECT_FALSE(screen->isLoading());
}

TEST_F(ValuationList, APageWhollyFilteredOutShowsNoRecordsAndHidesTheFooter)
{
    // Page 1 holds only rated orders, so the waiting filter removes all of it while total still
    // reports a second page.
    setPages({{order("A", "GOOD"), order("C", "BAD")}, {order("E")}});
    open();
    choose(screen->filterView()->waitForValuationButton());
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    ASSERT_NE(screen->emptyView(), nullptr);
    EXPECT_TRUE(screen->emptyView()->isVisible());
    EXPECT_EQ(screen->emptyView()->titleLabel()->text(), "暂无记录");
    EXPECT_TRUE(tk::LoadMoreFooter::of(table())->isFooterHidden()) << "even with a page after it";
}

TEST_F(ValuationList, PagesOnLoadMoreAndPullDown)
{
    // Twenty orders fill the first page, with odd indexes rated GOOD and even ones unrated. The
    // second page holds one more order.
    QVariantList first;
    for (int i = 0; i < 20; ++i)
        first << order(QStringLiteral("P%1").arg(i), i % 2 ? "GOOD" : QString());
    setPages({first, {order("Q1")}});
    open();
    EXPECT_EQ(lastAsked().value("rows").toString(), "20");
    EXPECT_EQ(table()->numberOfRowsInSection(0), 20);
    tk::LoadMoreFooter *footer = tk::LoadMoreFooter::of(table());
    footer->beginRefreshing();
    // Two requests in all: the first load and this load-more.
    ASSERT_TRUE(service.waitForRequests(2, "valuation/list.do"));
    settled();
    EXPECT_EQ(lastAsked().value("page").toString(), "2");
    EXPECT_EQ(table()->numberOfRowsInSection(0), 21);
    // Page 2 of a total of 2 ends paging.
    EXPECT_EQ(footer->state(), tk::LoadMoreFooter::State::NoMoreData);
    tk::RefreshHeader::of(table())->beginRefreshing();
    ASSERT_TRUE(service.waitForRequests(3, "valuation/list.do"));
    settled();
    EXPECT_EQ(lastAsked().value("page").toString(), "1");
    // The pull-down asks for page 1 again and replaces both pages held, so 21 rows become 20.
    EXPECT_EQ(table()->numberOfRowsInSection(0), 20);
}

TEST_F(ValuationList, PagesThroughTheListModelByTheServicesPagesNotTheFilteredRows)
{
    // Three service pages: page 1 mixes rated and unrated orders, page 2 is all rated, and page 3
    // is one unrated order.
    setPages({{order("W1"), order("R1", "GOOD")}, {order("R2", "GOOD"), order("R3", "BAD")}, {order("W3")}});
    // Whatever happens below, the held answer goes before the service and the pages do.
    struct Release
    {
        ValuationPages &pages;
        FakeService &service;
        ~Release()
        {
            pages.release();
            EXPECT_TRUE(tarn::test::waitUntil([this] { return service.answered() >= service.count(); }));
        }
    } release{pages, service};
    open();
    EXPECT_EQ(shownIds(), (QStringList{"W1", "R1"}));
    tk::LoadMoreFooter *footer = tk::LoadMoreFooter::of(table());
    tk::RefreshHeader *header = tk::RefreshHeader::of(table());

    // A failed filter change: "加载中..." goes, the held rows follow the chosen filter, the page stays.
    pages.fail(1);
    choose(screen->filterView()->waitForValuationButton());
    EXPECT_EQ(lastAsked().value("valuation").toString(), "false");
    EXPECT_EQ(valuationtest::shown(ListKind::Info), "");
    // Of the held W1 and R1, only W1 passes the waiting filter.
    EXPECT_EQ(shownIds(), QStringList{"W1"});
    EXPECT_EQ(screen->orders().page(), 1);

    // An answer for another page than the one asked is dropped; "加载中..." goes with it.
    {
        // Set under the lock because the answering side reads the flag.
        std::lock_guard lock(pages.mutex);
        pages.otherPageNext = true;
    }
    choose(screen->filterView()->completeButton());
    EXPECT_EQ(valuationtest::shown(ListKind::Info), "");
    EXPECT_EQ(shownIds(), QStringList{"R1"}) << "the held rows through the chosen filter";
    EXPECT_EQ(screen->orders().page(), 1);
    choose(screen->filterView()->waitForValuationButton());
    EXPECT_EQ(shownIds(), QStringList{"W1"});

    // Page 2 is wholly filtered out, yet it is a page of the service's: paging goes on.
    loadMore();
    // Page 2 adds nothing visible under the waiting filter. Its rows are still kept, four in all,
    // and the counter moves to page 2 of 3.
    EXPECT_EQ(lastAsked().value("page").toString(), "2");
    EXPECT_EQ(shownIds(), QStringList{"W1"});
    EXPECT_EQ(screen->orders().allRows().size(), 4);
    EXPECT_EQ(screen->orders().page(), 2);
    EXPECT_TRUE(screen->orders().hasMore());
    EXPECT_EQ(footer->state(), tk::LoadMoreFooter::State::Idle);

    // A load-more overtaken by a pull-down: its answer, released later, never shows.
    pages.hold(3);
    const int asked = service.count("valuation/list.do");
    footer->beginRefreshing();
    ASSERT_TRUE(service.waitForRequests(asked + 1, "valuation/list.do"));
    EXPECT_EQ(lastAsked().value("page").toString(), "3");
    header->beginRefreshing();
    ASSERT_TRUE(service.waitForRequests(asked + 2, "valuation/list.do"));
    EXPECT_EQ(lastAsked().value("page").toString(), "1");
    // The pull-down asks for page 1 and keeps the chosen filter's parameter.
    EXPECT_EQ(lastAsked().value("valuation").toString(), "false");
    settled();
    // Released after the pull-down has settled. The STALE answer to page 3 arrives last and must
    // change nothing, so only page 1's two rows remain.
    pages.release();
    TARN_WAIT_UNTIL(service.answered() >= service.count());
    tarn::test::settle();
    EXPECT_EQ(shownIds(), QStringList{"W1"});
    EXPECT_EQ(screen->orders().allRows().size(), 2);
    EXPECT_EQ(screen->orders().page(), 1);

    // A failed load-more keeps rows and page; the next ones reach the last page.
    pages.fail(1);
    loadMore();
    EXPECT_EQ(lastAsked().value("page").toString(), "2");
    // The failed request for page 2 leaves the counter at page 1 and the footer idle, ready to try
    // again.
    EXPECT_EQ(screen->orders().page(), 1);
    EXPECT_EQ(shownIds(), QStringList{"W1"});
    EXPECT_EQ(footer->state(), tk::LoadMoreFooter::State::Idle);
    loadMore();
    // Pages 2 and 3 now arrive. W3 is the only new row that passes the filter, and page 3 of 3
    // ends paging.
    loadMore();
    EXPECT_EQ(lastAsked().value("page").toString(), "3");
    EXPECT_EQ(shownIds(), (QStringList{"W1", "W3"}));
    EXPECT_EQ(screen->orders().page(), 3);
    EXPECT_EQ(footer->state(), tk::LoadMoreFooter::State::NoMoreData);

    // A failed pull-down stops the header and keeps every page.
    pages.fail(1);
    header->beginRefreshing();
    // Counting from before the hold, the requests are: page 3, the pull-down, the failed page 2,
    // page 2, page 3, and this failed pull-down, six in all.
    ASSERT_TRUE(service.waitForRequests(asked + 6, "valuation/list.do"));
    settled();
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_EQ(shownIds(), (QStringList{"W1", "W3"}));
    EXPECT_EQ(screen->orders().page(), 3);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
}

TEST_F(ValuationList, GradesHaveTheirTextsAndColours)
{
    // Each case gives an order and the grade text and colour its row should show. An order whose
    // valuation has no level shows the same as BAD.
    struct Case { QVariantMap order; QString text; QColor colour; };
    const QList<Case> cases{
        {order("N"), "未评价", QColor(0x008EFF)},      {order("G", "GOOD"), "好评", QColor(0x00A723)},
        {order("M", "MIDDLE"), "中评", QColor(0xFF9801)}, {order("B", "BAD"), "差评", QColor(0xFD2100)},
        {order("L", ""), "差评", QColor(0xFD2100)},
    };
    QVariantList rows;
    for (const Case &c : cases)
        rows << c.order;
    // The unrated order is remade with three cargo items to check the summary text. The other rows
    // keep one item each.
    rows[0] = order("N", QString(), 3);
    setPages({rows});
    open();
    ASSERT_EQ(table()->numberOfRowsInSection(0), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(row(i)->valuationLabel()->text(), cases[i].text) << i;
        EXPECT_EQ(row(i)->valuationLabel()->textColor(), cases[i].colour) << i;
    }
    EXPECT_EQ(row(0)->startCityLabel()->text(), "上海市");
    EXPECT_EQ(row(0)->endCityLabel()->text(), "北京市");
    // Three items show the first name followed by 等 and the item count. A single item shows its
    // name only.
    EXPECT_EQ(row(0)->cargoLabel()->text(), "纺织面料1等(3件物品)");
    EXPECT_EQ(row(1)->cargoLabel()->text(), "纺织面料1");
    // Only the date part of order_time is shown.
    EXPECT_EQ(row(0)->createTimeLabel()->text(), "2026-11-28");
}

TEST_F(ValuationList, RowsOpenTheDetailOrTheFormAndTheListIsReadAgainOnReturn)
{
    setPages({{order("RATED", "GOOD"), order("OPEN")}});
    open();
    const int asked = service.count("valuation/list.do");
    ASSERT_TRUE(ui::selectRow(table(), tk::IndexPath(0, 0)));
    auto *detail = ui::waitForScreen<TNValuationDetailViewController>(stage.navigation);
    ASSERT_NE(detail, nullptr);
    // The detail screen receives the valuation the list already holds, and opening it sends no
    // list request.
    EXPECT_EQ(detail->valuation(), screen->items().value(0)->valuation()) << "the order's own valuation";
    EXPECT_EQ(service.count("valuation/list.do"), asked);

    ASSERT_TRUE(ui::tapBack(stage.navigation));
    // Coming back reads the list again, from page 1.
    ASSERT_TRUE(service.waitForRequests(asked + 1, "valuation/list.do"));
    settled();
    EXPECT_EQ(lastAsked().value("page").toString(), "1");

    // The service now reports OPEN as rated, but the rows on screen still come from the earlier
    // answer. Row 1 is therefore unrated and opens the form.
    setPages({{order("RATED", "GOOD"), order("OPEN", "GOOD")}});
    ASSERT_TRUE(ui::selectRow(table(), tk::IndexPath(1, 0)));
    auto *form = ui::waitForScreen<TNValuationEditViewController>(stage.navigation);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->orderNo(), "OPEN");
    ASSERT_TRUE(ui::tapBack(stage.navigation));
    ASSERT_TRUE(service.waitForRequests(asked + 2, "valuation/list.do"));
    settled();
    EXPECT_EQ(row(1)->valuationLabel()->text(), "好评") << "the rated order shows as rated";
}

// Back from a row of page 2, the pages held are asked again and put in place: the person finds the same rows.
TEST_F(ValuationList, AReturnAsksThePagesHeldAgainAndKeepsTheirRows)
{
    QVariantList first;
    // Twenty rated rows on page 1, then one unrated order on page 2, so the last row opens the
    // form.
    for (int i = 0; i < 20; ++i)
        first << order(QStringLiteral("P%1").arg(i), "GOOD");
    setPages({first, {order("Q1")}});
    open();
    tk::LoadMoreFooter::of(table())->beginRefreshing();
    ASSERT_TRUE(service.waitForRequests(2, "valuation/list.do"));
    settled();
    ASSERT_EQ(table()->numberOfRowsInSection(0), 21);
    ASSERT_TRUE(ui::selectRow(table(), tk::IndexPath(20, 0)));
    auto *form = ui::waitForScreen<TNValuationEditViewController>(stage.navigation);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->orderNo(), "Q1");
    // Counted after the form has opened, so the two requests expected below come from the return
    // alone.
    const int asked = service.count("valuation/list.do");
    ASSERT_TRUE(ui::tapBack(stage.navigation));
    ASSERT_TRUE(service.waitForRequests(asked + 2, "valuation/list.do")) << "pages 1 and 2";
    settled();
    EXPECT_EQ(lastAsked().value("page").toString(), "2");
    EXPECT_EQ(table()->numberOfRowsInSection(0), 21);
    EXPECT_EQ(screen->items().value(20)->id(), "Q1");
}

TEST_F(ValuationList, TheFormsSuccessMessageStaysWhenTheListIsReadAgainOnReturn)
{
    // The form's save request answers OK, so submitting goes back to the list.
    service.on("valuation/save.do", Reply::ok());
    // The message's own time stands still, so only the list could take it away.
    fd::Clock::setForTesting(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    // Restores the real clock when the test ends, even after a failed ASSERT.
    struct ResetClock
    {
        ~ResetClock() { fd::Clock::resetForTesting(); }
    } resetClock;
    setPages({{order("OPEN")}});
    open();
    ASSERT_TRUE(ui::selectRow(table(), tk::IndexPath(0, 0)));
    auto *form = ui::waitForScreen<TNValuationEditViewController>(stage.navigation);
    ASSERT_NE(form, nullptr);
    const int asked = service.count("valuation/list.do");
    ASSERT_TRUE(ui::tap(form->cellForClass<TNValuationSubmitCell>()->submitButton()));
    // Submitting pops back to the list, which then reads itself again.
    TARN_WAIT_UNTIL(stage.top() == screen);
    ASSERT_TRUE(service.waitForRequests(asked + 1, "valuation/list.do"));
    settled();
    EXPECT_EQ(valuationtest::shown(ListKind::Success), "评价成功");
}

TEST_F(ValuationList, LeavingWhileTheListLoadsTakesItsLoadingMessageAlong)
{
    setPages({{order("A1")}});
    // The first page is held, so the load is still out when the screen is left.
    pages.hold(1);
    struct Release
    {
        ValuationPages &pages;
        ~Release() { pages.release(); }
    } release{pages};
    // Pushed by hand, because open() would wait for the held load.
    screen = new TNValuactionListViewController;
    screen->setHidesBottomBarWhenPushed(true);
    stage.push(screen);
    ASSERT_TRUE(service.waitForRequests(1, "valuation/list.do"));
    EXPECT_EQ(valuationtest::shown(ListKind::Info), "加载中...");
    ASSERT_TRUE(ui::tapBack(stage.navigation));
    // Popping the screen destroys it, which nulls the QPointer.
    TARN_WAIT_UNTIL(screen.isNull());
    EXPECT_FALSE(tk::MessageOverlay::shared()->isShowing()) << "no spinner left over the screen beneath";
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0) << "the load went with the screen";
}
