/*
 * Configures the line search request as a POST to "line/search.do" on the "TNServiceTarn" service.
 * A new load cancels the one still running and is sent in its place.
 */
#include "lines/TNLineSearchAPIManager.h"

TNLineSearchAPIManager::TNLineSearchAPIManager() { setRepeatPolicy(RTAPIRepeatPolicy::CancelAndResend); }

QString TNLineSearchAPIManager::methodName() const { return QStringLiteral("line/search.do"); }
QString TNLineSearchAPIManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNLineSearchAPIManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNLineSearchAPIManager.cpp"
