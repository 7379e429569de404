#include "Ownership.h"

#include "DemoStore.h"

namespace demo {

OwnedTable ownedTable(Owned kind)
{
    // In the order of Owned: table, key column.
    static const char *const tables[][2] = {
        {"orders", "id"},          {"contacts", "id"}, {"messages", "id"},
        {"message_configs", "id"}, {"uploads", "name"}, {"uploads", "address"},
    };
    const auto &t = tables[int(kind)];
    return {QString::fromLatin1(t[0]), QString::fromLatin1(t[1])};
}

QVariantMap ownRow(Store &store, Owned kind, const QVariant &key, const QString &owner, const QString &columns)
{
    const OwnedTable t = ownedTable(kind);
    // The only place a member's object is looked up by its key: the owner is always part of the question.
    const QList<QVariantMap> rows = store.select(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND owner = ?").arg(columns, t.table, t.key), {key, owner});
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

bool owns(Store &store, Owned kind, const QVariant &key, const QString &owner)
{
    return !ownRow(store, kind, key, owner, QStringLiteral("1 AS owned")).isEmpty();
}

} // namespace demo
