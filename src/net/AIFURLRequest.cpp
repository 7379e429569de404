/*
 * Wraps a network request together with its HTTP method and body. The call parameters are kept on
 * the request itself through the shared networking helpers. The cookie switch maps onto the
 * request's cookie-save attribute.
 */
#include "net/AIFURLRequest.h"

#include "net/AIFNetworkingMethods.h"

AIFURLRequest::AIFURLRequest(const QUrl &url, const QByteArray &httpMethod)
    : m_request(url), m_method(httpMethod)
{
    // The platform's default cache policy: the protocol decides.
    m_request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
}

QVariantMap AIFURLRequest::requestParams() const
{
    return AIFNetworkingMethods::requestParams(m_request);
}

void AIFURLRequest::setRequestParams(const QVariantMap &params)
{
    AIFNetworkingMethods::setRequestParams(m_request, params);
}

bool AIFURLRequest::keepsAnswerCookies() const
{
    // When the attribute was never set, the Automatic default is read back, so a fresh request
    // keeps cookies.
    return m_request.attribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Automatic).toInt()
           == QNetworkRequest::Automatic;
}

void AIFURLRequest::setKeepsAnswerCookies(bool keeps)
{
    // Manual stops the HTTP client from storing the Set-Cookie values itself.
    m_request.setAttribute(QNetworkRequest::CookieSaveControlAttribute,
                           keeps ? QNetworkRequest::Automatic : QNetworkRequest::Manual);
}
