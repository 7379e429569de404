#pragma once
// Lets a network request carry the call's own parameters to its response.
#include <QNetworkRequest>
#include <QVariantMap>

namespace AIFNetworkingMethods {

QVariantMap requestParams(const QNetworkRequest &request);
void setRequestParams(QNetworkRequest &request, const QVariantMap &params);

} // namespace AIFNetworkingMethods
