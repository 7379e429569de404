// The cargo edit form on real screens: the checks in their order, what a passing confirm writes (exactly one of
// weight and volume), an existing item shown and changed only when the checks pass, its type id kept, and the
// cargo-type picker through three levels straight back to the form.
#include <gtest/gtest.h>

#include <limits>

#include "CargoTestSupport.h"
#include "OrderingTestSupport.h"
#include "platform/foundation/Settings.h"
#include "ui/TNCargoTypeSelectViewController.h"
#include "ordering/TNCargoEditCountCell.h"
#include "ordering/TNCargoEditNameCell.h"
#include "ordering/TNCargoEditQuantityCell.h"
#include "ordering/TNCargoEditTypeCell.h"
#include "ordering/TNCargoEditViewController.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using cargotest::item;
using tarn::test::FakeService;
using tarn::test::Reply;

namespace {

// Records every didSubmitCargo call in order, with the object handed over and whether it was new.
struct Submitted : TNCargoEditViewControllerDelegate
{
    QList<std::pair<std::shared_ptr<TNCargos>, bool>> calls;
    void didSubmitCargo(const std::shared_ptr<TNCargos> &cargos, bool isNew) override { calls.append({cargos, isNew}); }
};

class CargoEdit : public ::testing::Test
{
protected:
    // Points the API base URL at the fake service, so the cargo-type picker's query is answered by
    // it.
    void SetUp() override { fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8()); }
    void TearDown() override { ordertest::closeConnections(); }

    // Sets up the form as its callers would: a null cargos means a new item (isNew true, the
    // adding title), otherwise the given item is edited. The form is pushed onto the stage.
    TNCargoEditViewController *open(const std::shared_ptr<TNCargos> &cargos)
    {
        auto *form = new TNCargoEditViewController;
        form->setDelegate(&submitted);
        form->setCargos(cargos);
        form->setIsNew(!cargos);
        form->setTitle(cargos ? QStringLiteral("编辑货物信息") : QStringLiteral("添加货物信息"));
        stage.push(form);
        return form;
    }
    template <class T>
    T *row(TNCargoEditViewController *form)
    {
        return form->cellForClass<T>();
    }
    // Looks the row up by its cell id. Rows that cast to TNCargoEditBaseCell or
    // TNCargoEditQuantityCell give their value field; any other row gives nullptr.
    tk::TextField *field(TNCargoEditViewController *form, const char *cellId)
    {
        auto *cell = form->tableView()->cellForRowAtIndexPath(tk::IndexPath(form->rowOfCellId(cellId), 0));
        if (auto *base = qobject_cast<TNCargoEditBaseCell *>(cell))
            return base->valueTextField();
        if (auto *quantity = qobject_cast<TNCargoEditQuantityCell *>(cell))
            return quantity->valueTextField();
        return nullptr;
    }
    // Earlier messages are cleared first, so the returned text belongs to this tap only; an empty
    // string means no error was shown.
    QString confirm()
    {
        ordertest::clearMessages();
        EXPECT_TRUE(ui::tap(QStringLiteral("确定")));
        tarn::test::settle();
        return ordertest::errorShown();
    }

    FakeService service;
    ordertest::Stage stage;
    Submitted submitted;
};

} // namespace

TEST_F(CargoEdit, ChecksComeInTheirOrderAsFieldsAreFilled)
{
    TNCargoEditViewController *form = open(nullptr);
    // Rows in order: name, type, quantity, count. The checks below fail in that same order.
    EXPECT_EQ(form->cellIdArray(), (QStringList{"TNCargoEditNameCell", "TNCargoEditTypeCell",
                                                "TNCargoEditQuantityCell", "TNCargoEditCountCell"}));
    EXPECT_EQ(confirm(), "请输入货物名称");
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditNameCell"), "   "));
    // A name of spaces only counts as empty, so the first message repeats.
    EXPECT_EQ(confirm(), "请输入货物名称") << "blanks only count as empty";
    // The service's limits, with their own messages.
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditNameCell"), QString(33, QChar(0x94a2))));
    EXPECT_EQ(confirm(), "货物名称不能超过32个字");
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditNameCell"), "钢管"));
    EXPECT_EQ(confirm(), "请选择货物类型");
    // The type field has the same 32-character limit, with its own message.
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditTypeCell"), QString(33, QChar(0x5efa))));
    EXPECT_EQ(confirm(), "货物类型不能超过32个字");
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditTypeCell"), "建材"));
    EXPECT_EQ(confirm(), "请输入重量/体积");

    struct Case { QString typed; QString shown; };
    // "0" and "abc" both count as no quantity. "12.5" is accepted, so the next missing field, the
    // count, is reported.
    const QList<Case> quantities{{"0", "请输入重量/体积"}, {"abc", "请输入重量/体积"}, {"12.5", "请输入货物数量"}};
    tk::TextField *quantity = field(form, "TNCargoEditQuantityCell");
    for (const Case &c : quantities) {
        quantity->setText(c.typed); // the number pad types digits only; the text may still come pasted
        EXPECT_EQ(confirm(), c.shown) << c.typed.toStdString();
    }
    EXPECT_TRUE(submitted.calls.isEmpty());
    // A new form creates no cargo object until every check passes.
    EXPECT_EQ(form->cargos(), nullptr) << "nothing reaches the order before the checks pass";

    // A count of 0 is refused the same way as an empty count.
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditCountCell"), "0"));
    EXPECT_EQ(confirm(), "请输入货物数量");
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditCountCell"), "6"));
    ui::saveShot(&stage.window, "order_cargo_edit");
    EXPECT_EQ(confirm(), "");
    ASSERT_EQ(submitted.calls.size(), 1);
    const std::shared_ptr<TNCargos> saved = submitted.calls.first().first;
    EXPECT_TRUE(submitted.calls.first().second);
    EXPECT_EQ(saved->name(), "钢管");
    EXPECT_EQ(saved->type_name(), "建材");
    // The type was typed by hand, not picked, so there is no type id.
    EXPECT_TRUE(saved->type_no().isNull());
    // The kind segment was never touched, so the first kind is used: format "0" with a weight.
    EXPECT_EQ(saved->format_no(), "0");
    EXPECT_EQ(saved->format_name(), "重货");
    EXPECT_EQ(saved->weight(), 12.0) << "the whole number at the start of 12.5";
    EXPECT_EQ(saved->count(), 6);
    // A passing confirm pops the form back to the root.
    EXPECT_EQ(stage.top(), stage.root) << "the form closed";
}

TEST_F(CargoEdit, QuantitiesBeyondTheIntegerRangeCountAsGivenAndHoldTheLargestValue)
{
    TNCargoEditViewController *form = open(nullptr);
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditNameCell"), "钢管"));
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditTypeCell"), "建材"));
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditCountCell"), "0"));
    tk::TextField *quantity = field(form, "TNCargoEditQuantityCell");
    // 2^63, 2^64 and twenty digits: each is a quantity, so the count is what is missing.
    for (const QString typed : {"9223372036854775808", "18446744073709551616", "99999999999999999999"}) {
        quantity->setText(typed);
        EXPECT_EQ(confirm(), "请输入货物数量") << typed.toStdString();
    }
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditCountCell"), "99999999999999999999"));
    // A twenty-digit count is accepted too; the checks only ask for a value above zero.
    EXPECT_EQ(confirm(), "");
    ASSERT_EQ(submitted.calls.size(), 1);
    const std::shared_ptr<TNCargos> saved = submitted.calls.first().first;
    // Values past the integer range are clamped, not wrapped or refused. The weight holds the
    // largest quint64 as a double, and the count holds the largest qint64.
    EXPECT_EQ(saved->weight(), double(std::numeric_limits<quint64>::max()));
    EXPECT_EQ(saved->count(), std::numeric_limits<qint64>::max());
}

TEST_F(CargoEdit, LightGoodsExportVolumeOnlyAndBackToHeavyExportsWeightOnly)
{
    TNCargoEditViewController *form = open(nullptr);
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditNameCell"), "棉被"));
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditTypeCell"), "床上用品"));
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditQuantityCell"), "3"));
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditCountCell"), "2"));
    auto *quantity = row<TNCargoEditQuantityCell>(form);
    // Segment 1 switches the unit and placeholder to volume but keeps the typed number.
    ASSERT_TRUE(ui::tapSegment(quantity->typeSegmentedControl(), 1));
    EXPECT_EQ(quantity->unitLabel()->text(), "立方");
    EXPECT_EQ(quantity->valueTextField()->placeholder(), "请输入立方数");
    EXPECT_EQ(quantity->valueTextField()->text(), "3") << "the typed number stays";
    EXPECT_EQ(confirm(), "");
    ASSERT_EQ(submitted.calls.size(), 1);
    // The exported map of a volume item has format "1", a volume and no weight key, so only one of
    // the two reaches the service.
    QVariantMap exported = submitted.calls.first().first->toDictionary();
    EXPECT_EQ(exported.value("format_no"), "1");
    EXPECT_EQ(exported.value("format_name"), "泡货");
    EXPECT_EQ(exported.value("volume").toDouble(), 3.0);
    EXPECT_FALSE(exported.contains("weight"));

    // The same item edited back to heavy goods.
    TNCargoEditViewController *again = open(submitted.calls.first().first);
    auto *quantity2 = row<TNCargoEditQuantityCell>(again);
    // The segment is set from the item's format "1" when the form opens.
    EXPECT_EQ(quantity2->typeSegmentedControl()->selectedSegmentIndex(), 1) << "its kind preselected";
    EXPECT_EQ(quantity2->unitLabel()->text(), "立方");
    EXPECT_EQ(quantity2->valueTextField()->text(), "3");
    ASSERT_TRUE(ui::tapSegment(quantity2->typeSegmentedControl(), 0));
    EXPECT_EQ(quantity2->unitLabel()->text(), "吨");
    EXPECT_EQ(confirm(), "");
    ASSERT_EQ(submitted.calls.size(), 2);
    EXPECT_FALSE(submitted.calls.at(1).second);
    exported = submitted.calls.at(1).first->toDictionary();
    // Switching back to segment 0 exports weight only, and the volume key is gone.
    EXPECT_EQ(exported.value("format_no"), "0");
    EXPECT_EQ(exported.value("weight").toDouble(), 3.0);
    EXPECT_FALSE(exported.contains("volume"));
}

TEST_F(CargoEdit, ARefusedConfirmThenBackLeavesTheOrdersItemUnchanged)
{
    // Going by the fields checked below, this item has format "1", volume 4, count 5, type name
    // "建材" and type id "3".
    auto original = item("木箱", "1", std::nullopt, 4, 5, "建材", "3");
    const QVariantMap before = original->toDictionary();
    TNCargoEditViewController *form = open(original);
    EXPECT_EQ(field(form, "TNCargoEditNameCell")->text(), "木箱");
    EXPECT_EQ(field(form, "TNCargoEditTypeCell")->text(), "建材");
    EXPECT_EQ(field(form, "TNCargoEditQuantityCell")->text(), "4");
    EXPECT_EQ(field(form, "TNCargoEditCountCell")->text(), "5");
    // Both the emptied name and the count 9 stay in the form; the refused confirm copies neither
    // into the item, and neither does the back button.
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditNameCell"), ""));
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditCountCell"), "9"));
    EXPECT_EQ(confirm(), "请输入货物名称");
    ASSERT_TRUE(ui::tapBack(stage.navigation));
    tarn::test::settle();
    EXPECT_EQ(stage.top(), stage.root);
    EXPECT_EQ(original->toDictionary(), before);
    EXPECT_TRUE(submitted.calls.isEmpty());
}

TEST_F(CargoEdit, AnEditKeepsTheTypeIdUnlessATypeIsPickedAndChangesTheItemInPlace)
{
    // A weight item (format "0", weight 7), later checked to keep its weight and type id.
    auto original = item("木箱", "0", 7, std::nullopt, 5, "建材", "3");
    TNCargoEditViewController *form = open(original);
    ASSERT_TRUE(ui::type(field(form, "TNCargoEditNameCell"), "松木箱"));
    EXPECT_EQ(confirm(), "");
    ASSERT_EQ(submitted.calls.size(), 1);
    // The delegate gets the very object that was passed in, changed in place, not a copy.
    EXPECT_EQ(submitted.calls.first().first, original) << "the order's own object";
    EXPECT_EQ(original->name(), "松木箱");
    // Only the name was edited, so the type id "3" is kept.
    EXPECT_EQ(original->type_no(), "3");
    EXPECT_EQ(original->type_name(), "建材");
    EXPECT_EQ(original->weight(), 7.0);
}

TEST_F(CargoEdit, ATypedTypeNameDropsTheItemsTypeIdAndRetypingItsOwnNameKeepsIt)
{
    // A different typed name clears the type id. The item's own name, once trimmed of blanks,
    // keeps it.
    struct Case { QString typed; QString typeNo; };
    const QList<Case> cases{
        {"服装", QString()},   // another name: no id of its own
        {" 螺纹钢 ", "40201"}, // the item's own name again, blanks aside
    };
    for (const Case &c : cases) {
        auto original = item("钢筋", "0", 5, std::nullopt, 2, "螺纹钢", "40201");
        TNCargoEditViewController *form = open(original);
        ASSERT_TRUE(ui::type(field(form, "TNCargoEditTypeCell"), c.typed));
        EXPECT_EQ(confirm(), "") << c.typed.toStdString();
        EXPECT_EQ(original->type_name(), c.typed.trimmed());
        EXPECT_EQ(original->type_no(), c.typeNo) << c.typed.toStdString();
        // toDictionary leaves type_no out when it is null, so a cleared id is not sent stale.
        EXPECT_EQ(original->toDictionary().contains("type_no"), !c.typeNo.isNull()) << "no stale id in the body";
    }
}

TEST_F(CargoEdit, PickerThroughThreeLevelsComesStraightBackToTheForm)
{
    // The picker's query is answered with the three-level tree from cargotest.
    service.on("cargoType/queryAllCargoType.do", Reply::ok(cargotest::cargoTypeTree()));
    auto original = item("被套", "1", std::nullopt, 2, 1, "旧类型", "9");
    TNCargoEditViewController *form = open(original);
    auto *typeRow = row<TNCargoEditTypeCell>(form);
    EXPECT_EQ(typeRow->accessoryType(), tk::TableViewCell::AccessoryType::DisclosureIndicator);
    ASSERT_TRUE(ui::selectRow(form->tableView(), tk::IndexPath(form->rowOfCellId("TNCargoEditTypeCell"), 0)));
    auto *level1 = ui::waitForScreen<TNCargoTypeSelectViewController>();
    ASSERT_NE(level1, nullptr);
    // The toolbar is hidden while the picker is on top.
    EXPECT_TRUE(stage.navigation->isToolbarHidden()) << "the form lends its button only while on top";
    // Rows arrive after the query answers, so the test waits for the two top-level entries.
    TARN_WAIT_UNTIL(level1->tableView()->numberOfRowsInSection(0) == 2);
    ASSERT_TRUE(ui::selectRow(level1->tableView(), tk::IndexPath(0, 0)));
    tarn::test::settle();
    auto *level2 = qobject_cast<TNCargoTypeSelectViewController *>(stage.top());
    ASSERT_NE(level2, nullptr);
    ASSERT_NE(level2, level1);
    ASSERT_TRUE(ui::selectRow(level2->tableView(), tk::IndexPath(0, 0)));
    tarn::test::settle();
    auto *level3 = qobject_cast<TNCargoTypeSelectViewController *>(stage.top());
    ASSERT_NE(level3, nullptr);
    ASSERT_NE(level3, level2);
    // Choosing in the third level closes all three levels at once. The stack is then 2 deep: the
    // root and the form.
    ASSERT_TRUE(ui::selectRow(level3->tableView(), tk::IndexPath(1, 0)));
    tarn::test::settle();
    EXPECT_EQ(stage.top(), form);
    EXPECT_EQ(stage.navigation->viewControllers().size(), 2) << "every level of the picker closed";
    EXPECT_EQ(typeRow->valueTextField()->text(), "厨房用具");
    EXPECT_EQ(confirm(), "");
    // The picked leaf's id and name replace the item's old ones ("9" and "旧类型").
    EXPECT_EQ(original->type_no(), "112");
    EXPECT_EQ(original->type_name(), "厨房用具");
}
