// The waybill list's kept row: it shows what the order's own row shows, keeps no order model, and gives back the
// whole order (for the detail and the payment screen) equal to the one read from the page, the same object while
// it is held; an order the model refuses makes no row.
#include <gtest/gtest.h>

#include "WaybillTestSupport.h"
#include "model/TNJsonDocument.h"
#include "orders/TNOrderListItemCell.h"
#include "orders/TNOrderListRow.h"

namespace {

// Collects every label's text, plus the action button's title only when the button is visible
// within the cell, so a hidden button with a title still compares as empty.
QStringList textsOf(const TNOrderListItemCell &cell)
{
    return {cell.cargoNameLabel()->text(),   cell.senderCityLabel()->text(),    cell.receiverCityLabel()->text(),
            cell.priceLabel()->text(),       cell.deadlineLabel()->text(),      cell.cargoTypeLabel()->text(),
            cell.cargoNumberLabel()->text(), cell.cargoQuantityLabel()->text(), cell.statusLabel()->text(),
            cell.actionButton()->isVisibleTo(&cell) ? cell.actionButton()->currentTitle() : QString()};
}

} // namespace

TEST(WaybillListRow, ShowsTheOrdersTextsAndGivesTheWholeOrderBack)
{
    struct Case
    {
        const char *what;
        const char *json;
    };
    const Case cases[] = {
        {"heavy cargo waiting for payment",
         R"({"id":"TN1","outer_status":128,"outer_status_name":"待付款","sender":{"city":"武汉市","name":"张三",
             "phone":"13800138000"},"receiver":{"city":"广州市"},"price":1234.5,"payAmount":100,
             "logisticsInfo":{"expected_arrive_time":48,"driver_name":"李四"},"order_time":1456790400000,
             "cargos":[{"name":"纯棉布匹","format_no":"0","weight":12.7,"count":40,"type_name":"纺织品"},
                       {"name":"第二项","format_no":"1","volume":3}],"remark":"轻放\n\"易碎\"","cargo_img":[]})"},
        {"light cargo, no price, numbers as texts and texts as numbers",
         R"({"id":20160301000001,"outer_status":"512","outer_status_name":"待装货","sender":{"city":420100},
             "receiver":{"city":"北京市"},"logisticsInfo":{"expected_arrive_time":0},
             "cargos":[{"name":"棉被","format_no":"1","volume":0.5,"count":0}],"insure":0.1,"cargo_price":1e300,
             "total":"12.0","valuation":{"score":4.5}})"},
        {"no cargo, no contacts", R"({"id":"TN3","outer_status":268435456,"outer_status_name":"已完成"})"},
        {"the same key twice: the last counts", R"({"id":"TN4","price":1,"price":2.25,"outer_status":4096})"},
    };
    // Both cells are reused across all cases, so each set call must overwrite every text left by
    // the previous case.
    TNOrderListItemCell fromRow;
    TNOrderListItemCell fromOrder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<const TNJsonDocument> page = TNJsonDocument::parse(QByteArray(c.json));
        ASSERT_NE(page, nullptr);
        const std::shared_ptr<TNOrderInfo> read = TNOrderInfo::initWithJson(page->root());
        ASSERT_NE(read, nullptr);
        const std::shared_ptr<TNOrderListRow> row = TNOrderListRow::initWithJson(page->root());
        ASSERT_NE(row, nullptr);
        // The page is released before the row is used, so any text the row shows must come from
        // what it copied when it was made.
        page.reset(); // the row reads nothing of the page after it is made

        fromRow.setOrderRow(row);
        fromOrder.setOrderInfo(read);
        EXPECT_EQ(textsOf(fromRow), textsOf(fromOrder));
        EXPECT_EQ(row->id(), read->id());
        EXPECT_EQ(row->outer_status(), read->outer_status());

        // The shared_ptr that order() returns is dropped at the end of this statement; the
        // weak_ptr expiring shows that nothing else, the row included, keeps the order alive.
        std::weak_ptr<TNOrderInfo> gone = row->order();
        EXPECT_TRUE(gone.expired()) << "the row keeps no order model";
        const std::shared_ptr<TNOrderInfo> whole = row->order();
        ASSERT_NE(whole, nullptr);
        // The rebuilt order must match, field by field, the one read straight from the page,
        // including the case where a repeated key keeps its last value.
        EXPECT_EQ(whole->toDictionary(), read->toDictionary());
        // While `whole` is held, a second call returns that same object rather than building a new
        // one.
        EXPECT_EQ(row->order(), whole) << "the same object while it is held";
        EXPECT_EQ(fromRow.orderInfo(), whole);
    }
}

TEST(WaybillListRow, AnOrderTheModelRefusesMakesNoRow)
{
    // One order has outer_status as non-numeric text and the other has cargos that is not an
    // array; the model refuses both, and the row must refuse them too.
    const char *refused[] = {R"({"id":"TN5","outer_status":"待付款"})", R"({"id":"TN6","cargos":"none"})"};
    for (const char *json : refused) {
        SCOPED_TRACE(json);
        const std::shared_ptr<const TNJsonDocument> page = TNJsonDocument::parse(QByteArray(json));
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(TNOrderInfo::initWithJson(page->root()), nullptr);
        EXPECT_EQ(TNOrderListRow::initWithJson(page->root()), nullptr);
    }
}
