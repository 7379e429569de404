// The order detail screen against the fake service: handed an order it sends nothing and shows that object in its
// four sections; handed a number it shows no rows until "order/get.do" answers, then all at once, and "订单不存在" on
// any failure; with neither it stays empty; the trace row opens the trace for the order's number and the other
// rows do nothing; coming back neither asks again nor changes the rows.
#include <gtest/gtest.h>

#include "OrderDetailTestSupport.h"
#include "net/AIFApiProxy.h"
#include "platform/foundation/Settings.h"
#include "ui/TNCargoListItemCell.h"
#include "orders/TNOrderDetailHeaderCell.h"
#include "orders/TNOrderDetailTraceCell.h"
#include "orders/TNOrderTraceViewController.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "support/FakeService.h"

namespace ui = tarn::test::ui;
using namespace detailtest;
using tarn::test::FakeService;
using tarn::test::Reply;

namespace {

// Each test gets a fresh fake service and stage; the detail's requests reach the service through
// the base URL set in SetUp.
class OrderDetailScreen : public ::testing::Test
{
protected:
    // Points the API base URL at the fake service before any screen is built.
    void SetUp() override { fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8()); }
    // Drops messages the screen showed and closes the connections left open, so the next test
    // starts without them.
    void TearDown() override
    {
        ordertest::clearMessages();
        ordertest::closeConnections();
    }
    // Row count of each section in order. With the base order this is {4, 2, 1, 1}: four rows in
    // section 0 (the trace row is index 3), two cargo rows, one picture row and one remark row.
    static QList<int> rowsPerSection(TNOrderDetailViewController *detail)
    {
        QList<int> rows;
        for (int s = 0; s < TNOrderDetailViewController::SectionCount; ++s)
            rows << detail->tableView()->numberOfRowsInSection(s);
        return rows;
    }

    FakeService service;
    ordertest::Stage stage;
};

} // namespace

TEST_F(OrderDetailScreen, OpenedWithAnOrderSendsNothingAndShowsThatObject)
{
    const auto given = order();
    auto *detail = openDetail(stage, given);
    // Nothing is pending at the proxy right after the push, so no request was sent.
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    EXPECT_EQ(detail->navigationItem()->title(), "运单详情");
    // shared_ptr equality here means the same object handed over, not an equal copy.
    EXPECT_EQ(detail->orderInfo(), given) << "the very object handed over";
    EXPECT_EQ(rowsPerSection(detail), (QList<int>{4, 2, 1, 1}));
    // Rows are estimated at 140 high.
    EXPECT_EQ(detail->tableView()->estimatedRowHeight(), 140);

    // The cargo rows are the order flow's rows, numbered from 1.
    for (int row = 0; row < 2; ++row) {
        auto *cargo = qobject_cast<TNCargoListItemCell *>(
            detail->tableView()->cellForRowAtIndexPath(tk::IndexPath(row, TNOrderDetailViewController::CargoSection)));
        ASSERT_NE(cargo, nullptr);
        // Row r shows cargos()[r] of the given order, and its number is r + 1.
        EXPECT_EQ(cargo->cargos(), given->cargos().at(row));
        EXPECT_EQ(cargo->number(), row + 1);
    }
    // Only the cargo section has a header: a label with the count of cargo items.
    auto *title = qobject_cast<tk::Label *>(
        detail->tableView()->headerViewForSection(TNOrderDetailViewController::CargoSection));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "运单货物 (2)");
    // Waited for rather than read at once, since the font size is not yet 15 when the check
    // starts.
    TARN_WAIT_UNTIL(tk::Font::sizeOf(title->font()) == 15);
    EXPECT_EQ(title->textColor(), QColor(0x303030));
    for (int s : {0, 2, 3})
        EXPECT_EQ(detail->tableView()->headerViewForSection(s), nullptr) << s;
    ui::saveShot(&stage.window, "order_detail");

    // Checked again after settling, so no request sent later would go unnoticed.
    tarn::test::settle();
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    EXPECT_EQ(service.count("order/get.do"), 0);
}

TEST_F(OrderDetailScreen, OpenedWithANumberShowsNoRowsUntilTheAnswer)
{
    service.on("order/get.do", Reply::ok(orderDictionary()));
    // Built by hand so that only the number is set; the push should start the request at once.
    auto *detail = new TNOrderDetailViewController;
    detail->setOrderNo("TN20261213000007");
    stage.navigation->pushViewController(detail, true);
    // Asked at once, nothing shown before the answer.
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 1);
    EXPECT_EQ(rowsPerSection(detail), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(detail->tableView()->headerViewForSection(TNOrderDetailViewController::CargoSection), nullptr);

    // orderInfo stays null until the answer arrives, then all sections fill together.
    TARN_WAIT_UNTIL(detail->orderInfo() != nullptr);
    EXPECT_EQ(rowsPerSection(detail), (QList<int>{4, 2, 1, 1}));
    EXPECT_EQ(service.count("order/get.do"), 1);
    // The number travels in the form field "orderNo".
    EXPECT_EQ(service.last("order/get.do").form.value("orderNo"), "TN20261213000007");
    EXPECT_EQ(detail->cellForClass<TNOrderDetailHeaderCell>()->orderNoLabel()->text(),
              "运单编号: TN20261213000007");
    EXPECT_TRUE(ordertest::errorShown().isEmpty());
}

TEST_F(OrderDetailScreen, AFailedLoadShowsOrderMissingAndNoRows)
{
    struct Case
    {
        const char *name;
        Reply reply;
        QString shown;
    };
    // A 200 answer whose JSON is cut off, so it cannot be parsed.
    Reply broken = Reply::text("{\"status\":", 200, "application/json");
    const Case cases[] = {
        {"refused by the service", Reply::envelope("QZ10004", "运单不存在"), "订单不存在"},
        {"server error", Reply::text("oops", 500), "订单不存在"},
        {"broken answer", broken, "订单不存在"},
        // Accepted, but nothing that reads as an order: empty without a message.
        {"data null", Reply::ok(), ""},
        {"data not an object", Reply::ok(QVariantList{1, 2}), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages and the service's rules and records are reset, so a count of 1 means this
        // case's own request.
        ordertest::clearMessages();
        service.clear();
        service.on("order/get.do", c.reply);
        auto *detail = openDetail(stage, nullptr, "TN1");
        // The service has seen the request and the proxy holds none, so its answer has been
        // handled.
        TARN_WAIT_UNTIL(service.count("order/get.do") == 1 && AIFApiProxy::sharedInstance()->pendingCount() == 0);
        // Lets any error message finish showing before it is read.
        tarn::test::settle();
        EXPECT_EQ(ordertest::errorShown(), c.shown);
        EXPECT_EQ(detail->orderInfo(), nullptr);
        EXPECT_EQ(rowsPerSection(detail), (QList<int>{0, 0, 0, 0}));
        ASSERT_TRUE(ui::tapBack(stage.navigation));
        TARN_WAIT_UNTIL(stage.top() == stage.root);
    }
}

TEST_F(OrderDetailScreen, WithNeitherOrderNorNumberItAsksNothingAndStaysEmpty)
{
    // No order and an empty number: openDetail sets neither.
    auto *detail = openDetail(stage, nullptr);
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    EXPECT_EQ(rowsPerSection(detail), (QList<int>{0, 0, 0, 0}));
}

TEST_F(OrderDetailScreen, AnOrderWithoutCargoOrPicturesKeepsTheCargoTitle)
{
    QVariantMap dictionary = with(orderDictionary(), "cargos", QVariantList());
    dictionary = with(dictionary, "cargo_img", QVariantList());
    auto *detail = openDetail(stage, order(dictionary));
    // Empty cargo and picture lists leave sections 1 and 2 with no rows; the four top rows and the
    // remark stay.
    EXPECT_EQ(rowsPerSection(detail), (QList<int>{4, 0, 0, 1}));
    auto *title = qobject_cast<tk::Label *>(
        detail->tableView()->headerViewForSection(TNOrderDetailViewController::CargoSection));
    ASSERT_NE(title, nullptr);
    // The cargo header stays, with a count of 0.
    EXPECT_EQ(title->text(), "运单货物 (0)");
}

TEST_F(OrderDetailScreen, TheTraceRowOpensTheTraceAndComingBackChangesNothing)
{
    // The trace screen asks "orderTrack/list.do", so it gets an empty list.
    service.on("orderTrack/list.do", Reply::ok(QVariantList()));
    auto *detail = openDetail(stage, order());
    // Header, times and contacts do nothing when tapped.
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(ui::selectRow(detail->tableView(), tk::IndexPath(row, 0)));
        tarn::test::settle();
        EXPECT_EQ(stage.top(), detail) << row;
        // After the tap the row is no longer selected, and the screen on top is still the detail.
        EXPECT_FALSE(detail->tableView()->indexPathForSelectedRow().isValid()) << row;
    }
    // Found by cell id rather than by a fixed index.
    const int traceRow = detail->rowOfCellId("TNOrderDetailTraceCell");
    ASSERT_EQ(traceRow, 3);
    auto *traceCell = detail->cellForClass<TNOrderDetailTraceCell>();
    EXPECT_EQ(traceCell->titleLabel()->text(), "运单轨迹");
    EXPECT_EQ(traceCell->accessoryType(), tk::TableViewCell::AccessoryType::DisclosureIndicator);
    ASSERT_TRUE(ui::selectRow(detail->tableView(), tk::IndexPath(traceRow, 0)));
    auto *trace = ui::waitForScreen<TNOrderTraceViewController>(stage.navigation);
    ASSERT_NE(trace, nullptr);
    // The trace is opened with the order's own id.
    EXPECT_EQ(trace->orderNo(), "TN20261213000007");
    TARN_WAIT_UNTIL(service.count("orderTrack/list.do") == 1);

    // Kept so the return can be checked to show the same object.
    const auto shown = detail->orderInfo();
    ASSERT_TRUE(ui::tapBack(stage.navigation));
    TARN_WAIT_UNTIL(stage.top() == detail);
    EXPECT_EQ(detail->orderInfo(), shown);
    EXPECT_EQ(rowsPerSection(detail), (QList<int>{4, 2, 1, 1}));
    tarn::test::settle();
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    // Coming back sends no "order/get.do".
    EXPECT_EQ(service.count("order/get.do"), 0);
}

TEST_F(OrderDetailScreen, LeavingWhileTheOrderLoadsLeavesNothingPending)
{
    // With hang set the service keeps the answer back, so the request is still open when the
    // screen is left.
    Reply slow = Reply::ok(orderDictionary());
    slow.hang = true;
    service.on("order/get.do", slow);
    openDetail(stage, nullptr, "TN1");
    // Left only after the service has received the request.
    TARN_WAIT_UNTIL(service.count("order/get.do") == 1);
    ASSERT_TRUE(ui::tapBack(stage.navigation));
    TARN_WAIT_UNTIL(stage.top() == stage.root);
    // After leaving, no request stays pending at the proxy.
    TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);
    // Leaving during the load shows no error.
    EXPECT_TRUE(ordertest::errorShown().isEmpty());
}
