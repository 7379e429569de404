#include "net/AIFNetworkingMethods.h"

namespace AIFNetworkingMethods {

namespace {
// Attribute slot private to the request framework.
constexpr auto kParamsAttribute = static_cast<QNetworkRequest::Attribute>(QNetworkRequest::User + 0x41);
} // namespace

QVariantMap requestParams(const QNetworkRequest &request)
{
    return request.attribute(kParamsAttribute).toMap();
}

void setRequestParams(QNetworkRequest &request, const QVariantMap &params)
{
    request.setAttribute(kParamsAttribute, params);
}

} // namespace AIFNetworkingMethods
