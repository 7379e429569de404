#include "lines/TNAPIHomeManager.h"

QString TNAPIHomeManager::methodName() const { return QStringLiteral("index/home.do"); }
QString TNAPIHomeManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIHomeManager::requestType() const { return RTAPIManagerRequestTypePOST; }

bool TNAPIHomeManager::shouldCallAPIWithParams(const QVariantMap &params)
{
    cancelAllRequests();
    return RTAPIBaseManager::shouldCallAPIWithParams(params);
}
