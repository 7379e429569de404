/*
 * Turns the contacts answer into a list of contacts, from a variant map or from parsed JSON. Both
 * paths read the "data" list in order and leave out elements that are not objects or that do not
 * build a contact.
 */
#include "ordering/TNContactListReformer.h"

QVariant TNContactListReformer::reformData(RTAPIBaseManager *, const QVariant &data)
{
    return QVariant::fromValue(contactsOf(data));
}

QVariant TNContactListReformer::reformJson(RTAPIBaseManager *, const TNJsonValue &answer)
{
    Contacts contacts;
    answer.value("data").forEachElement([&contacts](const TNJsonValue &item) {
        if (auto contact = item.isObject() ? TNContactInfo::initWithJson(item) : nullptr)
            contacts.append(contact);
        // Returning true keeps the walk going past skipped elements.
        return true;
    });
    return QVariant::fromValue(contacts);
}

TNContactListReformer::Contacts TNContactListReformer::contactsOf(const QVariant &answer)
{
    Contacts contacts;
    const QVariantMap *envelope = tn::asMap(answer);
    if (!envelope)
        return contacts;
    const QVariant list = envelope->value(QStringLiteral("data"));
    // Only a real list is read; data of any other type gives no contacts.
    if (list.metaType().id() != QMetaType::QVariantList)
        return contacts;
    for (const QVariant &item : list.toList()) {
        // Skips non-map elements before building, so only dictionaries reach initWithDictionary.
        if (!tn::asMap(item))
            continue;
        if (auto contact = TNContactInfo::initWithDictionary(item))
            contacts.append(contact);
    }
    return contacts;
}
