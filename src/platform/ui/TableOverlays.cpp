/*
 * Tracks a table's overlay views and its one empty view, moving each onto the table widget when
 * added and off it when removed. place() then sizes them over the visible area, and must run again
 * whenever that area changes.
 */
#include "platform/ui/TableOverlays.h"

#include <algorithm>

namespace tk {

void TableOverlays::add(QWidget *view)
{
    if (!view)
        return;
    // Removing before appending lists a view once even when it is added twice, and moves it to the
    // end so it is raised last.
    m_views.removeAll(view);
    m_views.append(view);
    view->setParent(m_table);
    view->raise();
    view->show();
}

void TableOverlays::remove(QWidget *view)
{
    m_views.removeAll(view);
    if (view && view->parentWidget() == m_table) {
        view->hide();
        view->setParent(nullptr);
    }
}

QList<QWidget *> TableOverlays::views() const
{
    QList<QWidget *> out;
    // A view deleted meanwhile, or given another parent, drops out of the result.
    for (const auto &v : m_views)
        if (v && v->parentWidget() == m_table)
            out.append(v);
    return out;
}

void TableOverlays::setEmptyView(QWidget *view, int rowsAbove)
{
    if (m_emptyView && m_emptyView != view)
        m_emptyView->deleteLater();
    m_emptyView = view;
    m_emptyViewRowsAbove = std::max(0, rowsAbove);
    if (view)
        view->setParent(m_table);
}

void TableOverlays::place(const QRect &area, int top) const
{
    for (QWidget *v : views())
        v->setGeometry(area);
    if (m_emptyView) {
        top = std::clamp(top, 0, area.height());
        m_emptyView->setGeometry(area.x(), area.y() + top, area.width(), area.height() - top);
        m_emptyView->raise();
    }
}

} // namespace tk
