/*
 * Names the message-page request's path and service as a form POST; the constructor's SendEvery
 * policy lets each page load go out.
 */
#include "member/TNAPIMessageListManager.h"

TNAPIMessageListManager::TNAPIMessageListManager() { setRepeatPolicy(RTAPIRepeatPolicy::SendEvery); }

QString TNAPIMessageListManager::methodName() const { return QStringLiteral("message/my.do"); }
QString TNAPIMessageListManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIMessageListManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIMessageListManager.cpp"
