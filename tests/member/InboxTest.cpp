// The message inbox against the fake service: page 1 when the screen is built (with "type"), load-more and
// pull-down, "暂无记录", the rows, the titles of the types, the read marking with the unread
// ids of every held row ("kEventMessageRead" after it), and a row opening the detail of the order it carries.
#include <gtest/gtest.h>

#include <QPointer>
#include <condition_variable>
#include <mutex>

#include "ValuationTestSupport.h"
#include "app/TNEvents.h"
#include "app/TNOrderDetailScreen.h"
#include "member/TNMessageListViewController.h"
#include "member/TNOrderMessageListItemCell.h"
#include "orders/TNOrderDetailViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"
#include "ui/TNEmptyView.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::RecordedRequest;
using tarn::test::Reply;

namespace {

// A message about an order from 武汉市 to 广州市 with `cargos` items.
QVariantMap message(const QString &id, bool read, int cargos = 1, const QString &content = "您的运单已装货")
{
    // The loop adds one item per cargo, so passing 0 leaves the cargo list empty; the second test
    // relies on this when its row 4 shows an empty cargo label.
    QVariantList items;
    for (int i = 0; i < cargos; ++i)
        items << QVariantMap{{"name", QStringLiteral("货物%1").arg(i + 1)}, {"count", 1}};
    // The order id matches the message's bizKey, so a test can drop bizObject and still reach the
    // order "TN31" by its number. The spaces around the start city let the second test check that
    // the cell shows the city trimmed.
    const QVariantMap order{{"id", "TN" + id},
                            {"line", QVariantMap{{"start_city", " 武汉市 "}, {"end_city", "广州市"}}},
                            {"cargos", items},
                            {"outer_status_name", "运输中"}};
    return {{"id", id}, {"type", 1}, {"read", read}, {"content", content}, {"bizKey", "TN" + id}, {"bizObject", order}};
}

// The service's pages: each page's rows, answered by the "page" asked. The next answers may fail, and one page
// may be held back until released, then answered with a row of its own ("stale").
struct Pages
{
    // The lock covers pages, failNext and heldPage. answer can block in its wait, so it runs apart
    // from the test thread that calls release, and the tests take this lock before they replace
    // the pages.
    std::mutex mutex;
    std::condition_variable released;
    QList<QVariantList> pages;
    int failNext = 0;
    int heldPage = 0;
    // A pending failure is used up before the page is looked at, so the next request fails
    // whatever page it asks for. Pages count from 1 and value() gives an empty list past the end;
    // with two pages, page 3 gets no rows. "total" is the number of pages and "records" is always
    // 0.
    Reply answer(const RecordedRequest &request)
    {
        std::unique_lock lock(mutex);
        const int page = request.form.value("page").toInt();
        if (failNext > 0) {
            --failNext;
            return Reply::text("oops", 500);
        }
        QVariantList rows = pages.value(page - 1);
        // A held page waits here without being answered. Its rows are then replaced by the "stale"
        // row, so an answer that shows up late can be seen in the list.
        if (page == heldPage) {
            // The predicate guards against a release that happened before the wait started, and
            // against spurious wakeups.
            released.wait(lock, [this] { return heldPage == 0; });
            rows = {message("stale", false)};
        }
        return Reply::ok(QVariantMap{{"page", page}, {"total", pages.size()}, {"records", 0}, {"rows", rows}});
    }
    // Only one page can be held at a time, and 0 means none, which is safe because real pages
    // start at 1.
    void hold(int page)
    {
        std::lock_guard lock(mutex);
        heldPage = page;
    }
    // The lock is dropped before notify_all, so the woken answer can take the mutex at once.
    void release()
    {
        {
            std::lock_guard lock(mutex);
            heldPage = 0;
        }
        released.notify_all();
    }
    // This sets the count rather than adding to it; fail(1) makes exactly the next answer a 500.
    void fail(int answers)
    {
        std::lock_guard lock(mutex);
        failNext = answers;
    }
};

// The order detail as the orders subsystem registers it: records the order it was given.
class FakeOrderDetail : public tk::ViewController, public TNOrderDetailScreen
{
    Q_OBJECT
public:
    using tk::ViewController::ViewController;
    // The shared_ptr is kept as given, so a test can compare it by identity with the message's own
    // order object.
    void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo) override { shown = orderInfo; }
    void setOrderNo(const QString &orderNo) override { number = orderNo; }
    std::shared_ptr<TNOrderInfo> shown;
    QString number;
};

class Inbox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The base URL has to point at the fake service before any screen is built and sends a
        // request.
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        service.on("message/my.do", [this](const RecordedRequest &r) { return pages.answer(r); });
        service.on("message/read.do", Reply::ok());
        // The fixture's observer object is the key that TearDown uses to remove the observer.
        // events counts each kEventMessageRead.
        fd::NotificationCenter::instance().addObserver(&observer, TNEvents::kEventMessageRead,
                                                       [this](const fd::Notification &) { ++events; });
    }
    void TearDown() override
    {
        fd::NotificationCenter::instance().removeObserver(&observer);
        valuationtest::closeConnections();
    }
    // Pushing the screen is what sends the first page request; tests wait for that request after
    // calling open().
    void open(qint64 type = 1)
    {
        screen = new TNMessageListViewController;
        screen->setMessageType(type);
        screen->setHidesBottomBarWhenPushed(true);
        stage.push(screen);
    }
    tk::TableView *table() const { return screen->tableView(); }
    // This is null when the cell is not on screen or is not an order-message cell, so callers
    // assert it first.
    TNOrderMessageListItemCell *row(int i)
    {
        return qobject_cast<TNOrderMessageListItemCell *>(table()->cellForRowAtIndexPath(tk::IndexPath(i, 0)));
    }
    void loadMore()
    {
        // The count is taken before the footer fires, so the wait is for exactly one more list
        // request, not just any.
        const int asked = service.count("message/my.do");
        tk::LoadMoreFooter::of(table())->beginRefreshing();
        ASSERT_TRUE(service.waitForRequests(asked + 1, "message/my.do"));
        TARN_WAIT_UNTIL(!screen->isLoading());
    }

    // The ids come from the list model, not from the table cells, so rows scrolled off screen are
    // counted too.
    QStringList ids() const
    {
        QStringList ids;
        for (const auto &m : screen->messages().rows())
            ids << m->id();
        return ids;
    }

    FakeService service;
    Pages pages;
    valuationtest::Stage stage;
    // QPointer goes null once the popped screen is deleted, so it is never left dangling between
    // cases.
    QPointer<TNMessageListViewController> screen;
    QObject observer;
    int events = 0;
};

} // namespace

TEST_F(Inbox, EachPageSendsTheUnreadIdsOfEveryHeldRowAndNothingWhenNoneIsUnread)
{
    struct Case
    {
        const char *what;
        QList<QVariantList> pages;
        QStringList sentAfterEachPage; // "" for no request
    };
    // The second page's request sends again every unread id already held: "11,15" is followed by
    // "11,15,31", not by "31". When the first page has nothing unread, only the second page sends
    // "40".
    const QList<Case> cases{
        {"unread on both pages",
         {{message("11", false), message("12", true), message("15", false)}, {message("31", false)}},
         {"11,15", "11,15,31"}},
        {"none unread", {{message("12", true), message("13", true)}}, {""}},
        {"the second page only", {{message("12", true)}, {message("40", false), message("41", true)}}, {"", "40"}},
    };
    for (const Case &c : cases) {
        {
            // The service may be answering on its own thread, so the pages are swapped under
            // Pages' lock.
            std::lock_guard lock(pages.mutex);
            pages.pages = c.pages;
        }
        // The request counts start again from 0 for each case, so waiting for request number
        // ++sent matches this case's n-th read request.
        service.clear();
        events = 0;
        open();
        int sent = 0;
        for (int page = 0; page < c.sentAfterEachPage.size(); ++page) {
            // Page 1 comes from open(); every later page comes from a load-more.
            if (page == 0)
                TARN_WAIT_UNTIL(screen->messages().isLoaded() && !screen->isLoading());
            else
                loadMore();
            const QString ids = c.sentAfterEachPage[page];
            if (!ids.isEmpty()) {
                ASSERT_TRUE(service.waitForRequests(++sent, "message/read.do")) << c.what;
                EXPECT_EQ(service.last("message/read.do").form.value("ids").toString(), ids) << c.what;
                // Each read request is followed by exactly one kEventMessageRead, so after n
                // requests the event count must equal n.
                TARN_WAIT_UNTIL(events == sent);
            }
        }
        if (sent == 0) {
            // A barrier: a pull-down's page is answered after any read request sent before it.
            tk::RefreshHeader::of(table())->beginRefreshing();
            TARN_WAIT_UNTIL(!screen->isLoading());
            EXPECT_EQ(service.count("message/read.do"), 0) << c.what;
            EXPECT_EQ(events, 0) << c.what;
        }
        // The screen is popped and the UI settled before the next case, so the next open() builds
        // a fresh screen.
        stage.navigation->popViewController(false);
        tarn::test::settle();
    }
}

TEST_F(Inbox, PagesOnLoadMoreAndPullDownAndShowsTheRows)
{
    {
        std::lock_guard lock(pages.mutex);
        QVariantList first;
        // Twenty rows fill the "rows"=20 page size the screen asks for, so a load-more is offered.
        // i % 4 gives 0 to 3 cargos: row 1 has one cargo and shows "货物1", row 4 has none and shows
        // "".
        for (int i = 0; i < 20; ++i)
            first << message(QString::number(100 + i), true, i % 4, "第" + QString::number(i) + "条");
        // Row 0 has 3 cargos, so its label reads "货物1等(3件物品)": the first item's name plus the
        // count. The content of this row fills the order number label.
        first[0] = message("100", false, 3, "您的运单TN100已送达, 请对本次服务进行评价。");
        // The second page is the last of total 2 and holds a single row, which gives 21 rows and a
        // NoMoreData footer after one load-more.
        pages.pages = {first, {message("200", true, 1)}};
    }
    open();
    EXPECT_EQ(screen->title(), "运单消息");
    ASSERT_TRUE(service.waitForRequests(1, "message/my.do"));
    const RecordedRequest first = service.last("message/my.do");
    EXPECT_EQ(first.form.value("page").toString(), "1");
    EXPECT_EQ(first.form.value("rows").toString(), "20");
    EXPECT_EQ(first.form.value("type").toString(), "1");
    TARN_WAIT_UNTIL(table()->numberOfRowsInSection(0) == 20);

    TNOrderMessageListItemCell *cell = row(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->startCityLabel()->text(), "武汉市");
    EXPECT_EQ(cell->endCityLabel()->text(), "广州市");
    EXPECT_EQ(cell->cargoLabel()->text(), "货物1等(3件物品)");
    EXPECT_EQ(cell->orderNoLabel()->text(), "您的运单TN100已送达, 请对本次服务进行评价。");
    EXPECT_EQ(cell->statusLabel()->text(), "运输中");
    EXPECT_EQ(cell->statusLabel()->textColor(), QColor(0x008EFF));
    EXPECT_EQ(row(1)->cargoLabel()->text(), "货物1");
    EXPECT_EQ(row(4)->cargoLabel()->text(), "") << "no cargo";
    ui::saveShot(&stage.window, "inbox");

    tk::LoadMoreFooter *footer = tk::LoadMoreFooter::of(table());
    loadMore();
    EXPECT_EQ(service.last("message/my.do").form.value("page").toString(), "2");
    EXPECT_EQ(table()->numberOfRowsInSection(0), 21);
    EXPECT_EQ(footer->state(), tk::LoadMoreFooter::State::NoMoreData);

    // A pull-down asks for page 1 again and replaces the list: 21 rows go back to 20, and the
    // footer returns to Idle.
    tk::RefreshHeader::of(table())->beginRefreshing();
    TARN_WAIT_UNTIL(!screen->isLoading());
    EXPECT_EQ(service.last("message/my.do").form.value("page").toString(), "1");
    EXPECT_EQ(table()->numberOfRowsInSection(0), 20);
    EXPECT_EQ(footer->state(), tk::LoadMoreFooter::State::Idle);
    EXPECT_FALSE(screen->emptyView()->isVisible());
}

TEST_F(Inbox, PagesThroughTheListModelDropsAStaleAnswerAndKeepsItsRowsWhenALoadFails)
{
    QVariantList first, second;
    for (int i = 0; i < 20; ++i)
        first << message(QString::number(100 + i), true);
    second << message("200", true);
    {
        std::lock_guard lock(pages.mutex);
        pages.pages = {first, second};
    }
    // Whatever happens below, the held answer goes before the service and the pages do.
    struct Release
    {
        Pages &pages;
        FakeService &service;
        // This runs even when an ASSERT ends the test early. It releases the held answer so the
        // service thread is not left blocked, then waits until every request has been answered
        // before the fixture tears the service down.
        ~Release()
        {
            pages.release();
            EXPECT_TRUE(tarn::test::waitUntil([this] { return service.answered() >= service.count(); }));
        }
    } release{pages, service};
    // This reads the page of the most recent list request, whichever action sent it.
    const auto asked = [this] { return service.last("message/my.do").form.value("page").toString(); };
    open();
    TARN_WAIT_UNTIL(screen->messages().isLoaded() && !screen->isLoading());
    tk::LoadMoreFooter *footer = tk::LoadMoreFooter::of(table());
    tk::RefreshHeader *header = tk::RefreshHeader::of(table());
    EXPECT_EQ(screen->messages().page(), 1);
    EXPECT_TRUE(screen->hasMore());

    // A load-more overtaken by a pull-down: its answer, released later, never shows.
    pages.hold(2);
    // The page-2 request is held by Pages, so the pull-down below overtakes it.
    footer->beginRefreshing();
    ASSERT_TRUE(service.waitForRequests(2, "message/my.do"));
    EXPECT_EQ(asked(), "2");
    header->beginRefreshing();
    ASSERT_TRUE(service.waitForRequests(3, "message/my.do"));
    EXPECT_EQ(asked(), "1");
    // The page-1 answer has been applied before the held page-2 answer is let go.
    TARN_WAIT_UNTIL(!screen->isLoading());
    pages.release();
    TARN_WAIT_UNTIL(service.answered() >= service.count());
    tarn::test::settle();
    EXPECT_FALSE(ids().contains("stale"));
    EXPECT_EQ(ids().size(), 20);
    EXPECT_EQ(screen->messages().page(), 1);
    EXPECT_EQ(footer->state(), tk::LoadMoreFooter::State::Idle);

    // A failed load-more keeps the rows and the page; the footer may try again.
    pages.fail(1);
    // The one queued failure makes this page-2 request get a 500.
    loadMore();
    EXPECT_EQ(asked(), "2");
    EXPECT_EQ(ids().size(), 20);
    EXPECT_EQ(screen->messages().page(), 1);
    EXPECT_EQ(footer->state(), tk::LoadMoreFooter::State::Idle);
    // The retry asks for page 2 again because the failed attempt did not move the page.
    loadMore();
    EXPECT_EQ(asked(), "2");
    EXPECT_EQ(ids().size(), 21);
    EXPECT_EQ(ids().last(), "200");
    EXPECT_EQ(screen->messages().page(), 2);
    EXPECT_EQ(footer->state(), tk::LoadMoreFooter::State::NoMoreData);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 21);

    // A failed pull-down stops the header and keeps both pages.
    pages.fail(1);
    header->beginRefreshing();
    // Six list requests by now: the first page, the held load-more, the pull-down, the failed
    // load-more, its retry, and this pull-down, which fails.
    ASSERT_TRUE(service.waitForRequests(6, "message/my.do"));
    TARN_WAIT_UNTIL(!screen->isLoading());
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_EQ(ids().size(), 21);
    EXPECT_EQ(screen->messages().page(), 2);
    EXPECT_EQ(footer->state(), tk::LoadMoreFooter::State::NoMoreData);
    EXPECT_FALSE(screen->emptyView()->isVisible());
}

TEST_F(Inbox, AnEmptyFirstPageShowsNoRecordsHidesTheFooterAndMarksNothing)
{
    // Pages holds no pages here, so page 1 answers with no rows and a total of 0.
    open();
    TARN_WAIT_UNTIL(screen->messages().isLoaded() && !screen->isLoading());
    TNEmptyView *empty = screen->emptyView();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->titleLabel()->text(), "暂无记录");
    EXPECT_TRUE(tk::LoadMoreFooter::of(table())->isFooterHidden());
    tk::RefreshHeader::of(table())->beginRefreshing();
    TARN_WAIT_UNTIL(!screen->isLoading());
    // With no rows there are no unread ids, so even after a pull-down no read request is sent.
    EXPECT_EQ(service.count("message/read.do"), 0);
}

TEST_F(Inbox, TheTitleFollowsTheTypeAndEveryTypeIsAskedFor)
{
    struct Case { qint64 type; QString title; };
    // Type 0 gets an empty title but is still sent as type=0.
    for (const Case &c : QList<Case>{{1, "运单消息"}, {2, "系统消息"}, {3, "优惠消息"}, {0, ""}}) {
        service.clear();
        open(c.type);
        EXPECT_EQ(screen->title(), c.title);
        ASSERT_TRUE(service.waitForRequests(1, "message/my.do"));
        EXPECT_EQ(service.last("message/my.do").form.value("type").toString(), QString::number(c.type));
        stage.navigation->popViewController(false);
        tarn::test::settle();
    }
}

TEST_F(Inbox, ARowOpensTheDetailOfTheOrderItCarriesWithoutARequest)
{
    const QString detailClass = QString::fromLatin1(TNOrderDetailScreen::kClassName);
    // The screen creates the detail by class name through the registry, so registering the fake
    // under that name makes it the screen that opens.
    tk::ClassRegistry::instance().add(detailClass, []() -> QObject * { return new FakeOrderDetail; });
    // The real detail again for the tests after this one.
    struct Restore
    {
        QString name;
        // The destructor runs however the test ends, and puts the real detail class back.
        ~Restore() { tk::ClassRegistry::instance().add(name, [] { return new TNOrderDetailViewController; }); }
    } restore{detailClass};
    {
        std::lock_guard lock(pages.mutex);
        pages.pages = {{message("11", true), message("12", true)}};
    }
    open();
    TARN_WAIT_UNTIL(table()->numberOfRowsInSection(0) == 2);
    const int before = service.count();
    ASSERT_TRUE(ui::selectRow(table(), tk::IndexPath(1, 0)));
    auto *detail = ui::waitForScreen<FakeOrderDetail>(stage.navigation);
    ASSERT_NE(detail, nullptr);
    // The row hands over the very object its message carries, so the pointers compare equal.
    EXPECT_EQ(detail->shown, screen->messageAt(1)->bizObject()) << "the very object the message carries";
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    // No request is sent because the message already carries its order.
    EXPECT_EQ(service.count(), before);
}

TEST_F(Inbox, AMessageWithoutItsOrderOpensTheOrderOfItsNumberOrNothing)
{
    service.on("order/get.do", Reply::ok(QVariantMap{{"id", "TN31"},
                                                     {"line", QVariantMap{{"start_city", "上海市"}, {"end_city", "北京市"}}},
                                                     {"outer_status", 512},
                                                     {"outer_status_name", "待装货"}}));
    QVariantMap byNumber = message("31", true);
    byNumber.remove("bizObject");
    QVariantMap noNumber = message("32", true);
    noNumber.remove("bizObject");
    // A bizKey that is only a space counts as having no number, as the checks below show.
    noNumber.insert("bizKey", " ");
    {
        std::lock_guard lock(pages.mutex);
        pages.pages = {{byNumber, noNumber}};
    }
    open();
    TARN_WAIT_UNTIL(table()->numberOfRowsInSection(0) == 2 && !screen->isLoading());

    // Without a number: nothing opens and nothing is asked.
    const int before = service.count();
    ASSERT_TRUE(ui::selectRow(table(), tk::IndexPath(1, 0)));
    tarn::test::settle();
    // Selecting the numberless row leaves the inbox on top of the stack and asks the service for
    // nothing.
    EXPECT_EQ(stage.top(), screen.data());
    EXPECT_EQ(service.count("order/get.do"), 0);

    // With its number: the order is read and its detail opens filled.
    ASSERT_TRUE(ui::selectRow(table(), tk::IndexPath(0, 0)));
    auto *detail = ui::waitForScreen<TNOrderDetailViewController>(stage.navigation);
    ASSERT_NE(detail, nullptr);
    // The message's bizKey "TN31" is sent as the orderNo.
    EXPECT_EQ(service.last("order/get.do").form.value("orderNo").toString(), "TN31");
    ASSERT_NE(detail->orderInfo(), nullptr);
    EXPECT_EQ(detail->orderInfo()->id(), "TN31");
    EXPECT_GT(service.count(), before);
}

TEST_F(Inbox, AMessageWithoutALineShowsEmptyCities)
{
    QVariantMap noLine = message("41", true);
    // The map is a copy, so the order without its line has to be put back into the message.
    QVariantMap order = noLine.value("bizObject").toMap();
    order.remove("line");
    noLine.insert("bizObject", order);
    {
        std::lock_guard lock(pages.mutex);
        pages.pages = {{message("40", true), noLine}};
    }
    open();
    TARN_WAIT_UNTIL(table()->numberOfRowsInSection(0) == 2 && !screen->isLoading());
    // A reused row shows nothing of the message before it.
    ASSERT_NE(row(0), nullptr);
    EXPECT_EQ(row(0)->startCityLabel()->text(), "武汉市");
    ASSERT_NE(row(1), nullptr);
    // The row with no line shows empty cities instead of Wuhan and Guangzhou carried over from row
    // 0, while its cargo still shows.
    EXPECT_EQ(row(1)->startCityLabel()->text(), "");
    EXPECT_EQ(row(1)->endCityLabel()->text(), "");
    EXPECT_EQ(row(1)->cargoLabel()->text(), "货物1");
}

#include "InboxTest.moc"
