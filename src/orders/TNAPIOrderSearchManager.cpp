/*
 * Describes the order search request: method "order/search.do" on the TNServiceTarn service as a
 * form POST, where each new search cancels the running one.
 */
#include "orders/TNAPIOrderSearchManager.h"

TNAPIOrderSearchManager::TNAPIOrderSearchManager() { setRepeatPolicy(RTAPIRepeatPolicy::CancelAndResend); }

QString TNAPIOrderSearchManager::methodName() const { return QStringLiteral("order/search.do"); }
QString TNAPIOrderSearchManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIOrderSearchManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIOrderSearchManager.cpp"
