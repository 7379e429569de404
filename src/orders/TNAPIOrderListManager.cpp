/*
 * Describes the order list request: method "order/my.do" on TNServiceTarn as a form POST, where a
 * new page load cancels the running one.
 */
#include "orders/TNAPIOrderListManager.h"

TNAPIOrderListManager::TNAPIOrderListManager() { setRepeatPolicy(RTAPIRepeatPolicy::CancelAndResend); }

QString TNAPIOrderListManager::methodName() const { return QStringLiteral("order/my.do"); }
QString TNAPIOrderListManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIOrderListManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIOrderListManager.cpp"
