/*
 * Describes the order trace request: method "orderTrack/list.do" on the TNServiceTarn service as a
 * form POST, with the SendEvery repeat policy, so each load sends.
 */
#include "orders/TNAPIOrderTraceListManager.h"

TNAPIOrderTraceListManager::TNAPIOrderTraceListManager()
{
    setRepeatPolicy(RTAPIRepeatPolicy::SendEvery);
}

QString TNAPIOrderTraceListManager::methodName() const { return QStringLiteral("orderTrack/list.do"); }
QString TNAPIOrderTraceListManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIOrderTraceListManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIOrderTraceListManager.cpp"
