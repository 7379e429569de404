/*
 * Describes the order detail request: method "order/get.do" on the TNServiceTarn service, sent as
 * a form POST; a new load cancels the running one and resends.
 */
#include "orders/TNAPIOrderDetailManager.h"

TNAPIOrderDetailManager::TNAPIOrderDetailManager()
{
    setRepeatPolicy(RTAPIRepeatPolicy::CancelAndResend);
}

QString TNAPIOrderDetailManager::methodName() const { return QStringLiteral("order/get.do"); }
QString TNAPIOrderDetailManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIOrderDetailManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIOrderDetailManager.cpp"
