/*
 * Reads the Address property list once at construction and serves it as the manager's fetched
 * data, either raw or through a reformer.
 */
#include "ui/TNAPIProvinceManager.h"

#include <mutex>

std::shared_ptr<TNAPIProvinceManager> TNAPIProvinceManager::instance()
{
    static std::once_flag once;
    static std::shared_ptr<TNAPIProvinceManager> *shared = nullptr;
    std::call_once(once, [] { shared = new std::shared_ptr<TNAPIProvinceManager>(std::make_shared<TNAPIProvinceManager>()); });
    return *shared;
}

TNAPIProvinceManager::TNAPIProvinceManager() { loadAddressDataFromPlist(); }

void TNAPIProvinceManager::loadAddressDataFromPlist()
{
    m_provinces = m_plistManager.loadDataWithFileName(QStringLiteral("Address")).toMap();
}

QVariant TNAPIProvinceManager::fetchDataWithReformer(RTAPIManagerCallbackDataReformer *reformer)
{
    // The reformer gets this manager and the whole parsed map; without one the map comes back
    // unchanged.
    if (reformer)
        return reformer->reformData(this, fetchedRawData());
    return fetchedRawData();
}

#include "moc_TNAPIProvinceManager.cpp"
