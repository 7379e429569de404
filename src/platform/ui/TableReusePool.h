#pragma once
// The cells of a table that reuses by identifier (TableView::CellReuse::ByIdentifier) while they wait for another
// row: one pool per reuse identifier. The table still owns them.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

namespace tk {

class TableViewCell;

class TableReusePool
{
public:
    // Hides the cell and keeps it under its reuse identifier (once).
    void put(TableViewCell *cell);
    // A waiting cell of that identifier, prepared for reuse; nullptr when none waits.
    TableViewCell *take(const QString &identifier);
    // Waiting cells that still exist.
    int liveCount() const;

private:
    QHash<QString, QList<QPointer<TableViewCell>>> m_pools;
};

} // namespace tk
