// The cargo step through the whole program against the in-process demo service: launch, log in, step 0 opened as
// the line search opens it and filled from the seeded book, "下一步" to step 1, two cargo items of both kinds with
// their types from the picker, a picture from the album folder uploaded to the demo (kept in its data folder and
// loaded back as a thumbnail), and the items on step 1.
#include <gtest/gtest.h>

#include <QDir>

#include "CargoTestSupport.h"
#include "DemoService.h"
#include "OrderingTestSupport.h"
#include "app/AppDelegate.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNMainTabController.h"
#include "app/account/TNLoginViewController.h"
#include "platform/foundation/Settings.h"
#include "ui/TNCargoTypeSelectViewController.h"
#include "ordering/TNCargoEditQuantityCell.h"
#include "ordering/TNCargoEditViewController.h"
#include "ordering/TNCargoInfoTitleEmptyCell.h"
#include "ui/TNCargoListItemCell.h"
#include "ordering/TNCargoListViewController.h"
#include "ordering/TNCargoOrderSubmitStep0ViewController.h"
#include "ordering/TNCargoOrderSubmitStep1ViewController.h"
#include "ui/TNCargoPhotoUploadCell.h"
#include "ui/TNCargoPhotoUploadPreviewCell.h"
#include "ordering/TNContactListItemCell.h"
#include "ordering/TNContactListViewController.h"
#include "ordering/TNCargoSenderContactInfoCell.h"
#include "ordering/TNCargoReceiverContactInfoCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImagePickerController.h"
#include "support/UiDriver.h"
#include "ui/TNTextFieldCell.h"
#include "ui/TNUIUtils.h"

namespace ui = tarn::test::ui;

namespace {

class CargoStepEndToEnd : public ::testing::Test
{
protected:
    // Points the API base URL at the in-process demo service for the whole run.
    void SetUp() override { fd::Settings::set("TARN_API_BASE_URL", demo.baseUrl().toUtf8()); }
    void TearDown() override { ordertest::closeConnections(); }

    // The book's row showing `name`, its menu, and `action`.
    void takeFromBook(tk::NavigationController *nav, const QString &name, const QString &action)
    {
        auto *book = ui::waitForScreen<TNContactListViewController>(nav);
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(tarn::test::waitUntil([&] { return !book->items().isEmpty(); }));
        // The book's table rows sit one below their items, hence i + 1. If a name appears twice,
        // the last match is used.
        int row = -1;
        for (int i = 0; i < book->items().size(); ++i)
            if (book->items().at(i)->name() == name)
                row = i + 1;
        ASSERT_GT(row, 0) << name.toStdString();
        auto *cell = qobject_cast<TNContactListItemCell *>(book->tableView()->cellForRowAtIndexPath(tk::IndexPath(row, 0)));
        ASSERT_NE(cell, nullptr);
        // The row's menu opens an alert, and the action is chosen by its title.
        ASSERT_TRUE(ui::tap(cell->menuButton()));
        tarn::test::settle();
        ASSERT_TRUE(ui::chooseAlertAction(action));
        tarn::test::settle();
    }
    // A type picked in the picker by the names of its levels.
    void pickType(tk::NavigationController *nav, const QStringList &path)
    {
        for (const QString &name : path) {
            auto *level = ui::waitForScreen<TNCargoTypeSelectViewController>(nav);
            ASSERT_NE(level, nullptr);
            ASSERT_TRUE(tarn::test::waitUntil([&] { return !level->items().isEmpty(); }));
            // Picker rows match their items with no offset. Each choice either pushes the next
            // level or, on the last name, returns to the form.
            int row = -1;
            for (int i = 0; i < level->items().size(); ++i)
                if (level->items().at(i)->name() == name)
                    row = i;
            ASSERT_GE(row, 0) << name.toStdString();
            ASSERT_TRUE(ui::selectRow(level->tableView(), tk::IndexPath(row, 0)));
            tarn::test::settle();
        }
    }
    // kind is the quantity segment: 0 is weight, 1 is volume, as in the edit-form tests.
    void addItem(tk::NavigationController *nav, const QString &name, const QStringList &type, int kind,
                 const QString &quantity, const QString &count)
    {
        ASSERT_TRUE(ui::tap(QStringLiteral("添加货物")));
        auto *form = ui::waitForScreen<TNCargoEditViewController>(nav);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(ui::type("TNCargoEditNameCellField", name));
        ASSERT_TRUE(ui::selectRow(form->tableView(), tk::IndexPath(form->rowOfCellId("TNCargoEditTypeCell"), 0)));
        pickType(nav, type);
        // After the last level the picker must have closed all the way back to the form.
        ASSERT_EQ(nav->topViewController(), form);
        auto *quantityRow = form->cellForClass<TNCargoEditQuantityCell>();
        ASSERT_TRUE(ui::tapSegment(quantityRow->typeSegmentedControl(), kind));
        ASSERT_TRUE(ui::type(quantityRow->valueTextField(), quantity));
        ASSERT_TRUE(ui::type("TNCargoEditCountCellField", count));
        ui::saveShot(nav->view()->window(), "e2e_cargo_edit");
        ordertest::clearMessages();
        ASSERT_TRUE(ui::tap(QStringLiteral("确定")));
        tarn::test::settle();
        EXPECT_EQ(ordertest::errorShown(), "");
        // A passing confirm returns to the cargo list.
        EXPECT_NE(qobject_cast<TNCargoListViewController *>(nav->topViewController()), nullptr);
    }

    demo::InProcess demo;
};

} // namespace

TEST_F(CargoStepEndToEnd, TwoItemsOfBothKindsAndAnAlbumPictureReachStep1)
{
    // A picture in the album folder, as a person would have one.
    ASSERT_TRUE(QDir().mkpath(TNUIUtils::photosAlbumDir()));
    const QString albumPicture = QDir(TNUIUtils::photosAlbumDir()).filePath("IMG_0001.png");
    ASSERT_TRUE(cargotest::picture(1600, 1200, QColor(0xE9, 0x55, 0x55)).save(albumPicture));

    AppDelegate *delegate = ordertest::launchProgram();
    ordertest::logIn(delegate);
    // logIn's ASSERTs only leave logIn itself, so the test stops here when one of them failed.
    if (HasFatalFailure())
        return;
    // The selected tab's navigation controller holds the step screens.
    auto *nav = qobject_cast<tk::NavigationController *>(delegate->mainTabController()->selectedViewController());
    ASSERT_NE(nav, nullptr);
    auto *step0 = ordertest::pushFirstStep(nav);
    ASSERT_NE(step0, nullptr);
    EXPECT_TRUE(step0->hidesBottomBarWhenPushed());
    // The order is kept to check that step 1 shares the same object and to read its cargos later.
    const std::shared_ptr<TNOrderInfo> order = step0->orderInfo();
    tarn::test::settle();
    auto *sender = step0->cellFor<TNCargoSenderContactInfoCell>("TNCargoSenderContactInfoCell");
    // Sender first, then receiver; each book choice must return to step 0 before the next starts.
    ASSERT_TRUE(ui::tap(sender->contactInfoView()->emptyView()->addButton()));
    takeFromBook(nav, "王建国", "填写到发货人信息");
    ASSERT_TRUE(tarn::test::waitUntil([&] { return nav->topViewController() == step0; }));
    auto *receiver = step0->cellFor<TNCargoReceiverContactInfoCell>("TNCargoReceiverContactInfoCell");
    ASSERT_TRUE(ui::tap(receiver->contactInfoView()->emptyView()->addButton()));
    takeFromBook(nav, "陈晓梅", "填写到收货人信息");
    ASSERT_TRUE(tarn::test::waitUntil([&] { return nav->topViewController() == step0; }));
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    auto *step1 = ui::waitForScreen<TNCargoOrderSubmitStep1ViewController>(nav);
    ASSERT_NE(step1, nullptr);
    // Step 1 works on step 0's own order object, not a copy.
    EXPECT_EQ(step1->orderInfo(), order);

    auto *empty = step1->cellFor<TNCargoInfoTitleEmptyCell>("TNCargoInfoTitleEmptyCell");
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(ui::tap(empty->emptyView()->addButton()));
    auto *list = ui::waitForScreen<TNCargoListViewController>(nav);
    ASSERT_NE(list, nullptr);
    addItem(nav, "螺纹钢", {"建材", "钢材", "螺纹钢"}, 0, "25", "100");
    addItem(nav, "棉被", {"日用百货", "家居用品", "床上用品"}, 1, "8", "60");
    ASSERT_EQ(order->cargos().size(), 2);
    // Each id is the leaf chosen in the picker.
    EXPECT_EQ(order->cargos().at(0)->type_no(), "40201");
    EXPECT_EQ(order->cargos().at(1)->type_no(), "10101");

    // The picture from the album folder.
    auto *strip = qobject_cast<TNCargoPhotoUploadCell *>(list->tableView()->cellForRowAtIndexPath(tk::IndexPath(2, 0)));
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(ui::tap(strip->addButton()));
    tarn::test::settle();
    ASSERT_TRUE(ui::chooseAlertAction("相册"));
    auto *picker = ui::waitForScreen<tk::ImagePickerController>(nav);
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->fileChooser(), nullptr);
    // Canonical paths are compared, so differently written forms of the same folder still match.
    EXPECT_EQ(QDir(picker->fileChooser()->directory()).canonicalPath(),
              QDir(TNUIUtils::photosAlbumDir()).canonicalPath()) << "the album folder";
    ASSERT_TRUE(picker->pickFile(albumPicture));
    // The upload is done when the order holds one picture address, which points into the demo
    // service.
    ASSERT_TRUE(tarn::test::waitUntil([&] { return order->cargo_img().size() == 1; }));
    const QString address = order->cargo_img().first().toString();
    EXPECT_TRUE(address.startsWith(demo.baseUrl())) << address.toStdString();
    const QStringList kept = QDir(QDir(demo.dataFolder()).filePath("uploads")).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const QImage keptImage(QDir(QDir(demo.dataFolder()).filePath("uploads")).filePath(kept.first()));
    // The demo kept the picture at 1024x768, the 1600x1200 original scaled down with its 4:3 shape
    // kept.
    EXPECT_EQ(keptImage.size(), QSize(1024, 768));
    auto *thumb = qobject_cast<TNCargoPhotoUploadPreviewCell *>(strip->collectionView()->cellForItem(tk::IndexPath(0, 0)));
    ASSERT_NE(thumb, nullptr);
    // The thumbnail loads after the upload, so the test waits until its image is set.
    ASSERT_TRUE(tarn::test::waitUntil([&] { return !thumb->photoImageView()->photoImageView()->image().isNull(); }));
    ui::saveShot(delegate->window(), "e2e_cargo_list");

    ASSERT_TRUE(ui::tapBack(nav));
    ASSERT_TRUE(tarn::test::waitUntil([&] { return nav->topViewController() == step1; }));
    QStringList rows;
    // On step 1 the cargo rows begin at row 4, after the rows above them.
    for (int row = 4; row < step1->tableView()->numberOfRowsInSection(0); ++row) {
        auto *cell = qobject_cast<TNCargoListItemCell *>(step1->tableView()->cellForRowAtIndexPath(tk::IndexPath(row, 0)));
        ASSERT_NE(cell, nullptr);
        rows << cell->numberLabel()->text() + " " + cell->nameLabel()->text() + " " + cell->typeLabel()->text() + " "
                    + cell->quantityLabel()->text() + " " + cell->countLabel()->text();
    }
    // Badges count from 1, and the type shows the picked leaf name.
    EXPECT_EQ(rows, (QStringList{"1 螺纹钢 货物类型: 螺纹钢 重量: 25吨 数量: 100件",
                                 "2 棉被 货物类型: 床上用品 体积: 8立方 数量: 60件"}));
    ui::saveShot(delegate->window(), "e2e_order_step1");
    ordertest::clearMessages();
    // Going on from step 1 with both items and the picture shows no error.
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    tarn::test::settle();
    EXPECT_EQ(ordertest::errorShown(), "");
}
