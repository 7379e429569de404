#include "app/account/TNAPILoginManager.h"

qint64 TNAPILoginManager::loadData()
{
    if (isLoading())
        return 0;
    return RTAPIBaseManager::loadData();
}

QString TNAPILoginManager::methodName() const { return QStringLiteral("member/login.do"); }
QString TNAPILoginManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPILoginManager::requestType() const { return RTAPIManagerRequestTypePOST; }
