/*
 * Names the order-rating request's path and service as a RESTful POST with a JSON body; the
 * constructor drops a load made while one is still running.
 */
#include "member/TNAPIValuationSaveManager.h"

TNAPIValuationSaveManager::TNAPIValuationSaveManager() { setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading); }

QString TNAPIValuationSaveManager::methodName() const { return QStringLiteral("valuation/save.do"); }
QString TNAPIValuationSaveManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIValuationSaveManager::requestType() const { return RTAPIManagerRequestTypeRestfulPOST; }

#include "moc_TNAPIValuationSaveManager.cpp"
