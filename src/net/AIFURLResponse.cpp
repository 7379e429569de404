#include "net/AIFURLResponse.h"

#include <QJsonDocument>
#include <QJsonParseError>

QVariant AIFURLResponse::parseJson(const QByteArray &data)
{
    if (data.isEmpty())
        return QVariant();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || (!doc.isObject() && !doc.isArray()))
        return QVariant();
    return doc.toVariant();
}

AIFURLResponse::AIFURLResponse(const QString &responseString, qint64 requestId, const AIFURLRequest &request,
                               const QByteArray &responseData, AIFURLResponseStatus status)
    : m_status(status),
      m_contentString(responseString),
      m_content(parseJson(responseData)),
      m_request(request),
      m_requestId(requestId),
      m_responseData(responseData),
      m_requestParams(request.requestParams())
{
}

AIFURLResponse::AIFURLResponse(const QString &responseString, qint64 requestId, const AIFURLRequest &request,
                               const QByteArray &responseData, const std::optional<AIFURLError> &error)
    : m_status(responseStatusWithError(error)),
      m_contentString(responseString.isEmpty() ? QStringLiteral("") : responseString),
      m_content(parseJson(responseData)),
      m_request(request),
      m_requestId(requestId),
      m_responseData(responseData),
      m_requestParams(request.requestParams())
{
}

AIFURLResponse::AIFURLResponse(const QByteArray &data)
    : m_status(AIFURLResponseStatusOK),
      m_contentString(QString::fromUtf8(data)),
      m_content(parseJson(data)),
      m_requestId(0),
      m_responseData(data),
      m_isCache(true)
{
}

AIFURLResponseStatus AIFURLResponse::responseStatusWithError(const std::optional<AIFURLError> &error)
{
    if (!error)
        return AIFURLResponseStatusOK;
    return error->code == AIFURLError::TimedOut ? AIFURLResponseStatusTimedOut : AIFURLResponseStatusFailed;
}
