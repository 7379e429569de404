/*
 * Describes the registration request to the shared API base: path "member/register.do", service
 * "TNServiceTarn", sent as POST, with new loads ignored while one is running.
 */
#include "app/account/TNAPIRegisterManager.h"

TNAPIRegisterManager::TNAPIRegisterManager()
{
    setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading);
}

QString TNAPIRegisterManager::methodName() const { return QStringLiteral("member/register.do"); }
QString TNAPIRegisterManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIRegisterManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIRegisterManager.cpp"
