// The member's contacts book: "contactInfo/query.do" lists the logged-in member's contacts, "contactInfo/save.do"
// creates one or changes one of the member's own (by "id"). Kept in the demo database, so they survive a restart.
#include <QUuid>

#include "ContactRules.h"
#include "DemoSchema.h"
#include "DemoService.h"
#include "DemoStore.h"

namespace demo {
namespace {

// The owner and member number of the seed contacts. The owner is the same phone as
// Accounts::kDemoPhone, so the query, which matches owner to the session's phone, lists these
// seeds to that account.
const QString kDemoOwner = QStringLiteral("13800138000");
const QString kDemoMemberNo = QStringLiteral("1000");

struct SeedContact {
    const char *name, *phone, *company, *tel, *province, *city, *address, *type;
};

// Writes four contacts with ids C1001 to C1004 and created 0 to 3, so the query's ORDER BY created
// keeps their order. The first failed insert returns false, and the schema part is rolled back.
bool seedContacts(Store &store)
{
    const SeedContact seeds[] = {
        {"王建国", "13812345678", "上海申通纺织有限公司", "021-62345678", "上海市", "上海市", "普陀区真北路 1108 号",
         "0"},
        {"陈晓梅", "13923456789", "广州白云五金制品厂", "020-86543210", "广东省", "广州市", "白云区机场路 1633 号",
         "1"},
        {"刘志强", "15867891234", "杭州西湖茶业有限公司", "", "浙江省", "杭州市", "西湖区龙井路 88 号", "0"},
        {"赵丽", "18601234567", "北京朝阳建材市场", "010-65432100", "北京市", "北京市", "朝阳区东三环中路 9 号",
         "1"},
    };
    // n gives both the id suffix (1001 + n) and the created value of each seed.
    int n = 0;
    for (const SeedContact &s : seeds) {
        const bool ok = store.exec(
            QStringLiteral("INSERT INTO contacts (id, owner, member_no, name, phone, company, tel, province, city,"
                           " address, type, isdefault, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
            {QStringLiteral("C%1").arg(1001 + n), kDemoOwner, kDemoMemberNo, QString::fromUtf8(s.name),
             QString::fromUtf8(s.phone), QString::fromUtf8(s.company), QString::fromUtf8(s.tel),
             QString::fromUtf8(s.province), QString::fromUtf8(s.city), QString::fromUtf8(s.address),
             QString::fromUtf8(s.type), n});
        if (!ok)
            return false;
        ++n;
    }
    return true;
}

// Named "10-contacts", so it sorts after "00-base" and is applied once per database together with
// its seed.
Schema contactsSchema({QStringLiteral("10-contacts"),
                       {QStringLiteral("CREATE TABLE IF NOT EXISTS contacts ("
                                       " id TEXT PRIMARY KEY,"
                                       " owner TEXT NOT NULL,"
                                       " member_no TEXT,"
                                       " name TEXT NOT NULL,"
                                       " phone TEXT, company TEXT, tel TEXT,"
                                       " province TEXT NOT NULL, city TEXT NOT NULL, address TEXT NOT NULL,"
                                       " type TEXT NOT NULL,"
                                       " isdefault INTEGER NOT NULL DEFAULT 0,"
                                       " created INTEGER NOT NULL DEFAULT 0)"),
                        QStringLiteral("CREATE INDEX IF NOT EXISTS contacts_owner ON contacts (owner, created)")},
                       seedContacts});

// The columns copied into the API's dictionary. Owner and created are left out of every answer.
const QStringList kColumns{"id", "member_no", "name", "phone", "company", "tel", "province", "city", "address",
                           "type"};

QVariantMap contactOf(const QVariantMap &row)
{
    // A NULL column is left out of the dictionary rather than given as empty text. isdefault is
    // always present as a bool, so a stored 1 becomes true.
    QVariantMap contact;
    for (const QString &column : kColumns)
        if (!row.value(column).isNull())
            contact.insert(column, row.value(column).toString());
    contact.insert(QStringLiteral("isdefault"), row.value(QStringLiteral("isdefault")).toInt() != 0);
    return contact;
}


// Only "true" or "1" count as true. "TRUE", "yes" or a missing value give false, so a save without
// isdefault clears it.
bool isTrue(const QString &text) { return text == QLatin1String("true") || text == QLatin1String("1"); }

void registerContacts(DemoService &service)
{
    Store *store = &service.store();

    service.addForMember(QStringLiteral("contactInfo/query.do"), [store](const Call &, const Member &member) {
        // Lists only the rows whose owner is the session's phone, oldest created first and ties
        // broken by id. When there are none the answer is an empty list.
        QVariantList contacts;
        const auto rows = store->select(
            QStringLiteral("SELECT * FROM contacts WHERE owner = ? ORDER BY created, id"),
            {member.phone});
        for (const QVariantMap &row : rows)
            contacts.append(contactOf(row));
        return Answer::ok(contacts);
    });

    service.addForMember(QStringLiteral("contactInfo/save.do"), [store](const Call &call, const Member &member) {
        // Every parameter is read as trimmed text, and a missing one becomes empty. All fields are
        // checked before the store is touched.
        auto text = [&](const char *key) { return call.params.value(QString::fromLatin1(key)).toString().trimmed(); };
        const QString id = text("id");
        ContactFields fields;
        fields.name = text("name");
        fields.phone = text("phone");
        fields.tel = text("tel");
        fields.company = text("company");
        fields.province = text("province");
        fields.city = text("city");
        fields.address = text("address");
        fields.type = text("type");
        const QString refusal = contactRefusal(fields);
        if (!refusal.isEmpty())
            return Answer::refuse(refusal);
        const QString &name = fields.name, &phone = fields.phone, &tel = fields.tel, &company = fields.company,
                      &province = fields.province, &city = fields.city, &address = fields.address,
                      &type = fields.type;

        const QString &owner = member.phone;
        const QString memberNo = member.record.value(QStringLiteral("id")).toString();
        // isdefault is taken from each save's parameters and not from the stored row.
        const int isdefault = isTrue(text("isdefault")) ? 1 : 0;
        QString savedId = id;
        if (id.isEmpty()) {
            // A new id is "C" followed by the first 12 uppercase hex digits of a UUID's 32, so the
            // id is 13 characters long.
            savedId = QStringLiteral("C") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
            // The next created value is one above the highest of all members' contacts, so a new
            // contact lists after every existing one. For example, with seeds 0 to 3 it gets 4.
            // Reading the value and inserting are two separate statements.
            const qint64 created =
                store->value(QStringLiteral("SELECT COALESCE(MAX(created), 0) + 1 FROM contacts")).toLongLong();
            if (!store->exec(QStringLiteral("INSERT INTO contacts (id, owner, member_no, name, phone, company, tel,"
                                            " province, city, address, type, isdefault, created)"
                                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {savedId, owner, memberNo, name, phone, company, tel, province, city, address, type,
                              isdefault, created}))
                return Answer::fail(QStringLiteral("QZ50000"), QStringLiteral("保存失败"));
        } else {
            // Only the member's own contact: another member's id is answered as unknown.
            if (!owns(*store, Owned::Contact, id, owner))
                return Answer::refuse(QStringLiteral("联系人不存在"));
            // Owner, member_no and created are left unchanged, so an edited contact keeps its
            // place in the list.
            if (!store->exec(QStringLiteral("UPDATE contacts SET name = ?, phone = ?, company = ?, tel = ?,"
                                            " province = ?, city = ?, address = ?, type = ?, isdefault = ?"
                                            " WHERE id = ?"),
                             {name, phone, company, tel, province, city, address, type, isdefault, id}))
                return Answer::fail(QStringLiteral("QZ50000"), QStringLiteral("保存失败"));
        }
        // Reads the row back by savedId so the answer shows what was stored. If the row is not
        // found, data is null.
        const auto rows = store->select(QStringLiteral("SELECT * FROM contacts WHERE id = ?"), {savedId});
        return Answer::ok(rows.isEmpty() ? QVariant() : QVariant(contactOf(rows.first())));
    }, {{QStringLiteral("id"), Owned::Contact}});
}

// Registers registerContacts as a module of the service.
Module contactsModule(registerContacts);

} // namespace
} // namespace demo
