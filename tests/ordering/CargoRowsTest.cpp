// The cargo row and the two cargo title rows: the row's texts from an item (type, quantity by kind in whole
// units, count), its badge, a reused row showing another item, and the title rows' taps.
#include <gtest/gtest.h>

#include "CargoTestSupport.h"
#include "OrderingTestSupport.h"
#include "ordering/TNCargoInfoTitleCell.h"
#include "ordering/TNCargoInfoTitleEmptyCell.h"
#include "ordering/TNCargoListItemCell.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using cargotest::item;

namespace {

// Counts select and add taps; height changes are ignored.
struct TitleDelegate : TNCargoInfoTitleCellDelegate
{
    int selects = 0;
    int adds = 0;
    void didTouchUpCargoSelectButton(tk::Button *) override { ++selects; }
    void didTouchUpCargoAddButton(tk::Button *) override { ++adds; }
    void didHeightChangeTableViewCell(tk::TableViewCell *) override {}
};

} // namespace

TEST(CargoRow, TextsFollowTheItem)
{
    struct Case {
        std::shared_ptr<TNCargos> cargos;
        QString type, quantity, count;
    };
    // The quantity shows the weight only for format "0" and the volume otherwise, a missing format
    // included. It is cut to a whole number (2.7 shows as 2). Values below 1 and a zero count
    // leave empty texts. Huge values show as the largest qint64.
    const QList<Case> cases{
        {item("钢材", "0", 2.7, std::nullopt, 3, "建材"), "货物类型: 建材", "重量: 2吨", "数量: 3件"},
        {item("棉被", "1", std::nullopt, 5, 1, "床上用品"), "货物类型: 床上用品", "体积: 5立方", "数量: 1件"},
        {item("无类型", "0", 0.5, std::nullopt, 0), "货物类型: ", "重量: ", "数量: "},      // below 1: nothing
        {item("无重量", "0", std::nullopt, 4, 2, "建材"), "货物类型: 建材", "重量: ", "数量: 2件"}, // weight only for "0"
        {item("无格式", QString(), 9, 3, 2), "货物类型: ", "体积: 3立方", "数量: 2件"},     // missing format: volume
        {item("零体积", "1", 8, 0, 2), "货物类型: ", "体积: ", "数量: 2件"},
        // Beyond the 64-bit range (a server may send such a value): the largest whole number, not a wrapped one.
        {item("巨量", "0", 1e19, std::nullopt, 1), "货物类型: ", "重量: 9223372036854775807吨", "数量: 1件"},
        {item("巨方", "1", std::nullopt, 1e300, 1), "货物类型: ", "体积: 9223372036854775807立方", "数量: 1件"},
    };
    for (const Case &c : cases) {
        // A new cell for each case, so no text can carry over; the reuse test below covers that
        // separately.
        TNCargoListItemCell cell;
        cell.setCargos(c.cargos);
        EXPECT_EQ(cell.nameLabel()->text(), c.cargos->name());
        EXPECT_EQ(cell.typeLabel()->text(), c.type) << c.cargos->name().toStdString();
        EXPECT_EQ(cell.quantityLabel()->text(), c.quantity) << c.cargos->name().toStdString();
        EXPECT_EQ(cell.countLabel()->text(), c.count) << c.cargos->name().toStdString();
    }
}

TEST(CargoRow, BadgeAndLookAndAReusedRowShowsOnlyTheNewItem)
{
    TNCargoListItemCell cell;
    cell.resize(375, 80);
    cell.setCargos(item("钢材", "0", 3, std::nullopt, 4, "建材"));
    cell.setNumber(12);
    EXPECT_EQ(cell.numberLabel()->text(), "12");
    EXPECT_EQ(cell.number(), 12);
    // The badge width is the class constant kBadgeSize.
    EXPECT_EQ(cell.numberLabel()->width(), TNCargoListItemCell::kBadgeSize);
    EXPECT_EQ(cell.numberLabel()->backgroundColor(), QColor(251, 156, 156));
    EXPECT_EQ(cell.nameLabel()->numberOfLines(), 2);
    EXPECT_EQ(cell.bottomLine()->color(), QColor(0xDDDDDD));
    EXPECT_EQ(cell.selectionStyle(), tk::TableViewCell::SelectionStyle::None);

    // The second item has no type and count 0, so those labels go back to their empty forms
    // instead of keeping the first item's texts.
    cell.setCargos(item("被子", "1", std::nullopt, 2, 0));
    EXPECT_EQ(cell.nameLabel()->text(), "被子");
    EXPECT_EQ(cell.typeLabel()->text(), "货物类型: ");
    EXPECT_EQ(cell.quantityLabel()->text(), "体积: 2立方");
    EXPECT_EQ(cell.countLabel()->text(), "数量: ");
}

TEST(CargoTitleRows, ButtonsTellTheDelegateAndTheHiddenEmptyViewChangesNothing)
{
    TitleDelegate delegate;
    ordertest::Stage stage;
    TNCargoInfoTitleCell title;
    title.setDelegate(&delegate);
    title.resize(375, 44);
    title.show();
    EXPECT_EQ(title.titleLabel()->text(), "货物信息");
    EXPECT_EQ(title.titleLabel()->textColor(), QColor(0x0091FF));
    EXPECT_EQ(title.selectButton()->size(), QSize(30, 30));
    // The list of child widgets is taken first, to prove that hiding and showing the empty view
    // adds nothing to the row.
    const QList<QWidget *> before = title.findChildren<QWidget *>();
    title.setEmptyViewHidden(true);
    title.setEmptyViewHidden(false);
    ASSERT_NE(title.emptyView(), nullptr);
    EXPECT_EQ(title.emptyView()->addLabel()->text(), "请添加货物信息");
    EXPECT_EQ(title.findChildren<QWidget *>(), before) << "the empty view is never placed in the row";
    ASSERT_TRUE(ui::tap(title.selectButton()));
    EXPECT_EQ(delegate.selects, 1);
    // A tap at (100, 20) lands inside the 375x44 row but off the 30x30 select button.
    ASSERT_TRUE(ui::tapAt(&title, QPoint(100, 20)));
    EXPECT_EQ(delegate.selects, 1) << "a tap outside the button does nothing";

    TNCargoInfoTitleEmptyCell empty;
    empty.setDelegate(&delegate);
    empty.resize(375, 160);
    empty.show();
    EXPECT_EQ(empty.emptyView()->addLabel()->text(), "请添加货物信息");
    EXPECT_EQ(empty.emptyView()->titleLabel()->text(), "货物信息");
    // The empty view's height is the class constant kViewHeight.
    EXPECT_EQ(empty.emptyView()->height(), TNCargoInfoTitleEmptyCell::kViewHeight);
    ASSERT_TRUE(ui::tap(empty.emptyView()->addButton()));
    EXPECT_EQ(delegate.adds, 1);
    // The add tap does not touch the select count.
    EXPECT_EQ(delegate.selects, 1);
}
