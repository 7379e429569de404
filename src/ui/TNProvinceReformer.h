#pragma once
// Splits the place list into provinces and municipalities: {"provinces", "directCities"}, each a QVariantList of
// std::shared_ptr<TNAddress> in file order. Every call builds fresh nodes.
#include <QList>
#include <memory>

#include "model/TNAddress.h"
#include "net/RTAPIManagerCallbackDataReformer.h"

class TNProvinceReformer : public RTAPIManagerCallbackDataReformer
{
public:
    QVariant reformData(RTAPIBaseManager *manager, const QVariant &data) override;

    // Whether a full name is one of the four municipalities.
    static bool isDirectCity(const QString &fullname);
    // The nodes of a list under a reformed key.
    static QList<std::shared_ptr<TNAddress>> addressesOf(const QVariant &list);
};
