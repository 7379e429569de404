/*
 * Supplies the pay call's request details: a POST to "wxpay/pay.do" on the "TNServiceTarn"
 * service, ignoring further loads while one request still runs.
 */
#include "orders/TNAPIOrderWxpayManager.h"

TNAPIOrderWxpayManager::TNAPIOrderWxpayManager() { setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading); }

QString TNAPIOrderWxpayManager::methodName() const { return QStringLiteral("wxpay/pay.do"); }
QString TNAPIOrderWxpayManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIOrderWxpayManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIOrderWxpayManager.cpp"
