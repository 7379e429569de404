/*
 * Keeps hidden cells per reuse identifier in guarded lists, so a cell deleted meanwhile turns null
 * and is skipped by take() and liveCount().
 */
#include "platform/ui/TableReusePool.h"

#include "platform/ui/TableViewCell.h"

namespace tk {

void TableReusePool::put(TableViewCell *cell)
{
    if (!cell)
        return;
    cell->hide();
    auto &pool = m_pools[cell->reuseIdentifier()];
    if (!pool.contains(cell))
        pool.append(cell);
}

TableViewCell *TableReusePool::take(const QString &identifier)
{
    auto found = m_pools.find(identifier);
    if (found == m_pools.end())
        return nullptr;
    // Takes from the end, skipping deleted entries, until a live cell turns up or the list runs
    // out.
    while (!found->isEmpty()) {
        TableViewCell *reused = found->takeLast();
        if (!reused)
            continue;
        reused->prepareForReuse();
        return reused;
    }
    return nullptr;
}

int TableReusePool::liveCount() const
{
    int count = 0;
    for (const auto &pool : m_pools)
        for (const auto &cell : pool)
            count += cell ? 1 : 0;
    return count;
}

} // namespace tk
