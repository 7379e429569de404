#pragma once
// A list follows a drag, as it follows a finger: a press on a table's rows that moves vertically further than the
// platform's drag distance scrolls that table with the pointer, and its release is no tap on the row or button
// under it. A pull down at the top belongs to the table's refresh header, which sees the pointer first.
#include <QObject>
#include <QPointF>
#include <QPointer>

namespace tk {

class TableView;

class TableDragScroller : public QObject
{
    Q_OBJECT
public:
    // One for the application, made with the first table.
    static TableDragScroller *shared();
    // The table a drag scrolls now, or nullptr.
    TableView *draggedTable() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TableDragScroller();

    QPointer<TableView> m_table;
    QPointF m_pressAt;
    quint64 m_pressStamp = 0;
    int m_startValue = 0;
    bool m_dragging = false;
};

} // namespace tk
