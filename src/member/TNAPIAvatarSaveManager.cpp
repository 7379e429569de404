/*
 * Names the avatar request's path and service and sends it as a form POST; the constructor sets
 * the policy that sends every load.
 */
#include "member/TNAPIAvatarSaveManager.h"

TNAPIAvatarSaveManager::TNAPIAvatarSaveManager() { setRepeatPolicy(RTAPIRepeatPolicy::SendEvery); }

QString TNAPIAvatarSaveManager::methodName() const { return QStringLiteral("member/saveAvatar.do"); }
QString TNAPIAvatarSaveManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIAvatarSaveManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNAPIAvatarSaveManager.cpp"
