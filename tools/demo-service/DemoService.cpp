#include "DemoService.h"

#include "DemoSessions.h"
#include "DemoStore.h"

#include <httplib.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <future>
#include <thread>

namespace demo {

QString Call::cookie(const QString &name) const
{
    const QString header = QString::fromStdString(request.get_header_value("Cookie"));
    for (const QString &part : header.split(';')) {
        const QString item = part.trimmed();
        const int eq = item.indexOf('=');
        if (eq > 0 && item.left(eq) == name)
            return item.mid(eq + 1);
    }
    return {};
}

QByteArray envelope(const QString &status, const QString &desc, const QVariant &data)
{
    QJsonObject object;
    object.insert("status", status);
    object.insert("desc", desc);
    object.insert("data", data.isValid() && !data.isNull() ? QJsonValue::fromVariant(data) : QJsonValue(QJsonValue::Null));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

DemoService::DemoService() : DemoService(Store::defaultFolder()) {}

DemoService::DemoService(const QString &dataFolder) : m_store(std::make_unique<Store>(dataFolder)) {}

DemoService::~DemoService() = default;

void DemoService::add(const QString &path, Endpoint endpoint, Locking locking)
{
    m_endpoints.insert(path, Route{std::move(endpoint), locking, false, {}});
}

void DemoService::addForMember(const QString &path, MemberEndpoint endpoint, QList<ObjectField> objects,
                               Locking locking)
{
    // The session is looked up where the endpoint runs (under the lock when it takes it), as its first step.
    auto checked = [endpoint = std::move(endpoint)](const Call &call) {
        const QVariantMap record = Sessions::instance().memberOf(call);
        if (record.isEmpty())
            return Answer::notLoggedIn();
        return endpoint(call, Member{record, record.value(QStringLiteral("phone")).toString()});
    };
    m_endpoints.insert(path, Route{std::move(checked), locking, true, std::move(objects)});
}

void DemoService::addForMember(const QString &path, MemberStoreEndpoint endpoint, QList<ObjectField> objects,
                               Locking locking)
{
    Store *store = m_store.get();
    addForMember(
        path, [store, endpoint](const Call &call, const Member &member) { return endpoint(*store, call, member); },
        std::move(objects), locking);
}

QList<RouteInfo> DemoService::routes() const
{
    QList<RouteInfo> list;
    for (auto it = m_endpoints.cbegin(); it != m_endpoints.cend(); ++it)
        list.append(RouteInfo{it.key(), it->needsMember, it->objects});
    return list;
}

void DemoService::addFiles(const QString &prefix, FileEndpoint endpoint) { m_files.insert(prefix, std::move(endpoint)); }

void DemoService::addRaw(const QString &path, RawEndpoint endpoint) { m_raw.insert(path, std::move(endpoint)); }

bool DemoService::listen(const QString &host, int port, const std::function<void(int)> &ready)
{
    httplib::Server server;
    auto handle = [this](const httplib::Request &req, httplib::Response &res) {
        QString path = QString::fromStdString(req.path);
        while (path.startsWith('/'))
            path.remove(0, 1);
        Call call{req, {}, {}};
        for (const auto &[key, value] : req.params)
            call.params.insert(QString::fromStdString(key), QString::fromStdString(value));
        for (const auto &[key, file] : req.files)
            call.params.insert(QString::fromStdString(key), QByteArray::fromStdString(file.content));
        const std::string type = req.get_header_value("Content-Type");
        if (type.rfind("application/json", 0) == 0) {
            const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
            call.json = doc.toVariant();
        }

        if (auto raw = m_raw.find(path); raw != m_raw.end()) {
            raw.value()(call, res);
            return;
        }

        if (req.method == "GET") {
            const int slash = path.lastIndexOf('/');
            auto file = slash > 0 ? m_files.find(path.left(slash)) : m_files.end();
            if (file != m_files.end()) {
                FileAnswer found;
                {
                    std::lock_guard guard(m_lock);
                    found = file.value()(call, path.mid(slash + 1));
                }
                if (!found.found) {
                    res.status = 404;
                    return;
                }
                res.set_content(found.body.toStdString(), found.contentType.toStdString());
                return;
            }
        }

        Answer answer;
        auto it = m_endpoints.find(path);
        if (it == m_endpoints.end()) {
            // The path is not echoed: an error answer carries nothing the caller sent.
            answer = Answer::fail("QZ40400", "接口不存在");
            res.status = 404;
        } else if (it->locking == Locking::Own) {
            answer = it->endpoint(call);
        } else {
            std::lock_guard guard(m_lock);
            answer = it->endpoint(call);
        }
        for (const QByteArray &cookie : answer.setCookies)
            res.set_header("Set-Cookie", cookie.toStdString());
        if (!answer.fileType.isEmpty()) {
            res.set_content(answer.fileBody.toStdString(), answer.fileType.toStdString());
            return;
        }
        res.set_content(envelope(answer.status, answer.desc, answer.data).toStdString(),
                        "application/json;charset=UTF-8");
    };
    server.set_payload_max_length(kMaxBodyBytes);
    server.Get(".*", handle);
    server.Post(".*", handle);
    // Idle connections give their worker back after a while, and there are workers enough for many of them.
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server.set_read_timeout(kIdleSeconds, 0);
    server.set_write_timeout(kIdleSeconds, 0);
    server.set_keep_alive_timeout(kIdleSeconds);
    server.set_keep_alive_max_count(kKeepAliveRequests);
    // The library answers a body over its limit by itself, with a bare 413: give it the envelope too.
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request &, httplib::Response &res) {
            if (res.status != 413)
                return httplib::Server::HandlerResponse::Unhandled;
            res.set_content(envelope("QZ41300", QStringLiteral("提交的内容过大"), QVariant()).toStdString(),
                            "application/json;charset=UTF-8");
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        res.status = 500;
        res.set_content(envelope("QZ50000", "服务器内部错误", QVariant()).toStdString(), "application/json;charset=UTF-8");
    });
    // The library listens with a queue of 5 pending connections: a burst of clients (a person's app opens several
    // at once, or many linger idle) then waits out TCP's one-second retry. The queue is made longer once bound.
    // Answers go out as two writes (headers, then body); with Nagle's rule the body waits for the client's delayed
    // acknowledgement, about 40 ms per answer on a kept-alive connection. TCP_NODELAY set on the listening socket
    // is inherited by every accepted connection (Linux), the long-lived ones included.
    socket_t listening = INVALID_SOCKET;
    server.set_tcp_nodelay(true);
    server.set_socket_options([&listening](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        listening = sock;
    });
    const int bound = port > 0 ? (server.bind_to_port(host.toStdString(), port) ? port : -1)
                               : server.bind_to_any_port(host.toStdString());
    if (bound <= 0)
        return false;
    if (listening != INVALID_SOCKET)
        ::listen(listening, kBacklog);
    {
        std::lock_guard guard(m_serverLock);
        if (m_stopped)
            return true;
        m_server = &server;
    }
    ready(bound);
    const bool ok = server.listen_after_bind();
    std::lock_guard guard(m_serverLock);
    m_server = nullptr;
    return ok;
}

void DemoService::stop()
{
    std::lock_guard guard(m_serverLock);
    m_stopped = true;
    m_stopping = true;
    if (!m_server)
        return;
    // stop() is ignored until the server loop runs; a service stopped right after it bound would go on serving.
    for (int i = 0; i < 2000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_server->stop();
}

InProcess::InProcess() : m_temporary(std::make_unique<QTemporaryDir>())
{
    m_dataFolder = m_temporary->path();
    start();
}

InProcess::InProcess(const QString &dataFolder) : m_dataFolder(dataFolder) { start(); }

void InProcess::start()
{
    m_service = std::make_unique<DemoService>(m_dataFolder);
    registerAll(*m_service);
    std::promise<int> bound;
    auto port = bound.get_future();
    m_thread = std::thread([this, &bound] {
        bool reported = false;
        const bool ok = m_service->listen("127.0.0.1", 0, [&](int p) {
            reported = true;
            bound.set_value(p);
        });
        if (!ok && !reported)
            bound.set_value(-1);
    });
    m_port = port.get();
    // listen() has bound but may not accept yet; connections queue in the backlog meanwhile.
}

InProcess::~InProcess()
{
    m_service->stop();
    if (m_thread.joinable())
        m_thread.join();
}

QString InProcess::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

} // namespace demo
