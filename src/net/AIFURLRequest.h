#pragma once
// One built request: the network request (URL, headers, time-out, attached parameters), method and body.
#include <QByteArray>
#include <QNetworkRequest>
#include <QUrl>
#include <QVariantMap>

class AIFURLRequest
{
public:
    AIFURLRequest() = default;
    AIFURLRequest(const QUrl &url, const QByteArray &httpMethod);

    QUrl url() const { return m_request.url(); }
    QByteArray httpMethod() const { return m_method; }
    void setHttpMethod(const QByteArray &method) { m_method = method; }
    QByteArray httpBody() const { return m_body; }
    void setHttpBody(const QByteArray &body) { m_body = body; }

    QByteArray header(const QByteArray &name) const { return m_request.rawHeader(name); }
    bool hasHeader(const QByteArray &name) const { return m_request.hasRawHeader(name); }
    void setHeader(const QByteArray &name, const QByteArray &value) { m_request.setRawHeader(name, value); }
    // Idle time-out of the transfer, in milliseconds.
    int timeoutMs() const { return m_request.transferTimeout(); }
    void setTimeoutMs(int ms) { m_request.setTransferTimeout(ms); }

    // Whether the HTTP client keeps the cookies the answer sets (the default); off, they only reach the response
    // (AIFURLResponse::cookies), for the caller to keep once it accepts the answer.
    bool keepsAnswerCookies() const;
    void setKeepsAnswerCookies(bool keeps);

    // The call's own parameters (never the common ones).
    QVariantMap requestParams() const;
    void setRequestParams(const QVariantMap &params);

    const QNetworkRequest &networkRequest() const { return m_request; }
    QNetworkRequest &networkRequest() { return m_request; }

private:
    QNetworkRequest m_request;
    QByteArray m_method = "GET";
    QByteArray m_body;
};
