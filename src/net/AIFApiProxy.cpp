#include "net/AIFApiProxy.h"

#include <QNetworkAccessManager>
#include <QDebug>
#include <QNetworkReply>
#include <QTimerEvent>
#include <limits>

#include "net/AIFLogger.h"
#include "net/AIFRequestGenerator.h"
#include "net/AIFURLResponse.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/Settings.h"

namespace {
// How far Qt may read an answer ahead of the proxy; the proxy drains it as it comes.
constexpr qint64 kReadAheadBytes = 256 * 1024;

qint64 readAheadBound(qint64 cap)
{
    return qMin<qint64>(cap + 1, kReadAheadBytes);
}

AIFURLRequest withOptions(AIFURLRequest request, const AIFCallOptions &options)
{
    if (!options.keepsAnswerCookies)
        request.setKeepsAnswerCookies(false);
    return request;
}
} // namespace

AIFApiProxy::AIFApiProxy() = default;

AIFApiProxy *AIFApiProxy::sharedInstance()
{
    static AIFApiProxy *proxy = new AIFApiProxy;
    return proxy;
}

qint64 AIFApiProxy::generateRequestId()
{
    if (!m_recordedRequestId || *m_recordedRequestId == std::numeric_limits<qint64>::max())
        m_recordedRequestId = 1;
    else
        m_recordedRequestId = *m_recordedRequestId + 1;
    return *m_recordedRequestId;
}

qint64 AIFApiProxy::callGETWithParams(const QVariantMap &params, const QString &serviceIdentifier,
                                      const QString &methodName, AIFCallback success, AIFCallback fail,
                                      const AIFCallOptions &options)
{
    const AIFURLRequest request = AIFRequestGenerator::sharedInstance()->generateGETRequestWithServiceIdentifier(
        serviceIdentifier, params, methodName);
    return callApiWithRequest(withOptions(request, options), std::move(success), std::move(fail));
}

qint64 AIFApiProxy::callPOSTWithParams(const QVariantMap &params, const QString &serviceIdentifier,
                                       const QString &methodName, AIFCallback success, AIFCallback fail,
                                      const AIFCallOptions &options)
{
    const AIFURLRequest request = AIFRequestGenerator::sharedInstance()->generatePOSTRequestWithServiceIdentifier(
        serviceIdentifier, params, methodName);
    return callApiWithRequest(withOptions(request, options), std::move(success), std::move(fail));
}

qint64 AIFApiProxy::callRestfulGETWithParams(const QVariantMap &params, const QString &serviceIdentifier,
                                             const QString &methodName, AIFCallback success, AIFCallback fail,
                                      const AIFCallOptions &options)
{
    AIFRequestGenerator *generator = AIFRequestGenerator::sharedInstance();
    const AIFURLRequest request =
        generator->generateRestfulGETRequestWithServiceIdentifier(serviceIdentifier, params, methodName);
    return callApiWithRequest(withOptions(request, options), std::move(success), std::move(fail));
}

qint64 AIFApiProxy::callRestfulPOSTWithParams(const QVariantMap &params, const QString &serviceIdentifier,
                                              const QString &methodName, AIFCallback success, AIFCallback fail,
                                      const AIFCallOptions &options)
{
    AIFRequestGenerator *generator = AIFRequestGenerator::sharedInstance();
    const AIFURLRequest request =
        generator->generateRestfulPOSTRequestWithServiceIdentifier(serviceIdentifier, params, methodName);
    return callApiWithRequest(withOptions(request, options), std::move(success), std::move(fail));
}

qint64 AIFApiProxy::callUploadWithParams(const QVariantMap &params, const std::shared_ptr<RTAPIUploadFileItem> &fileItem,
                                         const QString &serviceIdentifier, const QString &methodName,
                                         AIFCallback success, AIFCallback fail)
{
    return callApiWithRequest(AIFRequestGenerator::sharedInstance()->generateUploadRequestWithServiceIdentifier(
                                  serviceIdentifier, params, fileItem, methodName),
                              std::move(success), std::move(fail));
}

qint64 AIFApiProxy::callGoogleMapAPIWithParams(const QVariantMap &params, const QString &serviceIdentifier,
                                               AIFCallback success, AIFCallback fail)
{
    return callApiWithRequest(
        AIFRequestGenerator::sharedInstance()->generateGoolgeMapAPIRequestWithParams(params, serviceIdentifier),
        std::move(success), std::move(fail));
}

qint64 AIFApiProxy::callApiWithRequest(const AIFURLRequest &request, AIFCallback success, AIFCallback fail)
{
    const qint64 requestId = generateRequestId();
    QNetworkAccessManager *manager = fd::NetworkAccess::manager();
    // The answer comes uncompressed, so that the cap and Qt's read-ahead bound count the bytes the process holds:
    // Qt would inflate a compressed answer behind both, and a few bytes of it can stand for gigabytes.
    QNetworkRequest networkRequest = request.networkRequest();
    networkRequest.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = nullptr;
    if (request.httpMethod() == "GET")
        reply = manager->get(networkRequest);
    else if (request.httpMethod() == "POST")
        reply = manager->post(networkRequest, request.httpBody());
    else
        reply = manager->sendCustomRequest(networkRequest, request.httpMethod(), request.httpBody());
    Pending pending{reply, request, std::move(success), std::move(fail)};
    // The cap in force when the request was made, kept with it for every batch of its answer.
    pending.cap = maxAnswerBytes();
    const qint64 cap = pending.cap;
    connect(reply, &QNetworkReply::finished, this, [this, requestId] { finished(requestId); });

    // The time-out bounds the whole request, not only the gap between two bytes: a server that drips its answer
    // fails at the time-out. Aborted while still listed, the reply counts as timed out. A timer of the proxy's own,
    // killed when the request ends: a single-shot timer would stay registered for the whole time-out after its
    // reply is gone, and every live timer slows each later request.
    if (const int timeout = request.timeoutMs(); timeout > 0)
        pending.timerId = startTimer(timeout, timeout >= 2000 ? Qt::CoarseTimer : Qt::PreciseTimer);
    m_dispatchTable.emplace(requestId, std::move(pending));

    boundAnswer(requestId, reply, cap, request.httpBody().size());
    return requestId;
}

void AIFApiProxy::boundAnswer(qint64 requestId, QNetworkReply *reply, qint64 cap, qint64 bodyBytes)
{
    // An answer larger than the cap is cut off as a transport failure, also one that never ends. The bytes are
    // counted where they arrive: readyRead comes for every batch, while downloadProgress is rate-limited and may
    // never come on a busy main thread.
    connect(reply, &QNetworkReply::readyRead, this, [this, requestId] { takeAnswerBytes(requestId); });
    // Qt's network thread reads no further ahead than this bound, from before the answer's first byte.
    fd::NetworkAccess::boundReadAhead(reply, readAheadBound(cap), bodyBytes);
}

void AIFApiProxy::takeAnswerBytes(qint64 requestId)
{
    auto it = m_dispatchTable.find(requestId);
    if (it == m_dispatchTable.end() || it->tooLarge || !it->reply)
        return;
    // An announced length past the cap is cut off with the first bytes, before any is taken.
    if (!it->lengthChecked) {
        it->lengthChecked = true;
        if (it->reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > it->cap) {
            cutOffTooLarge(requestId);
            return;
        }
    }
    // Counted as they arrive: what was drained and what Qt holds. Each read of a bounded reply sends word to Qt's
    // network thread that room was made, so the reply is drained only once Qt holds half its bound (it stops
    // reading at the bound) or the cap is passed; a small answer is read whole when it ends.
    const qint64 held = it->reply->bytesAvailable();
    if (it->received + held <= it->cap && held < readAheadBound(it->cap) / 2)
        return;
    // Kept in the pieces read, each of its exact size, and never more than one byte past the cap: what is held
    // stays near what arrived.
    const qint64 room = it->cap + 1 - it->received;
    const QByteArray part = it->reply->read(qMin(it->reply->bytesAvailable(), room));
    it->received += part.size();
    it->parts.append(part);
    if (it->received > it->cap)
        cutOffTooLarge(requestId);
}

void AIFApiProxy::cutOffTooLarge(qint64 requestId)
{
    auto it = m_dispatchTable.find(requestId);
    if (it == m_dispatchTable.end() || it->tooLarge || !it->reply)
        return;
    it->tooLarge = true;
    it->parts.clear();
    it->received = 0;
    // abort() finishes the reply at once; the entry is gone afterwards.
    QNetworkReply *reply = it->reply;
    reply->abort();
}

qint64 AIFApiProxy::maxAnswerBytes()
{
    return qMax<qint64>(1, fd::Settings::value("TARN_MAX_ANSWER_BYTES").toLongLong());
}

namespace {

// Fewer bytes than the announced length. Qt drops the length of an answer it unpacks, so one is never compared
// with the unpacked size; a HEAD request and a 204 or 304 announce a length without a body.
bool brokeOff(const QNetworkReply *reply, qint64 received)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!length.isValid() || status == 204 || status == 304 || reply->operation() == QNetworkAccessManager::HeadOperation)
        return false;
    return received < length.toLongLong();
}

// What failed, or nothing for an answer to hand on.
std::optional<AIFURLError> failureOf(const QNetworkReply *reply, bool tooLarge, bool timedOut, qint64 cap,
                                     qint64 received)
{
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (tooLarge)
        return AIFURLError{AIFURLError::Failed, QStringLiteral("The answer is larger than %1 bytes").arg(cap)};
    if (timedOut) {
        // An expected outcome: one line of ours, without the query (it may carry what the person typed).
        qInfo().noquote() << "request timed out:"
                          << reply->url().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
        return AIFURLError{AIFURLError::TimedOut, reply->errorString()};
    }
    if (reply->error() != QNetworkReply::NoError && httpStatus == 0)
        return AIFURLError{AIFURLError::Failed, reply->errorString()};
    if (httpStatus < 200 || httpStatus > 299)
        return AIFURLError{AIFURLError::BadServerResponse,
                           QStringLiteral("Request failed: HTTP status %1").arg(httpStatus)};
    // A 2xx status whose body broke off.
    if (reply->error() != QNetworkReply::NoError)
        return AIFURLError{AIFURLError::Failed, reply->errorString()};
    // Qt now and then finishes a reply whose connection closed before the announced length without an error.
    if (brokeOff(reply, received))
        return AIFURLError{AIFURLError::Failed, QStringLiteral("The answer broke off")};
    return std::nullopt;
}

} // namespace

void AIFApiProxy::finished(qint64 requestId)
{
    auto it = m_dispatchTable.find(requestId);
    if (it == m_dispatchTable.end())
        return; // cancelled: no callback
    Pending pending = std::move(it.value());
    m_dispatchTable.erase(it);
    if (pending.timerId)
        killTimer(pending.timerId);
    QNetworkReply *reply = pending.reply.data();
    if (!reply)
        return;
    reply->deleteLater();

    // Our own cancellations leave the table before abort(), so a cancelled reply still listed timed out. Aborted,
    // the reply is closed: reading it would only draw Qt's warning.
    const bool timedOut = !pending.tooLarge
                          && (reply->error() == QNetworkReply::OperationCanceledError
                              || reply->error() == QNetworkReply::TimeoutError);
    if (!pending.tooLarge && !timedOut && !pending.lengthChecked)
        pending.tooLarge = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > pending.cap;
    if (!pending.tooLarge && !timedOut) {
        const QByteArray rest = reply->readAll();
        pending.received += rest.size();
        pending.parts.append(rest);
        pending.tooLarge = pending.received > pending.cap;
    }
    // An answer read in one piece is kept as it came, not copied into a joined one.
    const QByteArray data = pending.tooLarge || timedOut ? QByteArray()
        : pending.parts.size() == 1                      ? pending.parts.first()
                                                         : pending.parts.join();
    const std::optional<AIFURLError> error =
        failureOf(reply, pending.tooLarge, timedOut, pending.cap, pending.received);

    // The logger records no answer text (it would carry member data), so none is made for it; the response makes
    // its text from the bytes if someone asks.
    AIFLogger::logDebugInfoWithResponse(reply, QString(), pending.request, error);
    const auto response = std::make_shared<AIFURLResponse>(QString(), requestId, pending.request, data, error);
    response->setCookies(reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>());
    if (const AIFCallback &callback = error ? pending.fail : pending.success)
        callback(response);
}

void AIFApiProxy::cancelRequestWithRequestID(qint64 requestId)
{
    auto it = m_dispatchTable.find(requestId);
    if (it == m_dispatchTable.end())
        return;
    QPointer<QNetworkReply> reply = it.value().reply;
    if (it.value().timerId)
        killTimer(it.value().timerId);
    // Leave the table first: abort() finishes the reply at once.
    m_dispatchTable.erase(it);
    if (reply) {
        reply->abort();
        reply->deleteLater();
    }
}

void AIFApiProxy::timerEvent(QTimerEvent *event)
{
    // A whole-request time-out: the reply is aborted while still listed, so it finishes as timed out.
    const int timerId = event->timerId();
    killTimer(timerId);
    for (Pending &pending : m_dispatchTable) {
        if (pending.timerId == timerId) {
            pending.timerId = 0;
            if (pending.reply)
                pending.reply->abort();
            return;
        }
    }
}

void AIFApiProxy::cancelRequestWithRequestIDList(const QList<qint64> &requestIds)
{
    for (qint64 id : requestIds)
        cancelRequestWithRequestID(id);
}

QNetworkReply *AIFApiProxy::OperationOfRequestID(qint64 requestId) const
{
    const auto it = m_dispatchTable.constFind(requestId);
    return it == m_dispatchTable.constEnd() ? nullptr : it.value().reply.data();
}

#include "moc_AIFApiProxy.cpp"
