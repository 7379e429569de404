/*
 * Lays sections, headers, footers and rows out on one content widget inside a QScrollArea, asking
 * a data source for counts and cells and a delegate for heights, views and events. requery()
 * caches per-section row counts; doLayout() walks them to fill each section's rowTops, then makes
 * cells for rows in the visible band, repeating while new cells change heights. Cells live in
 * m_cells keyed by index path; with identifier reuse, cells leaving the band go to m_reusePool and
 * come back through dequeueReusableCell(). setNeedsLayout() queues one layout per event-loop turn,
 * and m_inLayout stops layout from running inside itself.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/FirstResponder.h"
#include "platform/ui/TableDragScroller.h"
#include "platform/ui/TableSectionViews.h"
#include "platform/ui/TableViewCell.h"

#include <QDebug>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace tk {

TableView::TableView(Style style, QWidget *parent) : QScrollArea(parent), m_style(style), m_overlays(this)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content widget is sized by doLayout(), not by the scroll area, so its height follows the
    // rows.
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("tableContent"));
    setWidget(m_content);
    // After setWidget, which turns filling on: the rows lie over the background view, not over a fill.
    m_content->setAutoFillBackground(false);
    // setBackgroundColor() just below decides this again from the color's validity and alpha.
    viewport()->setAutoFillBackground(true);
    setBackgroundColor(style == Style::Grouped ? QColor(0xEFEFF4) : QColor(Qt::white));
    // TableSectionViews::headerHeight() uses this only when it is zero or more; otherwise it
    // measures the header.
    m_sectionHeaderHeight = kAutomaticDimension;
    // Lists follow a drag.
    TableDragScroller::shared();
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    // Counts belong to the old source, so they are asked again at the next layout or count query.
    m_queried = false;
    setNeedsLayout();
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate = delegate;
    setNeedsLayout();
}

void TableView::registerClass(const QString &className, const QString &reuseIdentifier)
{
    // An unknown class only warns; the factory is stored anyway, and dequeueReusableCell() warns
    // again if it makes nothing.
    if (!ClassRegistry::instance().contains(className))
        qWarning() << "tk: cell class" << className << "is not registered";
    m_factories.insert(reuseIdentifier, [className]() -> TableViewCell * {
        return ClassRegistry::instance().createAs<TableViewCell>(className);
    });
}

void TableView::registerFactory(const QString &reuseIdentifier, std::function<TableViewCell *()> factory)
{
    // A later registration for the same identifier replaces the earlier one, as QHash::insert
    // overwrites.
    m_factories.insert(reuseIdentifier, std::move(factory));
}

bool TableView::isRegistered(const QString &reuseIdentifier) const { return m_factories.contains(reuseIdentifier); }

void TableView::setCellReuse(CellReuse reuse) { m_cellReuse = reuse; }

int TableView::liveCellCount() const
{
    // Cells waiting in the pool plus cells on rows, skipping any already deleted.
    int count = m_reusePool.liveCount();
    for (const auto &cell : m_cells)
        count += cell ? 1 : 0;
    return count;
}

void TableView::recycle(TableViewCell *cell)
{
    if (!cell)
        return;
    // Without identifier reuse a leaving cell is deleted later instead of kept.
    if (m_cellReuse != CellReuse::ByIdentifier) {
        cell->deleteLater();
        return;
    }
    // The swiped cell's delete confirmation is hidden before it waits for another row, and it
    // stops being the swiped cell.
    if (cell == m_swipedCell)
        endSwipeToDelete();
    m_reusePool.put(cell);
}

// Cells far enough outside the visible band (the band rows are made in, widened) leave their rows for the pool;
// a cell holding the first responder stays.
void TableView::recycleOffScreen()
{
    const int top = verticalScrollBar()->value();
    const int margin = 120;
    // With the 120 px margin, a 600 px viewport scrolled to 1000 keeps cells whose rows meet y 880
    // through 1719.
    const QRect band(0, top - margin, viewport()->width(), viewport()->height() + 2 * margin);
    QWidget *editing = FirstResponder::current();
    // Keys are copied first because the loop removes entries from m_cells.
    const auto paths = m_cells.keys();
    for (const IndexPath &p : paths) {
        TableViewCell *cell = m_cells.value(p);
        // Entries whose cell was deleted elsewhere are dropped.
        if (!cell) {
            m_cells.remove(p);
            continue;
        }
        if (rowRect(p).intersects(band) || (editing && cell->isAncestorOf(editing)))
            continue;
        // Only a measured height is remembered: a fixed one costs nothing to ask again.
        TableViewDelegate *d = m_delegate.get();
        if (m_rowHeight < 0 && !(d && d->heightForRowAtIndexPath(this, p)))
            m_measuredHeights.insert(p, cell->preferredHeight(viewport()->width()));
        // The entry goes before recycle(), so the pooled cell no longer answers for this row and
        // heightForRow() falls back to the remembered height.
        m_cells.remove(p);
        recycle(cell);
    }
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier, const IndexPath &indexPath)
{
    // A row that already has a cell of the same identifier gets that cell back, so asking again
    // for a row reuses it.
    if (TableViewCell *kept = m_cells.value(indexPath); kept && kept->reuseIdentifier() == identifier)
        return kept;
    // Pooled and new cells are noted in m_madeWhileAsking, so makeCell() can recycle any the data
    // source took but did not return.
    if (TableViewCell *reused = m_cellReuse == CellReuse::ByIdentifier ? m_reusePool.take(identifier) : nullptr) {
        m_madeWhileAsking.append(reused);
        return reused;
    }
    auto it = m_factories.constFind(identifier);
    if (it == m_factories.constEnd()) {
        qWarning() << "tk: no cell registered for identifier" << identifier;
        return nullptr;
    }
    TableViewCell *cell = (*it)();
    if (!cell) {
        qWarning() << "tk: cell of identifier" << identifier << "could not be made";
        return nullptr;
    }
    // The identifier stamped here is the one put() later files the cell under; it stays hidden
    // until makeCell() shows the cell returned.
    cell->setReuseIdentifier(identifier);
    cell->hide();
    cell->setParent(m_content);
    m_madeWhileAsking.append(cell);
    return cell;
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    // Inside makeCell() this uses the row being asked for; outside it passes an invalid path,
    // which finds no kept cell.
    if (m_asking.isValid()) {
        if (TableViewCell *kept = m_cells.value(m_asking); kept && kept->reuseIdentifier() == identifier)
            return kept;
    }
    // An unregistered identifier gives nullptr here without the warning the other overload writes.
    if (!m_factories.contains(identifier))
        return nullptr;
    return dequeueReusableCell(identifier, m_asking.isValid() ? m_asking : IndexPath());
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    setNeedsLayout();
    m_content->update();
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    m_content->update();
}

void TableView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, color.isValid() ? color : QColor(Qt::transparent));
    viewport()->setPalette(pal);
    // An invalid color paints transparent, and a fully transparent one turns fill off, so whatever
    // lies under the viewport shows.
    viewport()->setAutoFillBackground(color.isValid() && color.alpha() > 0);
    viewport()->update();
}

void TableView::setBackgroundView(QWidget *view)
{
    // The previous background view is deleted unless the same view is set again, which keeps it.
    if (m_backgroundView && m_backgroundView != view)
        m_backgroundView->deleteLater();
    m_backgroundView = view;
    if (view) {
        view->setParent(viewport());
        view->setGeometry(viewport()->rect());
        // Lowered under the content widget so the rows draw over it.
        view->lower();
        view->show();
    }
}

void TableView::setTableHeaderView(QWidget *view)
{
    if (m_tableHeader && m_tableHeader != view)
        m_tableHeader->deleteLater();
    m_tableHeader = view;
    if (view) {
        view->setParent(m_content);
        view->show();
    }
    setNeedsLayout();
}

void TableView::setTableFooterView(QWidget *view)
{
    if (m_tableFooter && m_tableFooter != view)
        m_tableFooter->deleteLater();
    m_tableFooter = view;
    if (view) {
        view->setParent(m_content);
        view->show();
    }
    setNeedsLayout();
}

void TableView::addOverlayView(QWidget *view)
{
    m_overlays.add(view);
    placeOverlays();
}

// The remaining overlays keep their geometry until the next placeOverlays().
void TableView::removeOverlayView(QWidget *view) { m_overlays.remove(view); }

QList<QWidget *> TableView::overlayViews() const { return m_overlays.views(); }

void TableView::setEmptyView(QWidget *view, int rowsAbove)
{
    m_overlays.setEmptyView(view, rowsAbove);
    placeOverlays();
}

void TableView::placeOverlays()
{
    // The empty view starts under the last row above it, where that row now lies on screen.
    int top = 0;
    // With rowsAbove 2 the top is the line just under row 1 of section 0, mapped from content to
    // viewport coordinates, so it moves with scrolling. Before that row is laid out rowRect() is
    // null and the empty view covers the whole area.
    if (const int above = m_overlays.emptyViewRowsAbove(); above > 0) {
        if (const QRect row = rowRect(IndexPath(above - 1, 0)); !row.isNull())
            top = m_content->mapTo(viewport(), QPoint(0, row.bottom() + 1)).y();
    }
    m_overlays.place(viewport()->geometry(), top);
    if (m_backgroundView)
        m_backgroundView->setGeometry(viewport()->rect());
}

void TableView::requery()
{
    m_queried = true;
    TableViewDataSource *ds = m_dataSource.get();
    // No source gives zero sections; a source without an answer counts as one section, and a
    // negative count as zero.
    const int count = ds ? std::max(0, ds->numberOfSectionsInTableView(this).value_or(1)) : 0;
    // Sections past the new count delete their header and footer views at once.
    while (m_sections.size() > count) {
        SectionInfo info = m_sections.takeLast();
        delete info.header.data();
        delete info.footer.data();
    }
    // Surviving sections keep their views and rowTops; new ones start empty and get views only
    // from prepareSectionViews().
    m_sections.resize(count);
    for (int s = 0; s < count; ++s)
        m_sections[s].rows = std::max(0, ds->numberOfRowsInSection(this, s));
}

void TableView::prepareSectionViews(int section)
{
    SectionInfo &info = m_sections[section];
    TableViewDelegate *d = m_delegate.get();
    TableViewDataSource *ds = m_dataSource.get();
    // Deletes the old view unless the same one came back, then puts the new one on the content and
    // shows it.
    auto replace = [this](QPointer<QWidget> &slot, QWidget *view) {
        if (slot && slot != view)
            slot->deleteLater();
        slot = view;
        if (view) {
            view->setParent(m_content);
            view->show();
        }
    };
    const bool grouped = m_style == Style::Grouped;
    // A delegate's view wins over a data source title, and an empty title gives no view.
    QWidget *header = d ? d->viewForHeaderInSection(this, section) : nullptr;
    if (!header && ds) {
        if (auto title = ds->titleForHeaderInSection(this, section); title && !title->isEmpty())
            header = TableSectionViews::titleHeader(*title, grouped);
    }
    replace(info.header, header);
    QWidget *footer = d ? d->viewForFooterInSection(this, section) : nullptr;
    if (!footer && ds) {
        if (auto title = ds->titleForFooterInSection(this, section); title && !title->isEmpty())
            footer = TableSectionViews::titleFooter(*title);
    }
    replace(info.footer, footer);
    // Reset so the next layout sends willDisplayHeaderView for this section's view.
    info.headerDisplayed = false;
    info.headerHeight = TableSectionViews::headerHeight(d ? d->heightForHeaderInSection(this, section) : std::nullopt,
                                                        m_sectionHeaderHeight, info.header, grouped);
    info.footerHeight = TableSectionViews::footerHeight(d ? d->heightForFooterInSection(this, section) : std::nullopt,
                                                        m_sectionFooterHeight, info.footer, grouped);
}

int TableView::numberOfSections() const
{
    // Counts are asked lazily; the const_cast lets a const getter fill the cache.
    if (!m_queried)
        const_cast<TableView *>(this)->requery();
    return m_sections.size();
}

int TableView::numberOfRowsInSection(int section) const
{
    if (!m_queried)
        const_cast<TableView *>(this)->requery();
    return (section >= 0 && section < m_sections.size()) ? m_sections[section].rows : 0;
}

TableViewCell *TableView::existingCellForRow(const IndexPath &indexPath) const { return m_cells.value(indexPath); }

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath)
{
    // Out-of-range rows give nullptr without asking the data source.
    if (indexPath.row() < 0 || indexPath.row() >= numberOfRowsInSection(indexPath.section()))
        return nullptr;
    if (TableViewCell *kept = m_cells.value(indexPath))
        return kept;
    TableViewCell *cell = makeCell(indexPath);
    // A cell made outside layout has no geometry yet, so a layout is queued.
    setNeedsLayout();
    return cell;
}

IndexPath TableView::indexPathForCell(const TableViewCell *cell) const
{
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it)
        if (it.value() == cell)
            return it.key();
    return {};
}

TableViewCell *TableView::makeCell(const IndexPath &indexPath)
{
    TableViewDataSource *ds = m_dataSource.get();
    // m_asking lets the one-argument dequeueReusableCell() find this row's kept cell during the
    // data source call.
    m_asking = indexPath;
    m_madeWhileAsking.clear();
    // The data source may delete the table; the guard stops before any member is touched then.
    QPointer<TableView> self(this);
    TableViewCell *cell = ds ? ds->cellForRowAtIndexPath(this, indexPath) : nullptr;
    if (!self)
        return nullptr;
    m_asking = IndexPath();
    if (!cell)
        cell = new TableViewCell;
    // Cells dequeued during the call but not returned go back to the pool or are deleted, instead
    // of lingering hidden on the content.
    for (const auto &made : m_madeWhileAsking)
        if (made && made != cell)
            recycle(made);
    m_madeWhileAsking.clear();
    // A different cell already on the row is recycled; returning the kept cell leaves it in place.
    TableViewCell *old = m_cells.value(indexPath);
    if (old && old != cell)
        recycle(old);
    // The remembered height goes, since the row now has a live cell to measure.
    m_measuredHeights.remove(indexPath);
    cell->setParent(m_content);
    cell->m_table = this;
    m_cells.insert(indexPath, cell);
    // Selection lives in m_selected, not in cells, so a reused cell is set to match without
    // animation.
    const bool selected = m_selected.contains(indexPath);
    if (cell->isSelected() != selected)
        cell->setSelected(selected, false);
    if (TableViewDelegate *d = m_delegate.get())
        d->willDisplayCell(this, cell, indexPath);
    cell->show();
    return cell;
}

int TableView::heightForRow(const IndexPath &indexPath, int width) const
{
    // Order: delegate height, fixed row height (zero or more), a live cell's preferred height, the
    // height remembered at recycling, the estimate, else 44. With no delegate, m_rowHeight -1, no
    // cell, nothing remembered and an estimate of 0, a row is 44 high.
    if (TableViewDelegate *d = m_delegate.get()) {
        if (auto h = d->heightForRowAtIndexPath(const_cast<TableView *>(this), indexPath))
            return int(*h);
    }
    if (m_rowHeight >= 0)
        return int(m_rowHeight);
    if (TableViewCell *cell = m_cells.value(indexPath))
        return cell->preferredHeight(width);
    if (auto known = m_measuredHeights.constFind(indexPath); known != m_measuredHeights.constEnd())
        return known.value();
    return int(m_estimatedRowHeight > 0 ? m_estimatedRowHeight : 44);
}

void TableView::setNeedsLayout()
{
    // Many calls in one event-loop turn queue a single layout.
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    QTimer::singleShot(0, this, [this] { layoutIfNeeded(); });
}

void TableView::layoutIfNeeded()
{
    m_layoutPending = false;
    doLayout(true);
}

void TableView::doLayout(bool realize)
{
    // Calls back into layout while one runs, such as from data source or delegate callbacks, do
    // nothing.
    if (m_inLayout)
        return;
    m_inLayout = true;
    // The first layout after a source change asks for counts and section views; requery() from the
    // count getters builds no views.
    if (!m_queried) {
        requery();
        for (int s = 0; s < m_sections.size(); ++s)
            prepareSectionViews(s);
    }
    const int width = viewport()->width();
    int total = 0;
    // Making cells can change row heights, so positions are computed again, up to six passes,
    // until a pass makes no new cell.
    for (int pass = 0; pass < 6; ++pass) {
        // rowRect() uses this width for every row.
        m_rowWidth = width;
        // Positions are content coordinates starting below the top inset.
        int y = m_contentInset.top();
        if (m_tableHeader) {
            const int h = TableSectionViews::declaredHeight(m_tableHeader);
            m_tableHeader->setGeometry(0, y, width, h);
            y += h;
        }
        for (int s = 0; s < m_sections.size(); ++s) {
            SectionInfo &info = m_sections[s];
            if (info.header)
                info.header->setGeometry(0, y, width, info.headerHeight);
            y += info.headerHeight;
            // Rewritten in place: laying out a long list again allocates nothing per row.
            info.rowTops.resize(info.rows + 1);
            for (int r = 0; r < info.rows; ++r) {
                info.rowTops[r] = y;
                y += heightForRow(IndexPath(r, s), width);
            }
            // rowTops holds rows + 1 entries, the last being the bottom of the last row, so row r
            // spans tops[r] to tops[r + 1]. A 28 px header at y 0 and two 44 px rows give tops 28,
            // 72, 116.
            info.rowTops[info.rows] = y;
            if (info.footer)
                info.footer->setGeometry(0, y, width, info.footerHeight);
            y += info.footerHeight;
        }
        if (m_tableFooter) {
            const int h = TableSectionViews::declaredHeight(m_tableFooter);
            m_tableFooter->setGeometry(0, y, width, h);
            y += h;
        }
        y += m_contentInset.bottom();
        total = y;
        // Without realizing, one pass computes positions and makes no cells.
        if (!realize)
            break;
        // Rows on screen (and a little below) are made now.
        const int top = verticalScrollBar()->value();
        bool made = false;
        // The band reaches 60 px below the viewport, so rows just under it have cells before they
        // scroll in.
        for (const IndexPath &p : rowsIn(QRect(0, top, width, viewport()->height() + 60))) {
            if (!m_cells.value(p)) {
                makeCell(p);
                made = true;
            }
        }
        if (!made)
            break;
    }
    // Recycling runs after the passes, so cells just made for the band are not pooled again.
    if (realize && m_cellReuse == CellReuse::ByIdentifier)
        recycleOffScreen();
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        TableViewCell *cell = it.value();
        if (!cell)
            continue;
        const QRect r = rowRect(it.key());
        cell->m_drawSeparator = m_separatorStyle == SeparatorStyle::SingleLine;
        cell->setGeometry(r);
        // A zero-height row hides its cell.
        cell->setVisible(!r.isEmpty());
        cell->update();
    }
    QSize oldSize = m_content->size();
    // The content is never sized to zero height.
    m_content->resize(width, std::max(total, 1));
    if (m_pullDistance)
        placeContent();
    for (int s = 0; s < m_sections.size(); ++s) {
        SectionInfo &info = m_sections[s];
        // willDisplayHeaderView is sent once per header view, after its first layout.
        if (info.header && !info.headerDisplayed) {
            info.headerDisplayed = true;
            if (TableViewDelegate *d = m_delegate.get())
                d->willDisplayHeaderView(this, info.header, s);
        }
    }
    placeOverlays();
    m_inLayout = false;
    // Emitted only when the size changed, after m_inLayout is cleared so a handler can lay out
    // again.
    if (oldSize != m_content->size())
        emit contentSizeChanged(m_content->size());
}

void TableView::reloadData()
{
    requery();
    for (int s = 0; s < m_sections.size(); ++s)
        prepareSectionViews(s);
    // Drop cells of rows that are gone; ask again for the others, which get their kept cell back.
    m_measuredHeights.clear();
    dropGoneRows(-1);
    QPointer<TableView> self(this);
    // Keys are copied because makeCell() writes to m_cells, and the guard ends the loop if a data
    // source call deletes the table.
    for (const IndexPath &p : m_cells.keys()) {
        makeCell(p);
        if (!self)
            return;
    }
    doLayout(true);
}

void TableView::reloadRowsAtIndexPaths(const QList<IndexPath> &paths)
{
    // Rows past the cached counts are skipped; counts are not asked again here.
    for (const IndexPath &p : paths)
        if (p.section() < m_sections.size() && p.row() < m_sections[p.section()].rows && p.row() >= 0)
            makeCell(p);
    doLayout(true);
}

void TableView::reloadSections(const QList<int> &sections)
{
    // Counts are asked again for every section, but views and cells only for the listed ones;
    // out-of-range numbers are skipped.
    requery();
    for (int s : sections) {
        if (s < 0 || s >= m_sections.size())
            continue;
        prepareSectionViews(s);
        dropGoneRows(s);
        QPointer<TableView> self(this);
        for (const IndexPath &p : m_cells.keys()) {
            if (p.section() == s)
                makeCell(p);
            if (!self)
                return;
        }
    }
    doLayout(true);
}

void TableView::dropGoneRows(int section)
{
    // Section -1 means every section. A row is gone when its section no longer exists or its index
    // is at or past the new count: with 3 rows, row 3 is gone.
    const auto gone = [this, section](const IndexPath &p) {
        if (section >= 0 && p.section() != section)
            return false;
        return p.section() >= m_sections.size() || p.row() >= m_sections[p.section()].rows;
    };
    for (const IndexPath &p : m_cells.keys()) {
        if (!gone(p))
            continue;
        m_measuredHeights.remove(p);
        if (TableViewCell *c = m_cells.take(p))
            recycle(c);
    }
    // Selections of gone rows are dropped by the same test.
    m_selected.erase(std::remove_if(m_selected.begin(), m_selected.end(), gone), m_selected.end());
}

void TableView::shiftRows(int section, int fromRow, int delta)
{
    m_measuredHeights.clear(); // keyed by the old paths
    // A new map is built, so a shifted key cannot overwrite one not yet moved.
    QMap<IndexPath, QPointer<TableViewCell>> moved;
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it) {
        IndexPath p = it.key();
        // Inserting at row 2 with delta +1 moves rows 2 and 3 to 3 and 4; rows 0 and 1 stay.
        if (p.section() == section && p.row() >= fromRow)
            p = IndexPath(p.row() + delta, section);
        moved.insert(p, it.value());
    }
    m_cells = moved;
    for (IndexPath &p : m_selected)
        if (p.section() == section && p.row() >= fromRow)
            p = IndexPath(p.row() + delta, section);
}

void TableView::insertRowsAtIndexPaths(const QList<IndexPath> &paths)
{
    QList<IndexPath> sorted = paths;
    // Ascending order makes each path a final position: inserting at rows 1 and 3 moves old row 1
    // to 2 and old row 2 to 4.
    std::sort(sorted.begin(), sorted.end());
    for (const IndexPath &p : sorted)
        shiftRows(p.section(), p.row(), +1);
    requery();
    doLayout(true);
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath> &paths)
{
    QList<IndexPath> sorted = paths;
    std::sort(sorted.begin(), sorted.end());
    // Descending order keeps paths still to delete untouched by earlier shifts: deleting rows 1
    // and 3 removes 3 first, then 1, and old row 2 becomes 1.
    std::reverse(sorted.begin(), sorted.end());
    for (const IndexPath &p : sorted) {
        // Deleted rows' cells are deleted later, not pooled.
        if (TableViewCell *c = m_cells.take(p)) {
            c->hide();
            c->deleteLater();
        }
        m_selected.removeAll(p);
        shiftRows(p.section(), p.row() + 1, -1);
    }
    // The new counts come from the data source only after the shifts.
    requery();
    doLayout(true);
}

QList<TableViewCell *> TableView::visibleCells()
{
    QList<TableViewCell *> out;
    for (const IndexPath &p : indexPathsForVisibleRows())
        if (TableViewCell *c = m_cells.value(p))
            out.append(c);
    return out;
}

QList<IndexPath> TableView::indexPathsForVisibleRows()
{
    // Lays out and makes cells first, so the answer matches the current scroll position.
    doLayout(true);
    const QRect visible(0, verticalScrollBar()->value(), viewport()->width(), viewport()->height());
    return rowsIn(visible);
}

QRect TableView::rowRect(const IndexPath &indexPath) const
{
    // Out-of-range paths, and rows not laid out yet, give a null rect.
    if (indexPath.section() < 0 || indexPath.section() >= m_sections.size() || indexPath.row() < 0)
        return {};
    const QList<int> &tops = m_sections[indexPath.section()].rowTops;
    if (indexPath.row() + 1 >= tops.size())
        return {};
    const int top = tops[indexPath.row()];
    return QRect(0, top, m_rowWidth, tops[indexPath.row() + 1] - top);
}

QList<IndexPath> TableView::rowsIn(const QRect &band) const
{
    QList<IndexPath> out;
    if (band.isEmpty())
        return out;
    for (int s = 0; s < m_sections.size(); ++s) {
        const QList<int> &tops = m_sections[s].rowTops;
        if (tops.size() < 2)
            continue;
        // The first row whose bottom edge lies below the band's top; rows from there while they start in it.
        const auto first = std::upper_bound(tops.cbegin() + 1, tops.cend(), band.top());
        // With tops 0, 44, 88, 132 and a band top of 50, upper_bound finds 88, so r starts at 1,
        // the row spanning 44 to 87.
        for (int r = int(first - tops.cbegin()) - 1; r + 1 < tops.size() && tops[r] <= band.bottom(); ++r) {
            const IndexPath p(r, s);
            // A zero-height rect intersects nothing, so such rows are left out.
            if (rowRect(p).intersects(band))
                out.append(p);
        }
    }
    return out;
}

QWidget *TableView::headerViewForSection(int section) const
{
    return (section >= 0 && section < m_sections.size()) ? m_sections[section].header.data() : nullptr;
}

QWidget *TableView::footerViewForSection(int section) const
{
    return (section >= 0 && section < m_sections.size()) ? m_sections[section].footer.data() : nullptr;
}

QRect TableView::rectForRowAtIndexPath(const IndexPath &indexPath)
{
    // Positions only; no cells are made.
    doLayout(false);
    return rowRect(indexPath);
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath, bool animated, ScrollPosition position)
{
    if (indexPath.row() < 0 || indexPath.row() >= numberOfRowsInSection(indexPath.section()))
        return;
    // In single selection every other row is deselected on its cell and the list cleared, without
    // delegate callbacks.
    if (!m_allowsMultipleSelection) {
        for (const IndexPath &p : m_selected)
            if (p != indexPath)
                if (TableViewCell *c = m_cells.value(p))
                    c->setSelected(false, animated);
        m_selected.clear();
    }
    if (!m_selected.contains(indexPath))
        m_selected.append(indexPath);
    if (TableViewCell *c = m_cells.value(indexPath))
        c->setSelected(true, animated);
    if (position != ScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    m_selected.removeAll(indexPath);
    if (TableViewCell *c = m_cells.value(indexPath))
        c->setSelected(false, animated);
}

IndexPath TableView::indexPathForSelectedRow() const { return m_selected.isEmpty() ? IndexPath() : m_selected.first(); }

void TableView::tapRow(const IndexPath &indexPath)
{
    if (!m_allowsSelection || indexPath.row() < 0 || indexPath.row() >= numberOfRowsInSection(indexPath.section()))
        return;
    // Delegate callbacks may delete the table; the guard stops after that.
    QPointer<TableView> self(this);
    if (!m_allowsMultipleSelection) {
        // A copy, since deselectRowAtIndexPath() edits m_selected during the loop.
        const auto previous = m_selected;
        for (const IndexPath &p : previous) {
            if (p == indexPath)
                continue;
            deselectRowAtIndexPath(p, false);
            if (TableViewDelegate *d = m_delegate.get())
                d->didDeselectRowAtIndexPath(this, p);
            if (!self)
                return;
        }
    } else if (m_selected.contains(indexPath)) {
        // With multiple selection, tapping a selected row toggles it off.
        deselectRowAtIndexPath(indexPath, false);
        if (TableViewDelegate *d = m_delegate.get())
            d->didDeselectRowAtIndexPath(this, indexPath);
        return;
    }
    // In single selection, a row tapped again while selected still gets didSelectRowAtIndexPath.
    if (!m_selected.contains(indexPath))
        m_selected.append(indexPath);
    if (TableViewCell *c = m_cells.value(indexPath))
        c->setSelected(true, false);
    if (TableViewDelegate *d = m_delegate.get())
        d->didSelectRowAtIndexPath(this, indexPath);
}

void TableView::cellTapped(TableViewCell *cell)
{
    // A tap on any cell while a delete confirmation shows only closes it.
    if (m_swipedCell) {
        endSwipeToDelete();
        return;
    }
    const IndexPath p = indexPathForCell(cell);
    if (p.isValid())
        tapRow(p);
}

void TableView::cellSwiped(TableViewCell *cell)
{
    const IndexPath p = indexPathForCell(cell);
    if (p.isValid())
        beginSwipeToDelete(p);
}

bool TableView::beginSwipeToDelete(const IndexPath &indexPath)
{
    TableViewDataSource *ds = m_dataSource.get();
    // Only rows the data source calls editable can be swiped; no answer means no.
    if (!ds || !ds->canEditRowAtIndexPath(this, indexPath).value_or(false))
        return false;
    // This makes the row's cell if it has none.
    TableViewCell *cell = cellForRowAtIndexPath(indexPath);
    if (!cell)
        return false;
    // Any earlier confirmation is closed, so one row at a time shows one.
    endSwipeToDelete();
    // The delegate may replace this default title; an empty optional keeps it.
    QString title = QStringLiteral("删除");
    if (TableViewDelegate *d = m_delegate.get())
        title = d->titleForDeleteConfirmationButtonForRowAtIndexPath(this, indexPath).value_or(title);
    cell->showDeleteConfirmation(title);
    m_swipedCell = cell;
    return true;
}

void TableView::endSwipeToDelete()
{
    if (m_swipedCell)
        m_swipedCell->hideDeleteConfirmation();
    m_swipedCell = nullptr;
}

void TableView::cellDeleteConfirmed(TableViewCell *cell)
{
    // The path is read before the swipe ends; removing the row is left to commitEditingStyle, as
    // nothing is removed here.
    const IndexPath p = indexPathForCell(cell);
    endSwipeToDelete();
    if (!p.isValid())
        return;
    if (TableViewDataSource *ds = m_dataSource.get())
        ds->commitEditingStyle(this, TableViewDataSource::EditingStyle::Delete, p);
}

QPoint TableView::contentOffset() const
{
    // The offset leaves out the top inset: a scroll value of 30 with a top inset of 20 gives y 10.
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value() - m_contentInset.top());
}

void TableView::setContentOffset(const QPoint &offset, bool)
{
    // Layout first gives the content its size before the scroll value is set.
    doLayout(false);
    verticalScrollBar()->setValue(offset.y() + m_contentInset.top());
}

QSize TableView::contentSize() const
{
    // The content size leaves out both vertical insets.
    return QSize(m_content->width(), m_content->height() - m_contentInset.top() - m_contentInset.bottom());
}

void TableView::setContentInset(const QMargins &inset)
{
    m_contentInset = inset;
    doLayout(true);
}

void TableView::scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position, bool)
{
    doLayout(false);
    const QRect r = rowRect(indexPath);
    if (r.isNull())
        return;
    const int h = viewport()->height();
    int value = verticalScrollBar()->value();
    // With a 400 px viewport and a row spanning 1000 to 1043: Top gives 1000, Middle 1021 - 200 =
    // 821, Bottom 1043 - 400 + 1 = 644.
    switch (position) {
    case ScrollPosition::Top: value = r.top(); break;
    case ScrollPosition::Middle: value = r.center().y() - h / 2; break;
    case ScrollPosition::Bottom: value = r.bottom() - h + 1; break;
    case ScrollPosition::None:
        // Scrolls only when the row sticks out, and only as far as needed; QScrollBar clamps
        // values past its range.
        if (r.top() < value)
            value = r.top();
        else if (r.bottom() > value + h)
            value = r.bottom() - h + 1;
        break;
    }
    verticalScrollBar()->setValue(value);
    // Cells are made for the new position.
    doLayout(true);
}

void TableView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    doLayout(true);
    // The pull offset is applied again after the scroll area has placed the content.
    if (m_pullDistance)
        placeContent();
}

void TableView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    doLayout(true);
}

void TableView::setPullDistance(int distance)
{
    // Negative distances count as 0, and an unchanged distance moves nothing.
    distance = std::max(0, distance);
    if (distance == m_pullDistance)
        return;
    m_pullDistance = distance;
    placeContent();
}

void TableView::placeContent()
{
    // The scroll area puts the content at the scrolled position; a pull lowers it further.
    m_content->move(-horizontalScrollBar()->value(), -verticalScrollBar()->value() + m_pullDistance);
}

void TableView::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    if (m_pullDistance)
        placeContent();
    // A later layout makes cells for rows scrolled in and pools the ones far away.
    setNeedsLayout();
    emit didScroll();
    if (TableViewDelegate *d = m_delegate.get())
        d->scrollViewDidScroll(this);
}

void TableView::paintEvent(QPaintEvent *event) { QScrollArea::paintEvent(event); }

} // namespace tk

#include "moc_TableView.cpp"
