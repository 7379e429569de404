/*
 * Describes the pushed-order request: the same "order/get.do" method on TNServiceTarn as a form
 * POST, where a new load cancels the running one.
 */
#include "orders/TNAPIOrderInfoManager.h"

TNAPIOrderInfoManager::TNAPIOrderInfoManager()
{
    setRepeatPolicy(RTAPIRepeatPolicy::CancelAndResend);
}

QString TNAPIOrderInfoManager::methodName() const { return QStringLiteral("order/get.do"); }
QString TNAPIOrderInfoManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIOrderInfoManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIOrderInfoManager.cpp"
