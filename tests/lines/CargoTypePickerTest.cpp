// The cargo-type picker driven as a person would, against the fake service.
#include <gtest/gtest.h>

#include "LinesTestSupport.h"
#include "ui/TNCargoTypeListItemCell.h"
#include "net/AIFApiProxy.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"

using namespace linestest;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;
namespace ui = tarn::test::ui;

namespace {

// Endpoint path that every test here registers its reply under and counts requests by;
// service.count(kPath) therefore tells how many real fetches the picker made.
const QString kPath = QStringLiteral("cargoType/queryAllCargoType.do");

// Members are built in declaration order, so the opener exists before shell is built from it. They
// are destroyed in reverse order, so the shell goes first and the service last.
class CargoTypePicker : public ::testing::Test
{
protected:
    // SetUp runs before each test body, so every picker opened in a test talks to that test's own
    // FakeService.
    void SetUp() override { useService(service.baseUrl()); }

    // rowsOf asks the table for each cell of section 0 in turn and reads its label text, so the
    // list follows the table's current order. An empty section gives an empty list.
    QStringList rowsOf(TNCargoTypeSelectViewController *picker)
    {
        QStringList names;
        tk::TableView *table = picker->tableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row)
            names << table->cellForRowAtIndexPath(tk::IndexPath(row, 0))->textLabel()->text();
        return names;
    }
    // headerOf forces layout first so that the section header exists. The header may itself be the
    // Label or may only contain one, so it tries the cast and then searches the header's children.
    // With no header or no label it returns a null QString, which fails any expected title.
    QString headerOf(TNCargoTypeSelectViewController *picker)
    {
        picker->tableView()->layoutIfNeeded();
        auto *label = qobject_cast<tk::Label *>(picker->tableView()->headerViewForSection(0));
        if (!label && picker->tableView()->headerViewForSection(0))
            label = picker->tableView()->headerViewForSection(0)->findChild<tk::Label *>();
        return label ? label->text() : QString();
    }

    FakeService service;
    CloseConnections closeConnections;
    PickerOpener *opener = new PickerOpener;
    Shell shell{opener};
};

} // namespace

// In the fixture, row 0 at the top has children, and its row 0 has two children. Selecting those
// rows pushes a fresh picker per level, and the second child at the third level is a leaf that
// closes every picker at once.
TEST_F(CargoTypePicker, ThreeLevelsOneScreenEachAndALeafReturnsToTheOpenerInOneStep)
{
    service.on(kPath, fixtureReply("cargoType/queryAllCargoType.do.json"));
    // QPointer so that top can be compared by address with the later screens; it would read null
    // if the top picker had been deleted.
    QPointer<TNCargoTypeSelectViewController> top = opener->open();
    TARN_WAIT_UNTIL(top->tableView()->numberOfRowsInSection(0) == 3);
    EXPECT_EQ(service.count(kPath), 1);
    EXPECT_TRUE(service.last(kPath).form.value("startCity").isNull()); // no parameters of its own
    EXPECT_EQ(top->navigationItem()->title(), "选择货物类型");
    EXPECT_EQ(rowsOf(top), (QStringList{"日用百货", "机械设备", "建材"}));
    EXPECT_EQ(headerOf(top), "商品大类");
    EXPECT_FALSE(shell.navigation->navigationBar()->isTranslucent());
    EXPECT_EQ(top->tableView()->separatorStyle(), tk::TableView::SeparatorStyle::None);
    auto *cell = qobject_cast<TNCargoTypeListItemCell *>(top->tableView()->cellForRowAtIndexPath(tk::IndexPath(0, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel()->textColor(), QColor(102, 102, 102));
    EXPECT_EQ(cell->bottomLine()->backgroundColor(), QColor(221, 221, 221));
    ui::saveShot(shell.window, QStringLiteral("lines-cargo-type-level1"));

    // Row 0 has children, so selecting it pushes another picker instead of making a choice.
    // waitForScreen hands back the newly shown screen of that type.
    ASSERT_TRUE(ui::selectRow(top->tableView(), tk::IndexPath(0, 0)));
    auto *second = ui::waitForScreen<TNCargoTypeSelectViewController>();
    ASSERT_NE(second, nullptr);
    // Each level is a new picker instance, and its header names the row chosen on the level above.
    ASSERT_NE(second, top.data());
    EXPECT_EQ(rowsOf(second), (QStringList{"家居用品", "洗护用品"}));
    EXPECT_EQ(headerOf(second), "日用百货");
    ui::saveShot(shell.window, QStringLiteral("lines-cargo-type-level2"));

    ASSERT_TRUE(ui::selectRow(second->tableView(), tk::IndexPath(0, 0)));
    // The event loop is run, then the top screen is read directly; the cast gives null if that
    // screen is not a picker.
    tarn::test::settle();
    auto *third = qobject_cast<TNCargoTypeSelectViewController *>(ui::visibleScreen());
    ASSERT_NE(third, nullptr);
    ASSERT_NE(third, second);
    EXPECT_EQ(rowsOf(third), (QStringList{"床上用品", "厨房用具"}));
    EXPECT_EQ(headerOf(third), "家居用品");
    ui::saveShot(shell.window, QStringLiteral("lines-cargo-type-level3"));

    // Row 1 at the third level has no children, so selecting it reports exactly one choice to the
    // opener and pops the whole picker stack.
    ASSERT_TRUE(ui::selectRow(third->tableView(), tk::IndexPath(1, 0)));
    tarn::test::settle();
    ASSERT_EQ(opener->chosen.size(), 1);
    EXPECT_EQ(opener->chosen.first()->id(), "112");
    EXPECT_EQ(opener->chosen.first()->name(), "厨房用具");
    // Only the opener is left on the stack, so one leaf selection removed all three pickers.
    EXPECT_EQ(shell.navigation->viewControllers(), QList<tk::ViewController *>{opener});
    EXPECT_EQ(service.count(kPath), 1); // the sub-levels never ask
}

// Top-level row 1 has a child in the fixture, and row 2 has none. Going back from row 1's level
// chooses nothing, and row 2 is then chosen directly from the top level.
TEST_F(CargoTypePicker, ALeafOnTheTopLevelIsTheChoiceAndBackStepsUpWithout)
{
    service.on(kPath, fixtureReply("cargoType/queryAllCargoType.do.json"));
    auto *top = opener->open();
    TARN_WAIT_UNTIL(top->tableView()->numberOfRowsInSection(0) == 3);
    ASSERT_TRUE(ui::selectRow(top->tableView(), tk::IndexPath(1, 0)));
    tarn::test::settle();
    // Three screens: the opener, the top picker and the level pushed for row 1.
    ASSERT_EQ(shell.navigation->viewControllers().size(), 3);
    ASSERT_TRUE(ui::tapBack(shell.navigation));
    tarn::test::settle();
    EXPECT_EQ(shell.navigation->topViewController(), top);
    EXPECT_TRUE(opener->chosen.isEmpty());
    ASSERT_TRUE(ui::selectRow(top->tableView(), tk::IndexPath(2, 0)));
    tarn::test::settle();
    ASSERT_EQ(opener->chosen.size(), 1);
    EXPECT_EQ(opener->chosen.first()->name(), "建材");
}

// The second picker fills its three rows with no new request, so its data came from the cache the
// manager turns on.
TEST_F(CargoTypePicker, ASecondOpeningWithinFiveMinutesSendsNothing)
{
    service.on(kPath, fixtureReply("cargoType/queryAllCargoType.do.json"));
    auto *first = opener->open();
    TARN_WAIT_UNTIL(first->tableView()->numberOfRowsInSection(0) == 3);
    // The first picker is closed before the second is opened, so the two never share a screen.
    ASSERT_TRUE(ui::tapBack(shell.navigation));
    tarn::test::settle();
    auto *second = opener->open();
    TARN_WAIT_UNTIL(second->tableView()->numberOfRowsInSection(0) == 3);
    EXPECT_EQ(service.count(kPath), 1);
    EXPECT_EQ(rowsOf(second), (QStringList{"日用百货", "机械设备", "建材"}));
}

// Each failing case must cause exactly one new request, which sent tracks. A failure left in the
// cache would let a later opening send nothing, and the wait for the count would never end.
TEST_F(CargoTypePicker, FailuresLeaveTheListEmptyAndARefusedAnswerIsNotCached)
{
    struct Case
    {
        const char *name;
        Reply reply;
    };
    // The three failing replies: an envelope whose status differs from the one the good answers
    // carry (it still includes one data item), a 500 error, and an HTML body with status 200.
    const QList<Case> cases{
        {"refused envelope", Reply::envelope("QZ50000", "服务器内部错误",
                                             QVariantList{QVariantMap{{"id", "1"}, {"name", "日用百货"}}})},
        {"transport failure", Reply::text("oops", 500)},
        {"not JSON", Reply::text("<html>", 200, "text/html")},
    };
    int sent = 0;
    for (const Case &c : cases) {
        service.on(kPath, c.reply);
        auto *picker = opener->open();
        ++sent;
        // The test waits first for the request to arrive and then for the proxy to finish with it,
        // so the rows are checked only after the answer has been handled.
        TARN_WAIT_UNTIL(service.count(kPath) == sent);
        TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);
        tarn::test::settle();
        EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 0) << c.name;
        // No message is expected on screen for any of these failures.
        EXPECT_EQ(shownMessage(), "") << c.name;
        // The failed picker is closed so that the next case opens a fresh one.
        ASSERT_TRUE(ui::tapBack(shell.navigation));
        tarn::test::settle();
    }
    // Nothing was cached: a good answer now is fetched and shown.
    service.on(kPath, fixtureReply("cargoType/queryAllCargoType.do.json"));
    auto *picker = opener->open();
    TARN_WAIT_UNTIL(picker->tableView()->numberOfRowsInSection(0) == 3);
    // The good answer needed its own request, one more than the failures, so none of the failures
    // was stored.
    EXPECT_EQ(service.count(kPath), sent + 1);
}

// The reply is held back by the gate until the picker has been closed, so the request is still in
// flight when it is cancelled.
TEST_F(CargoTypePicker, ClosedWhileLoadingShowsNothingAndLeavesNoRequest)
{
    Gate gate; // the answer waits until the picker is closed
    Reply slow = fixtureReply("cargoType/queryAllCargoType.do.json");
    slow.gate = gate.handle();
    service.on(kPath, slow);
    QPointer<TNCargoTypeSelectViewController> picker = opener->open();
    // The test waits until the request has reached the service, so that closing really does cancel
    // a sent request.
    ASSERT_TRUE(service.waitForRequests(1, kPath));
    ASSERT_TRUE(ui::tapBack(shell.navigation));
    // Closing the picker deletes it, and the QPointer turns null.
    TARN_WAIT_UNTIL(picker.isNull());
    // Checked before the gate opens: closing alone has already removed the request from the proxy.
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    gate.open();
    // The cancelled request's answer has been sent, and the loop has run.
    TARN_WAIT_UNTIL(service.answered() == service.count());
    tarn::test::settle();
    // The late answer reached no picker, so no choice was reported.
    EXPECT_TRUE(opener->chosen.isEmpty());
}
