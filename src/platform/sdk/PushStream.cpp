#include "platform/sdk/PushStream.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <algorithm>

#include "platform/foundation/CookieStore.h"

namespace sdk {

PushStream::PushStream(const QUrl &url, const QString &token, Handler handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)), m_manager(new QNetworkAccessManager(this))
{
    m_url = url;
    QUrlQuery query(m_url);
    query.removeAllQueryItems(QStringLiteral("token"));
    query.addQueryItem(QStringLiteral("token"), token);
    m_url.setQuery(query);
    // Its own manager: the stream holds a connection for good and must not take one of the API's.
    m_manager->setAutoDeleteReplies(false);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &PushStream::connectNow);
    m_silence.setSingleShot(true);
    m_silence.setInterval(kSilenceMs);
    connect(&m_silence, &QTimer::timeout, this, [this] {
        qInfo().noquote() << "push stream silent too long; connecting again";
        lost();
    });
    connect(fd::CookieStore::instance(), &fd::CookieStore::cookiesChanged, this, &PushStream::cookiesChanged);
    connectNow();
}

PushStream::~PushStream()
{
    m_retry.stop();
    m_silence.stop();
    m_handler = nullptr;
    dropReply();
}

void PushStream::setTimings(int firstRetryMs, int maxRetryMs, int silenceMs)
{
    m_firstRetryMs = firstRetryMs;
    m_maxRetryMs = maxRetryMs;
    m_delayMs = firstRetryMs;
    m_silence.setInterval(silenceMs);
    if (m_silence.isActive())
        m_silence.start();
}

void PushStream::retryNowForTesting()
{
    if (!m_retry.isActive())
        return;
    m_retry.stop();
    connectNow();
}

qint64 PushStream::heldBytes() const
{
    return m_buffer.size() + m_data.size() + m_pendingBytes;
}

void PushStream::restart()
{
    m_closed = false;
    m_delayMs = m_firstRetryMs;
    m_delivered = false;
    m_retry.stop();
    dropReply();
    setConnected(false);
    connectNow();
}

void PushStream::dropReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // Not aborted: a refused reply may have Qt's own error on its way, and a second error draws Qt's console
    // warning. Nothing more is read once it is no longer connected to us; its going and the emptied connection
    // cache close its connection.
    reply->disconnect(this);
    reply->deleteLater();
    m_manager->clearConnectionCache();
}

void PushStream::connectNow()
{
    dropReply();
    m_buffer.clear();
    m_data.clear();
    m_hasData = false;
    m_skipping = false;
    m_lastWasCR = false;
    m_delivered = false;
    ++m_attempts;
    QNetworkRequest request(m_url);
    request.setRawHeader("Accept", "text/event-stream");
    request.setRawHeader("Cache-Control", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(0);
    const QList<QNetworkCookie> cookies = fd::CookieStore::instance()->cookiesForUrl(m_url);
    m_session = cookies;
    if (!cookies.isEmpty()) {
        QByteArray header;
        for (const QNetworkCookie &cookie : cookies) {
            if (!header.isEmpty())
                header += "; ";
            header += cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
        }
        request.setRawHeader("Cookie", header);
    }
    m_reply = m_manager->get(request);
    // The network layer reads no further ahead than this: a server that floods the stream is held up by it
    // rather than filling the process. Set at once, before the main loop turns: the request is already on its
    // way, and a limit given later leaves what came meanwhile queued ahead of every push.
    m_reply->setReadBufferSize(kReadAheadBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { checkHeaders(); });
    connect(m_reply, &QNetworkReply::readyRead, this, &PushStream::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &PushStream::finished);
    m_silence.start();
}

bool PushStream::checkHeaders()
{
    if (!m_reply)
        return false;
    if (m_connected)
        return true;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString type = m_reply->header(QNetworkRequest::ContentTypeHeader).toString();
    if (status != 200 || !type.startsWith(QLatin1String("text/event-stream"), Qt::CaseInsensitive)) {
        // Not from inside the reply's own signal: the reply ends after it returns.
        QPointer<QNetworkReply> refused = m_reply;
        QMetaObject::invokeMethod(
            this,
            [this, refused] {
                if (refused && refused == m_reply) {
                    qInfo().noquote() << "push stream refused:"
                                      << refused->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                    lost();
                }
            },
            Qt::QueuedConnection);
        return false;
    }
    // A stream stands; the delay starts over only once it has delivered an event.
    m_silence.start();
    setConnected(true);
    return true;
}

void PushStream::readAvailable()
{
    if (!checkHeaders())
        return;
    m_silence.start();
    QPointer<QNetworkReply> reply = m_reply;
    // Read in pieces no larger than the read-ahead: what is held stays near what the network layer may hold.
    while (reply && reply == m_reply && reply->bytesAvailable() > 0) {
        const QByteArray chunk = reply->read(kReadAheadBytes);
        qsizetype start = 0;
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            const char c = chunk.at(i);
            if (c != '\n' && c != '\r')
                continue;
            // Lines end with LF, CR or CR LF.
            const bool secondHalf = c == '\n' && m_lastWasCR && i == start && m_buffer.isEmpty();
            m_lastWasCR = c == '\r';
            if (secondHalf) {
                start = i + 1;
                continue;
            }
            if (m_buffer.size() + (i - start) > kMaxLineBytes)
                return tooLong();
            m_buffer.append(chunk.constData() + start, i - start);
            start = i + 1;
            const QByteArray line = m_buffer;
            m_buffer.clear();
            takeLine(line);
        }
        if (start < chunk.size()) {
            m_lastWasCR = false;
            if (m_buffer.size() + (chunk.size() - start) > kMaxLineBytes)
                return tooLong();
            m_buffer.append(chunk.constData() + start, chunk.size() - start);
        }
    }
}

void PushStream::tooLong()
{
    qInfo().noquote() << "push stream line too long; connecting again";
    m_buffer.clear();
    lost();
}

void PushStream::takeLine(const QByteArray &line)
{
    if (line.isEmpty()) {
        dispatch();
        return;
    }
    if (line.startsWith(':'))
        return; // a comment: the server's keep-alive
    const int colon = line.indexOf(':');
    const QByteArray field = colon < 0 ? line : line.left(colon);
    QByteArray value = colon < 0 ? QByteArray() : line.mid(colon + 1);
    if (value.startsWith(' '))
        value.remove(0, 1);
    if (field == "data") {
        if (m_skipping)
            return;
        if (m_data.size() + value.size() + 1 > kMaxEventBytes) {
            // Too large for a push of ours: the event is skipped whole, the rest of its lines too.
            m_skipping = true;
            m_data.clear();
            m_hasData = false;
            return;
        }
        if (m_hasData)
            m_data += '\n';
        m_data += value;
        m_hasData = true;
    }
    // "event", "id" and "retry" are not needed: every event is a push, and the delay is ours.
}

void PushStream::dispatch()
{
    if (m_skipping) {
        m_skipping = false;
        ++m_skippedEvents;
        qInfo().noquote() << "push stream: an event larger than" << kMaxEventBytes << "bytes was skipped";
        return;
    }
    if (!m_hasData)
        return;
    const QByteArray data = m_data;
    m_data.clear();
    m_hasData = false;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        ++m_skippedEvents;
        qInfo().noquote() << "push stream: an event that is no JSON object was skipped";
        return;
    }
    // A connection that delivered an event stood: its end waits the shortest delay again.
    m_delivered = true;
    m_pending.append(document.object().toVariantMap());
    m_pendingSizes.append(data.size());
    m_pendingBytes += data.size();
    while (m_pending.size() > kMaxPendingPushes) {
        m_pending.removeFirst();
        m_pendingBytes -= m_pendingSizes.takeFirst();
        ++m_droppedPushes;
    }
    if (!m_delivering) {
        m_delivering = true;
        QTimer::singleShot(0, this, &PushStream::deliverNext);
    }
}

void PushStream::deliverNext()
{
    if (m_pending.isEmpty()) {
        m_delivering = false;
        return;
    }
    const QVariantMap payload = m_pending.takeFirst();
    m_pendingBytes -= m_pendingSizes.takeFirst();
    // One push per turn of the loop: the rest of the program keeps its share, and reading goes on meanwhile.
    QTimer::singleShot(0, this, &PushStream::deliverNext);
    if (m_handler)
        m_handler(payload);
}

void PushStream::finished()
{
    if (!m_reply || sender() != m_reply)
        return;
    const bool refused = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200;
    qInfo().noquote() << (refused ? "push stream refused" : "push stream ended:") << m_reply->errorString();
    lost();
}

void PushStream::lost()
{
    m_silence.stop();
    dropReply();
    setConnected(false);
    // Every way a connection ends waits the same growing delay; one that delivered an event starts it over.
    if (m_delivered)
        m_delayMs = m_firstRetryMs;
    m_delivered = false;
    m_retry.start(m_delayMs);
    m_delayMs = std::min(m_delayMs * 2, m_maxRetryMs);
}

void PushStream::cookiesChanged()
{
    if (m_closed || m_session.isEmpty())
        return;
    const QList<QNetworkCookie> now = fd::CookieStore::instance()->cookiesForUrl(m_url);
    for (const QNetworkCookie &cookie : std::as_const(m_session)) {
        const bool kept = std::any_of(now.cbegin(), now.cend(), [&cookie](const QNetworkCookie &c) {
            return c.name() == cookie.name() && c.value() == cookie.value();
        });
        if (kept)
            return;
    }
    close();
}

void PushStream::close()
{
    qInfo().noquote() << "push stream closed: its session ended";
    m_closed = true;
    m_retry.stop();
    m_silence.stop();
    dropReply();
    m_session.clear();
    m_buffer.clear();
    m_data.clear();
    m_hasData = false;
    m_skipping = false;
    // Pushes of the session that ended are not handed on.
    m_pending.clear();
    m_pendingSizes.clear();
    m_pendingBytes = 0;
    setConnected(false);
}

void PushStream::setConnected(bool connected)
{
    if (m_connected == connected)
        return;
    m_connected = connected;
    emit connectedChanged(connected);
}

} // namespace sdk

#include "moc_PushStream.cpp"
