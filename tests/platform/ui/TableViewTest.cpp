// Tables as list screens use them: grouped sections with titles and header views, swipe-to-delete, inserted and
// deleted rows keeping their cells, cells by class name, selection hooks, and views around and over the rows.
#include <QBoxLayout>
#include <QPointer>
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tk::IndexPath;

namespace {

// A row whose height comes from its layout: a 60-point picture with 10-point margins.
class ContactCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    // The row's height comes only from this layout: 10-point top margin, the 60-point picture and
    // a 10-point bottom margin give the 80 that the grouped-table test expects for every row.
    ContactCell()
    {
        auto *row = new QHBoxLayout(contentView());
        row->setContentsMargins(15, 10, 15, 10);
        auto *picture = new tk::View(contentView());
        picture->setFixedSize(60, 60);
        name = new tk::Label(contentView());
        row->addWidget(picture);
        // Stretch factor 1 gives the label all the width the picture and the 15-point side margins
        // leave, so the picture keeps its fixed 60 by 60.
        row->addWidget(name, 1);
    }
    // Set again by cellForRowAtIndexPath each time a cell is handed out, so a cell moved to
    // another row shows that row's name.
    tk::Label *name;
};

// Contacts in two sections; the second can be edited.
class ContactsScreen : public tk::TableViewController
{
public:
    // The grouped style is what the first test checks through table->style().
    ContactsScreen() : tk::TableViewController(tk::TableView::Style::Grouped) {}
    // The tests change this list before telling the table (removeAt before deleteRowsAtIndexPaths,
    // insert before insertRowsAtIndexPaths), so numberOfRowsInSection already gives the new count
    // when the table asks.
    QList<QStringList> sections{{"常用联系人"}, {"张三", "李四", "王五"}};
    // Filled in the order the table calls willDisplayHeaderView; the first test expects sections 0
    // then 1.
    QList<int> headersShown;
    QList<IndexPath> committed;
    QList<IndexPath> deselected;
    int asked = 0;

    std::optional<int> numberOfSectionsInTableView(tk::TableView *) override { return sections.size(); }
    int numberOfRowsInSection(tk::TableView *, int section) override { return sections[section].size(); }
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *table, const IndexPath &p) override
    {
        ++asked;
        // The static_cast holds only because "ContactCell" is registered in viewDidLoad with the
        // class named by TK_REGISTER_CLASS below, so each cell handed out for this identifier is a
        // ContactCell.
        auto *cell = static_cast<ContactCell *>(table->dequeueReusableCell(QStringLiteral("ContactCell"), p));
        cell->name->setText(sections[p.section()][p.row()]);
        return cell;
    }
    // Only section 1 gets a title; section 0 answers nullopt and its header comes from
    // viewForHeaderInSection instead, which is why header 0 is the banner and header 1 is a label
    // with this text.
    std::optional<QString> titleForHeaderInSection(tk::TableView *, int section) override
    {
        return section == 1 ? std::optional<QString>(QStringLiteral("全部联系人")) : std::nullopt;
    }
    // Section 0 has no footer title, so footerViewForSection(0) is nullptr in the first test.
    std::optional<QString> titleForFooterInSection(tk::TableView *, int section) override
    {
        return section == 1 ? std::optional<QString>(QStringLiteral("左滑可删除")) : std::nullopt;
    }
    // Each call makes a new label; the object name lets the test tell this banner apart from a
    // title label. Returning nullptr for section 1 leaves its header to the title.
    QWidget *viewForHeaderInSection(tk::TableView *, int section) override
    {
        if (section != 0)
            return nullptr;
        auto *banner = new tk::Label(QStringLiteral("常用"));
        banner->setObjectName(QStringLiteral("banner"));
        return banner;
    }
    std::optional<qreal> heightForHeaderInSection(tk::TableView *, int section) override
    {
        // 50 for section 0 sets both the banner's height and where the first row starts: row (0,
        // 0) is expected at y 50.
        return section == 0 ? std::optional<qreal>(50) : std::nullopt;
    }
    void willDisplayHeaderView(tk::TableView *, QWidget *, int section) override { headersShown << section; }
    // Swipe-to-delete is offered only in section 1, so the swipe on row (0, 0) fails and nothing
    // is committed.
    std::optional<bool> canEditRowAtIndexPath(tk::TableView *, const IndexPath &p) override { return p.section() == 1; }
    // Only a delete changes anything. The row leaves the data first so that, when
    // deleteRowsAtIndexPaths runs, the section's count (3 down to 2) agrees with what the table
    // now shows.
    void commitEditingStyle(tk::TableView *table, EditingStyle style, const IndexPath &p) override
    {
        if (style != EditingStyle::Delete)
            return;
        committed << p;
        sections[p.section()].removeAt(p.row());
        table->deleteRowsAtIndexPaths({p});
    }
    // Logs the path the row had when it was deselected; after the insert test shifts the selected
    // row from 2 to 4, the logged path is (4, 1).
    void didDeselectRowAtIndexPath(tk::TableView *, const IndexPath &p) override { deselected << p; }

protected:
    void viewDidLoad() override
    {
        // Ties the identifier to the class name made known by TK_REGISTER_CLASS(ContactCell), so
        // dequeueReusableCell with an index path can build a ContactCell.
        tableView()->registerClass(QStringLiteral("ContactCell"), QStringLiteral("ContactCell"));
    }
};

// Puts the screen in a window, shows it and forces a layout, so cells and header views already
// exist when each test looks them up.
struct TableShown
{
    tk::Window window;
    ContactsScreen *screen = new ContactsScreen;
    TableShown()
    {
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        // Without this layout, existingCellForRow and headerViewForSection could still find
        // nothing right after the window is shown.
        screen->tableView()->layoutIfNeeded();
    }
};

// Reads the name from each row's cell in row order. The result is cast and dereferenced without a
// null check, so every row of the section must have a cell.
QStringList namesShown(tk::TableView *table, int section)
{
    QStringList out;
    for (int r = 0; r < table->numberOfRowsInSection(section); ++r)
        out << static_cast<ContactCell *>(table->cellForRowAtIndexPath(IndexPath(r, section)))->name->text();
    return out;
}

} // namespace

// Makes the name "ContactCell" available to the registerClass call in viewDidLoad.
TK_REGISTER_CLASS(ContactCell)

TEST(TableView, GroupedSectionsHaveTheirHeadersFootersAndLayoutHeights)
{
    TableShown shown;
    tk::TableView *table = shown.screen->tableView();
    EXPECT_EQ(table->style(), tk::TableView::Style::Grouped);
    ASSERT_EQ(table->numberOfSections(), 2);
    auto *banner = qobject_cast<tk::Label *>(table->headerViewForSection(0));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->objectName(), QStringLiteral("banner"));
    // Matches the 50 from heightForHeaderInSection for section 0.
    EXPECT_EQ(banner->height(), 50);
    auto *title = qobject_cast<tk::Label *>(table->headerViewForSection(1));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("全部联系人"));
    auto *footer = qobject_cast<tk::Label *>(table->footerViewForSection(1));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->text(), QStringLiteral("左滑可删除"));
    EXPECT_EQ(table->footerViewForSection(0), nullptr);
    // Each header was reported once, in section order.
    EXPECT_EQ(shown.screen->headersShown, (QList<int>{0, 1}));
    // 10 + 60 + 10 from the cell's layout; rows follow their header.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath(0, 0)), QRect(0, 50, 375, 80));
    // A section 1 row gets the same 80 from the cell's layout.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath(1, 1)).height(), 80);
    EXPECT_EQ(namesShown(table, 1), (QStringList{"张三", "李四", "王五"}));
    ui::saveShot(&shown.window, QStringLiteral("ui-table-grouped"));
}

TEST(TableView, SwipeToDeleteOnlyWhereRowsCanBeEditedAndTheRowGoes)
{
    TableShown shown;
    tk::TableView *table = shown.screen->tableView();
    // Cells are taken before the delete, so the test can check that the row below keeps its own
    // cell and that the deleted row's cell goes away.
    auto *lisi = table->cellForRowAtIndexPath(IndexPath(1, 1));
    auto *wangwu = table->cellForRowAtIndexPath(IndexPath(2, 1));
    QPointer<tk::TableViewCell> lisiGuard(lisi);

    // Fails because canEditRowAtIndexPath is false in section 0.
    EXPECT_FALSE(ui::swipeToDelete(table, IndexPath(0, 0)));
    EXPECT_TRUE(shown.screen->committed.isEmpty());
    // A swipe without confirming leaves the row; a tap elsewhere closes the button without selecting.
    ASSERT_TRUE(ui::swipeToDelete(table, IndexPath(1, 1), false));
    EXPECT_EQ(lisi->deleteConfirmationButton()->currentTitle(), QStringLiteral("删除"));
    // While the delete button is showing, a tap on another row only closes the button; no row ends
    // up selected.
    ASSERT_TRUE(ui::selectRow(table, IndexPath(0, 1)));
    EXPECT_FALSE(lisi->isShowingDeleteConfirmation());
    EXPECT_FALSE(table->indexPathForSelectedRow().isValid());

    // This time the swipe is confirmed, so commitEditingStyle removes row 1 of section 1 from the
    // data and from the table.
    ASSERT_TRUE(ui::swipeToDelete(table, IndexPath(1, 1)));
    EXPECT_EQ(shown.screen->committed, QList<IndexPath>{IndexPath(1, 1)});
    EXPECT_EQ(table->numberOfRowsInSection(1), 2);
    // The row below moved up with its own cell.
    EXPECT_EQ(table->existingCellForRow(IndexPath(1, 1)), wangwu);
    EXPECT_EQ(namesShown(table, 1), (QStringList{"张三", "王五"}));
    // Waits instead of checking once, because the deleted row's cell may be destroyed after the
    // delete returns.
    TARN_WAIT_UNTIL(lisiGuard.isNull());
}

TEST(TableView, InsertedRowsGetNewCellsAndTheOthersKeepTheirsAndTheSelection)
{
    TableShown shown;
    tk::TableView *table = shown.screen->tableView();
    auto *zhangsan = table->cellForRowAtIndexPath(IndexPath(0, 1));
    auto *wangwu = table->cellForRowAtIndexPath(IndexPath(2, 1));
    // Row 2 of section 1 is selected before the insert so the test can check that the selection
    // follows its row.
    ASSERT_TRUE(ui::selectRow(table, IndexPath(2, 1)));
    ASSERT_EQ(table->indexPathForSelectedRow(), IndexPath(2, 1));

    // Adds the two rows at 1 and 2 to the data first, then tells the table about the same paths,
    // so the old rows 1 and 2 become rows 3 and 4.
    shown.screen->sections[1].insert(1, QStringLiteral("赵六"));
    shown.screen->sections[1].insert(2, QStringLiteral("钱七"));
    table->insertRowsAtIndexPaths({IndexPath(1, 1), IndexPath(2, 1)});
    EXPECT_EQ(table->numberOfRowsInSection(1), 5);
    EXPECT_EQ(table->existingCellForRow(IndexPath(0, 1)), zhangsan);
    EXPECT_EQ(table->existingCellForRow(IndexPath(4, 1)), wangwu);
    // The selection moved with its row from 2 to 4 (two rows inserted above it) and kept the same
    // cell.
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(4, 1));
    EXPECT_TRUE(wangwu->isSelected());
    EXPECT_EQ(namesShown(table, 1), (QStringList{"张三", "赵六", "钱七", "李四", "王五"}));

    // Selecting another row tells the delegate the old one was deselected.
    ASSERT_TRUE(ui::selectRow(table, IndexPath(0, 1)));
    EXPECT_EQ(shown.screen->deselected, QList<IndexPath>{IndexPath(4, 1)});
    EXPECT_FALSE(wangwu->isSelected());
    // A deselect by code clears the cell's look and leaves no selected rows; this test does not
    // check the deselected list after it.
    table->deselectRowAtIndexPath(IndexPath(0, 1), true);
    EXPECT_FALSE(zhangsan->isSelected());
    EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());
}

TEST(TableView, ScreenClearsItsSelectionWhenItAppearsAgainUnlessToldToKeepIt)
{
    // A new fixture for each pass, so a selection kept in one pass cannot show up in the next.
    for (const bool clears : {true, false}) {
        TableShown shown;
        shown.screen->setClearsSelectionOnViewWillAppear(clears);
        tk::TableView *table = shown.screen->tableView();
        table->selectRowAtIndexPath(IndexPath(1, 1), false);
        // A disappear and then an appear, both without animation; the appear is when the selection
        // is cleared or kept.
        shown.screen->beginAppearanceTransition(false, false);
        shown.screen->endAppearanceTransition();
        shown.screen->beginAppearanceTransition(true, false);
        shown.screen->endAppearanceTransition();
        EXPECT_EQ(table->indexPathForSelectedRow().isValid(), !clears) << "clears " << clears;
    }
}

TEST(TableView, ViewsAroundAndOverTheRows)
{
    TableShown shown;
    tk::TableView *table = shown.screen->tableView();
    table->setSeparatorStyle(tk::TableView::SeparatorStyle::None);
    EXPECT_EQ(table->separatorStyle(), tk::TableView::SeparatorStyle::None);
    table->setBackgroundColor(QColor(0xF0F2F5));
    EXPECT_EQ(table->backgroundColor(), QColor(0xF0F2F5));
    auto *background = new tk::View;
    table->setBackgroundView(background);
    // The background view fills the viewport.
    EXPECT_EQ(background->geometry(), table->viewport()->rect());

    auto *header = new tk::View;
    header->setFixedHeight(120);
    table->setTableHeaderView(header);
    table->layoutIfNeeded();
    EXPECT_EQ(header->geometry(), QRect(0, 0, 375, 120));
    // The 120-point table header comes before the first section header, which starts right below
    // it.
    EXPECT_EQ(table->headerViewForSection(0)->y(), 120);

    // A placeholder laid over the rows covers what the table shows; taken off, the rows are there again.
    auto *placeholder = new tk::Label(QStringLiteral("暂无联系人"));
    placeholder->setObjectName(QStringLiteral("emptyPlaceholder"));
    table->addOverlayView(placeholder);
    EXPECT_EQ(table->overlayViews(), QList<QWidget *>{placeholder});
    // The overlay takes the viewport's geometry, so it covers every row.
    EXPECT_EQ(placeholder->geometry(), table->viewport()->geometry());
    EXPECT_EQ(ui::findByName(QStringLiteral("emptyPlaceholder")), placeholder);
    table->removeOverlayView(placeholder);
    EXPECT_TRUE(table->overlayViews().isEmpty());
    // After taking the placeholder off, the test deletes it itself.
    delete placeholder;
}

TEST(TableView, CellsOfferTheDefaultLabelAccessoriesAndSelectionStyles)
{
    tk::TableView table;
    table.resize(375, 400);
    struct Source : tk::TableViewDataSource
    {
        int numberOfRowsInSection(tk::TableView *, int) override { return 3; }
        tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *table, const IndexPath &p) override
        {
            // The older form: ask without an index path, make one when nothing is registered.
            tk::TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("plain"));
            if (!cell)
                cell = new tk::TableViewCell(tk::TableViewCell::Style::Default, QStringLiteral("plain"));
            // Row numbers start at 1 on screen: row 0 shows 第1行.
            cell->textLabel()->setText(QStringLiteral("第%1行").arg(p.row() + 1));
            // Row 0 gets a disclosure indicator; rows 1 and 2 get a checkmark.
            cell->setAccessoryType(p.row() == 0 ? tk::TableViewCell::AccessoryType::DisclosureIndicator
                                                : tk::TableViewCell::AccessoryType::Checkmark);
            if (p.row() == 2)
                cell->setSelectionStyle(tk::TableViewCell::SelectionStyle::None);
            return cell;
        }
    } source;
    table.setDataSource(&source);
    table.show();
    table.layoutIfNeeded();
    tk::TableViewCell *first = table.cellForRowAtIndexPath(IndexPath(0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->textLabel()->text(), QStringLiteral("第1行"));
    EXPECT_EQ(first->accessoryType(), tk::TableViewCell::AccessoryType::DisclosureIndicator);
    // Asked again (reload), the row answers with the cell it already has.
    table.reloadData();
    // The row returns the cell it already had rather than a new one.
    EXPECT_EQ(table.cellForRowAtIndexPath(IndexPath(0, 0)), first);
    EXPECT_EQ(table.indexPathForCell(first), IndexPath(0, 0));
    EXPECT_EQ(first->tableView(), &table);

    tk::TableViewCell *third = table.cellForRowAtIndexPath(IndexPath(2, 0));
    EXPECT_EQ(third->selectionStyle(), tk::TableViewCell::SelectionStyle::None);
    third->setBackgroundColor(Qt::transparent);
    EXPECT_EQ(third->backgroundColor().alpha(), 0);
    auto *bg = new tk::View;
    third->setBackgroundView(bg);
    // The cell's background view fills the whole cell.
    EXPECT_EQ(bg->geometry(), third->rect());
}

#include "TableViewTest.moc"

TEST(TableView, ClearRowsShowTheBackgroundViewThroughThem)
{
    TableShown shown;
    tk::TableView *table = shown.screen->tableView();
    table->setBackgroundColor(QColor(0xF0F2F5));
    auto *background = new tk::View;
    background->setBackgroundColor(Qt::red);
    table->setBackgroundView(background);
    // Section 1's cells are cleared, so anything drawn under them shows through.
    for (int r = 0; r < table->numberOfRowsInSection(1); ++r)
        table->cellForRowAtIndexPath(IndexPath(r, 1))->setBackgroundColor(Qt::transparent);
    table->layoutIfNeeded();

    // The table's colour is under its background view; the rows' widget fills nothing over that view.
    const QImage drawn = table->grab().toImage();
    const QRect row = table->rectForRowAtIndexPath(IndexPath(1, 1));
    ASSERT_TRUE(row.isValid());
    // Row rects are in content-widget coordinates; mapping to the table lets the point index the
    // grabbed image. The point is 20 in from the row's right edge, at its vertical middle.
    const QPoint inRow = table->contentWidget()->mapTo(table, QPoint(row.right() - 20, row.center().y()));
    // Red means neither the cell nor the rows' widget painted over the background view, and the
    // table's own colour stays under that view.
    EXPECT_EQ(QColor(drawn.pixel(inRow)), QColor(Qt::red)) << inRow.x() << "," << inRow.y();
    // An opaque cell still covers the picture.
    const QRect first = table->rectForRowAtIndexPath(IndexPath(0, 1));
    const QPoint inFirst = table->contentWidget()->mapTo(table, QPoint(first.right() - 20, first.center().y()));
    // Made opaque white after the first grab, so only the second grab shows the change.
    table->cellForRowAtIndexPath(IndexPath(0, 1))->setBackgroundColor(Qt::white);
    EXPECT_EQ(QColor(table->grab().toImage().pixel(inFirst)), QColor(Qt::white));
}
