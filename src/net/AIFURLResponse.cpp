/*
 * Builds response records from three sources: a received answer with a given status, a failure
 * whose status comes from the error, and a cache hit. Each constructor parses the bytes into a
 * shared JSON document once. The text and the QVariant form are built on first request and kept in
 * mutable optionals, so const getters can fill them in.
 */
#include "net/AIFURLResponse.h"

QVariant AIFURLResponse::parseJson(const QByteArray &data)
{
    const std::shared_ptr<const TNJsonDocument> doc = TNJsonDocument::parse(data);
    // An empty result from the parse, such as bytes that are not a JSON object or array, gives an
    // invalid QVariant.
    return doc ? doc->toVariant() : QVariant();
}

QString AIFURLResponse::contentString() const
{
    if (!m_contentString)
        m_contentString = m_responseData.isEmpty() ? QStringLiteral("") : QString::fromUtf8(m_responseData);
    return *m_contentString;
}

QVariant AIFURLResponse::content() const
{
    // Built once from the parsed document; later calls return the stored copy.
    if (!m_content)
        m_content = m_json ? m_json->toVariant() : QVariant();
    return *m_content;
}

AIFURLResponse::AIFURLResponse(const QString &responseString, qint64 requestId, const AIFURLRequest &request,
                               const QByteArray &responseData, AIFURLResponseStatus status)
    : m_status(status),
      m_contentString(responseString.isNull() ? std::nullopt : std::optional<QString>(responseString)),
      m_json(TNJsonDocument::parse(responseData)),
      m_request(request),
      m_requestId(requestId),
      m_responseData(responseData),
      m_requestParams(request.requestParams())
{
}

AIFURLResponse::AIFURLResponse(const QString &responseString, qint64 requestId, const AIFURLRequest &request,
                               const QByteArray &responseData, const std::optional<AIFURLError> &error)
    : m_status(responseStatusWithError(error)),
      m_contentString(responseString.isNull() ? std::nullopt : std::optional<QString>(responseString)),
      m_json(TNJsonDocument::parse(responseData)),
      m_request(request),
      m_requestId(requestId),
      m_responseData(responseData),
      m_requestParams(request.requestParams())
{
}

// A cache hit has no request or text; its requestParams stay empty until setRequestParams is
// called.
AIFURLResponse::AIFURLResponse(const QByteArray &data)
    : m_status(AIFURLResponseStatusOK),
      m_json(TNJsonDocument::parse(data)),
      m_requestId(0),
      m_responseData(data),
      m_isCache(true)
{
}

AIFURLResponseStatus AIFURLResponse::responseStatusWithError(const std::optional<AIFURLError> &error)
{
    if (!error)
        return AIFURLResponseStatusOK;
    // Only the time-out code maps to TimedOut; Cancelled (-999) and every other code give Failed.
    return error->code == AIFURLError::TimedOut ? AIFURLResponseStatusTimedOut : AIFURLResponseStatusFailed;
}
