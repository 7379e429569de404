/*
 * Gives the cities of one province, read through the province manager's parsed place list rather
 * than from a request.
 */
#include "ui/TNAPICityManager.h"

#include <mutex>

#include "ui/TNAPIProvinceManager.h"
#include "ui/TNProvinceReformer.h"

std::shared_ptr<TNAPICityManager> TNAPICityManager::instance()
{
    static std::once_flag once;
    static std::shared_ptr<TNAPICityManager> *shared = nullptr;
    // The shared pointer is allocated once under call_once and never freed, so the instance lasts
    // until the process exits.
    std::call_once(once, [] { shared = new std::shared_ptr<TNAPICityManager>(std::make_shared<TNAPICityManager>()); });
    return *shared;
}

QList<std::shared_ptr<TNAddress>> TNAPICityManager::citiesOfProvinceIndexPath(const tk::IndexPath &indexPath,
                                                                              RTAPIManagerCallbackDataReformer *reformer)
{
    // Used when no reformer is passed; it lives only for this call.
    TNProvinceReformer fallback;
    const QVariantMap split =
        TNAPIProvinceManager::instance()->fetchDataWithReformer(reformer ? reformer : &fallback).toMap();
    const QList<std::shared_ptr<TNAddress>> provinces =
        TNProvinceReformer::addressesOf(split.value(QStringLiteral("provinces")));
    if (indexPath.row() < 0 || indexPath.row() >= provinces.size())
        return {};
    // A province without a sub list yields an empty list, just as a row outside the list does.
    return provinces.at(indexPath.row())->sub().value_or(QList<std::shared_ptr<TNAddress>>());
}

#include "moc_TNAPICityManager.cpp"
