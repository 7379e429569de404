/*
 * Runs an httplib server on a background thread that routes every method and path to one handler.
 * The handler turns each request into a RecordedRequest and stores it, then asks answer() for the
 * Reply scripted for its path. It then plays out the reply's timing mode (hang, gate, delay) and
 * body mode (drip, endless chunks, cut-off or plain). Routes, the fallback, recorded requests and
 * the stopping flag share m_mutex. The condition variable m_released wakes any waiting answer once
 * the destructor sets m_stopping, so teardown does not wait out a scripted stall.
 */
#include "support/FakeService.h"
#include "support/TestSupport.h"

#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>

namespace tarn::test {

namespace {
// Multipart bodies are read raw: the content type is renamed before httplib would parse the parts.
constexpr const char *kHiddenType = "X-Tarn-Original-Content-Type";

bool pathMatches(const QString &requestPath, QString route)
{
    // A route "/login.do" or "login.do" becomes "login.do". It then matches "/login.do" and
    // "/member/login.do" but not "/xlogin.do", because the "/" is part of the suffix.
    if (route.startsWith('/'))
        route.remove(0, 1);
    return requestPath == "/" + route || requestPath.endsWith("/" + route);
}
} // namespace

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray RecordedRequest::queryValue(const QByteArray &key) const
{
    // Keys and values are percent-decoded, but '+' is left as it is. A bare key such as "flag"
    // answers an empty value, the same as a missing key.
    for (const QByteArray &pair : rawQuery.split('&')) {
        const int eq = pair.indexOf('=');
        const QByteArray k = eq < 0 ? pair : pair.left(eq);
        if (QByteArray::fromPercentEncoding(k) == key)
            return eq < 0 ? QByteArray() : QByteArray::fromPercentEncoding(pair.mid(eq + 1));
    }
    return {};
}

QByteArray toJson(const QVariant &value)
{
    // An invalid or null QVariant becomes the JSON literal null rather than an empty body.
    if (!value.isValid() || value.isNull())
        return "null";
    // Wrap in an array so that scalars are written as JSON too, then drop the brackets.
    const QByteArray array = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    // For 5 the array text is "[5]", and dropping its first and last byte leaves "5". Objects and
    // arrays come out as themselves, since Compact adds no surrounding whitespace.
    return array.mid(1, array.size() - 2);
}

Reply Reply::envelope(const QString &status, const QString &desc, const QVariant &data)
{
    QJsonObject object;
    object.insert("status", status);
    object.insert("desc", desc);
    // A null data field keeps the key present with a JSON null, so the body always carries all
    // three keys.
    object.insert("data", data.isValid() && !data.isNull() ? QJsonValue::fromVariant(data) : QJsonValue(QJsonValue::Null));
    Reply reply;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

Reply Reply::json(const QVariant &value, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = toJson(value);
    return reply;
}

Reply Reply::text(const QByteArray &body, int status, const QByteArray &contentType)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}

FakeService::FakeService() : m_server(std::make_unique<httplib::Server>())
{
    // Unrouted requests get a 404 carrying an envelope that names the path, so a test that forgot
    // a route can see which one.
    m_fallback = [](const RecordedRequest &r) {
        Reply reply = Reply::envelope("QZ40400", "no such endpoint: " + r.path);
        reply.status = 404;
        return reply;
    };

    // Runs before httplib would parse a multipart body. The real type is parked under kHiddenType
    // and Content-Type is set to octet-stream, so req.body keeps the raw bytes. Returning
    // Unhandled lets routing go on to the handler below.
    m_server->set_pre_routing_handler([](const httplib::Request &req, httplib::Response &) {
        auto &request = const_cast<httplib::Request &>(req);
        auto it = request.headers.find("Content-Type");
        if (it != request.headers.end() && it->second.rfind("multipart/", 0) == 0) {
            request.headers.emplace(kHiddenType, it->second);
            it->second = "application/octet-stream";
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    auto handle = [this](const httplib::Request &req, httplib::Response &res) {
        RecordedRequest r;
        r.method = QString::fromStdString(req.method);
        const QByteArray target = QByteArray::fromStdString(req.target);
        const int q = target.indexOf('?');
        // The path is the target before '?', percent-decoded as UTF-8. The query stays raw so that
        // queryValue can decode it pair by pair.
        r.path = QString::fromUtf8(QByteArray::fromPercentEncoding(q < 0 ? target : target.left(q)));
        r.rawQuery = q < 0 ? QByteArray() : target.mid(q + 1);
        QByteArray originalType;
        for (const auto &[name, value] : req.headers) {
            // The parked header is not recorded. Its value goes back into Content-Type below, so a
            // test sees the multipart type as sent.
            if (name == kHiddenType) {
                originalType = QByteArray::fromStdString(value);
                continue;
            }
            r.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
        }
        if (!originalType.isEmpty()) {
            for (auto &h : r.headers)
                if (h.first.compare("Content-Type", Qt::CaseInsensitive) == 0)
                    h.second = originalType;
        }
        r.body = QByteArray::fromStdString(req.body);
        const QString type = r.contentType();
        if (type.startsWith("application/x-www-form-urlencoded")) {
            // QUrlQuery does not read '+' as a space, so it is turned into one first. A literal
            // '+' sent as %2B still survives decoding.
            QUrlQuery query(QString::fromUtf8(QByteArray(r.body).replace('+', ' ')));
            for (const auto &item : query.queryItems(QUrl::FullyDecoded))
                r.form.insert(item.first, item.second);
        } else if (!r.body.isEmpty()) {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(r.body, &error);
            if (error.error == QJsonParseError::NoError)
                r.json = doc.toVariant();
        }

        {
            std::lock_guard lock(m_mutex);
            // Recorded before the reply is chosen or delayed, so waitForRequests already sees a
            // request that is still being held.
            m_requests.push_back(r);
        }
        const Reply reply = answer(r);
        // Increments m_answered whenever the handler leaves from here on, whichever branch
        // returns, including a hang released at shutdown.
        struct Count
        {
            std::atomic<int> &n;
            ~Count() { ++n; }
        } count{m_answered};

        std::unique_lock lock(m_mutex);
        if (reply.hang) {
            // A hang waits only for shutdown. The 503 is then what a still-connected client would
            // receive.
            m_released.wait(lock, [this] { return m_stopping; });
            res.status = 503;
            return;
        }
        if (reply.gate) {
            // The ceiling only ends a hung test; opening the gate is seen within a few milliseconds.
            const auto ceiling = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            // The gate is a bare atomic with no wakeup of its own. The wait therefore re-checks it
            // every 2 ms until it opens, the service stops or 60 seconds pass.
            while (!m_stopping && !reply.gate->load() && std::chrono::steady_clock::now() < ceiling)
                m_released.wait_for(lock, std::chrono::milliseconds(2));
        }
        if (reply.delayMs > 0)
            m_released.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return m_stopping; });
        // Unlocked before the body is written, so a slow client never blocks other requests or
        // route changes.
        lock.unlock();

        res.status = reply.status;
        for (const auto &h : reply.headers)
            res.set_header(h.first.toStdString(), h.second.toStdString());
        const std::string body = reply.body.toStdString();
        const std::string contentType = reply.contentType.toStdString();
        // Called when the response goes; once, should httplib copy it.
        auto streamEnded = [this, once = std::make_shared<std::once_flag>()](bool) {
            std::call_once(*once, [this] { --m_openStreams; });
        };
        if (reply.dripMs > 0) {
            const int dripMs = reply.dripMs;
            ++m_openStreams;
            // The full length is announced up front, and httplib calls the provider again with the
            // next offset after each byte. A 10-byte body with dripMs 50 therefore takes about
            // half a second.
            res.set_content_provider(body.size(), contentType,
                [this, body, dripMs](size_t offset, size_t, httplib::DataSink &sink) {
                    {
                        std::unique_lock lock(m_mutex);
                        // wait_for with a predicate returns true only when m_stopping is set,
                        // which ends the stream instead of sending the byte.
                        if (m_released.wait_for(lock, std::chrono::milliseconds(dripMs), [this] { return m_stopping; }))
                            return false;
                    }
                    // A failed write means the client has gone. That ends the provider and,
                    // through streamEnded, drops the open-stream count.
                    if (!sink.write(body.data() + offset, 1))
                        return false;
                    ++m_streamed;
                    return true;
                },
                streamEnded);
        } else if (reply.endlessChunkBytes > 0) {
            const std::string chunk(size_t(reply.endlessChunkBytes), 'x');
            ++m_openStreams;
            // No length is announced, and the same chunk is written on every call until the client
            // stops reading or the service stops.
            res.set_chunked_content_provider(contentType, [this, chunk](size_t, httplib::DataSink &sink) {
                {
                    std::lock_guard lock(m_mutex);
                    if (m_stopping)
                        return false;
                }
                if (!sink.is_writable() || !sink.write(chunk.data(), chunk.size()))
                    return false;
                m_streamed += qint64(chunk.size());
                return true;
            },
            streamEnded);
        } else if (reply.cutOff) {
            // A 10-byte body announces 10 and sends 5. Returning false closes the connection, so
            // the client sees a truncated body.
            res.set_content_provider(body.size(), contentType,
                [body](size_t, size_t, httplib::DataSink &sink) {
                    sink.write(body.data(), body.size() / 2);
                    return false; // closes the connection before the announced length
                });
        } else {
            res.set_content(body, contentType);
        }
    };
    // One handler serves every method and path; routing by path happens in answer(), not in
    // httplib.
    m_server->Get(".*", handle);
    m_server->Post(".*", handle);
    m_server->Put(".*", handle);
    m_server->Delete(".*", handle);
    m_server->Patch(".*", handle);

    // Answers go out at once rather than waiting on the client's delayed acknowledgement.
    m_server->set_tcp_nodelay(true);
    // One request per connection ("Connection: close"): a client that keeps its connections open never holds the
    // service's stop until a keep-alive time-out.
    m_server->set_keep_alive_max_count(1);
    // A non-positive port means binding failed, and the wait below is then skipped rather than
    // spinning forever.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() is a no-op until the server runs: a service destroyed at once would otherwise never stop.
    while (m_port > 0 && !m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeService::~FakeService()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so that a waiter checking m_stopping under it cannot miss the change
        // before notify_all.
        m_stopping = true;
    }
    // Wakes hung, gated, delayed and dripping answers first, so their handlers return and the
    // workers can finish while stop() shuts the server down.
    m_released.notify_all();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

QString FakeService::baseUrl() const { return QString("http://127.0.0.1:%1").arg(m_port); }

void FakeService::on(const QString &path, const Reply &reply)
{
    on(path, Handler([reply](const RecordedRequest &) { return reply; }));
}

void FakeService::on(const QString &path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    for (auto &route : m_routes) {
        // Only an identical path string replaces a route. "login.do" and "/login.do" are kept as
        // two routes that match the same requests.
        if (route.first == path) {
            route.second = std::move(handler);
            return;
        }
    }
    m_routes.emplace_back(path, std::move(handler));
}

void FakeService::setFallback(Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_fallback = std::move(handler);
}

Reply FakeService::answer(const RecordedRequest &request)
{
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        handler = m_fallback;
        // No break: when several routes match, the last one added wins, and the fallback answers
        // only when none does.
        for (const auto &route : m_routes)
            if (pathMatches(request.path, route.first))
                handler = route.second;
    }
    // Called outside the lock, so a handler may itself call on(), requests() or count() without
    // deadlocking on m_mutex.
    return handler(request);
}

std::vector<RecordedRequest> FakeService::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<RecordedRequest> FakeService::requests(const QString &path) const
{
    std::lock_guard lock(m_mutex);
    std::vector<RecordedRequest> out;
    for (const auto &r : m_requests)
        if (path.isEmpty() || pathMatches(r.path, path))
            out.push_back(r);
    return out;
}

int FakeService::count(const QString &path) const { return int(requests(path).size()); }

RecordedRequest FakeService::last(const QString &path) const
{
    const auto list = requests(path);
    // With no match, returns a default RecordedRequest with an empty method and path.
    return list.empty() ? RecordedRequest() : list.back();
}

void FakeService::clear()
{
    std::lock_guard lock(m_mutex);
    // Only the recorded requests are dropped; routes and the fallback stay.
    m_requests.clear();
}

bool FakeService::waitForRequests(int n, const QString &path, int timeoutMs) const
{
    // Re-checks count(), which locks for each check, until n is reached or timeoutMs elapses.
    return waitUntil([&] { return count(path) >= n; }, timeoutMs);
}

} // namespace tarn::test
