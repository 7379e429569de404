// The cargo step and the cargo list on real screens: the step's title row in its two forms and one numbered row
// per item, "下一步" refused without items; the list adding, editing and swiping away items with the step told
// of each change, and the photo strip under the items.
#include <gtest/gtest.h>

#include "CargoTestSupport.h"
#include "OrderingTestSupport.h"
#include "ordering/TNCargoEditNameCell.h"
#include "ordering/TNCargoEditQuantityCell.h"
#include "ordering/TNCargoEditViewController.h"
#include "ordering/TNCargoInfoTitleCell.h"
#include "ordering/TNCargoInfoTitleEmptyCell.h"
#include "platform/foundation/Settings.h"
#include "ui/TNCargoListItemCell.h"
#include "ordering/TNCargoListViewController.h"
#include "ordering/TNCargoOrderSubmitStep1ViewController.h"
#include "ordering/TNCargoOrderSubmitStep2ViewController.h"
#include "ui/TNCargoPhotoUploadCell.h"
#include "platform/ui/NavigationItem.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using cargotest::item;
using tarn::test::FakeService;
using tarn::test::Reply;

namespace {

// Counts didListValueChange calls, so a test can check that a deletion notifies the delegate
// exactly once and that leaving the add form without confirming does not notify it at all.
struct ChangeSpy : TNCargoListViewControllerDelegate
{
    int changes = 0;
    void didListValueChange() override { ++changes; }
};

// Each test gets a fresh fake service, a navigation stage and one order with the Shanghai to
// Guangzhou line. The order is held by shared pointer, so screens opened later work on the same
// cargo list the test fills or inspects.
class CargoStep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The base URL must point at the fake service before any screen is built, so that every
        // request the screens make reaches it; p/photo.png serves a 90x60 PNG so an uploaded
        // photo's source_path resolves to a real image.
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        service.on("p/photo.png", Reply::text(cargotest::png(cargotest::picture(90, 60)), 200, "image/png"));
        order = std::make_shared<TNOrderInfo>();
        order->setLine(ordertest::shanghaiToGuangzhou());
    }
    // Closes open connections after each test so a request left pending cannot reach the next
    // test.
    void TearDown() override { ordertest::closeConnections(); }

    // The step is bound to the fixture's order before it is pushed, so its rows are built from
    // that order's cargos.
    TNCargoOrderSubmitStep1ViewController *openStep()
    {
        auto *step = new TNCargoOrderSubmitStep1ViewController;
        step->setOrderInfo(order);
        stage.push(step);
        return step;
    }
    // The texts of the step's item rows: "number name".
    QStringList itemRows(tk::TableView *table, int first)
    {
        // Item rows come after fixed rows, so the caller passes the first row to scan: 0 on the
        // list, 4 on the step (deliver, destination, separator, title). Rows that are not item
        // cells, such as the photo strip, fail the cast and are skipped. For example, a step
        // holding two items has 6 rows, and rows 4 and 5 give "1 盘螺" and "2 棉被".
        QStringList rows;
        for (int row = first; row < table->numberOfRowsInSection(0); ++row)
            if (auto *cell = qobject_cast<TNCargoListItemCell *>(table->cellForRowAtIndexPath(tk::IndexPath(row, 0))))
                rows << cell->numberLabel()->text() + " " + cell->nameLabel()->text();
        return rows;
    }
    // Old messages are cleared first so that errorShown reports only what this tap produced; an
    // empty string means no refusal and the flow went on.
    QString tapNext()
    {
        ordertest::clearMessages();
        EXPECT_TRUE(ui::tap(QStringLiteral("下一步")));
        tarn::test::settle();
        return ordertest::errorShown();
    }
    // "添加货物" on the list and the form filled and confirmed.
    void addItem(TNCargoListViewController *list, const QString &name, const QString &type, int kind,
                 const QString &quantity, const QString &count)
    {
        // An ASSERT inside this void helper only leaves the helper; the calling test keeps running
        // and its later expectations report the failure.
        ASSERT_TRUE(ui::tap(QStringLiteral("添加货物")));
        auto *form = ui::waitForScreen<TNCargoEditViewController>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->title(), "添加货物信息");
        EXPECT_TRUE(form->isNew());
        ASSERT_TRUE(ui::type("TNCargoEditNameCellField", name));
        ASSERT_TRUE(ui::type("TNCargoEditTypeCellField", type));
        // The quantity row is reached through its cell because the segment and the value field are
        // both in that cell. kind picks the segment: kind 1 with quantity 6 later shows as "体积:
        // 6立方".
        auto *quantityRow = form->cellForClass<TNCargoEditQuantityCell>();
        ASSERT_TRUE(ui::tapSegment(quantityRow->typeSegmentedControl(), kind));
        ASSERT_TRUE(ui::type(quantityRow->valueTextField(), quantity));
        ASSERT_TRUE(ui::type("TNCargoEditCountCellField", count));
        ASSERT_TRUE(ui::tap(QStringLiteral("确定")));
        tarn::test::settle();
        // Confirming must pop the form; seeing the list on top again is the sign the item was
        // accepted.
        EXPECT_EQ(ui::visibleScreen(), list);
    }

    // Members are destroyed in reverse order, so the stage and its screens go before the fake
    // service they talk to.
    FakeService service;
    ordertest::Stage stage;
    std::shared_ptr<TNOrderInfo> order;
};

} // namespace

TEST_F(CargoStep, ANewOrderShowsTheEmptyTitleRowAndNextAsksForCargo)
{
    // A new order has no cargos, so the step shows four rows, the last being the empty title row,
    // and "下一步" is refused.
    TNCargoOrderSubmitStep1ViewController *step = openStep();
    EXPECT_EQ(step->cellIdArray(), (QStringList{"TNCargoDeliverStepCell", "TNCargoDestinationCell",
                                                "TNSeparatorLineCell", "TNCargoInfoTitleEmptyCell"}));
    EXPECT_EQ(step->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(step->title(), "提交运单");
    EXPECT_EQ(step->curStep(), 1u);
    auto *empty = step->cellFor<TNCargoInfoTitleEmptyCell>("TNCargoInfoTitleEmptyCell");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->emptyView()->addLabel()->text(), "请添加货物信息");
    ui::saveShot(&stage.window, "order_step1_empty");
    EXPECT_EQ(tapNext(), "请添加货物信息");
    // The refusal pushes nothing, so the step is still on top.
    EXPECT_EQ(stage.top(), step);
}

TEST_F(CargoStep, ItemsAddedEditedAndDeletedOnTheListShowOnTheStep)
{
    // The upload answer gives a source_path on the fake service, so the picked photo ends up in
    // the order's cargo_img list.
    service.on("upload.do", Reply::ok(QVariantMap{{"source_path", service.baseUrl() + "/p/photo.png"}}));
    TNCargoOrderSubmitStep1ViewController *step = openStep();
    auto *empty = step->cellFor<TNCargoInfoTitleEmptyCell>("TNCargoInfoTitleEmptyCell");
    ASSERT_TRUE(ui::tap(empty->emptyView()->addButton()));
    auto *list = ui::waitForScreen<TNCargoListViewController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "货物信息");
    EXPECT_EQ(list->orderInfo(), order);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 1) << "the photo strip alone";
    // value_or(true) makes a missing answer count as editable, so the check passes only if the
    // list explicitly says the strip row cannot be edited.
    EXPECT_FALSE(list->canEditRowAtIndexPath(list->tableView(), tk::IndexPath(0, 0)).value_or(true));
    ASSERT_TRUE(ui::selectRow(list->tableView(), tk::IndexPath(0, 0)));
    EXPECT_EQ(ui::visibleScreen(), list) << "the strip opens nothing";

    addItem(list, "螺纹钢", "建材", 0, "12", "30");
    addItem(list, "棉被", "床上用品", 1, "6", "40");
    ASSERT_EQ(order->cargos().size(), 2);
    // Three rows are the two items plus the photo strip, which has moved to row 2; the strip
    // lookup below relies on that.
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(itemRows(list->tableView(), 0), (QStringList{"1 螺纹钢", "2 棉被"}));
    // This is checked while the list is still on top, so the step's row ids changed when the item
    // was added, not on return.
    EXPECT_EQ(step->cellIdArray().last(), "TNCargoInfoTitleCell") << "the step was told";

    // A photo, then the list as it looks.
    auto *strip = qobject_cast<TNCargoPhotoUploadCell *>(
        list->tableView()->cellForRowAtIndexPath(tk::IndexPath(2, 0)));
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(ui::tap(strip->addButton()));
    tarn::test::settle();
    ASSERT_TRUE(ui::chooseAlertAction("相册"));
    auto *picker = ui::waitForScreen<tk::ImagePickerController>();
    ASSERT_NE(picker, nullptr);
    picker->pickImage(cargotest::picture(1200, 900));
    // Picking only starts the upload; cargo_img gains its entry after upload.do answers, so the
    // test waits for it.
    TARN_WAIT_UNTIL(order->cargo_img().size() == 1);
    tarn::test::settle();
    ui::saveShot(&stage.window, "order_cargo_list_photos");

    // The first item edited: it keeps its place.
    ASSERT_TRUE(ui::selectRow(list->tableView(), tk::IndexPath(0, 0)));
    auto *form = ui::waitForScreen<TNCargoEditViewController>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), "编辑货物信息");
    EXPECT_FALSE(form->isNew());
    // The form holds the same item object the order holds, so the rename changes that item in
    // place and it keeps number 1.
    EXPECT_EQ(form->cargos(), order->cargos().at(0));
    ASSERT_TRUE(ui::type("TNCargoEditNameCellField", "盘螺"));
    ASSERT_TRUE(ui::tap(QStringLiteral("确定")));
    tarn::test::settle();
    EXPECT_EQ(itemRows(list->tableView(), 0), (QStringList{"1 盘螺", "2 棉被"}));

    ASSERT_TRUE(ui::tapBack(stage.navigation));
    tarn::test::settle();
    ASSERT_EQ(stage.top(), step);
    // Six rows are the three fixed rows, the title row that replaced the empty one, and one row
    // per item.
    EXPECT_EQ(step->tableView()->numberOfRowsInSection(0), 6);
    auto *title = step->cellFor<TNCargoInfoTitleCell>("TNCargoInfoTitleCell");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(itemRows(step->tableView(), 4), (QStringList{"1 盘螺", "2 棉被"}));
    // Row 5 is the second item, 棉被, added with kind 1, quantity 6 and count 40.
    auto *second = qobject_cast<TNCargoListItemCell *>(step->tableView()->cellForRowAtIndexPath(tk::IndexPath(5, 0)));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->quantityLabel()->text(), "体积: 6立方");
    EXPECT_EQ(second->countLabel()->text(), "数量: 40件");
    ui::saveShot(&stage.window, "order_step1_items");
    // An empty result means no refusal, so with items present the flow moves on to the payment
    // step.
    EXPECT_EQ(tapNext(), "");
    // On to the payment step, and back.
    ASSERT_NE(ui::waitForScreen<TNCargoOrderSubmitStep2ViewController>(), nullptr);
    ASSERT_TRUE(ui::tapBack(stage.navigation));
    tarn::test::settle();
    ASSERT_EQ(stage.top(), step);

    // Every item swiped away on the list: the empty title row is back and "下一步" refuses again.
    ASSERT_TRUE(ui::tap(title->selectButton()));
    list = ui::waitForScreen<TNCargoListViewController>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(ui::swipeToDelete(list->tableView(), tk::IndexPath(0, 0)));
    tarn::test::settle();
    // The remaining item is renumbered from 2 to 1.
    EXPECT_EQ(itemRows(list->tableView(), 0), (QStringList{"1 棉被"}));
    // With one item left, the step still shows the full title row.
    EXPECT_EQ(step->cellIdArray().last(), "TNCargoInfoTitleCell");
    ASSERT_TRUE(ui::swipeToDelete(list->tableView(), tk::IndexPath(0, 0)));
    tarn::test::settle();
    EXPECT_TRUE(order->cargos().isEmpty());
    EXPECT_EQ(order->cargo_img().size(), 1) << "the photos stay";
    ASSERT_TRUE(ui::tapBack(stage.navigation));
    tarn::test::settle();
    // With no items, the step is back to its four rows.
    EXPECT_EQ(step->cellIdArray().last(), "TNCargoInfoTitleEmptyCell");
    EXPECT_EQ(step->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(tapNext(), "请添加货物信息");
}

TEST_F(CargoStep, DeletingTheSecondOfThreeRenumbersTheRowsAndTellsTheDelegateOnce)
{
    // Three items: 甲 and 乙 heavy goods by weight, 丙 format "1" by volume.
    order->cargos() << item("甲", "0", 1, std::nullopt, 1, "建材") << item("乙", "0", 2, std::nullopt, 1, "建材")
                    << item("丙", "1", std::nullopt, 3, 1, "建材");
    ChangeSpy spy;
    auto *list = new TNCargoListViewController;
    list->setOrderInfo(order);
    list->setDelegate(&spy);
    stage.push(list);
    EXPECT_EQ(list->navigationItem()->title(), "货物信息");
    EXPECT_TRUE(stage.navigation->isToolbarHidden() == false);
    auto *first = qobject_cast<TNCargoListItemCell *>(list->tableView()->cellForRowAtIndexPath(tk::IndexPath(0, 0)));
    ASSERT_NE(first, nullptr);
    // Item rows carry a disclosure indicator because selecting one opens the edit form.
    EXPECT_EQ(first->accessoryType(), tk::TableViewCell::AccessoryType::DisclosureIndicator);
    // Deleting the middle row must renumber the rest to 1 and 2, not leave 1 and 3, and must
    // notify the delegate once.
    ASSERT_TRUE(ui::swipeToDelete(list->tableView(), tk::IndexPath(1, 0)));
    tarn::test::settle();
    EXPECT_EQ(spy.changes, 1);
    EXPECT_EQ(itemRows(list->tableView(), 0), (QStringList{"1 甲", "2 丙"}));
    EXPECT_EQ(order->cargos().size(), 2);
    // After the deletion the strip sits at row 2; the swipe is refused there and the change count
    // stays at 1.
    EXPECT_FALSE(ui::swipeToDelete(list->tableView(), tk::IndexPath(2, 0))) << "the strip cannot be deleted";
    EXPECT_EQ(spy.changes, 1);

    // Back from the form without a confirm: nothing told, nothing added.
    ASSERT_TRUE(ui::tap(QStringLiteral("添加货物")));
    ASSERT_NE(ui::waitForScreen<TNCargoEditViewController>(), nullptr);
    ASSERT_TRUE(ui::tapBack(stage.navigation));
    tarn::test::settle();
    EXPECT_EQ(spy.changes, 1);
    EXPECT_EQ(order->cargos().size(), 2);
}

// The service keeps 50 items of an order: the list opens the form for the 50th and says so for a 51st.
TEST_F(CargoStep, TheListAddsUpToTheFiftyItemsTheServiceKeeps)
{
    struct Case
    {
        // held is how many items the order has before "添加货物" is tapped; shown is the expected
        // error text, where empty means none.
        int held;
        bool formOpens;
        QString shown;
    };
    // The cases sit on either side of the limit: 49 is the largest count that still opens the
    // form.
    const Case cases[] = {{49, true, ""}, {50, false, "货物不能超过50项"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.held);
        // The same order is reused across cases, so it is emptied before being refilled, and each
        // case pushes a fresh list.
        order->cargos().clear();
        for (int i = 0; i < c.held; ++i)
            order->cargos() << item(QStringLiteral("货%1").arg(i), "0", 1, std::nullopt, 1, "建材");
        auto *list = new TNCargoListViewController;
        list->setOrderInfo(order);
        stage.push(list);
        ordertest::clearMessages();
        ASSERT_TRUE(ui::tap(QStringLiteral("添加货物")));
        tarn::test::settle();
        EXPECT_EQ(ordertest::errorShown(), c.shown);
        // A screen other than the list on top means the form was pushed.
        EXPECT_EQ(ui::visibleScreen() != list, c.formOpens);
        if (c.formOpens) {
            ASSERT_NE(ui::waitForScreen<TNCargoEditViewController>(), nullptr);
            // Leaving the form by back without confirming must add nothing; the size check below
            // confirms it.
            ASSERT_TRUE(ui::tapBack(stage.navigation));
            tarn::test::settle();
        }
        EXPECT_EQ(order->cargos().size(), c.held) << "nothing added";
        // Pops the list so the next case starts from the stage's root.
        ASSERT_TRUE(ui::tapBack(stage.navigation));
        tarn::test::settle();
    }
}
