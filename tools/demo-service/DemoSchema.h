#pragma once
// The demo database's tables, in parts. A module that keeps data adds a part from its own file:
//   static demo::Schema ordersSchema({"orders", {"CREATE TABLE ..."}, seedOrders});
// Parts apply in the order of their names (so a part may name a table of an earlier one); each is applied once
// per database, its seed with it. Changing a part already applied needs a new part (or a fresh data folder).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace demo {

class Store;

struct SchemaPart {
    QString name;
    QStringList statements;
    // Writes the part's seed data; false rolls the part back.
    std::function<bool(Store &)> seed = {};
};

// Registers a part (a static object in the module's file).
struct Schema {
    explicit Schema(SchemaPart part);
};

// Every registered part, sorted by name.
QList<SchemaPart> schemaParts();

} // namespace demo
