/*
 * Describes the Alipay payment request: method "alipay/pay.do" on the TNServiceTarn service, sent
 * as a form POST, with further loads ignored while one still runs.
 */
#include "orders/TNAPIOrderAlipayManager.h"

TNAPIOrderAlipayManager::TNAPIOrderAlipayManager() { setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading); }

QString TNAPIOrderAlipayManager::methodName() const { return QStringLiteral("alipay/pay.do"); }
QString TNAPIOrderAlipayManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIOrderAlipayManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIOrderAlipayManager.cpp"
