/*
 * Gives the feedback request its path, its service type and a JSON-body POST, and from
 * construction on ignores a repeated load while one is still running.
 */
#include "member/TNAPIAdviseSaveManager.h"

TNAPIAdviseSaveManager::TNAPIAdviseSaveManager() { setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading); }

QString TNAPIAdviseSaveManager::methodName() const { return QStringLiteral("advise/save.do"); }
QString TNAPIAdviseSaveManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIAdviseSaveManager::requestType() const { return RTAPIManagerRequestTypeRestfulPOST; }

#include "moc_TNAPIAdviseSaveManager.cpp"
