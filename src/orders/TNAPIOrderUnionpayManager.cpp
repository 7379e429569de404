/*
 * Describes the UnionPay payment request: method "unionpay/pay.do" on the TNServiceTarn service,
 * sent as a form POST, with further loads ignored while one still runs.
 */
#include "orders/TNAPIOrderUnionpayManager.h"

TNAPIOrderUnionpayManager::TNAPIOrderUnionpayManager() { setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading); }

QString TNAPIOrderUnionpayManager::methodName() const { return QStringLiteral("unionpay/pay.do"); }
QString TNAPIOrderUnionpayManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIOrderUnionpayManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIOrderUnionpayManager.cpp"
