// The waybill row's texts from an order, its pay button (only for 128, hidden again when the row is reused for
// another status) and the status filter bar's buttons, flags and sliding marker.
#include <gtest/gtest.h>

#include "WaybillTestSupport.h"
#include "orders/TNOrderListFilterView.h"
#include "orders/TNOrderListItemCell.h"
#include "platform/ui/Animation.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;

namespace {

struct RowCase
{
    const char *what;
    QVariantMap json;
    QStringList texts; // name, sender, receiver, price, deadline, type, count, quantity, status
    bool payButton;
};

QStringList rowTextsOf(TNOrderListItemCell *cell)
{
    return {cell->cargoNameLabel()->text(),  cell->senderCityLabel()->text(),  cell->receiverCityLabel()->text(),
            cell->priceLabel()->text(),      cell->deadlineLabel()->text(),    cell->cargoTypeLabel()->text(),
            cell->cargoNumberLabel()->text(), cell->cargoQuantityLabel()->text(), cell->statusLabel()->text()};
}

struct Tapped : QObject, TNOrderListItemCellDelegate
{
    void didTouchUpOrderItemActionButton(tk::Button *button, const std::shared_ptr<TNOrderInfo> &order) override
    {
        tags << button->tag();
        orders << order;
    }
    QList<int> tags;
    QList<std::shared_ptr<TNOrderInfo>> orders;
};

} // namespace

TEST(WaybillRow, ShowsTheOrderAndItsFirstCargoItem)
{
    QVariantMap heavy = waybilltest::orderJson("TN1", 128);
    QVariantMap light = waybilltest::orderJson("TN2", 512, "上海市", "北京市");
    light.insert("cargos", QVariantList{QVariantMap{{"name", "棉被"}, {"format_no", "1"}, {"volume", 0.5},
                                                    {"count", 0}},
                                        QVariantMap{{"name", "第二项"}}});
    light.insert("logisticsInfo", QVariantMap{{"expected_arrive_time", 0}});
    light.remove("price");
    QVariantMap bare{{"id", "TN3"}, {"outer_status", 268435456}, {"outer_status_name", "已完成"}};
    const RowCase cases[] = {
        {"heavy cargo, waiting for payment", heavy,
         {"纯棉布匹", "武汉市", "广州市", "运费: 1234.50", "时效: 48小时", "货物类型: 纺织品", "数量: 40件", "重量: 12吨",
          "待付款"},
         true},
        {"light cargo below one cubic metre, no price", light,
         {"棉被", "上海市", "北京市", "运费: 0.00", "时效: 待确认", "货物类型: ", "数量: ", "体积: ", "待装货"},
         false},
        {"no cargo, no contacts", bare,
         {"", "", "", "运费: 0.00", "时效: 待确认", "货物类型: ", "数量: ", "体积: ", "已完成"}, false},
    };
    // One row, reused for each order as a list reuses it.
    TNOrderListItemCell cell;
    cell.resize(375, 168);
    cell.show();
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.what);
        cell.setOrderInfo(waybilltest::order(c.json));
        EXPECT_EQ(rowTextsOf(&cell), c.texts);
        EXPECT_EQ(cell.actionButton()->isVisible(), c.payButton);
        // The list gives every row this height without measuring one.
        for (int width : {320, 375, 414})
            EXPECT_EQ(cell.preferredHeight(width), TNOrderListItemCell::kRowHeight) << width;
        // The picture: the placeholder, no order here has one.
        EXPECT_EQ(cell.cargoImageView()->imageName(), "goods_thumb_default.png");
    }
    // Reused after the order waiting for payment, the button keeps its title and tag but stays hidden.
    EXPECT_EQ(cell.actionButton()->currentTitle(), "立即付款");
    EXPECT_EQ(cell.actionButton()->tag(), 128);
    EXPECT_FALSE(cell.actionButton()->isVisible());
}

TEST(WaybillRow, PayButtonTellsTheDelegateWithTheRowsOrder)
{
    TNOrderListItemCell cell;
    cell.resize(375, 168);
    cell.show();
    const auto order = waybilltest::order(waybilltest::orderJson("TN1", 128));
    cell.setOrderInfo(order);
    // Without a delegate (the search results) a tap does nothing.
    ASSERT_TRUE(ui::tap(cell.actionButton()));
    Tapped delegate;
    cell.setDelegate(&delegate);
    ASSERT_TRUE(ui::tap(cell.actionButton()));
    ASSERT_EQ(delegate.tags, QList<int>{128});
    EXPECT_EQ(delegate.orders.first(), order);
}

namespace {
struct Chosen : QObject, TNOrderListFilterViewDelegate
{
    void didTouchUpFilterButton(tk::Button *, qint64 filterType) override { flags << filterType; }
    QList<qint64> flags;
};
} // namespace

TEST(WaybillFilter, FiveButtonsWithTheirFlagsAndAMarkerUnderTheChosenOne)
{
    tk::Animation::setInstantForTesting(true);
    TNOrderListFilterView bar;
    bar.resize(375, TNOrderListFilterView::kHeight);
    bar.show();
    Chosen delegate;
    bar.setDelegate(&delegate);
    QStringList titles;
    QList<int> tags;
    for (tk::Button *b : bar.buttons()) {
        titles << b->currentTitle();
        tags << b->tag();
    }
    EXPECT_EQ(titles, (QStringList{"全部", "待付款", "待装货", "运输中", "已完成"}));
    EXPECT_EQ(tags, (QList<int>{-1, 128, 512, 4096, 268435456}));
    EXPECT_EQ(bar.selectedButton(), bar.allButton());
    EXPECT_EQ(bar.allButton()->currentTitleColor(), QColor(0xFFF000));
    EXPECT_EQ(bar.waitForPayButton()->currentTitleColor(), QColor(Qt::white));
    const auto markerCentre = [&] { return bar.curTypeImageView()->geometry().center().x(); };
    EXPECT_NEAR(markerCentre(), 375 * 0.1, 2);
    EXPECT_EQ(bar.curTypeImageView()->geometry().bottom(), bar.height() - 1) << "on the bottom edge";

    // The chosen button again: nothing.
    ASSERT_TRUE(ui::tap(bar.allButton()));
    EXPECT_TRUE(delegate.flags.isEmpty());
    ASSERT_TRUE(ui::tap(bar.completeButton()));
    tk::Animation::finishAllForTesting();
    EXPECT_EQ(delegate.flags, QList<qint64>{0x10000000});
    EXPECT_EQ(bar.selectedButton(), bar.completeButton());
    EXPECT_FALSE(bar.allButton()->isSelected());
    EXPECT_NEAR(markerCentre(), 375 * 0.9, 2);
    tk::Animation::setInstantForTesting(false);
}
