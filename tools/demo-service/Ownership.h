#pragma once
// What a member owns. Each kind is kept in a table whose "owner" column holds the member's phone; a request that
// names one of them (an order number, a contact id, ...) gets it only when it is the caller's own, and another
// member's is answered as an unknown one, so that ids tell a caller nothing of other members:
//   const QVariantMap order = ownRow(store, Owned::Order, orderNo, member.phone, "body, outer_status");
//   if (order.isEmpty()) return noSuchOrder();
// Call it with the service's lock held (every endpoint handler holds it).
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace demo {

class Store;

enum class Owned {
    Order,          // orders.id
    Contact,        // contacts.id
    Message,        // messages.id
    MessageConfig,  // message_configs.id
    UploadName,     // uploads.name, the name the service gave the file
    UploadAddress,  // uploads.address, the address "upload.do" answered
};

// The table of the kind and the column its key is in.
struct OwnedTable {
    QString table;
    QString key;
};
OwnedTable ownedTable(Owned kind);

// The `columns` of the object of `kind` with this key when `owner` owns it; empty when there is none or it is
// another member's.
QVariantMap ownRow(Store &store, Owned kind, const QVariant &key, const QString &owner,
                   const QString &columns = QStringLiteral("*"));
// Whether `owner` owns the object of `kind` with this key.
bool owns(Store &store, Owned kind, const QVariant &key, const QString &owner);

} // namespace demo
