// How a table's cells live: kept per row (fixed-row screens) or reused by identifier (lists from data), where the
// number of live cells follows the rows on screen while every row shown still shows its own data.
#include <QPointer>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "support/TestSupport.h"

namespace {

// Rows of two kinds (every fifth a taller "note"); each row shows its number.
class NumberList : public QObject, public tk::TableViewDataSource
{
public:
    NumberList(int rows, tk::TableView::CellReuse reuse) : rows(rows)
    {
        table.setCellReuse(reuse);
        table.resize(375, 603);
        table.registerFactory("number", [] { return new tk::TableViewCell; });
        table.registerFactory("note", [] {
            auto *cell = new tk::TableViewCell;
            cell->contentView()->setMinimumHeight(80);
            return cell;
        });
        table.setDataSource(this);
        table.show();
        table.reloadData();
        table.layoutIfNeeded();
    }
    static QString kind(int row) { return row % 5 == 0 ? "note" : "number"; }
    int numberOfRowsInSection(tk::TableView *, int) override { return rows; }
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &p) override
    {
        ++asked;
        tk::TableViewCell *cell = tableView->dequeueReusableCell(kind(p.row()), p);
        cell->textLabel()->setText(QString::number(p.row()) + suffix);
        return cell;
    }
    // Scrolls from top to bottom in screen-sized steps, checking every row on screen; answers the most live cells.
    int scrollEndToEnd(int step = 500)
    {
        int most = 0;
        QScrollBar *bar = table.verticalScrollBar();
        for (int y = 0;; y += step) {
            bar->setValue(std::min(y, bar->maximum()));
            table.layoutIfNeeded();
            most = std::max(most, table.liveCellCount());
            checkVisibleRows();
            if (bar->value() >= bar->maximum())
                break;
        }
        return most;
    }
    void checkVisibleRows()
    {
        for (const tk::IndexPath &p : table.indexPathsForVisibleRows()) {
            tk::TableViewCell *cell = table.existingCellForRow(p);
            ASSERT_NE(cell, nullptr) << p.row();
            EXPECT_TRUE(cell->isVisible()) << p.row();
            EXPECT_EQ(cell->reuseIdentifier(), kind(p.row()));
            EXPECT_EQ(cell->textLabel()->text(), QString::number(p.row()) + suffix);
            EXPECT_EQ(cell->geometry(), table.rectForRowAtIndexPath(p));
        }
    }

    int rows;
    int asked = 0;
    QString suffix;
    tk::TableView table;
};

} // namespace

TEST(TableReuse, ListFromDataKeepsAboutAScreenOfCells)
{
    NumberList list(1000, tk::TableView::CellReuse::ByIdentifier);
    const int onScreen = list.table.indexPathsForVisibleRows().size();
    ASSERT_GT(onScreen, 5);
    const int most = list.scrollEndToEnd();
    // A screen of rows, the band kept around it and a spare per kind: far below the thousand rows shown.
    EXPECT_LE(most, 3 * onScreen);
    EXPECT_LE(list.table.liveCellCount(), 3 * onScreen);
    EXPECT_EQ(list.table.indexPathsForVisibleRows().last().row(), 999);

    // Reloading with new data refills the rows on screen from the same cells.
    list.suffix = " new";
    const int before = list.table.liveCellCount();
    list.table.reloadData();
    list.table.layoutIfNeeded();
    list.checkVisibleRows();
    EXPECT_LE(list.table.liveCellCount(), before + 2);
    list.table.verticalScrollBar()->setValue(0);
    list.table.layoutIfNeeded();
    list.checkVisibleRows();
}

TEST(TableReuse, FixedRowsKeepEveryCellWithItsState)
{
    NumberList list(60, tk::TableView::CellReuse::Kept);
    QPointer<tk::TableViewCell> first = list.table.existingCellForRow({0, 0});
    ASSERT_TRUE(first);
    first->detailTextLabel()->setText("typed"); // state the data source does not set
    list.scrollEndToEnd();
    EXPECT_EQ(list.table.liveCellCount(), 60); // every row ever shown keeps its cell
    list.table.verticalScrollBar()->setValue(0);
    list.table.layoutIfNeeded();
    EXPECT_EQ(list.table.existingCellForRow({0, 0}), first);
    EXPECT_EQ(first->detailTextLabel()->text(), "typed");
}

TEST(TableReuse, ReusedCellsCarryNoRowStateAcross)
{
    NumberList list(300, tk::TableView::CellReuse::ByIdentifier);
    list.table.selectRowAtIndexPath({2, 0}, false);
    tk::TableViewCell *selected = list.table.existingCellForRow({2, 0});
    ASSERT_TRUE(selected && selected->isSelected());
    list.table.scrollToRowAtIndexPath({150, 0}, tk::TableView::ScrollPosition::Middle, false);
    list.table.layoutIfNeeded();
    EXPECT_EQ(list.table.existingCellForRow({2, 0}), nullptr); // gone to the pool
    for (const tk::IndexPath &p : list.table.indexPathsForVisibleRows())
        EXPECT_FALSE(list.table.existingCellForRow(p)->isSelected()) << p.row();
    list.checkVisibleRows();
    list.table.scrollToRowAtIndexPath({2, 0}, tk::TableView::ScrollPosition::Top, false);
    list.table.layoutIfNeeded();
    ASSERT_NE(list.table.existingCellForRow({2, 0}), nullptr);
    EXPECT_TRUE(list.table.existingCellForRow({2, 0})->isSelected());
    EXPECT_EQ(list.table.indexPathForSelectedRow(), tk::IndexPath(2, 0));
}

TEST(TableReuse, MeasuredHeightsStayWhenTheirCellsAreReused)
{
    NumberList list(200, tk::TableView::CellReuse::ByIdentifier);
    list.scrollEndToEnd();
    const QSize measured = list.table.contentSize();
    const QRect noteRow = list.table.rectForRowAtIndexPath({5, 0});
    EXPECT_GE(noteRow.height(), 80);
    list.table.verticalScrollBar()->setValue(0);
    list.table.layoutIfNeeded();
    list.scrollEndToEnd();
    EXPECT_EQ(list.table.contentSize(), measured);
    EXPECT_EQ(list.table.rectForRowAtIndexPath({5, 0}), noteRow);
}
