// The paged list's rules against the fake service, without a window: loads, merging, the end of paging, failures,
// stale answers, filter changes and another member; then the same list bound to a table (header, footer and the
// empty view under the screen's own rows).
#include <QPointer>
#include <gtest/gtest.h>
#include <mutex>

#include "model/TNOrderInfo.h"
#include "net/AIFApiProxy.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Window.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"
#include "ui/TNEmptyView.h"
#include "ui/TNPagedList.h"
#include "ui/TNTableViewController.h"

using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::RecordedRequest;
using tarn::test::Reply;

namespace {

const QString kPath = QStringLiteral("order/my.do");

class OrderListManager : public RTAPIBaseManager
{
public:
    QString methodName() const override { return kPath; }
    QString serviceType() const override { return QStringLiteral("TNServiceTarn"); }
    RTAPIManagerRequestType requestType() const override { return RTAPIManagerRequestTypePOST; }
};

// The service's orders per member and filter, two to a page; a step may script the next answer instead.
struct Orders
{
    std::mutex mutex;
    QString member = "A";
    QMap<QString, QStringList> rows{
        {"A/", {"a1", "a2", "a3", "a4", "a5"}},
        {"A/x", {"x1", "x2"}},
        {"A/none", {}},
        {"A/dup", {"d1", "d2", "d2", "d3"}},
        {"B/", {"b1"}},
    };
    bool omitTotal = false;
    QList<Reply> scripted; // answered first, in order
    bool holdNext = false;       // the next answer waits for `held`
    std::shared_ptr<Gate> held;  // the gate of the answer held last (opened by the test)
    // Answers chosen so far. The service lists a request before it chooses the answer, so a request it has may yet
    // take the scripted or held answer meant for a later one: the tests wait for this count, not for the request.
    int chosen = 0;

    Reply answer(const RecordedRequest &request)
    {
        std::lock_guard lock(mutex);
        ++chosen;
        Reply reply;
        if (!scripted.isEmpty()) {
            reply = scripted.takeFirst();
        } else {
            const QStringList all = rows.value(member + "/" + request.form.value("status").toString());
            const int page = request.form.value("page").toInt();
            const int size = request.form.value("rows").toInt();
            QVariantList pageRows;
            for (const QString &id : all.mid((page - 1) * size, size))
                pageRows.append(QVariantMap{{"id", id}});
            QVariantMap data{{"page", page}, {"records", all.size()}, {"rows", pageRows}};
            if (!omitTotal)
                data.insert("total", (all.size() + size - 1) / size);
            reply = Reply::ok(data);
        }
        if (std::exchange(holdNext, false)) {
            held = std::make_shared<Gate>();
            reply.gate = held->handle();
        }
        return reply;
    }
};

class PagedList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedUrl = qgetenv("TARN_API_BASE_URL");
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        service.on(kPath, [this](const RecordedRequest &request) { return orders.answer(request); });
        list.setExtraParams([this] { return filter.isEmpty() ? QVariantMap() : QVariantMap{{"status", filter}}; });
        QObject::connect(&list, &TNPagedListBase::failed, [this] { ++failures; });
        QObject::connect(&list, &TNPagedListBase::loadEnded, [this] { ++ended; });
    }
    void TearDown() override
    {
        fd::NetworkAccess::manager()->clearConnectionCache();
        fd::Settings::set("TARN_API_BASE_URL", m_savedUrl);
    }
    void script(const Reply &reply)
    {
        std::lock_guard lock(orders.mutex);
        orders.scripted.append(reply);
    }
    // Runs one step of a case: a load waits for its outcome unless it ends with "!".
    void step(const QString &step)
    {
        const bool wait = !step.endsWith('!');
        const QString name = wait ? step : step.chopped(1);
        const std::optional<qint64> lastId = AIFApiProxy::sharedInstance()->recordedRequestId();
        const int answered = service.answered();
        if (!wait && name == "reload")
            start(name, [this] { list.reload(); });
        else if (!wait && name == "more")
            start(name, [this] { list.loadMore(); });
        else if (!wait && name == "refresh")
            start(name, [this] { list.refresh(); });
        else if (name == "reload")
            list.reload();
        else if (name == "refresh")
            list.refresh();
        else if (name == "more")
            list.loadMore();
        else if (name.startsWith("filter=")) {
            filter = name.mid(7);
            list.filterChanged();
        } else if (name == "clear")
            list.clear();
        else if (name.startsWith("member=")) {
            std::lock_guard lock(orders.mutex);
            orders.member = name.mid(7);
        } else if (name.startsWith("add=")) {
            // A new order of member A, the newest: every page moves on by one.
            std::lock_guard lock(orders.mutex);
            orders.rows["A/"].prepend(name.mid(4));
        } else if (name.startsWith("drop=")) {
            std::lock_guard lock(orders.mutex);
            orders.rows["A/"].removeAll(name.mid(5));
        } else if (name.startsWith("page")) {
            // "pageN=r1,r2": the next answer is page N of a total of 3 with these rows.
            const QStringList parts = name.mid(4).split('=');
            QVariantList rows;
            for (const QString &id : parts.value(1).split(',', Qt::SkipEmptyParts))
                rows.append(QVariantMap{{"id", id}});
            script(Reply::ok(QVariantMap{{"page", parts.value(0).toInt()}, {"total", 3}, {"rows", rows}}));
        } else if (name == "slow") {
            // The next answer comes late: it is held until a later step has acted (see letHeldGo).
            std::lock_guard lock(orders.mutex);
            orders.holdNext = true;
        } else if (name == "fail")
            script(Reply::text("oops", 500));
        else if (name == "refuse")
            script(Reply::envelope("QZ99999", "请先登录"));
        else if (name == "nodata")
            script(Reply::ok());
        else if (name == "otherpage")
            script(Reply::ok(QVariantMap {
                { "page", 3 }, { "total", 3 }, { "rows", QVariantList { QVariantMap { { "id", "p3" } } } } }));
        else if (name == "beyond")
            script(Reply::ok(QVariantMap {
                { "page", 2 }, { "total", 1 }, { "rows", QVariantList { QVariantMap { { "id", "z9" } } } } }));
        else if (name == "emptypage")
            script(Reply::ok(QVariantMap{{"page", 2}, {"total", 3}, {"rows", QVariantList{}}}));
        else if (name == "nototal") {
            std::lock_guard lock(orders.mutex);
            orders.omitTotal = true;
        } else {
            ADD_FAILURE() << "unknown step " << name.toStdString();
        }
        if (wait && (name == "reload" || name == "refresh" || name == "more" || name.startsWith("filter="))) {
            // A held answer comes after this step's own answer, when the step asked for one.
            if (AIFApiProxy::sharedInstance()->recordedRequestId() != lastId) {
                EXPECT_TRUE(tarn::test::waitUntil([&] { return service.answered() > answered; }))
                    << name.toStdString();
            }
            letHeldGo();
            EXPECT_TRUE(tarn::test::waitUntil([this] { return !list.isLoading(); })) << name.toStdString();
        }
    }
    // Starts a load without waiting for its answer, but until its answer is chosen (so a cancel comes after, and
    // a held answer is this load's).
    void start(const QString &name, const std::function<void()> &load)
    {
        const int before = chosen();
        load();
        EXPECT_TRUE(tarn::test::waitUntil([&] { return chosen() > before; })) << name.toStdString();
    }
    int chosen()
    {
        std::lock_guard lock(orders.mutex);
        return orders.chosen;
    }
    // Lets the held answer (if any) go.
    void letHeldGo()
    {
        std::lock_guard lock(orders.mutex);
        if (orders.held)
            orders.held->open();
    }
    // Nothing more arrives: every answer, the held one too, has been sent; then a later request on another path.
    void barrier()
    {
        // A request sent without waiting may reach the service only now and be held then: let it go as it comes.
        EXPECT_TRUE(tarn::test::waitUntil([this] {
            letHeldGo();
            return service.answered() - answeredBeforeClear == service.count();
        }));
        service.on("barrier.do", Reply::ok());
        struct Barrier : OrderListManager
        {
            QString methodName() const override { return QStringLiteral("barrier.do"); }
        };
        TNCalls calls;
        bool done = false;
        auto manager = calls.make<Barrier>({.success = [&](RTAPIBaseManager *) { done = true; }});
        manager->loadData();
        EXPECT_TRUE(tarn::test::waitUntil([&] { return done; }));
    }
    QString shown() const
    {
        QStringList ids;
        for (const auto &order : list.rows())
            ids << order->id();
        return ids.join(' ');
    }

    FakeService service;
    int answeredBeforeClear = 0; // answers the service gave before its requests were last cleared
    Orders orders;
    QString filter;
    int failures = 0;
    int ended = 0;
    TNPagedList<TNOrderInfo> list{std::make_shared<OrderListManager>(), 2};

private:
    QByteArray m_savedUrl;
};

} // namespace

TEST_F(PagedList, FollowsThePagingRules)
{
    struct Case
    {
        const char *name;
        QStringList steps;
        QString rows;
        qint64 page;
        bool more;
        int sent;
        int failed = 0;
        int ended = -1; // loads that told their end (loadEnded); -1: not looked at
    };
    const QList<Case> cases{
        {"first load", {"reload"}, "a1 a2", 1, true, 1, 0, 1},
        {"load-more asks the next page", {"reload", "more"}, "a1 a2 a3 a4", 2, true, 2},
        {"the last page ends paging", {"reload", "more", "more"}, "a1 a2 a3 a4 a5", 3, false, 3},
        {"nothing after the last page", {"reload", "more", "more", "more"}, "a1 a2 a3 a4 a5", 3, false, 3},
        {"pull-down after the last page", {"reload", "more", "more", "reload"}, "a1 a2", 1, true, 4},
        {"load-more before a first page asks nothing", {"more"}, "", 0, false, 0, 0, 0},
        {"empty list", {"filter=none"}, "", 1, false, 1},
        {"no data is an empty page", {"nodata", "reload"}, "", 1, false, 1},
        {"an empty page after page 1 ends paging", {"reload", "emptypage", "more"}, "a1 a2", 1, false, 2},
        {"a page of one filter", {"reload", "filter=x"}, "x1 x2", 1, false, 2},
        {"a page beyond the total ends paging", {"reload", "beyond", "more"}, "a1 a2", 1, false, 2},
        {"without a total a short page is the last", {"nototal", "reload", "more", "more"}, "a1 a2 a3 a4 a5", 3,
         false, 3},
        {"a failure keeps rows and page", {"reload", "fail", "more"}, "a1 a2", 1, true, 2, 1, 2},
        {"a refusal keeps rows and page", {"reload", "more", "refuse", "reload"}, "a1 a2 a3 a4", 2, true, 3, 1},
        {"no duplicate rows", {"filter=dup", "more"}, "d1 d2 d3", 2, false, 2},
        {"an answer for another page is dropped", {"reload", "otherpage", "more"}, "a1 a2", 1, true, 2, 0, 2},
        {"a stale load-more is dropped", {"reload", "slow", "more!", "reload"}, "a1 a2", 1, true, 3},
        {"a filter change while loading", {"reload", "slow", "more!", "filter=x"}, "x1 x2", 1, false, 3, 0, 2},
        {"a filter change during the first load", {"slow", "reload!", "filter=x"}, "x1 x2", 1, false, 2},
        {"another member after logout", {"reload", "more", "clear", "member=B", "reload"}, "b1", 1, false, 3},
        {"logout while loading", {"slow", "reload!", "clear", "member=B"}, "", 0, false, 1, 0, 1},
        // An appearance: the pages held are asked again and take the place of the rows at once.
        {"a refresh before the first page is a first load", {"refresh"}, "a1 a2", 1, true, 1, 0, 1},
        {"a refresh asks the pages held again", {"reload", "more", "add=a0", "refresh"}, "a0 a1 a2 a3", 2, true, 4,
         0, 3},
        {"a refresh after the last page", {"reload", "more", "more", "add=a0", "refresh"}, "a0 a1 a2 a3 a4 a5", 3,
         false, 6},
        {"a refresh stops where the service's pages end", {"reload", "more", "more", "drop=a5", "drop=a4", "refresh"},
         "a1 a2 a3", 2, false, 5},
        {"a refresh shows no row twice", {"reload", "more", "page1=a1,a2", "page2=a2,a3", "refresh"}, "a1 a2 a3", 2,
         true, 4},
        {"a failed refresh keeps rows and page", {"reload", "more", "fail", "refresh"}, "a1 a2 a3 a4", 2, true, 3, 1},
        {"a failure on a later page of a refresh keeps rows and page",
         {"reload", "more", "add=a0", "page1=a0,a1", "fail", "refresh"}, "a1 a2 a3 a4", 2, true, 4, 1},
        {"a pull-down during a refresh counts alone", {"reload", "more", "slow", "refresh!", "reload"}, "a1 a2", 1,
         true, 4},
        {"a filter change during a refresh", {"reload", "more", "slow", "refresh!", "filter=x"}, "x1 x2", 1, false, 4},
        {"logout during a refresh", {"reload", "more", "slow", "refresh!", "clear"}, "", 0, false, 3},
        {"load-more waits for a refresh", {"reload", "slow", "refresh!", "more"}, "a1 a2", 1, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list per case, as a screen would have.
        filter.clear();
        {
            std::lock_guard lock(orders.mutex);
            orders.member = "A";
            orders.omitTotal = false;
            orders.scripted.clear();
            orders.holdNext = false;
            orders.held.reset();
            orders.rows["A/"] = QStringList{"a1", "a2", "a3", "a4", "a5"};
        }
        list.clear();
        failures = 0;
        ended = 0;
        answeredBeforeClear = service.answered();
        service.clear();
        for (const QString &s : c.steps)
            step(s);
        barrier();
        EXPECT_FALSE(list.isLoading());
        EXPECT_EQ(shown(), c.rows);
        EXPECT_EQ(list.page(), c.page);
        EXPECT_EQ(list.hasMore(), c.more);
        EXPECT_EQ(service.count(kPath), c.sent);
        EXPECT_EQ(failures, c.failed);
        if (c.ended >= 0) {
            EXPECT_EQ(ended, c.ended);
        }
        EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    }
}

TEST_F(PagedList, CountsOnlyTheLatestLoadWhateverPolicyItsManagerDeclares)
{
    for (const RTAPIRepeatPolicy policy :
         {RTAPIRepeatPolicy::SendEvery, RTAPIRepeatPolicy::IgnoreWhileLoading, RTAPIRepeatPolicy::CancelAndResend}) {
        SCOPED_TRACE(int(policy));
        service.clear();
        const int answeredBefore = service.answered();
        auto manager = std::make_shared<OrderListManager>();
        manager->setRepeatPolicy(policy);
        TNPagedList<TNOrderInfo> own{manager, 2};
        EXPECT_EQ(manager->repeatPolicy(), policy) << "the list leaves the declared policy";
        QString ownFilter;
        own.setExtraParams([&] { return ownFilter.isEmpty() ? QVariantMap() : QVariantMap{{"status", ownFilter}}; });
        // Page 1 of all orders is held at the service while the filter changes.
        tarn::test::Gate gate;
        Reply held = Reply::ok(QVariantMap{{"page", 1}, {"total", 1}, {"rows", QVariantList{QVariantMap{{"id", "old"}}}}});
        held.gate = gate.handle();
        script(held);
        const int chosenBefore = chosen();
        own.reload();
        // Its answer chosen, not only its request arrived: else the filter's request could take the held answer.
        ASSERT_TRUE(tarn::test::waitUntil([&] { return chosen() > chosenBefore; }));
        ownFilter = "x";
        own.filterChanged();
        ASSERT_TRUE(service.waitForRequests(2, kPath)) << "the filter's page is sent while the first is held";
        TARN_WAIT_UNTIL(!own.isLoading());
        gate.open();
        TARN_WAIT_UNTIL(service.answered() >= answeredBefore + 2);
        tarn::test::settle();
        QStringList ids;
        for (const auto &order : own.rows())
            ids << order->id();
        EXPECT_EQ(ids, (QStringList{"x1", "x2"}));
        EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    }
}

TEST_F(PagedList, ShowsLoadingForTheScreenUntilTheLoadEndsAndLeavesAnotherKindOfMessage)
{
    // The messages' own time stands still: only the list could take them away.
    fd::Clock::setForTesting(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    struct ResetClock
    {
        ~ResetClock()
        {
            fd::Clock::resetForTesting();
            tk::MessageOverlay::dismiss();
        }
    } resetClock;
    using Kind = tk::MessageOverlay::Kind;
    QObject screen;
    QObject other;
    struct Case
    {
        const char *name;
        std::function<void()> before;
        bool fails;
        Kind during;
        QString duringText;
        Kind after;
    };
    const QList<Case> cases{
        {"nothing shown", [] {}, false, Kind::Info, "加载中...", Kind::None},
        {"another's spinner gives way", [&] { tk::MessageOverlay::showInfo("保存中...", &other); }, false, Kind::Info,
         "加载中...", Kind::None},
        {"a failed load ends it too", [] {}, true, Kind::Info, "加载中...", Kind::None},
        {"an error keeps its time", [] { tk::MessageOverlay::showError("网络未连接"); }, false, Kind::Error,
         "网络未连接", Kind::Error},
        {"a success keeps its time", [] { tk::MessageOverlay::showSuccess("评价成功"); }, false, Kind::Success,
         "评价成功", Kind::Success},
    };
    tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tk::MessageOverlay::dismiss();
        c.before();
        if (c.fails)
            script(Reply::text("oops", 500));
        list.showLoading(&screen);
        list.reload();
        EXPECT_EQ(overlay->kind(), c.during);
        EXPECT_EQ(overlay->text(), c.duringText);
        TARN_WAIT_UNTIL(!list.isLoading());
        tarn::test::settle();
        EXPECT_EQ(overlay->kind(), c.after);
    }
}

TEST_F(PagedList, SendsThePageParametersWithTheFilter)
{
    filter = "x";
    step("reload");
    RecordedRequest sent = service.last(kPath);
    EXPECT_EQ(sent.form.value("page").toString(), "1");
    EXPECT_EQ(sent.form.value("rows").toString(), "2");
    EXPECT_EQ(sent.form.value("status").toString(), "x");
    filter.clear();
    step("filter=");
    step("more");
    sent = service.last(kPath);
    EXPECT_EQ(sent.form.value("page").toString(), "2");
    EXPECT_FALSE(sent.form.contains("status"));
    EXPECT_EQ(list.askedParams(), (QVariantMap{{"page", 2}, {"rows", 2}}));
}

TEST_F(PagedList, ListWithoutPagesTakesTheWholeArray)
{
    service.on(kPath, Reply::ok(QVariantList{QVariantMap{{"id", "c1"}}, QVariantMap{{"id", "c2"}}, "no row"}));
    TNPagedList<TNOrderInfo> whole{std::make_shared<OrderListManager>(), 0};
    int changes = 0;
    QObject::connect(&whole, &TNPagedListBase::changed, [&] { ++changes; });
    whole.reload();
    TARN_WAIT_UNTIL(!whole.isLoading());
    EXPECT_EQ(whole.count(), 2);
    EXPECT_FALSE(whole.hasMore());
    EXPECT_TRUE(service.last(kPath).form.isEmpty()) << "no page parameters";
    EXPECT_EQ(changes, 1);
    // A filter on the held rows asks nothing.
    whole.setShown([](const TNOrderInfo &order) { return order.id() == "c2"; });
    EXPECT_EQ(whole.count(), 1);
    EXPECT_EQ(whole.at(0)->id(), "c2");
    EXPECT_EQ(whole.allRows().size(), 2);
    EXPECT_EQ(service.count(kPath), 1);
}

namespace {

// A screen with one row of its own (a filter row) above the list's rows.
class OrdersScreen : public TNTableViewController
{
public:
    TNPagedList<TNOrderInfo> orders{std::make_shared<OrderListManager>(), 2};

protected:
    QStringList makeCellIdArray() const override { return {QStringLiteral("TNSeparatorLineCell")}; }
    void viewDidLoad() override
    {
        TNTableViewController::viewDidLoad();
        tableView()->setCellReuse(tk::TableView::CellReuse::ByIdentifier);
        orders.bind(tableView(), {.emptyText = QStringLiteral("暂无运单"), .headerRows = headerRowCount()});
        orders.reload();
    }
    int dataRowCount() const override { return orders.count(); }
    tk::TableViewCell *dataCell(tk::TableView *table, const tk::IndexPath &indexPath, int row) override
    {
        tk::TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("TNSeparatorLineCell"), indexPath);
        cell->setObjectName(orders.at(row)->id());
        return cell;
    }
};

} // namespace

TEST_F(PagedList, BoundToATableDrivesHeaderFooterAndEmptyView)
{
    filter = "none";
    tk::Window window;
    QPointer<OrdersScreen> screen = new OrdersScreen;
    screen->orders.setExtraParams([this] {
        return filter.isEmpty() ? QVariantMap() : QVariantMap { { "status", filter } };
    });
    window.setRootViewController(new tk::NavigationController(screen));
    window.makeKeyAndVisible();
    TARN_WAIT_UNTIL(screen->orders.isLoaded());
    tarn::test::settle();
    tk::TableView *table = screen->tableView();
    TNEmptyView *empty = screen->orders.emptyView();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->titleLabel()->text(), "暂无运单");
    const QRect headerRow = table->rectForRowAtIndexPath(tk::IndexPath(0, 0));
    EXPECT_GE(empty->geometry().top(), table->viewport()->geometry().top() + headerRow.height())
        << "the screen's own row stays uncovered";
    tk::LoadMoreFooter *footer = tk::LoadMoreFooter::of(table);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(screen->orders.loadMoreFooter(), footer);
    EXPECT_EQ(screen->orders.refreshHeader(), tk::RefreshHeader::of(table));
    EXPECT_TRUE(footer->isFooterHidden());

    // A pull-down with rows to show.
    filter.clear();
    tk::RefreshHeader *header = tk::RefreshHeader::of(table);
    ASSERT_NE(header, nullptr);
    header->beginRefreshing();
    EXPECT_TRUE(header->isRefreshing());
    TARN_WAIT_UNTIL(!screen->orders.isLoading());
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->cellForRowAtIndexPath(tk::IndexPath(2, 0))->objectName(), "a2");
    EXPECT_FALSE(footer->isFooterHidden());
    EXPECT_EQ(footer->state(), tk::LoadMoreFooter::State::Idle);

    // The footer loads the rest; the last page leaves it at "no more".
    for (int i = 0; i < 2; ++i) {
        footer->beginRefreshing();
        TARN_WAIT_UNTIL(!screen->orders.isLoading());
    }
    EXPECT_EQ(table->numberOfRowsInSection(0), 6);
    EXPECT_EQ(footer->state(), tk::LoadMoreFooter::State::NoMoreData);

    // A failed pull-down stops the header and keeps every row.
    script(Reply::text("oops", 500));
    header->beginRefreshing();
    TARN_WAIT_UNTIL(!screen->orders.isLoading());
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_EQ(table->numberOfRowsInSection(0), 6);
    EXPECT_EQ(footer->state(), tk::LoadMoreFooter::State::NoMoreData);
}

TEST_F(PagedList, GoneWhileLoadingLeavesNothingPending)
{
    step("slow");
    auto gone = std::make_unique<TNPagedList<TNOrderInfo>>(std::make_shared<OrderListManager>(), 2);
    int changes = 0, endedWithIt = 0;
    QObject::connect(gone.get(), &TNPagedListBase::changed, [&] { ++changes; });
    // Whoever shows "加载中..." for the load hears that it is over.
    QObject::connect(gone.get(), &TNPagedListBase::loadEnded, [&] { ++endedWithIt; });
    gone->reload();
    EXPECT_TRUE(gone->isLoading());
    gone.reset();
    EXPECT_EQ(endedWithIt, 1);
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    barrier();
    EXPECT_EQ(changes, 0);
}
