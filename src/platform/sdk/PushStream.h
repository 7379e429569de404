#pragma once
// The push service's connection, as a vendor's client library keeps one: a long-lived GET of the push address
// carrying the device token, read as server-sent events ("text/event-stream"). The data of each event, a JSON
// object, is handed to the handler as a received push; events that cannot be read (no JSON object, a line too
// long) are skipped. When the connection is refused, drops or stays silent too long, it is made again after a
// delay that doubles each time (up to a limit) and starts over once a connection stands. Everything runs on the
// main thread without waiting: the network manager reads off it. The stream ends with its parent (the context the
// push service was given), and nothing reaches the handler after that. It belongs to the session whose cookies it
// was opened with: once the cookie store holds none of them (a logout empties it), the connection is closed and
// stays closed, nothing of it reaching the handler any more, until restart() (the next login binds the account).
#include <QByteArray>
#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace sdk {

class PushStream : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const QVariantMap &payload)>;

    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kMaxRetryMs = 60 * 1000;
    // No byte (not even the server's keep-alive comment) for this long: the connection counts as dead.
    static constexpr int kSilenceMs = 45 * 1000;
    // A line longer than this is no event of ours: the connection is dropped and made again.
    static constexpr int kMaxLineBytes = 64 * 1024;
    // The data of one event past this is skipped whole (its lines are read and dropped).
    static constexpr int kMaxEventBytes = 64 * 1024;
    // What the network layer may hold unread for the stream.
    static constexpr qint64 kReadAheadBytes = 64 * 1024;
    // Pushes read but not yet handed to the handler; past it the oldest is dropped.
    static constexpr int kMaxPendingPushes = 32;

    // Connects at once to `url` with "token" added to its query and the cookie store's cookies for it.
    PushStream(const QUrl &url, const QString &token, Handler handler, QObject *parent);
    ~PushStream() override;

    // Drops the connection and makes it again now, the delay starting over (the bound account changed); a stream
    // closed with its session opens again.
    void restart();
    // Closed with its session: no connection and none waiting.
    bool isClosed() const { return m_closed; }
    // Tests: shorter delays and silence limit.
    void setTimings(int firstRetryMs, int maxRetryMs, int silenceMs);

    QUrl url() const { return m_url; }
    bool isConnected() const { return m_connected; }
    // Connections made so far (the first one included).
    int attempts() const { return m_attempts; }
    // The delay before the next attempt, should the connection end now.
    int retryDelayMs() const { return m_delivered ? m_firstRetryMs : m_delayMs; }
    // The delay of the attempt waiting to be made; -1 while none waits.
    int pendingRetryMs() const { return m_retry.isActive() ? m_retry.interval() : -1; }
    // Tests: makes the waiting attempt now.
    void retryNowForTesting();
    // Bytes held for the stream: the line and event being read and the pushes waiting for the handler.
    qint64 heldBytes() const;
    // Pushes dropped because the handler fell behind; events skipped as unreadable or too large.
    int droppedPushes() const { return m_droppedPushes; }
    int skippedEvents() const { return m_skippedEvents; }

signals:
    void connectedChanged(bool connected);

private:
    void connectNow();
    void dropReply();
    // Whether the answer is a stream; refuses the connection when it is not.
    bool checkHeaders();
    void readAvailable();
    void tooLong();
    void finished();
    void lost();
    void takeLine(const QByteArray &line);
    void dispatch();
    void deliverNext();
    void setConnected(bool connected);
    // The cookie store changed: a stream whose session cookies are all gone closes.
    void cookiesChanged();
    void close();

    QUrl m_url;
    // The cookies the connection was opened with (its session); empty when it went without any.
    QList<QNetworkCookie> m_session;
    bool m_closed = false;
    Handler m_handler;
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer m_retry;
    QTimer m_silence;
    QByteArray m_buffer;
    QByteArray m_data;
    bool m_hasData = false;
    bool m_skipping = false; // the event being read is too large: its lines are dropped
    bool m_connected = false;
    bool m_lastWasCR = false;
    bool m_delivered = false; // the current connection has delivered an event
    QList<QVariantMap> m_pending;
    qint64 m_pendingBytes = 0;
    QList<qint64> m_pendingSizes;
    bool m_delivering = false;
    int m_droppedPushes = 0;
    int m_skippedEvents = 0;
    int m_attempts = 0;
    int m_firstRetryMs = kFirstRetryMs;
    int m_maxRetryMs = kMaxRetryMs;
    int m_delayMs = kFirstRetryMs;
};

} // namespace sdk
