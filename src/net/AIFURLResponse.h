#pragma once
// The record of one answer: id, request and parameters, raw bytes, text, parsed JSON, status, cached flag.
#include <QByteArray>
#include <QList>
#include <QNetworkCookie>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "model/TNJsonDocument.h"
#include "net/AIFURLRequest.h"

enum AIFURLResponseStatus : quint64 {
    AIFURLResponseStatusOK = 0,       // an answer arrived, or it came from the cache
    AIFURLResponseStatusTimedOut = 1, // the HTTP client timed out
    AIFURLResponseStatusFailed = 2,   // any other failure, including an HTTP status outside 200-299
};

// A failure of the HTTP client; the code follows the platform's URL loading numbers (-1001 is a time-out).
struct AIFURLError
{
    static constexpr int TimedOut = -1001;
    static constexpr int Cancelled = -999;
    static constexpr int Failed = -1;
    static constexpr int BadServerResponse = -1011;
    int code = Failed;
    QString message;
};

class AIFURLResponse
{
public:
    // An answer that arrived. A null responseString: the text is made from the bytes when first asked for.
    AIFURLResponse(const QString &responseString, qint64 requestId, const AIFURLRequest &request,
                   const QByteArray &responseData, AIFURLResponseStatus status);
    // A failure (error may be nothing); an error answer with a JSON body still carries it as content. A null
    // responseString as above.
    AIFURLResponse(const QString &responseString, qint64 requestId, const AIFURLRequest &request,
                   const QByteArray &responseData, const std::optional<AIFURLError> &error);
    // A cached answer: id 0, no request, cached flag set.
    explicit AIFURLResponse(const QByteArray &data);

    static AIFURLResponseStatus responseStatusWithError(const std::optional<AIFURLError> &error);
    // JSON parsed into QVariant containers; invalid when there are no bytes or they are no JSON object/array.
    static QVariant parseJson(const QByteArray &data);

    AIFURLResponseStatus status() const { return m_status; }
    // The answer as text; most answers are only parsed, so it is made on the first call unless it was given.
    QString contentString() const;
    // The answer parsed (once, when it arrived); nullptr when it is no JSON object or array.
    const std::shared_ptr<const TNJsonDocument> &json() const { return m_json; }
    // Its QVariant form, built on the first call; invalid when the answer is no JSON object or array.
    QVariant content() const;
    // whether content() has been asked for (its QVariant form exists)
    bool isContentBuilt() const { return m_content.has_value(); }
    const std::optional<AIFURLRequest> &request() const { return m_request; }
    qint64 requestId() const { return m_requestId; }
    QByteArray responseData() const { return m_responseData; }
    bool isCache() const { return m_isCache; }
    QVariantMap requestParams() const { return m_requestParams; }
    void setRequestParams(const QVariantMap &params) { m_requestParams = params; }
    // The cookies the answer set (its Set-Cookie headers), whether or not the HTTP client kept them.
    const QList<QNetworkCookie> &cookies() const { return m_cookies; }
    void setCookies(const QList<QNetworkCookie> &cookies) { m_cookies = cookies; }

private:
    AIFURLResponseStatus m_status = AIFURLResponseStatusOK;
    mutable std::optional<QString> m_contentString;
    std::shared_ptr<const TNJsonDocument> m_json;
    mutable std::optional<QVariant> m_content;
    std::optional<AIFURLRequest> m_request;
    qint64 m_requestId = 0;
    QByteArray m_responseData;
    bool m_isCache = false;
    QVariantMap m_requestParams;
    QList<QNetworkCookie> m_cookies;
};
