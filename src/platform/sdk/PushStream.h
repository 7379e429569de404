#pragma once
// The push service's connection, as a vendor's client library keeps one: a long-lived GET of the push address
// carrying the device token, read as server-sent events ("text/event-stream"). The data of each event, a JSON
// object, is handed to the handler as a received push; events that cannot be read (no JSON object, a line too
// long) are skipped. When the connection is refused, drops or stays silent too long, it is made again after a
// delay that doubles each time (up to a limit) and starts over once a connection stands. Everything runs on the
// main thread without waiting: the network manager reads off it. The stream ends with its parent (the context the
// push service was given), and nothing reaches the handler after that.
#include <QByteArray>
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
    static constexpr int kMaxLineBytes = 256 * 1024;

    // Connects at once to `url` with "token" added to its query and the cookie store's cookies for it.
    PushStream(const QUrl &url, const QString &token, Handler handler, QObject *parent);
    ~PushStream() override;

    // Drops the connection and makes it again now, the delay starting over (the bound account changed).
    void restart();
    // Tests: shorter delays and silence limit.
    void setTimings(int firstRetryMs, int maxRetryMs, int silenceMs);

    QUrl url() const { return m_url; }
    bool isConnected() const { return m_connected; }
    // Connections made so far (the first one included).
    int attempts() const { return m_attempts; }
    // The delay before the next attempt (after a drop).
    int retryDelayMs() const { return m_delayMs; }

signals:
    void connectedChanged(bool connected);

private:
    void connectNow();
    void dropReply();
    // Whether the answer is a stream; refuses the connection when it is not.
    bool checkHeaders();
    void readAvailable();
    void finished();
    void lost();
    void takeLine(const QByteArray &line);
    void dispatch();
    void setConnected(bool connected);

    QUrl m_url;
    Handler m_handler;
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer m_retry;
    QTimer m_silence;
    QByteArray m_buffer;
    QByteArray m_data;
    bool m_hasData = false;
    bool m_connected = false;
    bool m_lastWasCR = false;
    int m_attempts = 0;
    int m_firstRetryMs = kFirstRetryMs;
    int m_maxRetryMs = kMaxRetryMs;
    int m_delayMs = kFirstRetryMs;
};

} // namespace sdk
