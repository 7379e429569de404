#include "lines/TNAPIHomeManager.h"

// Configures the home request: a POST of "index/home.do" to the "TNServiceTarn" service, where a
// new load cancels the running one and resends.
TNAPIHomeManager::TNAPIHomeManager() { setRepeatPolicy(RTAPIRepeatPolicy::CancelAndResend); }

QString TNAPIHomeManager::methodName() const { return QStringLiteral("index/home.do"); }
QString TNAPIHomeManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIHomeManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIHomeManager.cpp"
