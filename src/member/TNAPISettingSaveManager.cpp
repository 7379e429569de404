/*
 * Names the settings-save request's path and service and sends it as a RESTful POST with a JSON
 * body; the constructor sends every load.
 */
#include "member/TNAPISettingSaveManager.h"

TNAPISettingSaveManager::TNAPISettingSaveManager() { setRepeatPolicy(RTAPIRepeatPolicy::SendEvery); }

QString TNAPISettingSaveManager::methodName() const { return QStringLiteral("messageConfig/save.do"); }
QString TNAPISettingSaveManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPISettingSaveManager::requestType() const { return RTAPIManagerRequestTypeRestfulPOST; }

#include "moc_TNAPISettingSaveManager.cpp"
