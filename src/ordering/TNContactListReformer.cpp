#include "ordering/TNContactListReformer.h"

QVariant TNContactListReformer::reformData(RTAPIBaseManager *, const QVariant &data)
{
    return QVariant::fromValue(contactsOf(data));
}

TNContactListReformer::Contacts TNContactListReformer::contactsOf(const QVariant &answer)
{
    Contacts contacts;
    const QVariantMap *envelope = tn::asMap(answer);
    if (!envelope)
        return contacts;
    const QVariant list = envelope->value(QStringLiteral("data"));
    if (list.metaType().id() != QMetaType::QVariantList)
        return contacts;
    for (const QVariant &item : list.toList()) {
        if (!tn::asMap(item))
            continue;
        if (auto contact = TNContactInfo::initWithDictionary(item))
            contacts.append(contact);
    }
    return contacts;
}
