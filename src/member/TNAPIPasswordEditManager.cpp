/*
 * Names the password-change request's path and service as a form POST; the constructor makes a
 * second load during a running change be dropped.
 */
#include "member/TNAPIPasswordEditManager.h"

TNAPIPasswordEditManager::TNAPIPasswordEditManager() { setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading); }

QString TNAPIPasswordEditManager::methodName() const { return QStringLiteral("member/editPassword.do"); }
QString TNAPIPasswordEditManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIPasswordEditManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIPasswordEditManager.cpp"
