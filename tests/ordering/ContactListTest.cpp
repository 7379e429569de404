// The contacts book against the fake service: the answer filtered by the type row, the placeholder under the
// filter row, the row menu by mode and filter, a refused or failed answer keeping the rows, a new contact's type,
// and the reload after a save.
#include <gtest/gtest.h>

#include "OrderingTestSupport.h"
#include "net/AIFApiProxy.h"
#include "ordering/TNContactEditViewController.h"
#include "ordering/TNContactListViewController.h"
#include "ordering/TNContactTypeCell.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/SegmentedControl.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Reply;

namespace {

const QString kQuery = QStringLiteral("contactInfo/query.do");

// One contact as the service returns it; only id, name, type and city vary between rows, and
// isdefault comes as a boolean.
QVariantMap row(const QString &id, const QString &name, const QString &type, const QString &city)
{
    return {{"id", id}, {"member_no", "1000"}, {"name", name}, {"phone", "13812345678"}, {"province", "广东省"},
            {"city", city}, {"address", "人民路 1 号"}, {"type", type}, {"isdefault", false}};
}

// The types are 0, 1, 0 and 9. Type "9" matches neither specific filter, so 赵丽 shows only under
// "所有".
const QVariantList kContacts{row("C1", "王建国", "0", "上海市"), row("C2", "陈晓梅", "1", "广州市"),
                             row("C3", "刘志强", "0", "杭州市"), row("C4", "赵丽", "9", "北京市")};

// Keeps the contacts each fill callback received, in separate lists, so a test can tell which fill
// action fired.
struct Picker : public QObject, public TNContactListViewControllerDelegate
{
    void didSelectSenderContactInfo(const std::shared_ptr<TNContactInfo> &c) override { senders.append(c); }
    void didSelectReceiverContactInfo(const std::shared_ptr<TNContactInfo> &c) override { receivers.append(c); }
    QList<std::shared_ptr<TNContactInfo>> senders, receivers;
};

class ContactList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        service.on(kQuery, Reply::ok(kContacts));
    }
    void TearDown() override { ordertest::closeConnections(); }
    // type sets the list's initial filter. wait false returns before the load finishes, so a test
    // can act while the request is still open.
    TNContactListViewController *open(qint64 type, bool manager = false, bool wait = true)
    {
        auto *list = new TNContactListViewController;
        list->setDelegate(&picker);
        list->setContactType(type);
        list->setManagerMode(manager);
        stage.push(list);
        if (wait) {
            EXPECT_TRUE(tarn::test::waitUntil([&] { return !list->contactListAPIManager()->isLoading(); }));
        }
        tarn::test::settle();
        return list;
    }
    QStringList names(TNContactListViewController *list)
    {
        QStringList shown;
        // Starts at row 1 because row 0 is the filter row; any row that is not a contact item is
        // skipped.
        for (int r = 1; r < list->tableView()->numberOfRowsInSection(0); ++r)
            if (auto *cell = qobject_cast<TNContactListItemCell *>(
                    list->tableView()->cellForRowAtIndexPath(tk::IndexPath(r, 0))))
                shown << cell->nameLabel()->text();
        return shown;
    }
    TNContactListTypeCell *filterRow(TNContactListViewController *list)
    {
        return qobject_cast<TNContactListTypeCell *>(list->tableView()->cellForRowAtIndexPath(tk::IndexPath(0, 0)));
    }
    // Taps the row's menu button and returns the titles of the action sheet that opens, "取消"
    // included. It returns an empty list when the cell is missing, the tap fails or no sheet
    // appears.
    QStringList menuOf(TNContactListViewController *list, int row)
    {
        auto *cell =
            qobject_cast<TNContactListItemCell *>(list->tableView()->cellForRowAtIndexPath(tk::IndexPath(row, 0)));
        EXPECT_NE(cell, nullptr);
        if (!cell || !ui::tap(cell->menuButton()))
            return {};
        tarn::test::settle();
        QStringList titles;
        if (tk::AlertController *sheet = ui::visibleAlert()) {
            EXPECT_EQ(sheet->preferredStyle(), tk::AlertController::Style::ActionSheet);
            for (tk::AlertAction *action : sheet->actions())
                titles << action->title();
            EXPECT_EQ(sheet->cancelAction() ? sheet->cancelAction()->title() : QString(), "取消");
        }
        return titles;
    }

    FakeService service;
    ordertest::Stage stage;
    Picker picker;
};

} // namespace

TEST_F(ContactList, FilterShowsTheAnswersContactsOfTheChosenTypeWithoutAnotherRequest)
{
    TNContactListViewController *list = open(0);
    EXPECT_EQ(list->title(), "联系人列表");
    EXPECT_EQ(service.count(kQuery), 1);
    EXPECT_EQ(names(list), (QStringList{"王建国", "陈晓梅", "刘志强", "赵丽"}));
    EXPECT_FALSE(list->emptyView()->isVisible());
    ui::saveShot(&stage.window, "order_contact_list");

    struct Case { int segment; QStringList shown; };
    // Segment 1 shows the type "0" contacts, segment 2 the type "1" contact, and segment 0 all
    // four; the list's contactType follows the segment.
    const QList<Case> cases{
        {1, {"王建国", "刘志强"}},
        {2, {"陈晓梅"}}, // type "9" is neither: only under "所有"
        {0, {"王建国", "陈晓梅", "刘志强", "赵丽"}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(ui::tapSegment(filterRow(list)->typeSegmentedControl(), c.segment));
        tarn::test::settle();
        EXPECT_EQ(list->contactType(), c.segment);
        EXPECT_EQ(names(list), c.shown) << c.segment;
    }
    EXPECT_EQ(service.count(kQuery), 1) << "filtering asks nothing of the service";
    // A type other than "0" shows the receiver icon.
    auto *odd = qobject_cast<TNContactListItemCell *>(list->tableView()->cellForRowAtIndexPath(tk::IndexPath(4, 0)));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->typeIconImageView()->imageName(), "address_dest.png");
}

TEST_F(ContactList, OpenedForReceiversShowsTheReceiverFilterAndItsMenu)
{
    // Opening with type 2 preselects the receiver segment, so only 陈晓梅 shows.
    TNContactListViewController *list = open(2);
    EXPECT_EQ(filterRow(list)->typeSegmentedControl()->selectedSegmentIndex(), 2);
    EXPECT_EQ(names(list), QStringList{"陈晓梅"});
    EXPECT_EQ(menuOf(list, 1), (QStringList{"填写到收货人信息", "编辑", "取消"}));
    ASSERT_TRUE(ui::chooseAlertAction("填写到收货人信息"));
    tarn::test::settle();
    ASSERT_EQ(picker.receivers.size(), 1);
    // The callback receives the same contact object the list holds, compared by pointer.
    EXPECT_EQ(picker.receivers.first(), list->items().first()) << "the row's contact object itself";
    EXPECT_EQ(stage.top(), list) << "the list does not close itself";
}

TEST_F(ContactList, MenuFollowsTheModeAndTheCurrentFilter)
{
    // Without manager mode, type 0 offers both fill actions, 1 only the sender fill and 2 only the
    // receiver fill; manager mode offers only edit, whatever the type.
    EXPECT_EQ(TNContactListViewController::menuTitles(false, 0),
              (QStringList{"填写到发货人信息", "填写到收货人信息", "编辑", "取消"}));
    EXPECT_EQ(TNContactListViewController::menuTitles(false, 1), (QStringList{"填写到发货人信息", "编辑", "取消"}));
    EXPECT_EQ(TNContactListViewController::menuTitles(false, 2), (QStringList{"填写到收货人信息", "编辑", "取消"}));
    for (qint64 type : {0, 1, 2})
        EXPECT_EQ(TNContactListViewController::menuTitles(true, type), (QStringList{"编辑", "取消"}));

    // Opened for the sender, the filter changed to "所有": both fill actions, and the receiver one fills it.
    TNContactListViewController *list = open(1);
    ASSERT_TRUE(ui::tapSegment(filterRow(list)->typeSegmentedControl(), 0));
    tarn::test::settle();
    EXPECT_EQ(menuOf(list, 2), (QStringList{"填写到发货人信息", "填写到收货人信息", "编辑", "取消"}));
    ASSERT_TRUE(ui::chooseAlertAction("填写到收货人信息"));
    ASSERT_EQ(picker.receivers.size(), 1);
    EXPECT_EQ(picker.receivers.first()->name(), "陈晓梅");
    EXPECT_TRUE(picker.senders.isEmpty());
}

TEST_F(ContactList, ManagerModeMenuOnlyEditsAndEditOpensTheEditorOnTheContact)
{
    TNContactListViewController *list = open(0, true);
    EXPECT_EQ(menuOf(list, 1), (QStringList{"编辑", "取消"}));
    ASSERT_TRUE(ui::chooseAlertAction("编辑"));
    auto *editor = ui::waitForScreen<TNContactEditViewController>(stage.navigation);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "编辑联系人");
    // The editor works on the list's own contact object and reports back to the list, so its save
    // reaches the list.
    EXPECT_EQ(editor->contactInfo(), list->items().first());
    EXPECT_EQ(editor->contactEditDelegate(), list);
}

TEST_F(ContactList, NoContactsShowsThePlaceholderBelowTheFilterRow)
{
    service.on(kQuery, Reply::ok(QVariantList{}));
    TNContactListViewController *list = open(0);
    TNEmptyView *empty = list->emptyView();
    ASSERT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->titleLabel()->text(), "暂无记录");
    const QRect filter = filterRow(list)->geometry();
    const QPoint emptyTop = empty->mapTo(list->tableView(), QPoint(0, 0));
    const QPoint filterBottom = filterRow(list)->mapTo(list->tableView(), QPoint(0, filter.height()));
    // Both points are mapped into table coordinates before comparing, since the placeholder and
    // the filter row have different parents.
    EXPECT_GE(emptyTop.y(), filterBottom.y()) << "the placeholder leaves the filter row uncovered";
    // The filter stays usable.
    ASSERT_TRUE(ui::tapSegment(filterRow(list)->typeSegmentedControl(), 2));
    EXPECT_EQ(list->contactType(), 2);
    ui::saveShot(&stage.window, "order_contact_list_empty");
}

TEST_F(ContactList, FilterWithoutMatchesShowsThePlaceholder)
{
    // The only contact is type "1"; filter 1 matches nothing and shows the placeholder, while "所有"
    // shows the contact.
    service.on(kQuery, Reply::ok(QVariantList{row("C2", "陈晓梅", "1", "广州市")}));
    TNContactListViewController *list = open(1);
    EXPECT_TRUE(names(list).isEmpty());
    EXPECT_TRUE(list->emptyView()->isVisible());
    ASSERT_TRUE(ui::tapSegment(filterRow(list)->typeSegmentedControl(), 0));
    EXPECT_FALSE(list->emptyView()->isVisible());
}

TEST_F(ContactList, RefusedOrFailedAnswersKeepTheRows)
{
    TNContactListViewController *list = open(0);
    ASSERT_EQ(names(list).size(), 4);
    // A refusal envelope with an empty list and an HTTP 500: neither may clear the rows already
    // shown.
    const QList<Reply> failures{Reply::envelope("QZ99999", "请先登录", QVariantList{}),
                                Reply::text("oops", 500)};
    for (const Reply &failure : failures) {
        service.on(kQuery, failure);
        const int before = service.count(kQuery);
        // Calls loadData directly to reload without reopening the list.
        list->contactListAPIManager()->loadData();
        ASSERT_TRUE(service.waitForRequests(before + 1, kQuery));
        ASSERT_TRUE(tarn::test::waitUntil([&] { return !list->contactListAPIManager()->isLoading(); }));
        tarn::test::settle();
        EXPECT_EQ(names(list).size(), 4);
        EXPECT_FALSE(list->emptyView()->isVisible());
        EXPECT_EQ(ordertest::errorShown(), "") << "a failed load shows nothing";
    }
}

TEST_F(ContactList, NewContactTakesTheFiltersTypeAndASaveReloadsAndReturnsToTheList)
{
    struct Case { qint64 filter; QString type; int segment; };
    // A new contact opened under filter 2 starts as type "1"; under filter 1 or "所有" it starts as
    // "0".
    for (const Case &c : QList<Case>{{2, "1", 1}, {1, "0", 0}, {0, "0", 0}}) {
        TNContactListViewController *list = open(c.filter);
        ASSERT_TRUE(ui::tap("新建联系人"));
        auto *editor = ui::waitForScreen<TNContactEditViewController>(stage.navigation);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->title(), "新建联系人");
        EXPECT_EQ(editor->contactInfo()->type(), c.type);
        auto *type = editor->cellForClass<TNContactTypeCell>();
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->valueSegmentedControl()->selectedSegmentIndex(), c.segment);
        // The editor reports a save: the list asks again and is on top.
        const int before = service.count(kQuery);
        // Reports a save directly as the editor would, with the nullptr it passes; the list must
        // be back on top and query again.
        list->didSaveContactInfo(nullptr);
        tarn::test::settle();
        EXPECT_EQ(stage.top(), list);
        ASSERT_TRUE(service.waitForRequests(before + 1, kQuery));
        EXPECT_EQ(list->contactType(), c.filter) << "the filter keeps its value";
        stage.navigation->popToRootViewController(false);
        tarn::test::settle();
    }
}

TEST_F(ContactList, ClosedWhileLoadingCancelsTheRequest)
{
    tarn::test::Gate gate; // the answer waits until the test's end: the list is closed while it loads
    // The handler builds each reply with the gate attached, so no answer can arrive before the
    // list is closed.
    service.on(kQuery, [held = gate.handle()](const tarn::test::RecordedRequest &) {
        Reply r = Reply::ok(QVariantList{});
        r.gate = held;
        return r;
    });
    // QPointer tracks the list's deletion. wait false keeps the request open when the list is
    // popped.
    QPointer<TNContactListViewController> list = open(0, false, false);
    ASSERT_TRUE(list->contactListAPIManager()->isLoading());
    stage.navigation->popViewController(false);
    tarn::test::settle();
    delete list.data();
    // The list is deleted while its request is still held; a pending count of 0 shows the request
    // went away with it.
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
}
