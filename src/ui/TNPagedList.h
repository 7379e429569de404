#pragma once
// A paged list of models T (TNOrderInfo, TNOrderMessage, TNContactInfo, ...) read from the answer's "data": an
// object {"page", "total", "rows": [...]} or, for a list without pages, the array itself. The paging rules and
// the table's header, footer and empty view are the base's (TNPagedListBase). A screen keeps it as a member:
//
//     TNPagedList<TNOrderInfo> m_orders{std::make_shared<TNAPIOrderListManager>(), 20};
//     m_orders.setExtraParams([this] { return filterParams(); });
//     m_orders.bind(tableView(), {.emptyText = "暂无记录"});
//     connect(&m_orders, &TNPagedListBase::changed, this, [this] { updateTitle(); });
//
// and answers dataRowCount() with count() and configureDataCell() from at(row) (docs/screens.md, "A paged list").
#include <QList>
#include <QSet>
#include <QString>
#include <algorithm>
#include <concepts>
#include <functional>
#include <utility>
#include <memory>

#include "model/TNJsonValue.h"
#include "ui/TNPagedListBase.h"

template <class T>
class TNPagedList : public TNPagedListBase
{
public:
    using Row = std::shared_ptr<T>;
    using Rows = QList<Row>;
    // What makes two rows the same (a row already held is not added again); empty: never the same.
    using Key = std::function<QString(const T &)>;
    // Which held rows are shown (a filter that asks nothing of the service).
    using Shown = std::function<bool(const T &)>;

    TNPagedList(std::shared_ptr<RTAPIBaseManager> manager, int rowsPerPage, QObject *parent = nullptr)
        : TNPagedListBase(std::move(manager), rowsPerPage, parent)
    {
        if constexpr (requires(const T &row) {
                          { row.id() } -> std::convertible_to<QString>;
                      })
            m_key = [](const T &row) { return QString(row.id()); };
    }

    void setKey(Key key) { m_key = std::move(key); }
    // Shows the held rows that pass `shown` (all when empty); takes effect at once.
    void setShown(Shown shown)
    {
        m_shownFilter = std::move(shown);
        refilter();
    }
    // The held rows again through the filter (its criteria changed).
    void refilter()
    {
        applyShown();
        rowsChanged();
    }

    int count() const override { return int(shown().size()); }
    // The shown row at `row` (from 0); nullptr outside.
    Row at(int row) const { return shown().value(row); }
    const Rows &rows() const { return shown(); }
    // Every held row, shown or not.
    const Rows &allRows() const { return m_all; }

protected:
    int takeRows(const TNJsonValue &list, bool replace) override
    {
        if (replace) {
            m_all.clear();
            m_keys.clear();
        }
        const int inPage = appendRows(list, m_all, m_keys);
        applyShown();
        return inPage;
    }
    void dropRows() override
    {
        m_all.clear();
        m_keys.clear();
        m_shown.clear();
    }
    int gatherRows(const TNJsonValue &list, bool first) override
    {
        if (first)
            dropGathered();
        return appendRows(list, m_gathered, m_gatheredKeys);
    }
    void takeGathered() override
    {
        m_all = std::exchange(m_gathered, {});
        m_keys = std::exchange(m_gatheredKeys, {});
        applyShown();
    }
    void dropGathered() override
    {
        m_gathered.clear();
        m_gatheredKeys.clear();
    }

private:
    // Without a filter every held row is shown, read from the held rows themselves: no second list to keep or to
    // copy on each page.
    const Rows &shown() const { return m_shownFilter ? m_shown : m_all; }
    // Puts the page's rows after `rows`, leaving out those already there; answers how many the page had.
    int appendRows(const TNJsonValue &list, Rows &rows, QSet<size_t> &keys) const
    {
        int inPage = 0;
        list.forEachElement([&](const TNJsonValue &item) {
            ++inPage;
            Row row = item.isObject() ? T::initWithJson(item) : nullptr;
            if (!row)
                return true;
            const QString key = m_key ? m_key(*row) : QString();
            if (!key.isEmpty()) {
                // Keys are kept as their hashes; a hash already held is checked against the rows' own keys.
                const size_t hash = qHash(key);
                if (keys.contains(hash) && isHeld(rows, key))
                    return true;
                keys.insert(hash);
            }
            rows.append(row);
            return true;
        });
        return inPage;
    }
    bool isHeld(const Rows &rows, const QString &key) const
    {
        return std::any_of(rows.cbegin(), rows.cend(), [&](const Row &held) { return m_key(*held) == key; });
    }
    void applyShown()
    {
        m_shown.clear();
        if (!m_shownFilter)
            return;
        for (const Row &row : m_all)
            if (m_shownFilter(*row))
                m_shown.append(row);
    }

    Key m_key;
    Shown m_shownFilter;
    Rows m_all;
    Rows m_shown;
    QSet<size_t> m_keys; // hashes of the held rows' keys
    Rows m_gathered;     // a refresh's rows until its last page
    QSet<size_t> m_gatheredKeys;
};
