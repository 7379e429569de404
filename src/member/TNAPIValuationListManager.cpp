/*
 * Names the rated-orders page request's path and service as a form POST; the constructor drops a
 * page load made while another is running.
 */
#include "member/TNAPIValuationListManager.h"

TNAPIValuationListManager::TNAPIValuationListManager() { setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading); }

QString TNAPIValuationListManager::methodName() const { return QStringLiteral("valuation/list.do"); }
QString TNAPIValuationListManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIValuationListManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIValuationListManager.cpp"
