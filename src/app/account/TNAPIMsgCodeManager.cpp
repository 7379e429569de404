#include "app/account/TNAPIMsgCodeManager.h"

qint64 TNAPIMsgCodeManager::loadData()
{
    if (isLoading())
        return 0;
    return RTAPIBaseManager::loadData();
}

QString TNAPIMsgCodeManager::methodName() const { return QStringLiteral("msgCode/send4Register.do"); }
QString TNAPIMsgCodeManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIMsgCodeManager::requestType() const { return RTAPIManagerRequestTypePOST; }
