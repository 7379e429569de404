// Sample screens built only here (a table of text-field rows in a navigation controller in a tab bar, a pushed
// detail, a presented form, an action sheet), driven as a person would.
#include <QBoxLayout>
#include <QPointer>
#include <gtest/gtest.h>

#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/FirstResponder.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

// Readable texts in failure messages.
namespace ui = tarn::test::ui;
using tk::IndexPath;

namespace {

// Shared by every test in this file: each Logged controller appends "name:hook" here. Tests clear
// it right before the step whose hook order they compare, so entries from building the shell or
// from earlier tests never reach an expectation.
QStringList g_log;

// A row with a caption and a text field; remembers selection through its hook.
class SampleFieldCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    // Lays the caption at a fixed 80 wide and lets the field take the rest of the row. The 8-pixel
    // top and bottom margins around the 28-high field give the 44-high row that the reload test
    // checks.
    SampleFieldCell()
    {
        auto *row = new QHBoxLayout(contentView());
        row->setContentsMargins(15, 8, 15, 8);
        caption = new tk::Label(contentView());
        caption->setFont(tk::Font::system(15));
        caption->setFixedWidth(80);
        field = new tk::TextField(contentView());
        field->setObjectName(QStringLiteral("sampleField"));
        field->setFixedHeight(28);
        row->addWidget(caption);
        row->addWidget(field, 1);
    }
    // Calls the base first, so isSelected already holds the new state when the call is recorded.
    // Each call is appended in order: selecting row 29 gives {true}, and moving the selection to
    // row 3 later appends false.
    void setSelected(bool selected, bool animated) override
    {
        tk::TableViewCell::setSelected(selected, animated);
        selectedHookCalls.append(selected);
    }
    tk::Label *caption;
    tk::TextField *field;
    // One entry per setSelected call on this cell, including calls that come from the table rather
    // than from a tap.
    QList<bool> selectedHookCalls;
};

// Logs its appearance hooks under its name.
template <typename Base>
class Logged : public Base
{
public:
    using Base::Base;
    // Prefix of every log entry; it stays empty until a subclass constructor or a test sets it.
    QString name;

protected:
    // Each hook only appends its entry to g_log and does not call Base's version of the hook.
    void viewDidLoad() override { g_log << name + ":didLoad"; }
    void viewWillAppear(bool) override { g_log << name + ":willAppear"; }
    void viewDidAppear(bool) override { g_log << name + ":didAppear"; }
    void viewWillDisappear(bool) override { g_log << name + ":willDisappear"; }
    void viewDidDisappear(bool) override { g_log << name + ":didDisappear"; }
};

// Because it hides the bottom bar when pushed, the tab bar goes away while it is on a stack. That
// is also why a tab cannot be tapped in the last test.
class DetailScreen : public Logged<tk::ViewController>
{
    Q_OBJECT
public:
    DetailScreen()
    {
        name = QStringLiteral("detail");
        setTitle(QStringLiteral("运单详情"));
        setHidesBottomBarWhenPushed(true);
    }
    // A QPointer, so it reads null after viewWillDisappear deletes the button; the next
    // viewWillAppear then builds a new one.
    QPointer<tk::Button> nextButton;

protected:
    // Calls Logged first so the log entry comes before any toolbar work. It assumes
    // navigationController() is non-null, so this screen must only appear inside a navigation
    // controller.
    void viewWillAppear(bool animated) override
    {
        Logged::viewWillAppear(animated);
        // The toolbar is the navigation controller's: add our bar when shown, take it away when leaving.
        auto *nav = navigationController();
        // Reuses the button if it still exists, and builds it only when there is none yet or the
        // last one was deleted.
        if (!nextButton) {
            nextButton = new tk::Button(tk::Button::Type::Custom);
            nextButton->setObjectName(QStringLiteral("nextButton"));
            nextButton->setTitle(QStringLiteral("下一步"));
            nextButton->setBackgroundColor(QColor(0xFF7F00));
        }
        nextButton->setParent(nav->toolbar());
        // Takes the toolbar's own rect, so the button fills the whole bar.
        nextButton->setGeometry(nav->toolbar()->rect());
        nextButton->show();
        nav->setToolbarHidden(false, false);
    }
    // Hides the button and detaches it from the toolbar, then deletes it, so after a pop the
    // toolbar has no custom views and no button with that title can be found.
    void viewWillDisappear(bool animated) override
    {
        Logged::viewWillDisappear(animated);
        if (nextButton) {
            nextButton->hide();
            nextButton->setParent(nullptr);
            delete nextButton.data();
        }
        // Hides the toolbar without animation whether or not a button existed.
        navigationController()->setToolbarHidden(true, false);
    }
};

// Table data source for a navigation stack's root. Rows use the registered SampleFieldCell, and a
// tap on the second row pushes a new DetailScreen. Selection is kept across appearance, so a
// selected row stays selected when the screen comes back.
class SampleListScreen : public Logged<tk::TableViewController>
{
    Q_OBJECT
public:
    SampleListScreen()
    {
        name = QStringLiteral("list");
        setTitle(QStringLiteral("发货"));
        setClearsSelectionOnViewWillAppear(false);
    }
    // Row count for section 0. At 30 rows, the last row lies below the visible area and is built
    // only when scrolled to.
    int rows = 30;
    // Every selection in order, repeats included.
    QList<IndexPath> selections;

    int numberOfRowsInSection(tk::TableView *, int) override { return rows; }
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *table, const IndexPath &p) override
    {
        // The static_cast relies on viewDidLoad registering this identifier with the
        // SampleFieldCell class. Only the caption and placeholder are set, never the field's text,
        // so text typed into a reused cell stays. Labels are 1-based: row 0 shows 1.
        auto *cell = static_cast<SampleFieldCell *>(table->dequeueReusableCell(QStringLiteral("SampleFieldCell"), p));
        cell->caption->setText(QStringLiteral("联系人%1").arg(p.row() + 1));
        cell->field->setPlaceholder(QStringLiteral("请输入第%1行").arg(p.row() + 1));
        return cell;
    }
    // Each selection of row index 1 pushes a fresh DetailScreen, animated; all other rows only get
    // recorded.
    void didSelectRowAtIndexPath(tk::TableView *, const IndexPath &p) override
    {
        selections << p;
        if (p.row() == 1)
            navigationController()->pushViewController(new DetailScreen, true);
    }

protected:
    void viewDidLoad() override
    {
        Logged::viewDidLoad();
        // Must run before the table asks for its first cell. The second argument is the class name
        // that TK_REGISTER_CLASS makes known below.
        tableView()->registerClass(QStringLiteral("SampleFieldCell"), QStringLiteral("SampleFieldCell"));
        tableView()->setBackgroundColor(QColor(0xF0F2F5));
    }
};

// Root of the second tab; it only logs, so tab switches can be checked by their hook order.
class OtherTab : public Logged<tk::ViewController>
{
public:
    OtherTab() { name = QStringLiteral("other"); }
};

// Builds a window whose root is a tab controller holding two navigation controllers, with the list
// screen and OtherTab as their roots. Only the window is deleted directly here.
struct Shell
{
    tk::Window *window = nullptr;
    tk::TabBarController *tabs = nullptr;
    tk::NavigationController *nav = nullptr;
    SampleListScreen *list = nullptr;
    OtherTab *other = nullptr;

    Shell()
    {
        window = new tk::Window;
        tabs = new tk::TabBarController;
        list = new SampleListScreen;
        nav = new tk::NavigationController(list);
        nav->setTabBarItem(new tk::TabBarItem(QStringLiteral("发货"), tk::Image(), tk::Image(), 2));
        other = new OtherTab;
        auto *otherNav = new tk::NavigationController(other);
        otherNav->setTabBarItem(new tk::TabBarItem(QStringLiteral("我的"), tk::Image(), tk::Image(), 5));
        tabs->setViewControllers({nav, otherNav});
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        // The first test expects didLoad, willAppear and didAppear of the list already logged when
        // the constructor returns, so appearance must be done by this point.
        tarn::test::settle();
    }
    ~Shell() { delete window; }
};

} // namespace

// Pairs the class with the name string that registerClass passes in SampleFieldCell's screen.
TK_REGISTER_CLASS(SampleFieldCell)

TEST(SampleScreens, LifeCycleOrderOnPushPopAndTabSwitch)
{
    // Cleared before the shell is built, so the list's first three hooks are the only entries.
    g_log.clear();
    Shell shell;
    EXPECT_EQ(g_log, (QStringList{"list:didLoad", "list:willAppear", "list:didAppear"}));
    EXPECT_TRUE(shell.list->isVisible());

    g_log.clear();
    ASSERT_TRUE(ui::selectRow(shell.list->tableView(), IndexPath(1, 0)));
    auto *detail = ui::waitForScreen<DetailScreen>();
    ASSERT_NE(detail, nullptr);
    // The new screen loads first, then the hooks interleave: outgoing willDisappear, incoming
    // willAppear, outgoing didDisappear, incoming didAppear.
    EXPECT_EQ(g_log, (QStringList{"detail:didLoad", "list:willDisappear", "detail:willAppear", "list:didDisappear",
                                  "detail:didAppear"}));
    EXPECT_TRUE(shell.nav->lastTransitionAnimated());
    EXPECT_EQ(shell.nav->navigationBar()->titleText(), QStringLiteral("运单详情"));
    EXPECT_TRUE(shell.nav->navigationBar()->isBackButtonShown());
    // The detail asks for the tab bar to go while it is on the stack.
    EXPECT_TRUE(shell.tabs->isTabBarHidden());
    EXPECT_TRUE(shell.tabs->tabBar()->isHidden());
    ui::saveShot(shell.window, QStringLiteral("ui-sample-detail"));

    g_log.clear();
    // Watches the detail so the test can wait for it to be deleted after the pop.
    QPointer<DetailScreen> gone(detail);
    ASSERT_TRUE(ui::tapBack(shell.nav));
    // The order mirrors the push, with no didLoad because the list is already loaded.
    EXPECT_EQ(g_log, (QStringList{"detail:willDisappear", "list:willAppear", "detail:didDisappear", "list:didAppear"}));
    EXPECT_FALSE(shell.tabs->isTabBarHidden());
    TARN_WAIT_UNTIL(gone.isNull());

    g_log.clear();
    ASSERT_TRUE(ui::tapTab(shell.tabs, 1));
    EXPECT_EQ(shell.tabs->selectedIndex(), 1);
    // The second tab's root is loaded only on its first selection, before the same interleaved
    // hook order as a push.
    EXPECT_EQ(g_log, (QStringList{"other:didLoad", "list:willDisappear", "other:willAppear", "list:didDisappear",
                                  "other:didAppear"}));
}

TEST(SampleScreens, ToolbarCarriesOnlyTheTopScreensView)
{
    Shell shell;
    ASSERT_TRUE(ui::selectRow(shell.list->tableView(), IndexPath(1, 0)));
    auto *detail = ui::waitForScreen<DetailScreen>();
    ASSERT_NE(detail, nullptr);
    tk::Toolbar *toolbar = shell.nav->toolbar();
    EXPECT_FALSE(shell.nav->isToolbarHidden());
    // Exactly one custom view: DetailScreen's button and nothing left over from an earlier
    // appearance.
    ASSERT_EQ(toolbar->customViews().size(), 1);
    EXPECT_EQ(toolbar->customViews().first()->objectName(), QStringLiteral("nextButton"));
    // Made with the toolbar's bounds: the full width, 44 high.
    EXPECT_EQ(detail->nextButton->geometry(), QRect(0, 0, 375, 44));
    EXPECT_TRUE(ui::findButton(QStringLiteral("下一步")) != nullptr);

    ASSERT_TRUE(ui::tapBack(shell.nav));
    EXPECT_TRUE(shell.nav->isToolbarHidden());
    // viewWillDisappear deleted the button, so the toolbar reports no custom views.
    EXPECT_TRUE(toolbar->customViews().isEmpty());
    EXPECT_EQ(ui::findButton(QStringLiteral("下一步")), nullptr);
}

TEST(SampleScreens, CellsAndSelectionSurviveScrollingAndReload)
{
    Shell shell;
    tk::TableView *table = shell.list->tableView();
    auto *first = static_cast<SampleFieldCell *>(table->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_NE(first, nullptr);
    // Typing into the first row's field makes that field the first responder.
    ASSERT_TRUE(ui::type(first->field, QStringLiteral("张三 138")));
    EXPECT_EQ(first->field->text(), QStringLiteral("张三 138"));
    EXPECT_TRUE(first->field->isFirstResponder());

    // Rows far below are made only when needed.
    EXPECT_EQ(table->existingCellForRow(IndexPath(29, 0)), nullptr);
    // Selecting row 29 must scroll it into view, which builds its cell; the positive y offset
    // checked below shows the scroll.
    ASSERT_TRUE(ui::selectRow(table, IndexPath(29, 0)));
    auto *last = static_cast<SampleFieldCell *>(table->existingCellForRow(IndexPath(29, 0)));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->selectedHookCalls, QList<bool>{true});
    EXPECT_GT(table->contentOffset().y(), 0);

    table->reloadData();
    table->setContentOffset(QPoint(0, 0));
    // After the reload and scroll back, the test expects the same cell object for row 0, and the
    // typed text survives because the data source never resets it.
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath(0, 0)), first);
    EXPECT_EQ(first->field->text(), QStringLiteral("张三 138"));
    // The selection outlives reloadData because the table keeps it by index path, not by cell.
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(29, 0));
    EXPECT_TRUE(last->isSelected());
    // Heights come from the row's layout (8 + 28 + 8).
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath(0, 0)).height(), 44);

    // A second selection replaces the first; the first cell's hook hears about it.
    ASSERT_TRUE(ui::selectRow(table, IndexPath(3, 0)));
    EXPECT_EQ(last->selectedHookCalls, (QList<bool>{true, false}));
    EXPECT_EQ(table->indexPathsForSelectedRows(), QList<IndexPath>{IndexPath(3, 0)});
    // The data source saw both selections in order; selecting row 3 did not push, since only row
    // index 1 does.
    EXPECT_EQ(shell.list->selections, (QList<IndexPath>{IndexPath(29, 0), IndexPath(3, 0)}));
    ui::saveShot(shell.window, QStringLiteral("ui-sample-list"));
}

TEST(SampleScreens, PresentationIsRefusedWhileOneIsShownAndCompletesAfterTheTransition)
{
    Shell shell;
    auto *formRoot = new Logged<tk::ViewController>;
    formRoot->name = QStringLiteral("form");
    formRoot->setTitle(QStringLiteral("登录"));
    auto *form = new tk::NavigationController(formRoot);
    // Guards let the test wait until the form, its root and the pushed step are all deleted after
    // dismissal.
    QPointer<tk::NavigationController> formGuard(form);
    QPointer<tk::ViewController> formRootGuard(formRoot);

    g_log.clear();
    QStringList order;
    ASSERT_TRUE(shell.list->presentViewController(form, true, [&] { order << "completion"; }));
    order << "returned";
    // The completion has not run when presentViewController returns; it runs later, once the
    // transition ends.
    EXPECT_EQ(order, QStringList{"returned"});
    TARN_WAIT_UNTIL(order.size() == 2);
    EXPECT_EQ(order, (QStringList{"returned", "completion"}));
    EXPECT_EQ(g_log, (QStringList{"form:didLoad", "list:willDisappear", "form:willAppear", "list:didDisappear",
                                  "form:didAppear"}));
    // Presented from the tree of the tab controller: every controller of it sees the same presentation.
    EXPECT_EQ(shell.tabs->presentedViewController(), form);
    EXPECT_EQ(shell.nav->presentedViewController(), form);
    EXPECT_EQ(formRoot->presentingViewController(), shell.tabs);
    EXPECT_EQ(tk::Window::of(form->view()), shell.window);
    // The presented form's view is the window's only layer.
    EXPECT_EQ(shell.window->layers(), QList<QWidget *>{form->view()});
    EXPECT_EQ(ui::visibleScreen(), formRoot);

    // A second presentation from the same tree is refused and its completion never runs.
    bool secondRan = false;
    auto *second = new tk::ViewController;
    // The refusal returns false and drops the completion. The test deletes the refused controller
    // itself, since nothing took it.
    EXPECT_FALSE(shell.tabs->presentViewController(second, false, [&] { secondRan = true; }));
    tarn::test::settle();
    EXPECT_FALSE(secondRan);
    delete second;

    // Push inside the presented form, then dismiss the whole stack.
    auto *step = new tk::ViewController;
    QPointer<tk::ViewController> stepGuard(step);
    form->pushViewController(step, false);
    ui::saveShot(shell.window, QStringLiteral("ui-sample-presented-form"));
    order.clear();
    g_log.clear();
    // Dismissing from the form's root removes the whole presented stack, including the pushed
    // step.
    formRoot->dismissViewController(true, [&] { order << "dismissed"; });
    order << "returned";
    TARN_WAIT_UNTIL(order.size() == 2);
    EXPECT_EQ(order, (QStringList{"returned", "dismissed"}));
    // Only the list's appear hooks are expected; the form's disappear hooks are not in the log.
    EXPECT_EQ(g_log, (QStringList{"list:willAppear", "list:didAppear"}));
    EXPECT_EQ(shell.tabs->presentedViewController(), nullptr);
    EXPECT_TRUE(shell.window->layers().isEmpty());
    TARN_WAIT_UNTIL(formGuard.isNull() && formRootGuard.isNull() && stepGuard.isNull());
    EXPECT_EQ(ui::visibleScreen(), shell.list);
}

TEST(SampleScreens, PresentedControllerKeptByAnOwnerGoesBackToIt)
{
    Shell shell;
    QObject owner;
    auto *login = new tk::ViewController;
    // After each dismissal the controller is expected back under the owner, which lets the second
    // round wrap it in a new navigation controller.
    login->setKeptBy(&owner);
    for (int round = 0; round < 2; ++round) {
        auto *wrapper = new tk::NavigationController(login);
        ASSERT_TRUE(shell.tabs->presentViewController(wrapper, true));
        EXPECT_EQ(login->presentingViewController(), shell.tabs);
        login->dismissViewController(true);
        // Checked right after the animated dismiss call returns, without settling first.
        EXPECT_EQ(login->parent(), &owner);
        EXPECT_EQ(login->presentingViewController(), nullptr);
        tarn::test::settle();
    }
}

TEST(SampleScreens, ActionSheetActionChosenByTitle)
{
    Shell shell;
    QStringList chosen;
    auto *sheet = new tk::AlertController(QStringLiteral("选择照片"), QString(), tk::AlertController::Style::ActionSheet);
    sheet->addAction(QStringLiteral("拍照"), tk::AlertAction::Style::Default, [&](tk::AlertAction *a) {
        chosen << a->title();
        // The sheet is gone when its handler runs, so the handler may present again.
        EXPECT_EQ(shell.tabs->presentedViewController(), nullptr);
    });
    sheet->addAction(QStringLiteral("从相册选择"), tk::AlertAction::Style::Default,
                     [&](tk::AlertAction *a) { chosen << a->title(); });
    // A destructive action with no handler; choosing it would only dismiss the sheet.
    sheet->addAction(QStringLiteral("删除"), tk::AlertAction::Style::Destructive);
    sheet->addAction(QStringLiteral("取消"), tk::AlertAction::Style::Cancel,
                     [&](tk::AlertAction *a) { chosen << a->title(); });
    // A second Cancel-style action is refused with nullptr, so a sheet has at most one.
    EXPECT_EQ(sheet->addAction(QStringLiteral("再取消"), tk::AlertAction::Style::Cancel), nullptr);

    g_log.clear();
    ASSERT_TRUE(shell.list->presentViewController(sheet, true));
    // A sheet lays over the screen: the screen does not disappear.
    EXPECT_TRUE(g_log.isEmpty());
    ASSERT_EQ(ui::visibleAlert(), sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("选择照片"));
    ui::saveShot(shell.window, QStringLiteral("ui-sample-action-sheet"));

    // An unknown title is not chosen and the sheet stays up.
    EXPECT_FALSE(ui::chooseAlertAction(QStringLiteral("不存在")));
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("拍照")));
    // Only the chosen action's handler ran; the others stayed silent.
    EXPECT_EQ(chosen, QStringList{"拍照"});
    EXPECT_EQ(ui::visibleAlert(), nullptr);
    EXPECT_EQ(shell.tabs->presentedViewController(), nullptr);
}

TEST(SampleScreens, AlertShowsTitleMessageAndTwoButtons)
{
    Shell shell;
    bool dialled = false;
    auto *alert = new tk::AlertController(QStringLiteral("客服电话"), QStringLiteral("400-820-8820"),
                                          tk::AlertController::Style::Alert);
    alert->addAction(QStringLiteral("取消"), tk::AlertAction::Style::Cancel);
    alert->addAction(QStringLiteral("拨号"), tk::AlertAction::Style::Default, [&](tk::AlertAction *) { dialled = true; });
    ASSERT_TRUE(shell.tabs->presentViewController(alert, true));
    ASSERT_EQ(ui::visibleAlert(), alert);
    EXPECT_EQ(alert->messageLabel()->text(), QStringLiteral("400-820-8820"));
    // Looks the action up by title and expects a button built for it.
    ASSERT_NE(alert->buttonForAction(alert->actionWithTitle(QStringLiteral("拨号"))), nullptr);
    ui::saveShot(shell.window, QStringLiteral("ui-sample-alert"));
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("拨号")));
    EXPECT_TRUE(dialled);
}

TEST(SampleScreens, SegmentedControlIsSilentForCodeAndSpeaksForTaps)
{
    Shell shell;
    // Parented to the list's view so a tap can reach it inside the shell's window.
    auto *segments = new tk::SegmentedControl({QStringLiteral("重货"), QStringLiteral("轻货")}, shell.list->view());
    segments->setGeometry(100, 300, 160, 29);
    segments->show();
    QList<int> changes;
    QObject::connect(segments, &tk::SegmentedControl::valueChanged, [&](int i) { changes << i; });

    EXPECT_EQ(segments->selectedSegmentIndex(), tk::SegmentedControl::kNoSegment);
    // Setting the index from code changes the selection without emitting valueChanged.
    segments->setSelectedSegmentIndex(1);
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    EXPECT_TRUE(changes.isEmpty());
    // Code can clear the selection with -1, also silently: the first tap below is still the first
    // entry in changes.
    segments->setSelectedSegmentIndex(-1);
    EXPECT_EQ(segments->selectedSegmentIndex(), -1);

    ASSERT_TRUE(ui::tapSegment(segments, 0));
    EXPECT_EQ(changes, QList<int>{0});
    // Tapping the selected segment again changes nothing.
    ASSERT_TRUE(ui::tapSegment(segments, 0));
    ASSERT_TRUE(ui::tapSegment(segments, 1));
    // The repeated tap on segment 0 emitted nothing, so only the two real changes are heard.
    EXPECT_EQ(changes, (QList<int>{0, 1}));
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
}

TEST(SampleScreens, TappingTheSelectedTabReturnsItsStackToTheRoot)
{
    Shell shell;
    // Screens that keep the tab bar: the bar stays there to be tapped.
    shell.nav->pushViewController(new tk::ViewController, false);
    shell.nav->pushViewController(new tk::ViewController, false);
    ASSERT_EQ(shell.nav->viewControllers().size(), 3);
    ASSERT_FALSE(shell.tabs->isTabBarHidden());
    // Selecting from code leaves the stack; a tap on the selected tab pops to the root.
    shell.tabs->setSelectedIndex(0);
    EXPECT_EQ(shell.nav->viewControllers().size(), 3);
    ASSERT_TRUE(ui::tapTab(shell.tabs, 0));
    EXPECT_EQ(shell.nav->viewControllers(), QList<tk::ViewController *>{shell.list});
    EXPECT_TRUE(shell.list->isVisible());

    // While a pushed screen hides the tab bar, there is no tab to tap.
    shell.nav->pushViewController(new DetailScreen, false);
    EXPECT_TRUE(shell.tabs->isTabBarHidden());
    EXPECT_FALSE(ui::tapTab(shell.tabs, 0));
    EXPECT_EQ(shell.nav->viewControllers().size(), 2);
}

#include "SampleScreensTest.moc"
