#pragma once
// A table of rows in sections, in the plain or grouped style. Cells are made when first needed (on screen, or
// asked for). How they live is the table's cellReuse():
// - Kept (the default, for screens with a fixed set of rows): each cell is kept for its index path while the table
//   lives; a dequeue for an index path answers the cell already made there when its identifier matches, so row
//   state survives scrolling and reloadData.
// - ByIdentifier (for lists whose rows come from data): a cell that scrolls well off screen goes to a pool of its
//   reuse identifier, and a dequeue takes from that pool before making a new cell, so the number of live cells
//   follows the rows on screen, not the rows ever shown. The data source fills every part of the cell each time.
// Row heights come from the delegate, a fixed row height, or the cells' layouts (remembered per row once measured).
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <optional>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableOverlays.h"
#include "platform/ui/TableReusePool.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/WeakRef.h"

namespace tk {

class TableViewCell;

class TableView : public QScrollArea
{
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    static constexpr qreal kAutomaticDimension = -1;

    explicit TableView(Style style = Style::Plain, QWidget *parent = nullptr);
    ~TableView() override;

    Style style() const { return m_style; }

    enum class CellReuse { Kept, ByIdentifier };
    CellReuse cellReuse() const { return m_cellReuse; }
    // Set before the first rows are made.
    void setCellReuse(CellReuse reuse);
    // Cells the table holds: made for rows, and waiting in the reuse pool.
    int liveCellCount() const;

    TableViewDataSource *dataSource() const { return m_dataSource.get(); }
    void setDataSource(TableViewDataSource *dataSource);
    TableViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TableViewDelegate *delegate);

    // Cells for an identifier: a class from the class registry, or a factory.
    void registerClass(const QString &className, const QString &reuseIdentifier);
    void registerFactory(const QString &reuseIdentifier, std::function<TableViewCell *()> factory);
    bool isRegistered(const QString &reuseIdentifier) const;
    // The cell kept at the index path when its identifier matches, else a new one of the registered kind.
    TableViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &indexPath);
    // Without an index path: the kept cell of the row being asked for when its identifier matches, else a new
    // one when the identifier is registered, else nullptr (the caller makes one).
    TableViewCell *dequeueReusableCell(const QString &identifier);

    // Row height: kAutomaticDimension (the default) measures the cells.
    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height)
    {
        m_rowHeight = height;
        setNeedsLayout();
    }
    qreal estimatedRowHeight() const { return m_estimatedRowHeight; }
    void setEstimatedRowHeight(qreal height) { m_estimatedRowHeight = height; }
    qreal sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(qreal height)
    {
        m_sectionHeaderHeight = height;
        setNeedsLayout();
    }
    qreal sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(qreal height)
    {
        m_sectionFooterHeight = height;
        setNeedsLayout();
    }

    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    // Behind the rows, filling the table; the table owns it.
    QWidget *backgroundView() const { return m_backgroundView; }
    void setBackgroundView(QWidget *view);

    // Above the first section / below the last; the table owns them; their height is their size (or size hint).
    QWidget *tableHeaderView() const { return m_tableHeader; }
    void setTableHeaderView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooter; }
    void setTableFooterView(QWidget *view);

    // Views laid over the visible area of the table (placeholders); the table owns them while they are on it.
    void addOverlayView(QWidget *view);
    void removeOverlayView(QWidget *view);
    QList<QWidget *> overlayViews() const;
    // A list's placeholder ("暂无记录"): laid over the visible area below the first `rowsAbove` rows of section 0
    // (a filter row stays in reach), raised over the rows; the table owns it and its owner shows or hides it.
    // A placeholder set before is deleted.
    void setEmptyView(QWidget *view, int rowsAbove = 0);
    QWidget *emptyView() const { return m_overlays.emptyView(); }

    void reloadData();
    void reloadRowsAtIndexPaths(const QList<IndexPath> &paths);
    void reloadSections(const QList<int> &sections);
    void insertRowsAtIndexPaths(const QList<IndexPath> &paths);
    void deleteRowsAtIndexPaths(const QList<IndexPath> &paths);

    int numberOfSections() const;
    int numberOfRowsInSection(int section) const;
    // The kept cell of a row, made now when it was not made yet; nullptr for a row that does not exist.
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath);
    // The kept cell without making it.
    TableViewCell *existingCellForRow(const IndexPath &indexPath) const;
    IndexPath indexPathForCell(const TableViewCell *cell) const;
    QList<TableViewCell *> visibleCells();
    QList<IndexPath> indexPathsForVisibleRows();
    QWidget *headerViewForSection(int section) const;
    QWidget *footerViewForSection(int section) const;
    // Where a row lies in content coordinates.
    QRect rectForRowAtIndexPath(const IndexPath &indexPath);

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    // From code: no delegate calls.
    void selectRowAtIndexPath(const IndexPath &indexPath, bool animated,
                              ScrollPosition position = ScrollPosition::None);
    void deselectRowAtIndexPath(const IndexPath &indexPath, bool animated);
    // Invalid when nothing is selected.
    IndexPath indexPathForSelectedRow() const;
    QList<IndexPath> indexPathsForSelectedRows() const { return m_selected; }
    // A user's tap on a row: selection and the delegate's didSelect.
    void tapRow(const IndexPath &indexPath);

    // Swipe-to-delete: shows the delete button of a row that can be edited; answers whether it shows.
    bool beginSwipeToDelete(const IndexPath &indexPath);
    void endSwipeToDelete();

    // Scrolling.
    QPoint contentOffset() const;
    void setContentOffset(const QPoint &offset, bool animated = false);
    QSize contentSize() const;
    QMargins contentInset() const { return m_contentInset; }
    void setContentInset(const QMargins &inset);
    void scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position, bool animated);
    // The widget holding cells, headers and footers (content coordinates).
    QWidget *contentWidget() const { return m_content; }
    // While a pull-down at the top runs, the rows lie `distance` lower (the refresh header shows above them).
    int pullDistance() const { return m_pullDistance; }
    void setPullDistance(int distance);

    // Lays out now (normally queued after changes).
    void layoutIfNeeded();

signals:
    void didScroll();
    void contentSizeChanged(const QSize &size);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TableViewCell;
    void placeContent();
    struct SectionInfo
    {
        int rows = 0;
        QPointer<QWidget> header;
        QPointer<QWidget> footer;
        bool headerDisplayed = false;
        int headerHeight = 0;
        int footerHeight = 0;
        // As last laid out: the top of each row, then the bottom of the last (rows + 1 entries). A row's rect is
        // the table's width between two of them: four bytes a row, and the rows in a band found by halving.
        QList<int> rowTops;
    };

    void requery();
    void setNeedsLayout();
    void doLayout(bool realize);
    TableViewCell *makeCell(const IndexPath &indexPath);
    int heightForRow(const IndexPath &indexPath, int width) const;
    void prepareSectionViews(int section);
    void cellTapped(TableViewCell *cell);
    void cellSwiped(TableViewCell *cell);
    void cellDeleteConfirmed(TableViewCell *cell);
    void placeOverlays();
    void shiftRows(int section, int fromRow, int delta);
    // Rows past the counts (of `section`, or of every section for -1) after a reload: their cells leave as any
    // cell that leaves its row (to the pool when cells are reused), their selection and remembered height go.
    void dropGoneRows(int section);
    // ByIdentifier: a cell no longer shown for a row waits in its identifier's pool.
    void recycle(TableViewCell *cell);
    void recycleOffScreen();
    // Where a row lay at the last layout; a null rect for a row it did not lay out.
    QRect rowRect(const IndexPath &indexPath) const;
    // The rows of the last layout whose rects meet `band`, in table order.
    QList<IndexPath> rowsIn(const QRect &band) const;

    Style m_style;
    WeakRef<TableViewDataSource> m_dataSource;
    WeakRef<TableViewDelegate> m_delegate;
    QHash<QString, std::function<TableViewCell *()>> m_factories;
    QMap<IndexPath, QPointer<TableViewCell>> m_cells;
    QList<SectionInfo> m_sections;
    bool m_queried = false;
    IndexPath m_asking;
    QList<QPointer<TableViewCell>> m_madeWhileAsking;
    qreal m_rowHeight = kAutomaticDimension;
    qreal m_estimatedRowHeight = 44;
    qreal m_sectionHeaderHeight = kAutomaticDimension;
    qreal m_sectionFooterHeight = kAutomaticDimension;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor = QColor(0xC8C7CC);
    QColor m_backgroundColor;
    QPointer<QWidget> m_backgroundView;
    QPointer<QWidget> m_tableHeader;
    QPointer<QWidget> m_tableFooter;
    TableOverlays m_overlays;
    QWidget *m_content;
    QList<IndexPath> m_selected;
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
    QMargins m_contentInset;
    int m_pullDistance = 0;
    bool m_layoutPending = false;
    bool m_inLayout = false;
    int m_rowWidth = 0; // of every row, at the last layout
    QPointer<TableViewCell> m_swipedCell;
    CellReuse m_cellReuse = CellReuse::Kept;
    TableReusePool m_reusePool;
    QHash<IndexPath, int> m_measuredHeights; // ByIdentifier: heights of rows whose cell went to the pool
};

} // namespace tk
