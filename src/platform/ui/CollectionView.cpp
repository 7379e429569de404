/*
 * Shows items as cells placed on a content widget inside a scroll area, at frames worked out by a
 * flow-layout pass. reloadData and reloadCounts read the item counts from the data source into
 * m_counts. makeCells then asks the data source for one cell per item; the data source normally
 * gets it from dequeueReusableCell, which hands back the item's existing cell, a spare or a new
 * one. Cells no longer used go to per-identifier spare lists, and layoutItems places the rest.
 * insertItems and deleteItems renumber m_cells so existing cells follow their items. An event
 * filter on the content widget turns presses into drag scrolling, page snapping and taps.
 */
#include "platform/ui/CollectionView.h"

#include "platform/ui/ClassRegistry.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QScrollBar>
#include <QSet>
#include <QtDebug>

namespace tk {

namespace {
// Manhattan distance in pixels a press must move before it counts as a drag; a release before that
// is a tap.
const int kDragThreshold = 8;
}

// A null layout is replaced by a default flow layout. Either way the layout is parented to this
// view and so is deleted with it.
CollectionView::CollectionView(CollectionViewFlowLayout *layout, QWidget *parent)
    : QScrollArea(parent), m_layout(layout ? layout : new CollectionViewFlowLayout), m_content(new QWidget)
{
    m_layout->setParent(this);
    setObjectName(QStringLiteral("collectionView"));
    setFrameShape(QFrame::NoFrame);
    // The content widget keeps the size layoutItems gives it, not the viewport's.
    setWidgetResizable(false);
    m_content->setObjectName(QStringLiteral("collectionViewContent"));
    m_content->setAutoFillBackground(false);
    setWidget(m_content);
    // Presses, moves and releases on the content widget reach eventFilter, which drives dragging
    // and tapping.
    m_content->installEventFilter(this);
    setBackgroundColor(m_background);
    setShowsHorizontalScrollIndicator(true);
    setShowsVerticalScrollIndicator(true);
    // didScroll fires for every change of either bar, including those made by drags, paging, the
    // wheel and scrollToItem.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &CollectionView::didScroll);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CollectionView::didScroll);
}

CollectionView::~CollectionView() = default;

bool CollectionView::horizontal() const
{
    return m_layout->scrollDirection() == CollectionViewFlowLayout::ScrollDirection::Horizontal;
}

void CollectionView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, color);
    viewport()->setPalette(pal);
    // Without auto-fill the viewport would not paint its palette's Window colour.
    viewport()->setAutoFillBackground(true);
}

void CollectionView::setShowsHorizontalScrollIndicator(bool shows)
{
    m_showsH = shows;
    // Only the bar's visibility changes; drags and scrollToItem still set the bar's value.
    setHorizontalScrollBarPolicy(shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void CollectionView::setShowsVerticalScrollIndicator(bool shows)
{
    m_showsV = shows;
    setVerticalScrollBarPolicy(shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void CollectionView::registerClass(const QString &identifier, CellFactory factory)
{
    m_factories.insert(identifier, std::move(factory));
}

void CollectionView::registerClassName(const QString &className, const QString &identifier)
{
    registerClass(identifier, [className]() -> CollectionViewCell * {
        return ClassRegistry::instance().createAs<CollectionViewCell>(className);
    });
}

// When the item's cell has another identifier, it stays in m_cells until makeCells recycles it. A
// cell returned from here goes through prepareForReuse only when it comes from the spare list.
CollectionViewCell *CollectionView::dequeueReusableCell(const QString &identifier, const IndexPath &indexPath)
{
    if (CollectionViewCell *existing = m_cells.value(indexPath)) {
        if (existing->reuseIdentifier() == identifier)
            return existing;
    }
    QList<CollectionViewCell *> &spare = m_spare[identifier];
    if (!spare.isEmpty()) {
        CollectionViewCell *cell = spare.takeFirst();
        cell->m_indexPath = indexPath;
        cell->prepareForReuse();
        return cell;
    }
    // An unknown identifier, or a factory that returns nullptr, gives nullptr. makeCells then
    // leaves that item without a cell, though it still gets a frame.
    const CellFactory factory = m_factories.value(identifier);
    CollectionViewCell *cell = factory ? factory() : nullptr;
    if (!cell) {
        qWarning() << "CollectionView: no cell class registered for" << identifier;
        return nullptr;
    }
    cell->m_reuseIdentifier = identifier;
    cell->m_indexPath = indexPath;
    cell->setParent(m_content);
    // New cells stay hidden until layoutItems gives them a frame and shows them.
    cell->hide();
    return cell;
}

// The cell is not deleted: it stays a child of the content widget and waits, reset, on the spare
// list of its identifier.
void CollectionView::recycle(CollectionViewCell *cell)
{
    if (!cell)
        return;
    cell->hide();
    cell->m_indexPath = IndexPath();
    cell->setSelected(false);
    m_spare[cell->reuseIdentifier()].append(cell);
}

void CollectionView::reloadData()
{
    m_loaded = true;
    m_counts.clear();
    if (CollectionViewDataSource *ds = m_dataSource.get()) {
        // Negative counts from the data source become 0. With no data source there are no
        // sections, and makeCells recycles every cell.
        const int sections = qMax(0, ds->numberOfSectionsInCollectionView(this));
        for (int s = 0; s < sections; ++s)
            m_counts.append(qMax(0, ds->numberOfItemsInSection(this, s)));
    }
    makeCells();
}

// Loads lazily on the first resize or scrollToItem if reloadData was never called.
void CollectionView::ensureLoaded()
{
    if (!m_loaded)
        reloadData();
}

void CollectionView::makeCells()
{
    // m_cells still maps items to the cells they had, so dequeue hands each item its own cell back.
    QMap<IndexPath, CollectionViewCell *> made;
    // Guards against the data source returning one cell for two items; the later item is then left
    // without a cell.
    QSet<CollectionViewCell *> used;
    CollectionViewDataSource *ds = m_dataSource.get();
    for (int s = 0; ds && s < m_counts.size(); ++s) {
        for (int i = 0; i < m_counts[s]; ++i) {
            const IndexPath ip(i, s);
            CollectionViewCell *cell = ds->cellForItemAtIndexPath(this, ip);
            if (!cell || used.contains(cell))
                continue;
            // Adopts a cell the data source made itself instead of dequeuing it.
            if (cell->parentWidget() != m_content)
                cell->setParent(m_content);
            cell->m_indexPath = ip;
            made.insert(ip, cell);
            used.insert(cell);
        }
    }
    for (CollectionViewCell *old : std::as_const(m_cells)) {
        if (old && !used.contains(old))
            recycle(old);
    }
    m_cells = made;
    layoutItems();
}

void CollectionView::insertItems(const QList<IndexPath> &indexPaths)
{
    // The counts the data source should report after the insert; indexes in unknown sections are
    // left out of this check.
    QList<int> expected = m_counts;
    for (const IndexPath &ip : indexPaths) {
        if (ip.section() >= 0 && ip.section() < expected.size())
            expected[ip.section()] += 1;
    }
    // Ascending order makes each index refer to the final numbering. Example: cells at rows 0–3
    // and inserts at rows 1 and 3. The first insert moves rows 1,2,3 to 2,3,4, and the second
    // moves 3,4 to 4,5. Rows 1 and 3 are left free for new cells.
    QList<IndexPath> sorted = indexPaths;
    std::sort(sorted.begin(), sorted.end());
    // Shift the cells after each inserted item, lowest first.
    for (const IndexPath &ins : sorted) {
        QMap<IndexPath, CollectionViewCell *> shifted;
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
            IndexPath ip = it.key();
            // Uses >= so the cell that held the inserted row moves aside too.
            if (ip.section() == ins.section() && ip.row() >= ins.row())
                ip = IndexPath(ip.row() + 1, ip.section());
            shifted.insert(ip, it.value());
        }
        m_cells = shifted;
    }
    reloadCounts(expected);
}

void CollectionView::deleteItems(const QList<IndexPath> &indexPaths)
{
    QList<int> expected = m_counts;
    for (const IndexPath &ip : indexPaths) {
        if (ip.section() >= 0 && ip.section() < expected.size())
            expected[ip.section()] -= 1;
    }
    // Example: deleting rows 1 and 3 of rows 0–4. Row 3 goes first and 4 becomes 3; then row 1
    // goes and 2,3 become 1,2. The rows left are the old 0, 2 and 4.
    QList<IndexPath> sorted = indexPaths;
    std::sort(sorted.begin(), sorted.end());
    // Remove the highest first so lower positions stay valid.
    for (auto del = sorted.crbegin(); del != sorted.crend(); ++del) {
        // take gives nullptr when the item had no cell, and recycle ignores that.
        recycle(m_cells.take(*del));
        QMap<IndexPath, CollectionViewCell *> shifted;
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
            IndexPath ip = it.key();
            if (ip.section() == del->section() && ip.row() > del->row())
                ip = IndexPath(ip.row() - 1, ip.section());
            shifted.insert(ip, it.value());
        }
        m_cells = shifted;
    }
    reloadCounts(expected);
}

// Counts the same way as reloadData. A count that differs from the update's only logs a warning;
// the data source's counts are used.
void CollectionView::reloadCounts(const QList<int> &expected)
{
    m_loaded = true;
    m_counts.clear();
    if (CollectionViewDataSource *ds = m_dataSource.get()) {
        const int sections = qMax(0, ds->numberOfSectionsInCollectionView(this));
        for (int s = 0; s < sections; ++s)
            m_counts.append(qMax(0, ds->numberOfItemsInSection(this, s)));
    }
    if (m_counts != expected)
        qWarning() << "CollectionView: item counts" << m_counts << "differ from the update's" << expected;
    makeCells();
}

QSize CollectionView::sizeForItem(const IndexPath &indexPath)
{
    if (CollectionViewDelegate *d = m_delegate.get()) {
        if (const std::optional<QSize> size = d->sizeForItemAtIndexPath(this, m_layout, indexPath))
            return *size;
    }
    // The delegate's answer wins; with no delegate or no answer, every item has the layout's
    // itemSize.
    return m_layout->itemSize();
}

// Example: vertical scrolling, viewport 320 wide, insets of 10, items 100x50, spacing 10 between
// items and 5 between lines. That gives acrossSpace 300, and items go at x 10 and 120. The third
// would need 220+100 > 300, so it starts a new line at y 10+50+5 = 65.
void CollectionView::layoutItems()
{
    m_frames.clear();
    const QSize view = viewport()->size();
    const bool h = horizontal();
    const QMargins inset = m_layout->sectionInset();
    // Along = the scroll axis; across = the other axis, in which a line fills up.
    const int acrossSpace = h ? view.height() - inset.top() - inset.bottom() : view.width() - inset.left() - inset.right();
    int along = 0;
    for (int s = 0; s < m_counts.size(); ++s) {
        along += h ? inset.left() : inset.top();
        int across = 0;
        int lineDepth = 0;
        for (int i = 0; i < m_counts[s]; ++i) {
            const IndexPath ip(i, s);
            const QSize size = sizeForItem(ip);
            const int itemAcross = h ? size.height() : size.width();
            const int itemAlong = h ? size.width() : size.height();
            // The across > 0 test puts an item wider than the line alone on its own line instead
            // of wrapping forever.
            if (across > 0 && across + itemAcross > acrossSpace) {
                along += lineDepth + m_layout->minimumLineSpacing();
                across = 0;
                lineDepth = 0;
            }
            const QRect frame = h ? QRect(along, inset.top() + across, size.width(), size.height())
                                  : QRect(inset.left() + across, along, size.width(), size.height());
            m_frames.insert(ip, frame);
            across += itemAcross + m_layout->minimumInteritemSpacing();
            lineDepth = qMax(lineDepth, itemAlong);
        }
        // Each section ends its last line and adds its trailing inset, so the next section starts
        // on a fresh line.
        along += lineDepth + (h ? inset.right() : inset.bottom());
    }
    // Across the scroll axis the content is exactly the viewport's size, so only the scroll axis
    // scrolls. The 1x1 floor keeps the content widget non-empty when there are no items.
    m_contentSize = h ? QSize(along, view.height()) : QSize(view.width(), along);
    m_content->resize(m_contentSize.expandedTo(QSize(1, 1)));
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        it.value()->setGeometry(m_frames.value(it.key()));
        it.value()->show();
    }
}

QList<CollectionViewCell *> CollectionView::visibleCells() const
{
    QList<CollectionViewCell *> cells;
    // Frames are in content coordinates, so the visible rectangle is the scroll offset plus the
    // viewport size.
    const QRect visible(contentOffset(), viewport()->size());
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        if (m_frames.value(it.key()).intersects(visible))
            cells << it.value();
    }
    return cells;
}

IndexPath CollectionView::indexPathForCell(const CollectionViewCell *cell) const
{
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return IndexPath();
}

// A linear scan of the frames; a point in a gap or inset gives an invalid IndexPath.
IndexPath CollectionView::indexPathForItemAtPoint(const QPoint &contentPoint) const
{
    for (auto it = m_frames.cbegin(); it != m_frames.cend(); ++it) {
        if (it.value().contains(contentPoint))
            return it.key();
    }
    return IndexPath();
}

QPoint CollectionView::contentOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CollectionView::setContentOffset(const QPoint &offset, bool animated)
{
    // No animation takes place; the bars clamp out-of-range values to their range.
    m_lastAnimated = animated;
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
}

void CollectionView::scrollToItem(const IndexPath &indexPath, ScrollPosition position, bool animated)
{
    // Makes sure frames exist even before the first resize.
    ensureLoaded();
    if (!m_frames.contains(indexPath))
        return;
    const QRect frame = m_frames.value(indexPath);
    const QSize view = viewport()->size();
    QPoint offset = contentOffset();
    switch (position) {
    case ScrollPosition::Left: offset.setX(frame.left()); break;
    // Example: frame top 500, height 50, viewport 400. center().y() is 524, so the offset is
    // 525-200 = 325, which puts the item's middle halfway down the view.
    case ScrollPosition::CenteredHorizontally: offset.setX(frame.center().x() + 1 - view.width() / 2); break;
    case ScrollPosition::Right: offset.setX(frame.right() + 1 - view.width()); break;
    case ScrollPosition::Top: offset.setY(frame.top()); break;
    case ScrollPosition::CenteredVertically: offset.setY(frame.center().y() + 1 - view.height() / 2); break;
    case ScrollPosition::Bottom: offset.setY(frame.bottom() + 1 - view.height()); break;
    case ScrollPosition::None:
        // Scrolls only when the item is not fully visible, along the scroll axis only, and by the
        // least amount that brings in the nearer edge.
        if (!QRect(offset, view).contains(frame)) {
            if (horizontal())
                offset.setX(frame.left() < offset.x() ? frame.left() : frame.right() + 1 - view.width());
            else
                offset.setY(frame.top() < offset.y() ? frame.top() : frame.bottom() + 1 - view.height());
        }
        break;
    }
    // The scroll bars clamp to the content.
    setContentOffset(offset, animated);
}

void CollectionView::selectItem(const IndexPath &indexPath)
{
    // Only items that have a cell can be selected. The cell's own selected flag is not changed
    // here; only the delegate hears of it.
    if (!m_cells.contains(indexPath))
        return;
    if (CollectionViewDelegate *d = m_delegate.get())
        d->didSelectItemAtIndexPath(this, indexPath);
}

void CollectionView::snapToPage()
{
    if (horizontal()) {
        const int page = qMax(1, viewport()->width());
        const int value = horizontalScrollBar()->value();
        // Rounds to the nearest page. With a page of 300, 449 goes to 300 and 450 goes to 600;
        // qMax avoids dividing by zero for an empty viewport.
        horizontalScrollBar()->setValue(((value + page / 2) / page) * page);
    } else {
        const int page = qMax(1, viewport()->height());
        const int value = verticalScrollBar()->value();
        verticalScrollBar()->setValue(((value + page / 2) / page) * page);
    }
}

void CollectionView::wheelEvent(QWheelEvent *event)
{
    if (!m_paging) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // A wheel moves whole pages, as a drag ends on one: a notch (120, or a touchpad's steps adding up to it) is a
    // page. A turn that finds no page further lets the event go on to the view around.
    const QPoint angle = event->angleDelta();
    // A horizontal view takes the sideways delta when there is one, else a plain vertical wheel
    // turns its pages.
    const int turned = horizontal() && angle.x() != 0 ? angle.x() : angle.y();
    QScrollBar *bar = horizontal() ? horizontalScrollBar() : verticalScrollBar();
    const int page = qMax(1, horizontal() ? viewport()->width() : viewport()->height());
    const int current = (bar->value() + page / 2) / page;
    // Negative turns go forward. Example: on page 1, a -120 notch asks for page 2. A touchpad's
    // three -40 steps ask for page 1, then 1, then 2, with the remainder carried in m_wheelTurned.
    // The upper bound is rounded up so the last partial page can be reached.
    const int wanted = qBound(0, current - (m_wheelTurned + turned) / 120, (bar->maximum() + page - 1) / page);
    // At an edge with no page further, the carried remainder is dropped and the event is ignored
    // so an enclosing view can scroll.
    if (wanted == current && ((turned < 0 && bar->value() >= bar->maximum()) || (turned > 0 && bar->value() <= 0))) {
        m_wheelTurned = 0;
        event->ignore();
        return;
    }
    m_wheelTurned = (m_wheelTurned + turned) % 120;
    // Also snaps back to the current page's start when a partial turn leaves wanted unchanged.
    bar->setValue(wanted * page);
    event->accept();
}

void CollectionView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    ensureLoaded();
    // Line breaks and the content size depend on the viewport size, so each resize lays the items
    // out again.
    layoutItems();
}

bool CollectionView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_content)
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        // Other buttons go on to the base handler and start no drag.
        if (e->button() != Qt::LeftButton)
            break;
        m_pressed = true;
        m_dragging = false;
        m_pressPos = e->globalPosition().toPoint();
        m_pressOffset = contentOffset();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            break;
        auto *e = static_cast<QMouseEvent *>(event);
        const QPoint delta = e->globalPosition().toPoint() - m_pressPos;
        if (!m_dragging && delta.manhattanLength() >= kDragThreshold)
            m_dragging = true;
        if (m_dragging) {
            // The new offset is measured from the offset at press time, and only along the scroll
            // axis.
            if (horizontal())
                horizontalScrollBar()->setValue(m_pressOffset.x() - delta.x());
            else
                verticalScrollBar()->setValue(m_pressOffset.y() - delta.y());
        }
        // Moves below the threshold are taken too, so they never reach the content widget.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            break;
        auto *e = static_cast<QMouseEvent *>(event);
        m_pressed = false;
        if (m_dragging) {
            m_dragging = false;
            if (m_paging)
                snapToPage();
        } else {
            // position() is relative to the content widget, which is the coordinate space of the
            // frames.
            const IndexPath ip = indexPathForItemAtPoint(e->position().toPoint());
            if (ip.isValid())
                selectItem(ip);
        }
        return true;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace tk

#include "moc_CollectionView.cpp"
