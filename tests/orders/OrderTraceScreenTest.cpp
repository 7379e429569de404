// The order trace screen against the fake service: "orderTrack/list.do" once with the order number, its entries and
// their track points flattened into one timeline (entry, its points, next entry), the first-row and last-row marks
// counted over all rows, only the first row's hairline, unreadable elements left out, a point without province;
// a failure leaves the timeline empty without a message; without an order number nothing is asked.
#include <gtest/gtest.h>

#include "OrderDetailTestSupport.h"
#include "net/AIFApiProxy.h"
#include "orders/TNOrderTraceViewController.h"
#include "orders/TNOrderTransportTraceCell.h"
#include "orders/TNOrderWorkflowTraceCell.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/NavigationItem.h"
#include "support/FakeService.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Reply;

namespace {

// Builds one trace entry shaped like a service element; the content is derived from the title, so
// "装货" gives the detail text "装货的说明", and every entry carries the same date that row checks
// expect.
QVariantMap entry(const QString &title, const QVariantList &points = {})
{
    return {{"title", title}, {"content", title + "的说明"}, {"date", "2026-12-12 10:00:00"}, {"trackPoints", points}};
}

// Builds one track point; the content is "车辆途经" plus the city, so 杭州市 gives "车辆途经杭州市".
QVariantMap point(const QVariant &province, const QString &city, const QString &type)
{
    QVariantMap p{{"recordTime", "2026-12-12 11:30:00"}, {"city", city}, {"type", type}, {"content", "车辆途经" + city}};
    // An invalid province leaves the key out entirely instead of sending an empty value, which is
    // how the case of a point without province is built.
    if (province.isValid())
        p.insert("province", province);
    return p;
}

class OrderTraceScreen : public ::testing::Test
{
protected:
    // Points the API base URL at this fixture's own fake service before any screen is created, so
    // every request of the test reaches it.
    void SetUp() override { fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8()); }
    void TearDown() override
    {
        // Messages and open connections are cleared after each test so nothing shown or pending
        // carries into the next one.
        ordertest::clearMessages();
        ordertest::closeConnections();
    }
    TNOrderTraceViewController *open(const QString &orderNo)
    {
        // The order number is set before the push, so it is already in place when the screen
        // appears on the stage.
        auto *trace = new TNOrderTraceViewController;
        trace->setOrderNo(orderNo);
        stage.push(trace);
        return trace;
    }
    // "W:<title>" for an entry row, "P:<place>" for a point row, in table order.
    static QStringList rows(TNOrderTraceViewController *trace)
    {
        QStringList list;
        // Only section 0 is read: the whole timeline is one section.
        const int n = trace->tableView()->numberOfRowsInSection(0);
        for (int i = 0; i < n; ++i) {
            tk::TableViewCell *cell = trace->tableView()->cellForRowAtIndexPath(tk::IndexPath(i, 0));
            // A cell of any other class adds nothing, so an unexpected row type shows up as a
            // shorter list rather than a wrong entry.
            if (auto *w = qobject_cast<TNOrderWorkflowTraceCell *>(cell))
                list << "W:" + w->titleLabel()->text();
            else if (auto *p = qobject_cast<TNOrderTransportTraceCell *>(cell))
                list << "P:" + p->locationLabel()->text();
        }
        return list;
    }

    FakeService service;
    ordertest::Stage stage;
};

struct FlattenCase
{
    const char *name;
    QVariant data;
    QStringList rows;
};

} // namespace

TEST_F(OrderTraceScreen, EntriesAndTheirPointsAreFlattenedIntoOneTimeline)
{
    // Tracing "two and zero points": entry 装货 is followed by its two points, then 送达, giving four
    // rows. A point row reads "province city", so a missing province leaves a leading space, "P:
    // 广州市". Only map elements count as entries: 42, a string, an invalid value and a nested list
    // are dropped, and data that is a map rather than a list gives no rows.
    const FlattenCase cases[] = {
        {"empty list", QVariantList(), {}},
        {"two and zero points",
         QVariantList{entry("装货", {point("上海市", "上海市", "装货"), point("浙江省", "杭州市", "在途")}), entry("送达")},
         {"W:装货", "P:上海市 上海市", "P:浙江省 杭州市", "W:送达"}},
        {"entries without points follow each other",
         QVariantList{entry("下单"), entry("付款"), entry("装货", {point("上海市", "上海市", "装货")})},
         {"W:下单", "W:付款", "W:装货", "P:上海市 上海市"}},
        {"a point without province", QVariantList{entry("运输", {point(QVariant(), "广州市", "在途")})},
         {"W:运输", "P: 广州市"}},
        {"elements that are no entry are left out",
         QVariantList{42, "下单", QVariant(), entry("付款"), QVariantList{1}}, {"W:付款"}},
        {"data that is no list", QVariantMap{{"title", "下单"}}, {}},
    };
    for (const FlattenCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case makes the "exactly one list request" check hold for that case alone.
        service.clear();
        service.on("orderTrack/list.do", Reply::ok(c.data));
        auto *trace = open("TN7");
        // Waiting for both the count and an empty proxy queue ensures the reply has been handled
        // before rows are read; settle then lets the table reload.
        TARN_WAIT_UNTIL(service.count("orderTrack/list.do") == 1 && AIFApiProxy::sharedInstance()->pendingCount() == 0);
        tarn::test::settle();
        EXPECT_EQ(service.last("orderTrack/list.do").form.value("orderNo"), "TN7");
        EXPECT_EQ(rows(trace), c.rows);
        // traceVoList holds one element per row, entries and points alike, so its size equals the
        // row count.
        EXPECT_EQ(int(trace->traceVoList().size()), c.rows.size());
        // Backing out to the root lets the next case push a fresh screen onto the same stage.
        ASSERT_TRUE(ui::tapBack(stage.navigation));
        TARN_WAIT_UNTIL(stage.top() == stage.root);
    }
}

TEST_F(OrderTraceScreen, FirstAndLastMarksCountEveryRowAndOnlyTheFirstRowShowsItsHairline)
{
    service.on("orderTrack/list.do",
               Reply::ok(QVariantList{entry("装货", {point("上海市", "上海市", "装货"), point("浙江省", "杭州市", "在途")}),
                                      entry("送达")}));
    auto *trace = open("TN7");
    // Four rows: two entries plus the first entry's two points.
    TARN_WAIT_UNTIL(trace->tableView()->numberOfRowsInSection(0) == 4);
    EXPECT_EQ(trace->navigationItem()->title(), "运单轨迹");
    auto cellAt = [&](int row) { return trace->tableView()->cellForRowAtIndexPath(tk::IndexPath(row, 0)); };
    auto *first = qobject_cast<TNOrderWorkflowTraceCell *>(cellAt(0));
    auto *last = qobject_cast<TNOrderWorkflowTraceCell *>(cellAt(3));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // First and last are counted over all rows, not per entry: the last row is the second entry,
    // and the point rows in between are neither.
    EXPECT_TRUE(first->isFirst());
    EXPECT_FALSE(first->isLast());
    // Only the first row's flow line starts 10 down; every other row's line starts at 0, and a
    // point row's line spans the full content height.
    EXPECT_EQ(first->flowLineTop(), 10);
    EXPECT_EQ(first->flowLineView()->y(), 10);
    EXPECT_FALSE(first->bottomLine()->isHidden());
    EXPECT_EQ(first->timeLabel()->text(), "2026-12-12 10:00:00");
    EXPECT_EQ(first->detailLabel()->text(), "装货的说明");
    EXPECT_FALSE(last->isFirst());
    EXPECT_TRUE(last->isLast());
    EXPECT_EQ(last->flowLineView()->y(), 0);
    // The last row alone hides its bottom line, so nothing hangs below the end of the timeline.
    EXPECT_TRUE(last->bottomLine()->isHidden());
    for (int row : {1, 2}) {
        auto *p = qobject_cast<TNOrderTransportTraceCell *>(cellAt(row));
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->bottomLine()->isHidden());
        EXPECT_EQ(p->flowLineView()->y(), 0);
        EXPECT_EQ(p->flowLineView()->height(), p->contentView()->height());
        EXPECT_EQ(p->timeLabel()->text(), "2026-12-12 11:30:00");
    }
    // A point's detail text is "[type] content": type 在途 and content 车辆途经杭州市 give "[在途] 车辆途经杭州市".
    EXPECT_EQ(qobject_cast<TNOrderTransportTraceCell *>(cellAt(2))->detailLabel()->text(), "[在途] 车辆途经杭州市");
    ui::saveShot(&stage.window, "order_trace");
}

TEST_F(OrderTraceScreen, AFailureLeavesTheTimelineEmptyWithoutAMessage)
{
    // Both a service error envelope and a plain HTTP 500 text reply must end the same way.
    for (const Reply &reply : {Reply::envelope("QZ10004", "运单不存在"), Reply::text("oops", 500)}) {
        service.clear();
        service.on("orderTrack/list.do", reply);
        auto *trace = open("TN7");
        TARN_WAIT_UNTIL(service.count("orderTrack/list.do") == 1 && AIFApiProxy::sharedInstance()->pendingCount() == 0);
        tarn::test::settle();
        EXPECT_EQ(trace->tableView()->numberOfRowsInSection(0), 0);
        // Neither failure shows an error message.
        EXPECT_TRUE(ordertest::errorShown().isEmpty());
        ASSERT_TRUE(ui::tapBack(stage.navigation));
        TARN_WAIT_UNTIL(stage.top() == stage.root);
    }
}

TEST_F(OrderTraceScreen, WithoutAnOrderNumberNothingIsAsked)
{
    service.on("orderTrack/list.do", Reply::ok(QVariantList{entry("下单")}));
    auto *trace = open(QString());
    // This is checked without waiting: the manager refuses before sending, so nothing is ever
    // pending, and it records the refusal as incorrect parameters.
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    EXPECT_EQ(trace->orderTraceListManager()->errorType(), RTAPIManagerErrorTypeIncorrectParams);
    // A screen with a number, opened after it, is answered: the first one sent nothing meanwhile.
    open("TN8");
    TARN_WAIT_UNTIL(service.count("orderTrack/list.do") == 1);
    EXPECT_EQ(service.last("orderTrack/list.do").form.value("orderNo"), "TN8");
    // The TN8 reply does not reach the first screen, whose table stays empty.
    EXPECT_EQ(trace->tableView()->numberOfRowsInSection(0), 0);
}
