#include "platform/ui/TableDragScroller.h"

#include "platform/ui/TableView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

namespace tk {

namespace {
// The table whose rows hold `widget` (the innermost one).
TableView *tableOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *table = qobject_cast<TableView *>(w->parentWidget()); table && w == table->viewport())
            return table;
    }
    return nullptr;
}
} // namespace

TableDragScroller::TableDragScroller()
{
    setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(this);
}

TableDragScroller *TableDragScroller::shared()
{
    static QPointer<TableDragScroller> scroller;
    if (!scroller && QCoreApplication::instance())
        scroller = new TableDragScroller;
    return scroller;
}

TableView *TableDragScroller::draggedTable() const { return m_dragging ? m_table.data() : nullptr; }

bool TableDragScroller::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    // Widgets only: the window's copy of an event comes first and tells nothing of the rows.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    auto *e = static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (e->button() != Qt::LeftButton)
            return false;
        // A press nobody took goes on to the parents: the first sight of it tells where it was.
        if (e->timestamp() == m_pressStamp && e->globalPosition() == m_pressAt)
            return false;
        m_pressStamp = e->timestamp();
        m_table = tableOf(widget);
        m_dragging = false;
        m_pressAt = e->globalPosition();
        m_startValue = m_table ? m_table->verticalScrollBar()->value() : 0;
        return false;
    case QEvent::MouseMove: {
        if (!m_table || !(e->buttons() & Qt::LeftButton))
            return false;
        const QPointF moved = e->globalPosition() - m_pressAt;
        if (!m_dragging) {
            if (qAbs(moved.y()) < QApplication::startDragDistance() || qAbs(moved.y()) <= qAbs(moved.x()))
                return false;
            m_dragging = true;
        }
        // The rows stay under the pointer.
        m_table->verticalScrollBar()->setValue(m_startValue - qRound(moved.y()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragging) {
            m_table = nullptr;
            return false;
        }
        m_dragging = false;
        m_table = nullptr;
        // A drag is no tap: what was pressed gets its release far outside itself.
        const QPointF outside(-100000, -100000);
        QMouseEvent away(QEvent::MouseButtonRelease, outside, widget->mapToGlobal(outside), e->button(),
                         e->buttons(), e->modifiers());
        QCoreApplication::sendEvent(widget, &away);
        return true;
    }
    default:
        return false;
    }
}

} // namespace tk

#include "moc_TableDragScroller.cpp"
