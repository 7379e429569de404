/*
 * Answers the contacts query's method name, the service type it is sent to, and POST as its
 * request type.
 */
#include "ordering/TNContactListAPIManager.h"

QString TNContactListAPIManager::methodName() const { return QStringLiteral("contactInfo/query.do"); }
QString TNContactListAPIManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNContactListAPIManager::requestType() const { return RTAPIManagerRequestTypePOST; }

#include "moc_TNContactListAPIManager.cpp"
