#include "app/account/TNAPIRegisterManager.h"

qint64 TNAPIRegisterManager::loadData()
{
    if (isLoading())
        return 0;
    return RTAPIBaseManager::loadData();
}

QString TNAPIRegisterManager::methodName() const { return QStringLiteral("member/register.do"); }
QString TNAPIRegisterManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIRegisterManager::requestType() const { return RTAPIManagerRequestTypePOST; }
