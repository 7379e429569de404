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

void PushStream::restart()
{
    m_delayMs = m_firstRetryMs;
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
    // Aborting finishes the reply at once; it is no longer ours by then.
    reply->disconnect(this);
    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
}

void PushStream::connectNow()
{
    dropReply();
    m_buffer.clear();
    m_data.clear();
    m_hasData = false;
    m_lastWasCR = false;
    ++m_attempts;
    QNetworkRequest request(m_url);
    request.setRawHeader("Accept", "text/event-stream");
    request.setRawHeader("Cache-Control", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(0);
    const QList<QNetworkCookie> cookies = fd::CookieStore::instance()->cookiesForUrl(m_url);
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
    // A stream stands: the next drop waits the shortest delay again.
    m_delayMs = m_firstRetryMs;
    m_silence.start();
    setConnected(true);
    return true;
}

void PushStream::readAvailable()
{
    if (!checkHeaders())
        return;
    m_silence.start();
    QPointer<PushStream> alive(this);
    const QByteArray chunk = m_reply->readAll();
    for (const char c : chunk) {
        // Lines end with LF, CR or CR LF.
        if (c == '\n' && m_lastWasCR) {
            m_lastWasCR = false;
            continue;
        }
        m_lastWasCR = c == '\r';
        if (c == '\n' || c == '\r') {
            const QByteArray line = m_buffer;
            m_buffer.clear();
            takeLine(line);
            if (!alive || !m_reply)
                return; // the handler ended the stream, or restarted it
            continue;
        }
        m_buffer += c;
        if (m_buffer.size() > kMaxLineBytes) {
            qInfo().noquote() << "push stream line too long; connecting again";
            lost();
            return;
        }
    }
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
        if (m_hasData)
            m_data += '\n';
        m_data += value;
        m_hasData = true;
    }
    // "event", "id" and "retry" are not needed: every event is a push, and the delay is ours.
}

void PushStream::dispatch()
{
    if (!m_hasData)
        return;
    const QByteArray data = m_data;
    m_data.clear();
    m_hasData = false;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qInfo().noquote() << "push stream: an event that is no JSON object was skipped";
        return;
    }
    if (m_handler)
        m_handler(document.object().toVariantMap());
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
    m_retry.start(m_delayMs);
    m_delayMs = std::min(m_delayMs * 2, m_maxRetryMs);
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
