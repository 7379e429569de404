// The table-screen base: rows from cellIdArray (registered, counted, dequeued by name, handed to configureCell),
// typed kept rows also off screen, rows from data below them under a bar above the table, the bar look on each
// appearance, and managers that die with the screen.
#include <QPointer>
#include <algorithm>
#include <gtest/gtest.h>

#include "net/AIFApiProxy.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"
#include "ui/TNHomeSeparatorCell.h"
#include "ui/TNSeparatorLineCell.h"
#include "ui/TNSubmitButtonCell.h"
#include "ui/TNTableViewController.h"
#include "ui/TNTextFieldCell.h"

using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;

namespace {

// Row name shared by both screens' lists. In SampleScreen its first occurrence is row 2, after the
// home separator at row 0 and the first text field at row 1.
const QString kSeparator = QStringLiteral("TNSeparatorLineCell");

// Forty text rows with separators between them, then the button: the button lies far below a phone screen.
class SampleScreen : public TNTableViewController
{
public:
    // Entries are appended in call order, and a row may be configured more than once. The tests
    // only check membership, so repeats do not matter.
    QList<QPair<QString, int>> configured; // name and row of each configureCell
    int submitTaps = 0;

protected:
    // The list has 1 + 40 × 2 + 1 = 82 names. Rows run 0 to 81, and the submit button sits at row
    // 81.
    QStringList makeCellIdArray() const override
    {
        QStringList rows{QStringLiteral("TNHomeSeparatorCell")};
        for (int i = 0; i < 40; ++i)
            rows << QStringLiteral("TNTextFieldCell") << kSeparator;
        rows << QStringLiteral("TNSubmitButtonCell");
        return rows;
    }
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override
    {
        configured.append({cellId, indexPath.row()});
        // qobject_cast gives null for every other class, so only the submit row gets a title. The
        // title lets a test tell whether a row that was never shown was still configured.
        if (auto *submit = qobject_cast<TNSubmitButtonCell *>(cell))
            submit->setSubmitTitle(QStringLiteral("提交"));
    }
};

// A bar above the table, one listed row, then three rows from data.
class BarScreen : public TNTableViewController
{
public:
    // Can hold repeats if a data row is configured again. The bar test sorts and deduplicates
    // before comparing.
    QList<int> filled; // the data rows handed to configureDataCell, in order

protected:
    QWidget *makeTopBar() override
    {
        // The fixed 44-point height is what the layout test expects: the bar spans y 0 to 44 and
        // the table starts at y 44.
        auto *bar = new tk::View;
        bar->setFixedHeight(44);
        return bar;
    }
    // One listed row plus three data rows gives four rows. Data row i appears at table row 1 + i.
    QStringList makeCellIdArray() const override { return {kSeparator}; }
    int dataRowCount() const override { return 3; }
    QString dataCellClass() const override { return QStringLiteral("TNHomeSeparatorCell"); }
    void configureDataCell(tk::TableViewCell *, int row) override { filled.append(row); }
};

// Members initialise in declaration order, so the window exists before the screen and its
// navigation controller. QPointer lets a test notice if the screen has been destroyed.
template <class Screen = SampleScreen>
struct Shown
{
    tk::Window window;
    QPointer<Screen> screen = new Screen;
    tk::NavigationController *navigation = new tk::NavigationController(screen);
    Shown()
    {
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        // Runs pending events, so the table has laid out its visible rows and the appearance
        // callbacks have run before a test inspects anything.
        tarn::test::settle();
    }
};

} // namespace

TEST(TableScreenBaseTest, SetsTheTableUpFromTheRowList)
{
    Shown shown;
    tk::TableView *table = shown.screen->tableView();
    EXPECT_EQ(table->numberOfSections(), 1);
    // 82 rows, one for each name in SampleScreen's list.
    EXPECT_EQ(table->numberOfRowsInSection(0), 82);
    EXPECT_EQ(table->rowHeight(), tk::TableView::kAutomaticDimension);
    EXPECT_EQ(table->estimatedRowHeight(), 44);
    EXPECT_EQ(table->separatorStyle(), tk::TableView::SeparatorStyle::None);
    for (const QString &name : shown.screen->cellIdArray())
        EXPECT_TRUE(table->isRegistered(name)) << name.toStdString();
    // Each row shown is made from its own class and configured under its name.
    for (const tk::IndexPath &path : table->indexPathsForVisibleRows()) {
        tk::TableViewCell *cell = table->existingCellForRow(path);
        ASSERT_NE(cell, nullptr);
        // Each cell's class name equals its row's entry, which shows that cells are registered and
        // dequeued under their class names.
        EXPECT_EQ(QString::fromLatin1(cell->metaObject()->className()), shown.screen->cellIdArray().at(path.row()));
    }
    EXPECT_TRUE(shown.screen->configured.contains({QStringLiteral("TNHomeSeparatorCell"), 0}));
}

TEST(TableScreenBaseTest, HandsOutTypedKeptRowsAlsoOffScreen)
{
    Shown shown;
    tk::TableView *table = shown.screen->tableView();
    // The row comes first and the section second; the `{1, 1}` case further down, meaning row 1 in
    // section 1, relies on the same order. Row 81 is the submit button.
    const tk::IndexPath last(81, 0);
    // Precondition: the button row is off screen and has no cell yet, so cellForClass has to
    // create it rather than find a shown one.
    ASSERT_FALSE(table->indexPathsForVisibleRows().contains(last));
    ASSERT_EQ(table->existingCellForRow(last), nullptr);

    // The typed lookup creates and configures the kept cell. Afterwards the table returns that
    // same object for row 81, not a freshly dequeued one.
    TNSubmitButtonCell *submit = shown.screen->cellForClass<TNSubmitButtonCell>();
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->submitTitle(), "提交"); // configured as when shown
    EXPECT_EQ(table->existingCellForRow(last), submit);
    // The first occurrence of a repeated name; a wrong type or an unlisted name gives nothing.
    EXPECT_EQ(shown.screen->cellFor<TNTextFieldCell>(QStringLiteral("TNTextFieldCell")), table->existingCellForRow({1, 0}));
    // The submit row exists, but its cell is not a TNSeparatorLineCell, so the typed lookup yields
    // null rather than a wrong cast.
    EXPECT_EQ(shown.screen->cellFor<TNSeparatorLineCell>(QStringLiteral("TNSubmitButtonCell")), nullptr);
    EXPECT_EQ(shown.screen->cellFor(QStringLiteral("TNNoSuchCell")), nullptr);
    // The first separator is at row 2, so the lookup returns the first occurrence of a repeated
    // name.
    EXPECT_EQ(shown.screen->rowOfCellId(kSeparator), 2);

    // Kept through scrolling and reloads: row state survives.
    auto *field = shown.screen->cellForClass<TNTextFieldCell>();
    ASSERT_NE(field, nullptr);
    // Scrolling to the bottom and then reloading would hand cells to other rows under ordinary
    // reuse. The pointer comparisons below show the kept cells survive both.
    table->scrollToRowAtIndexPath(last, tk::TableView::ScrollPosition::Bottom, false);
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(shown.screen->cellForClass<TNSubmitButtonCell>(), submit);
    EXPECT_EQ(shown.screen->cellForClass<TNTextFieldCell>(), field);
}

TEST(TableScreenBaseTest, ChangedRowListTakesEffectOnReload)
{
    Shown shown;
    QStringList rows = shown.screen->cellIdArray();
    // Row 0 becomes a second submit row alongside row 81, and the home separator name disappears
    // from the list.
    rows[0] = QStringLiteral("TNSubmitButtonCell");
    shown.screen->setCellIdArray(rows);
    shown.screen->tableView()->reloadData();
    shown.screen->tableView()->layoutIfNeeded();
    auto *first = qobject_cast<TNSubmitButtonCell *>(shown.screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    // The first occurrence is now row 0, and the home-separator lookup finds nothing because that
    // name is no longer listed.
    EXPECT_EQ(shown.screen->cellForClass<TNSubmitButtonCell>(), first);
    EXPECT_EQ(shown.screen->cellForClass<TNHomeSeparatorCell>(), nullptr);
}

TEST(TableScreenBaseTest, BarLookIsAppliedOnEveryAppearance)
{
    // Each case pairs a look with the navigation state expected once the screen has been pushed.
    struct Case
    {
        TNTableViewController::BarLook look;
        bool barHidden;
        bool seeThrough;
        bool translucent;
        bool toolbarHidden;
    };
    using Look = TNTableViewController::BarLook;
    // The third case sets only the bar field, so the look's other fields keep their defaults. It
    // expects translucent true and see-through false.
    const QList<Case> cases{
        {Look{.navigationBar = Look::Show::Shown, .background = Look::Background::Translucent, .toolbar = Look::Show::Hidden},
         false, true, true, true},
        {Look{.navigationBar = Look::Show::Shown, .background = Look::Background::Opaque, .toolbar = Look::Show::Shown},
         false, false, false, false},
        {Look{.navigationBar = Look::Show::Hidden}, true, false, true, true},
    };
    for (const Case &c : cases) {
        tk::Window window;
        auto *below = new tk::ViewController;
        auto *navigation = new tk::NavigationController(below);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        // Both bars start hidden, so a shown bar or toolbar afterwards can only come from the look
        // applied when the screen appears.
        navigation->setNavigationBarHidden(true);
        navigation->setToolbarHidden(true);
        auto *screen = new SampleScreen;
        screen->setBarLook(c.look);
        // An unanimated push followed by settle lets the appearance callbacks finish before the
        // checks.
        navigation->pushViewController(screen, false);
        tarn::test::settle();
        EXPECT_EQ(navigation->isNavigationBarHidden(), c.barHidden);
        EXPECT_EQ(navigation->navigationBar()->isSeeThrough(), c.seeThrough);
        EXPECT_EQ(navigation->navigationBar()->isTranslucent(), c.translucent);
        EXPECT_EQ(navigation->isToolbarHidden(), c.toolbarHidden);
    }
}

TEST(TableScreenBaseTest, ScreenGoneWhileItsRequestRunsHearsNothing)
{
    FakeService service;
    // Points the API base at the local fake service, so the request below reaches it.
    fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
    // The gate holds the reply until it is opened, which keeps the request pending while the
    // screen is deleted.
    Gate gate; // the answer waits until the screen is gone
    Reply slow = Reply::ok();
    slow.gate = gate.handle();
    service.on("member/login.do", slow);

    // The manager only supplies a method, a service type and POST. The shared proxy does the
    // sending.
    struct Manager : RTAPIBaseManager
    {
        QString methodName() const override { return QStringLiteral("member/login.do"); }
        QString serviceType() const override { return QStringLiteral("TNServiceTarn"); }
        RTAPIManagerRequestType requestType() const override { return RTAPIManagerRequestTypePOST; }
    };
    int outcomes = 0;
    auto *screen = new SampleScreen;
    // Both the success and the failure callback bump the same counter, so any callback at all
    // would show up as a non-zero count.
    std::shared_ptr<Manager> manager = screen->calls().make<Manager>(
        {}, [&](RTAPIBaseManager *) { ++outcomes; }, [&](RTAPIBaseManager *) { ++outcomes; });
    // The test takes a value above zero as a started request.
    EXPECT_GT(manager->loadData(), 0);
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 1);
    delete screen;
    // Deleting the screen drops its pending request from the proxy, even though the test still
    // holds the manager through its shared_ptr.
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    gate.open();
    // The cancelled request's answer has been sent, and the loop has run.
    TARN_WAIT_UNTIL(service.answered() == service.count());
    tarn::test::settle();
    // Neither callback ran, even though the fake service did answer.
    EXPECT_EQ(outcomes, 0);
    // Clears cached connections to the fake service so they do not carry over into later tests.
    fd::NetworkAccess::manager()->clearConnectionCache();
}

TEST(TableScreenBaseTest, LaysTheTopBarAboveTheTableAndCountsDataRowsBelowTheListedOnes)
{
    Shown<BarScreen> barShown;
    BarScreen *screen = barShown.screen;
    tk::NavigationController *navigation = barShown.navigation;
    QWidget *bar = screen->topBar();
    tk::TableView *table = screen->tableView();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(bar->parentWidget(), screen->view());
    EXPECT_EQ(table->parentWidget(), screen->view());
    // The bar spans the full width at the top, 44 points high, matching makeTopBar.
    EXPECT_EQ(bar->geometry(), QRect(0, 0, screen->view()->width(), 44));
    EXPECT_EQ(table->geometry(), QRect(0, 44, screen->view()->width(), screen->view()->height() - 44))
        << "the table fills the rest";
    EXPECT_EQ(table->dataSource(), static_cast<tk::TableViewDataSource *>(screen));
    // One listed row plus three data rows.
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);
    // The rows from data: of their class, each filled with its data row, cells reused for other rows.
    EXPECT_TRUE(table->isRegistered(QStringLiteral("TNHomeSeparatorCell")));
    // With data rows present, cells are reused by identifier, unlike the kept cells of a list-only
    // screen at the end of this test.
    EXPECT_EQ(table->cellReuse(), tk::TableView::CellReuse::ByIdentifier);
    // Table row 3 maps to data row 2, as 3 − 1.
    tk::TableViewCell *third = table->cellForRowAtIndexPath(tk::IndexPath(3, 0));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(QString::fromLatin1(third->metaObject()->className()), "TNHomeSeparatorCell");
    // Sorting and deduplicating makes the check hold however often and in whatever order rows were
    // filled.
    QList<int> filled = screen->filled;
    std::sort(filled.begin(), filled.end());
    filled.erase(std::unique(filled.begin(), filled.end()), filled.end());
    EXPECT_EQ(filled, (QList<int>{0, 1, 2}));

    struct Case { tk::IndexPath path; int dataRow; };
    // Listed row 0 and row 4, which is past the last of the four rows, give -1. So does section 1,
    // because only section 0 exists. Rows 1 and 3 map to data rows 0 and 2.
    for (const Case &c : QList<Case>{{{0, 0}, -1}, {{1, 0}, 0}, {{3, 0}, 2}, {{4, 0}, -1}, {{1, 1}, -1}})
        EXPECT_EQ(screen->dataRowOf(c.path), c.dataRow) << c.path.row() << "," << c.path.section();

    // A selection is cleared when the screen appears again, as on a screen whose view is its table.
    table->selectRowAtIndexPath(tk::IndexPath(1, 0), false);
    // A push followed by a pop makes the screen appear again.
    navigation->pushViewController(new tk::ViewController, false);
    navigation->popViewController(false);
    tarn::test::settle();
    EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());

    // Without a bar the table is the view.
    Shown shown;
    EXPECT_EQ(shown.screen->topBar(), nullptr);
    // Without a bar there is no container view: the table itself is the view.
    EXPECT_EQ(shown.screen->view(), shown.screen->tableView());
    EXPECT_EQ(shown.screen->tableView()->cellReuse(), tk::TableView::CellReuse::Kept) << "no rows from data";
}

TEST(TableScreenBaseTest, ToolbarContentIsLentWhileOnScreenAndTheToolbarHidesAsAsked)
{
    using Hiding = TNTableViewController::ToolbarHiding;
    // `leavesAnimated` is the animation flag of the covering push; `hidesAnimated` is whether the
    // toolbar hide is expected to be animated.
    struct Case
    {
        const char *name;
        Hiding hiding;
        bool leavesAnimated;  // the push that covers the screen
        bool hidesAnimated;
    };
    // Instant never animates and Animated always does, whatever the push does. AsDisappearance
    // follows the push's flag.
    const QList<Case> cases{
        {"instant", Hiding::Instant, true, false},
        {"animated", Hiding::Animated, false, true},
        {"as an animated disappearance", Hiding::AsDisappearance, true, true},
        {"as a plain disappearance", Hiding::AsDisappearance, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown;
        // QPointer reveals whether the content widget has been deleted.
        QPointer<QWidget> content = new QWidget;
        // The content is only stored here. The toolbar takes it in on the next appearance, which
        // the push and pop below force.
        shown.screen->setToolbarContent(content, c.hiding);
        EXPECT_EQ(shown.screen->toolbarContent(), content.data());
        // Taken in on the next appearance.
        shown.navigation->pushViewController(new tk::ViewController, false);
        shown.navigation->popViewController(false);
        tarn::test::settle();
        EXPECT_FALSE(shown.navigation->isToolbarHidden());
        EXPECT_EQ(content->parentWidget(), shown.navigation->toolbar());
        EXPECT_TRUE(content->isVisible());

        // Covering the screen hides the toolbar and takes the content back out: no parent and not
        // visible.
        shown.navigation->pushViewController(new tk::ViewController, c.leavesAnimated);
        tarn::test::settle();
        EXPECT_TRUE(shown.navigation->isToolbarHidden());
        EXPECT_EQ(shown.navigation->wasToolbarAnimated(), c.hidesAnimated);
        EXPECT_EQ(content->parentWidget(), nullptr);
        EXPECT_FALSE(content->isVisible());
    }
    // The screen owns it: it goes with the screen.
    auto *screen = new SampleScreen;
    QPointer<QWidget> content = new QWidget;
    screen->setToolbarContent(content);
    delete screen;
    EXPECT_TRUE(content.isNull());
}
