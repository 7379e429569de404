/*
 * Lays views in a fixed-size horizontal row inside a scroll area and scrolls it by mouse drags
 * caught through an event filter on the row's widget. The views are also kept in a list beside the
 * layout, so that resizeEvent can refit their heights and clear can delete them. A press records
 * the start position and scroll value, and moves past a threshold scroll relative to them. A
 * release can then snap to the nearest viewport-wide page.
 */
#include "platform/ui/ScrollStrip.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>

namespace tk {

namespace {
// Pixels a press must move sideways before it counts as a drag, so small jitter leaves the offset
// as it was.
const int kScrollStripDragThreshold = 8;
}

ScrollStrip::ScrollStrip(QWidget *parent) : QScrollArea(parent), m_content(new QWidget), m_row(new QHBoxLayout)
{
    setObjectName(QStringLiteral("scrollStrip"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    // SetFixedSize makes the content widget take the row's size hint, which together with
    // setWidgetResizable(false) lets the row grow wider than the viewport and scroll.
    m_row->setSizeConstraint(QLayout::SetFixedSize);
    m_content->setLayout(m_row);
    m_content->setObjectName(QStringLiteral("scrollStripContent"));
    setWidget(m_content);
    setWidgetResizable(false);
    m_content->installEventFilter(this);
}

void ScrollStrip::addView(QWidget *view, int width)
{
    if (!view)
        return;
    if (width > 0)
        view->setFixedWidth(width);
    // The height fills the viewport less the vertical inset, at least 1; resizeEvent repeats this
    // whenever the viewport changes.
    view->setFixedHeight(qMax(1, viewport()->height() - m_row->contentsMargins().top()
                                     - m_row->contentsMargins().bottom()));
    m_row->addWidget(view);
    m_views << view;
    view->show();
}

void ScrollStrip::clear()
{
    for (QWidget *view : std::as_const(m_views)) {
        m_row->removeWidget(view);
        // The strip deletes the views it was given, so a caller must not use or delete them after
        // clear.
        delete view;
    }
    m_views.clear();
}

int ScrollStrip::spacing() const
{
    return m_row->spacing();
}

void ScrollStrip::setSpacing(int spacing)
{
    m_row->setSpacing(spacing);
}

QMargins ScrollStrip::contentInset() const
{
    return m_row->contentsMargins();
}

void ScrollStrip::setContentInset(const QMargins &inset)
{
    m_row->setContentsMargins(inset);
}

QPoint ScrollStrip::contentOffset() const
{
    return QPoint(horizontalScrollBar()->value(), 0);
}

void ScrollStrip::setContentOffset(const QPoint &offset, bool)
{
    horizontalScrollBar()->setValue(offset.x());
}

QSize ScrollStrip::contentSize() const
{
    // activate() applies pending layout changes first, so the size counts views just added.
    m_row->activate();
    return m_content->size();
}

void ScrollStrip::setShowsHorizontalScrollIndicator(bool shows)
{
    m_showsIndicator = shows;
    setHorizontalScrollBarPolicy(shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ScrollStrip::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    const int h = qMax(1, viewport()->height() - m_row->contentsMargins().top() - m_row->contentsMargins().bottom());
    for (QWidget *view : std::as_const(m_views))
        view->setFixedHeight(h);
}

bool ScrollStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_content)
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        m_pressed = e->button() == Qt::LeftButton;
        m_dragging = false;
        m_pressPos = e->globalPosition().toPoint();
        m_pressOffset = horizontalScrollBar()->value();
        // Only a left press is consumed and starts tracking; other buttons pass on.
        return m_pressed;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            break;
        const int dx = static_cast<QMouseEvent *>(event)->globalPosition().toPoint().x() - m_pressPos.x();
        if (!m_dragging && qAbs(dx) >= kScrollStripDragThreshold)
            m_dragging = true;
        if (m_dragging)
            horizontalScrollBar()->setValue(m_pressOffset - dx);
        // Moves are consumed while a press is held, even below the drag threshold.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            break;
        m_pressed = false;
        if (m_dragging && m_paging) {
            const int page = qMax(1, viewport()->width());
            const int value = horizontalScrollBar()->value();
            // Rounds to the nearest page: with a 300-pixel viewport, 460 becomes (460 + 150) / 300
            // * 300 = 600.
            horizontalScrollBar()->setValue(((value + page / 2) / page) * page);
        }
        m_dragging = false;
        return true;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace tk

#include "moc_ScrollStrip.cpp"
