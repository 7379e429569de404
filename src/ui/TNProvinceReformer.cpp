/*
 * Turns the reply's "address" list into provinces and municipalities, and reads the nodes back out
 * of either list.
 */
#include "ui/TNProvinceReformer.h"

#include <QVariantList>
#include <QVariantMap>

bool TNProvinceReformer::isDirectCity(const QString &fullname)
{
    static const QStringList names{QStringLiteral("北京市"), QStringLiteral("天津市"), QStringLiteral("上海市"),
                                   QStringLiteral("重庆市")};
    return names.contains(fullname);
}

QVariant TNProvinceReformer::reformData(RTAPIBaseManager *, const QVariant &data)
{
    QVariantList provinces;
    QVariantList directCities;
    // A reply with no "address" key, or one that holds no list, yields two empty lists.
    const QVariant list = data.toMap().value(QStringLiteral("address"));
    for (const QVariant &entry : list.toList()) {
        // An entry that is no place is passed over rather than listed empty.
        std::shared_ptr<TNAddress> node = TNAddress::initWithDictionary(entry);
        if (!node || entry.metaType().id() != QMetaType::QVariantMap)
            continue;
        // E.g. "上海市" goes to directCities marked as a municipality, and "河北省" goes to provinces;
        // within each list the order follows the reply.
        if (isDirectCity(node->fullname())) {
            node->setDirectCity(true);
            directCities.append(QVariant::fromValue(node));
        } else {
            provinces.append(QVariant::fromValue(node));
        }
    }
    return QVariantMap{{QStringLiteral("provinces"), provinces}, {QStringLiteral("directCities"), directCities}};
}

QList<std::shared_ptr<TNAddress>> TNProvinceReformer::addressesOf(const QVariant &list)
{
    QList<std::shared_ptr<TNAddress>> out;
    for (const QVariant &item : list.toList()) {
        // Items that hold no TNAddress pointer, or hold a null one, are left out.
        if (auto node = item.value<std::shared_ptr<TNAddress>>())
            out.append(node);
    }
    return out;
}
