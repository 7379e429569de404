#pragma once
// A real HTTP server on 127.0.0.1 that stands in for the service in tests. It records every request
// and answers each path with a scripted reply (envelope, any status, delays, hangs, broken bodies).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib { class Server; }

namespace tarn::test {

struct RecordedRequest {
    QString method;
    QString path;                               // e.g. "/member/login.do"
    QByteArray rawQuery;                        // the query text exactly as sent, without '?'
    QList<QPair<QByteArray, QByteArray>> headers; // in arrival order; names as sent
    QByteArray body;                            // raw bytes, also for multipart bodies
    QVariantMap form;                           // decoded form body (application/x-www-form-urlencoded)
    QVariant json;                              // parsed JSON body, when the body is JSON

    QByteArray header(const QByteArray &name) const; // case-insensitive, first match, empty if none
    bool hasHeader(const QByteArray &name) const;
    QString contentType() const { return QString::fromUtf8(header("Content-Type")); }
    QByteArray queryValue(const QByteArray &key) const; // percent-decoded value of the first pair with this key
};

// Holds the answers given to it until it is opened (or goes): the test, not the clock, decides when a slow answer
// comes, so a request is surely still pending while the test runs the event loop.
class Gate {
public:
    Gate() = default;
    ~Gate() { open(); }
    Gate(const Gate &) = delete;
    Gate &operator=(const Gate &) = delete;
    void open() { m_open->store(true); }
    std::shared_ptr<const std::atomic<bool>> handle() const { return m_open; }

private:
    std::shared_ptr<std::atomic<bool>> m_open = std::make_shared<std::atomic<bool>>(false);
};

struct Reply {
    int status = 200;
    QByteArray contentType = "application/json;charset=UTF-8";
    QByteArray body;
    int delayMs = 0;     // wait before answering
    std::shared_ptr<const std::atomic<bool>> gate; // answer only once this gate is open (see Gate::handle)
    bool hang = false;   // never answer (released when the service stops)
    bool cutOff = false; // announce the full length, send half the body, close the connection
    int dripMs = 0;      // announce the full length, then send the body one byte every dripMs milliseconds
    int endlessChunkBytes = 0; // a chunked answer of chunks of this size that never ends (until the client goes)
    QList<QPair<QByteArray, QByteArray>> headers; // extra response headers (e.g. Set-Cookie)

    // {"status": status, "desc": desc, "data": data}; a null QVariant data is written as JSON null.
    static Reply envelope(const QString &status, const QString &desc = QString(), const QVariant &data = QVariant());
    static Reply ok(const QVariant &data = QVariant()) { return envelope("QZ00000", "", data); }
    static Reply json(const QVariant &value, int status = 200);
    static Reply text(const QByteArray &body, int status = 200, const QByteArray &contentType = "text/plain");
};

QByteArray toJson(const QVariant &value);

class FakeService {
public:
    using Handler = std::function<Reply(const RecordedRequest &)>;

    FakeService();   // starts listening on 127.0.0.1 at a free port
    ~FakeService();  // releases hanging requests and stops
    FakeService(const FakeService &) = delete;
    FakeService &operator=(const FakeService &) = delete;

    int port() const { return m_port; }
    QString baseUrl() const; // "http://127.0.0.1:<port>"

    // Answers requests whose path ends with "/" + path (a leading "/" in `path` is ignored).
    void on(const QString &path, const Reply &reply);
    void on(const QString &path, Handler handler);
    // Answer for paths without a route; by default 404 with an envelope "QZ40400".
    void setFallback(Handler handler);

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests(const QString &path) const;
    int count(const QString &path = QString()) const;
    RecordedRequest last(const QString &path = QString()) const; // empty request when none
    void clear();
    // Bytes of dripping and endless answers written to clients so far.
    qint64 streamedBytes() const { return m_streamed.load(); }
    // Requests whose answer the service has begun to send (after its delay), also to a client that had gone.
    int answered() const { return m_answered.load(); }
    // Dripping and endless answers still being written (each ends when its client goes).
    int openStreams() const { return m_openStreams.load(); }

    // Waits, running the event loop, until at least n requests (for the path) arrived.
    bool waitForRequests(int n, const QString &path = QString(), int timeoutMs = 30000) const;

private:
    Reply answer(const RecordedRequest &request);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_stopping = false;
    std::vector<std::pair<QString, Handler>> m_routes;
    Handler m_fallback;
    std::vector<RecordedRequest> m_requests;
    std::atomic<qint64> m_streamed{0};
    std::atomic<int> m_openStreams{0};
    std::atomic<int> m_answered{0};
};

} // namespace tarn::test
