/*
 * Names the settings-read request's path and service as a form POST with the SendEvery policy; the
 * header's shouldCache decides repeat answers from cache.
 */
#include "member/TNAPISettingGetManager.h"

TNAPISettingGetManager::TNAPISettingGetManager() { setRepeatPolicy(RTAPIRepeatPolicy::SendEvery); }

QString TNAPISettingGetManager::methodName() const { return QStringLiteral("messageConfig/get.do"); }
QString TNAPISettingGetManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPISettingGetManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPISettingGetManager.cpp"
