/*
 * Describes the order submission request: method "order/save.do" on the TNServiceTarn service,
 * sent as a RESTful POST, with further loads ignored while one still runs.
 */
#include "ordering/TNOrderSaveAPIManager.h"

TNOrderSaveAPIManager::TNOrderSaveAPIManager() { setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading); }

QString TNOrderSaveAPIManager::methodName() const { return QStringLiteral("order/save.do"); }
QString TNOrderSaveAPIManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNOrderSaveAPIManager::requestType() const { return RTAPIManagerRequestTypeRestfulPOST; }

#include "moc_TNOrderSaveAPIManager.cpp"
