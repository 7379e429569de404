/*
 * Names the unread-count request's path and service as a form POST; the constructor sets the
 * SendEvery policy so each load goes out.
 */
#include "member/TNAPIMessageStatManager.h"

TNAPIMessageStatManager::TNAPIMessageStatManager() { setRepeatPolicy(RTAPIRepeatPolicy::SendEvery); }

QString TNAPIMessageStatManager::methodName() const { return QStringLiteral("message/stat.do"); }
QString TNAPIMessageStatManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIMessageStatManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIMessageStatManager.cpp"
