/*
 * Supplies the all-cargo-types request with its method path, service type and POST kind, and has
 * its answer kept in the response cache.
 */
#include "ui/TNCargoTypeQueryAllAPIManager.h"

QString TNCargoTypeQueryAllAPIManager::methodName() const { return QStringLiteral("cargoType/queryAllCargoType.do"); }
QString TNCargoTypeQueryAllAPIManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNCargoTypeQueryAllAPIManager::requestType() const { return RTAPIManagerRequestTypePOST; }
bool TNCargoTypeQueryAllAPIManager::shouldCache() const { return true; }

#include "moc_TNCargoTypeQueryAllAPIManager.cpp"
