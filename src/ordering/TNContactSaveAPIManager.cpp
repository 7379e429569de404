/*
 * Describes the contact save request: method "contactInfo/save.do" on the TNServiceTarn service,
 * sent as a form POST, with further loads ignored while one still runs.
 */
#include "ordering/TNContactSaveAPIManager.h"

TNContactSaveAPIManager::TNContactSaveAPIManager() { setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading); }

QString TNContactSaveAPIManager::methodName() const { return QStringLiteral("contactInfo/save.do"); }
QString TNContactSaveAPIManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNContactSaveAPIManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNContactSaveAPIManager.cpp"
