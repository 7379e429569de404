#include "lines/TNLineSearchAPIManager.h"

QString TNLineSearchAPIManager::methodName() const { return QStringLiteral("line/search.do"); }
QString TNLineSearchAPIManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNLineSearchAPIManager::requestType() const { return RTAPIManagerRequestTypePOST; }

bool TNLineSearchAPIManager::shouldCallAPIWithParams(const QVariantMap &params)
{
    cancelAllRequests();
    return RTAPIBaseManager::shouldCallAPIWithParams(params);
}
