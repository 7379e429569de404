/*
 * Describes the SMS code request to the shared API base: path "msgCode/send4Register.do", service
 * "TNServiceTarn", sent as POST, with new loads ignored while one is running.
 */
#include "app/account/TNAPIMsgCodeManager.h"

TNAPIMsgCodeManager::TNAPIMsgCodeManager()
{
    setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading);
}

QString TNAPIMsgCodeManager::methodName() const { return QStringLiteral("msgCode/send4Register.do"); }
QString TNAPIMsgCodeManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIMsgCodeManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIMsgCodeManager.cpp"
