#pragma once
// The views a table lays over its visible area: placeholders over all of it, and a list's empty view over the
// part below its first rows (a filter row stays in reach). The table owns them while they are on it.
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace tk {

class TableOverlays
{
public:
    explicit TableOverlays(QWidget *table) : m_table(table) {}

    // Puts the view on the table, raised and shown (listed once).
    void add(QWidget *view);
    // Takes the view off the table, hidden and without parent.
    void remove(QWidget *view);
    QList<QWidget *> views() const;

    // A placeholder set before is deleted; the owner shows or hides the view.
    void setEmptyView(QWidget *view, int rowsAbove);
    QWidget *emptyView() const { return m_emptyView; }
    int emptyViewRowsAbove() const { return m_emptyViewRowsAbove; }

    // Lays the overlays over `area` (table coordinates) and the empty view over it from `top` (clamped) down.
    void place(const QRect &area, int top) const;

private:
    QWidget *m_table;
    QList<QPointer<QWidget>> m_views;
    QPointer<QWidget> m_emptyView;
    int m_emptyViewRowsAbove = 0;
};

} // namespace tk
