/*
 * Describes the login request to the shared API base: path "member/login.do", service
 * "TNServiceTarn", sent as POST, with new loads ignored while one is running.
 */
#include "app/account/TNAPILoginManager.h"

TNAPILoginManager::TNAPILoginManager()
{
    setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading);
}

QString TNAPILoginManager::methodName() const { return QStringLiteral("member/login.do"); }
QString TNAPILoginManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPILoginManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPILoginManager.cpp"
