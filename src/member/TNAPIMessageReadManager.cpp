/*
 * Names the mark-as-read request's path and service as a form POST; the constructor's SendEvery
 * policy sends each call, none is dropped.
 */
#include "member/TNAPIMessageReadManager.h"

TNAPIMessageReadManager::TNAPIMessageReadManager() { setRepeatPolicy(RTAPIRepeatPolicy::SendEvery); }

QString TNAPIMessageReadManager::methodName() const { return QStringLiteral("message/read.do"); }
QString TNAPIMessageReadManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIMessageReadManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIMessageReadManager.cpp"
