// The first order step through the whole program against the in-process demo service: launch, log in on the login
// screen, step 0 opened as the line search opens it, a sender from the seeded book (a wrong city refused first), a
// new receiver made in the editor with the province and city picker, a pick-up date and "下一步"; then the service
// restarted on the same data folder still lists the new contact. A sender whose company takes two lines keeps
// every label pair apart, and the row grows.
#include <gtest/gtest.h>

#include "Accounts.h"
#include "DemoService.h"
#include "DemoStore.h"
#include "OrderingTestSupport.h"
#include "app/AppDelegate.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNMainTabController.h"
#include "app/account/TNLoginViewController.h"
#include "platform/foundation/Settings.h"
#include "ui/TNAddressCityViewController.h"
#include "ui/TNAddressSelectViewController.h"
#include "ordering/TNCargoOrderSubmitStep0ViewController.h"
#include "ordering/TNCargoPickUpDateCell.h"
#include "ordering/TNCargoReceiverContactInfoCell.h"
#include "ordering/TNCargoSenderContactInfoCell.h"
#include "ordering/TNContactEditViewController.h"
#include "ordering/TNContactListViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "support/UiDriver.h"
#include "ui/TNTextFieldCell.h"

namespace ui = tarn::test::ui;

namespace {

// Each test gets its own temporary folder with a demo service started on it, and the program finds
// that service through the TARN_API_BASE_URL setting, so the setting must be written before the
// program is launched.
class OrderFlowEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The service is built here rather than where it is declared because it needs the folder's
        // path; the restart further down depends on building it again on that same path.
        demo = std::make_unique<demo::InProcess>(folder.path());
        fd::Settings::set("TARN_API_BASE_URL", demo->baseUrl().toUtf8());
    }
    // Runs before the fixture's members are destroyed, so connections are closed while the service
    // still exists.
    void TearDown() override { ordertest::closeConnections(); }

    // Taps the menu of the book's row showing `name` and chooses `action`.
    void chooseInMenu(TNContactListViewController *book, const QString &name, const QString &action)
    {
        // items() is the list the book shows, which can be shorter than rawItems(); the table's
        // rows sit one below it, so the item at index i is row i + 1, and with a repeated name the
        // last match wins.
        const auto items = book->items();
        int row = -1;
        for (int i = 0; i < items.size(); ++i)
            if (items.at(i)->name() == name)
                row = i + 1;
        // A missing name leaves row at -1; this ASSERT returns only from the helper, so the caller
        // carries on unless it checks for a fatal failure itself.
        ASSERT_GT(row, 0) << name.toStdString();
        auto *cell = qobject_cast<TNContactListItemCell *>(
            book->tableView()->cellForRowAtIndexPath(tk::IndexPath(row, 0)));
        // The scroll is not animated, and each settle lets the screen finish before the next tap,
        // so the menu button and then the alert are on screen when they are touched.
        book->tableView()->scrollToRowAtIndexPath(tk::IndexPath(row, 0), tk::TableView::ScrollPosition::Middle, false);
        tarn::test::settle();
        ASSERT_TRUE(ui::tap(cell->menuButton()));
        tarn::test::settle();
        ASSERT_TRUE(ui::chooseAlertAction(action));
        tarn::test::settle();
    }
    TNContactListViewController *waitForBook(tk::NavigationController *nav, int atLeast)
    {
        // Waits on rawItems because the count the caller passes is the whole stored list, for
        // example 4 seeded contacts while only 2 senders are shown; a timeout is a non-fatal
        // EXPECT, so the book is still returned.
        auto *book = ui::waitForScreen<TNContactListViewController>(nav);
        if (book) {
            EXPECT_TRUE(tarn::test::waitUntil([&] { return book->rawItems().size() >= atLeast; }));
        }
        return book;
    }
    void typeRow(TNContactEditViewController *editor, const QString &cellId, const QString &text)
    {
        // The row is found by its cell id and scrolled to the middle before typing, so it can be
        // reached even when the editor's rows run past the screen.
        auto *cell = editor->cellFor<TNTextFieldCell>(cellId);
        ASSERT_NE(cell, nullptr);
        editor->tableView()->scrollToRowAtIndexPath(tk::IndexPath(editor->rowOfCellId(cellId), 0),
                                                    tk::TableView::ScrollPosition::Middle, false);
        tarn::test::settle();
        ASSERT_TRUE(ui::type(cell->valueTextField(), text));
    }

    // Declared before demo, so it is destroyed after the service, and the folder is removed only
    // once the service has stopped.
    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
};

} // namespace

TEST_F(OrderFlowEndToEnd, LoggedInShipperFillsStep0FromTheBookAndTheEditorAndTheContactOutlivesARestart)
{
    AppDelegate *delegate = ordertest::launchProgram();
    ordertest::logIn(delegate);
    // logIn reports failures with ASSERTs inside a helper, which only leave that helper, so the
    // test must stop here itself.
    if (HasFatalFailure())
        return;
    // qobject_cast yields null if the selected tab does not hold a navigation controller, which
    // the next line catches.
    auto *nav = qobject_cast<tk::NavigationController *>(delegate->mainTabController()->selectedViewController());
    ASSERT_NE(nav, nullptr);

    // As the line search opens the flow: through the typed opener, the tab bar hidden, a new order holding the line.
    auto *step = ordertest::pushFirstStep(nav);
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->hidesBottomBarWhenPushed());
    // The shared order is kept so that later checks read the very object the screens fill in.
    const std::shared_ptr<TNOrderInfo> order = step->orderInfo();
    tarn::test::settle();
    ui::saveShot(delegate->window(), "e2e_order_step0");

    // Sender: the seeded Hangzhou contact is refused, the Shanghai one taken.
    auto *sender = step->cellFor<TNCargoSenderContactInfoCell>("TNCargoSenderContactInfoCell");
    ASSERT_TRUE(ui::tap(sender->contactInfoView()->emptyView()->addButton()));
    // The first contact is refused with an error and the book stays on top; only a contact that
    // fits the line sends the flow back to step 0.
    TNContactListViewController *book = waitForBook(nav, 4);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->items().size(), 2) << "the senders of the seed";
    ui::saveShot(delegate->window(), "e2e_contact_book");
    chooseInMenu(book, "刘志强", "填写到发货人信息");
    EXPECT_EQ(ordertest::errorShown(), "发货地址与所选线路不符, 请重新选择");
    EXPECT_EQ(nav->topViewController(), book);
    chooseInMenu(book, "王建国", "填写到发货人信息");
    ASSERT_TRUE(tarn::test::waitUntil([&] { return nav->topViewController() == step; }));
    ASSERT_NE(order->sender(), nullptr);
    EXPECT_EQ(order->sender()->name(), "王建国");

    // Receiver: a new contact made in the editor.
    ordertest::clearMessages();
    auto *receiver = step->cellFor<TNCargoReceiverContactInfoCell>("TNCargoReceiverContactInfoCell");
    ASSERT_TRUE(ui::tap(receiver->contactInfoView()->emptyView()->addButton()));
    book = waitForBook(nav, 4);
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(ui::tap(QStringLiteral("新建联系人")));
    auto *editor = ui::waitForScreen<TNContactEditViewController>(nav);
    ASSERT_NE(editor, nullptr);
    // The editor opened from the receiver's book starts the new contact with type "1".
    EXPECT_EQ(editor->contactInfo()->type(), "1");
    typeRow(editor, "TNContactNameCell", "周新");
    typeRow(editor, "TNContactPhoneCell", "13511112222");
    ASSERT_TRUE(ui::selectRow(editor->tableView(), tk::IndexPath(editor->rowOfCellId("TNContactCityCell"), 0)));
    auto *picker = ui::waitForScreen<TNAddressSelectViewController>(nav);
    ASSERT_NE(picker, nullptr);
    int province = -1;
    for (int i = 0; i < picker->provinces().size(); ++i)
        if (picker->provinces().at(i)->fullname() == "广东省")
            province = i;
    ASSERT_GE(province, 0);
    // The picker's provinces are rows of section 2, while the city list below uses section 0.
    ASSERT_TRUE(ui::selectRow(picker->tableView(), tk::IndexPath(province, 2)));
    auto *cities = ui::waitForScreen<TNAddressCityViewController>(nav);
    ASSERT_NE(cities, nullptr);
    int city = -1;
    for (int i = 0; i < cities->cities().size(); ++i)
        if (cities->cities().at(i)->fullname() == "广州市")
            city = i;
    ASSERT_GE(city, 0);
    ASSERT_TRUE(ui::selectRow(cities->tableView(), tk::IndexPath(city, 0)));
    // Choosing a city closes both pickers, leaving the editor on top again.
    ASSERT_TRUE(tarn::test::waitUntil([&] { return nav->topViewController() == editor; }));
    typeRow(editor, "TNContactAddressCell", "天河路 385 号");
    ui::saveShot(delegate->window(), "e2e_contact_edit");
    ASSERT_TRUE(ui::tap(QStringLiteral("保存")));
    ASSERT_TRUE(tarn::test::waitUntil([&] { return nav->topViewController() == book; }));
    // Five stored contacts are the four seeded ones plus the contact just saved.
    ASSERT_TRUE(tarn::test::waitUntil([&] { return book->rawItems().size() == 5; }));
    chooseInMenu(book, "周新", "填写到收货人信息");
    ASSERT_TRUE(tarn::test::waitUntil([&] { return nav->topViewController() == step; }));
    ASSERT_NE(order->receiver(), nullptr);
    EXPECT_EQ(order->receiver()->city(), "广州市");
    EXPECT_EQ(receiver->contactInfoView()->nameView()->detail(), "周新");

    // A day from the segments, then "下一步".
    auto *date = step->cellFor<TNCargoPickUpDateCell>("TNCargoPickUpDateCell");
    ASSERT_TRUE(ui::tapSegment(date->dateSegmentedControl(), 1));
    // Clears any earlier message so that an empty result below means "下一步" raised no error.
    ordertest::clearMessages();
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    tarn::test::settle();
    EXPECT_EQ(ordertest::errorShown(), "");
    // The date the cell shows for segment 1 must be the date the order carries.
    EXPECT_EQ(order->logisticsInfo()->expect_time(), date->pickUpDate());
    ui::saveShot(delegate->window(), "e2e_order_step0_filled");

    // The service restarted on the same folder: the new contact is still there.
    ordertest::closeConnections();
    demo.reset();
    demo = std::make_unique<demo::InProcess>(folder.path());
    fd::Settings::set("TARN_API_BASE_URL", demo->baseUrl().toUtf8());
    // A fresh book in manager mode loads the whole list from the restarted service, so only stored
    // data can pass this check.
    auto *members = new TNContactListViewController;
    members->setManagerMode(true);
    nav->pushViewController(members, true);
    ASSERT_TRUE(tarn::test::waitUntil([&] { return members->rawItems().size() == 5; }));
    QStringList names;
    for (const auto &c : members->rawItems())
        names << c->name();
    EXPECT_TRUE(names.contains("周新"));
    // Exactly one 王建国 shows the seed was not added again on reopening.
    EXPECT_EQ(names.count("王建国"), 1) << "the seed is written once";
}

TEST_F(OrderFlowEndToEnd, ASenderWhoseCompanyTakesTwoLinesShowsEveryPairApartAndTheRowGrows)
{
    AppDelegate *delegate = ordertest::launchProgram();
    ordertest::logIn(delegate);
    if (HasFatalFailure())
        return;
    auto *nav = qobject_cast<tk::NavigationController *>(delegate->mainTabController()->selectedViewController());
    ASSERT_NE(nav, nullptr);
    auto *step = ordertest::pushFirstStep(nav);
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->hidesBottomBarWhenPushed());
    const std::shared_ptr<TNOrderInfo> order = step->orderInfo();
    // The new step must be on top before the sender row is tapped.
    TARN_WAIT_UNTIL(nav->topViewController() == step);

    // The seeded sender gets a long company and address in the editor, then is chosen for the order.
    const QString company = "上海浦东新区国际物流供应链管理股份有限公司第一分公司";
    const QString address = "浦东新区张江高科技园区碧波路 690 号 3 号楼 5 层东侧仓储部收货处";
    auto *sender = step->cellFor<TNCargoSenderContactInfoCell>("TNCargoSenderContactInfoCell");
    ASSERT_TRUE(ui::tap(sender->contactInfoView()->emptyView()->addButton()));
    TNContactListViewController *book = waitForBook(nav, 4);
    ASSERT_NE(book, nullptr);
    chooseInMenu(book, "王建国", "编辑");
    auto *editor = ui::waitForScreen<TNContactEditViewController>(nav);
    ASSERT_NE(editor, nullptr);
    typeRow(editor, "TNContactCompanyCell", company);
    typeRow(editor, "TNContactAddressCell", address);
    ASSERT_TRUE(ui::tap(QStringLiteral("保存")));
    // Waits both for the return to the book and for the reloaded list to carry the new company,
    // since the pop can come before the list is reloaded.
    ASSERT_TRUE(tarn::test::waitUntil([&] {
        if (nav->topViewController() != book)
            return false;
        for (const auto &c : book->items())
            if (c->name() == "王建国" && c->company() == company)
                return true;
        return false;
    }));
    chooseInMenu(book, "王建国", "填写到发货人信息");
    TARN_WAIT_UNTIL(nav->topViewController() == step);
    tarn::test::settle();
    ASSERT_NE(order->sender(), nullptr);
    EXPECT_EQ(order->sender()->company(), company);

    tk::TableView *table = step->tableView();
    // Rows are found by cell id, so the check does not depend on where the contact rows sit in
    // step 0.
    const QRect senderRect =
        table->rectForRowAtIndexPath(tk::IndexPath(step->rowOfCellId("TNCargoSenderContactInfoCell"), 0));
    const QRect receiverRect =
        table->rectForRowAtIndexPath(tk::IndexPath(step->rowOfCellId("TNCargoReceiverContactInfoCell"), 0));
    // A company that wraps to a second line must make the row taller than the view's minimum, and
    // the cell must fill that taller row.
    EXPECT_GT(senderRect.height(), TNCargoContactInfoBaseView::kMinimumHeight);
    EXPECT_EQ(sender->geometry(), senderRect);
    EXPECT_GT(receiverRect.top(), senderRect.bottom());
    TNCargoSenderContactInfoView *view = sender->contactInfoView();
    const QList<TNTitleDetailView *> pairs{view->nameView(), view->phoneView(), view->companyView(),
                                           view->addressView()};
    // The stop at i + 1 < size pairs each view with the one below it, so 4 pairs give 3 checks.
    for (int i = 0; i + 1 < pairs.size(); ++i) {
        // The detail label's geometry is relative to its pair, so it is moved by the pair's
        // position into the contact view's coordinates before it is compared with the next pair.
        const QRect detail = pairs.at(i)->detailLabel()->geometry().translated(pairs.at(i)->pos());
        EXPECT_FALSE(detail.intersects(pairs.at(i + 1)->geometry())) << pairs.at(i)->objectName().toStdString();
    }
    // Joining the shown lines back to the full company proves that wrapping dropped no characters.
    EXPECT_EQ(view->companyView()->detailLabel()->shownLines().join(QString()), company);
    EXPECT_EQ(view->addressView()->detailLabel()->shownLines().size(), 2);
    // The last pair must end inside the view, or the grown row would clip the address.
    EXPECT_LE(view->addressView()->geometry().bottom(), view->height());
    ui::saveShot(delegate->window(), "e2e_order_step0_long_company");
}

TEST(DemoStore, SchemaPartsAndSeedApplyOnceAndDataSurvivesReopening)
{
    QTemporaryDir folder;
    {
        // The inner scope closes the first store before the same folder is opened again.
        demo::Store store(folder.path());
        ASSERT_TRUE(store.isOpen()) << store.lastError().toStdString();
        EXPECT_EQ(store.value("SELECT COUNT(*) FROM contacts WHERE owner = ?", {"13800138000"}).toInt(), 4);
        // Bound parameters keep the quote and semicolons as plain text: the name is stored as
        // written and the contacts table survives.
        ASSERT_TRUE(store.exec("INSERT INTO contacts (id, owner, name, province, city, address, type)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?)",
                               {"X1", "13900139000", "O'Brien; DROP TABLE contacts;--", "江苏省", "南京市", "路", "0"}));
        for (const char *table : {"orders", "ratings", "messages"})
            EXPECT_EQ(store.value("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {table})
                          .toInt(),
                      1)
                << table;
    }
    demo::Store reopened(folder.path());
    ASSERT_TRUE(reopened.isOpen());
    // Four seeded contacts plus X1 make 5; a second seed on reopening would make more.
    EXPECT_EQ(reopened.value("SELECT COUNT(*) FROM contacts").toInt(), 5) << "no second seed";
    EXPECT_EQ(reopened.value("SELECT name FROM contacts WHERE id = ?", {"X1"}).toString(),
              "O'Brien; DROP TABLE contacts;--");
    // A failing statement returns false and leaves an error message behind.
    EXPECT_FALSE(reopened.exec("INSERT INTO no_such_table VALUES (1)"));
    EXPECT_FALSE(reopened.lastError().isEmpty());
}

TEST(DemoStore, RegisteredMemberAndPasswordSurviveARestart)
{
    QTemporaryDir folder;
    QString id;
    {
        // Accounts is a single shared instance, and the check after the restart shows it holds the
        // data of the service opened on this folder.
        demo::InProcess first(folder.path());
        auto &accounts = demo::Accounts::instance();
        ASSERT_TRUE(accounts.add("13712345678", "新会员", "secret99"));
        EXPECT_FALSE(accounts.add("13712345678", "又一个", "x")) << "the phone is taken";
        id = accounts.member("13712345678").value("id").toString();
        // The new member takes id "1002" because the two seeded members come before it.
        EXPECT_EQ(id, "1002") << "after the two seed members";
    }
    demo::InProcess again(folder.path());
    auto &accounts = demo::Accounts::instance();
    EXPECT_TRUE(accounts.exists("13712345678"));
    EXPECT_TRUE(accounts.checkPassword("13712345678", "secret99"));
    EXPECT_FALSE(accounts.checkPassword("13712345678", "secret98"));
    EXPECT_EQ(accounts.member("13712345678").value("id").toString(), id);
    // The demo member's seeded login still works after a restart on a folder that also holds a
    // registered member.
    EXPECT_TRUE(accounts.checkPassword(demo::Accounts::kDemoPhone, demo::Accounts::kDemoPassword));
}
