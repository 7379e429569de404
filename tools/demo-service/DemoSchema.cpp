// The shared tables of the demo database: members' contacts, and the orders, ratings and messages that later
// modules fill. Each row keeps the member it belongs to ("owner", the member's phone) and the API's dictionary
// as JSON where the shape belongs to the endpoint ("body").
#include "DemoSchema.h"

#include <algorithm>
#include <vector>

namespace demo {

static std::vector<SchemaPart> &parts()
{
    static std::vector<SchemaPart> list;
    return list;
}

Schema::Schema(SchemaPart part) { parts().push_back(std::move(part)); }

QList<SchemaPart> schemaParts()
{
    QList<SchemaPart> sorted(parts().begin(), parts().end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SchemaPart &a, const SchemaPart &b) { return a.name < b.name; });
    return sorted;
}

namespace {

Schema baseSchema({QStringLiteral("00-base"),
                   {
                       QStringLiteral("CREATE TABLE IF NOT EXISTS orders ("
                                      " id TEXT PRIMARY KEY,"
                                      " owner TEXT NOT NULL,"
                                      " outer_status INTEGER NOT NULL DEFAULT 0,"
                                      " order_time INTEGER NOT NULL DEFAULT 0,"
                                      " body TEXT NOT NULL)"),
                       QStringLiteral("CREATE INDEX IF NOT EXISTS orders_owner ON orders (owner, order_time)"),
                       QStringLiteral("CREATE TABLE IF NOT EXISTS ratings ("
                                      " order_id TEXT PRIMARY KEY REFERENCES orders (id) ON DELETE CASCADE,"
                                      " owner TEXT NOT NULL,"
                                      " created INTEGER NOT NULL DEFAULT 0,"
                                      " body TEXT NOT NULL)"),
                       QStringLiteral("CREATE TABLE IF NOT EXISTS messages ("
                                      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                      " owner TEXT NOT NULL,"
                                      " type INTEGER NOT NULL,"
                                      " read INTEGER NOT NULL DEFAULT 0,"
                                      " created INTEGER NOT NULL DEFAULT 0,"
                                      " body TEXT NOT NULL)"),
                       QStringLiteral("CREATE INDEX IF NOT EXISTS messages_owner ON messages (owner, type, created)"),
                   }});

} // namespace

} // namespace demo
