#pragma once
// The service's stand-in for running the app without the real server: the API's envelope over HTTP
// on 127.0.0.1, with seed data, keeping what the app saves for the run.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "Ownership.h"

namespace httplib { class Server; struct Request; struct Response; }

namespace demo {

// One request as the endpoint handlers see it: the query and the body's parameters merged.
struct Call {
    const httplib::Request &request;
    QVariantMap params;   // form fields and query pairs (form wins)
    QVariant json;        // a JSON body, when one was sent
    QString cookie(const QString &name) const;
};

// What an endpoint answers: an envelope, optionally with cookies to set; or a file's bytes (pictures).
struct Answer {
    QString status = "QZ00000";
    QString desc;
    QVariant data;
    QList<QByteArray> setCookies;
    QByteArray fileBody;        // sent as it is when fileType is set
    QByteArray fileType;
    static Answer ok(const QVariant &data = QVariant()) { return Answer{"QZ00000", "", data, {}, {}, {}}; }
    static Answer fail(const QString &status, const QString &desc)
    {
        return Answer{status, desc, QVariant(), {}, {}, {}};
    }
    // The refusals every endpoint gives: no member's session (given by the service for every member route, see
    // DemoService::addForMember), and a request the service turns down with a reason.
    static Answer notLoggedIn() { return fail(QStringLiteral("QZ99999"), QStringLiteral("请先登录")); }
    static Answer refuse(const QString &desc) { return fail(QStringLiteral("QZ10001"), desc); }
    static Answer file(const QByteArray &body, const QByteArray &type)
    {
        return Answer{"QZ00000", "", QVariant(), {}, body, type};
    }
};

class Store;

// The logged-in member a member route is handed.
struct Member {
    QVariantMap record; // as "member/currentUser.do" answers it
    QString phone;      // the owner of everything the member keeps
};

// An object a route's request names that must be the caller's own: the parameter (or JSON body key) it is in, and
// what it is. A field as "sender.id" is a key of a JSON object in the body; "ids" of several objects joined by ",".
struct ObjectField {
    QString field;
    Owned kind;
};

// A registered route as it was declared (tests walk them).
struct RouteInfo {
    QString path;
    bool needsMember = false;
    QList<ObjectField> objects;
};

// A file the service serves as it is (not an envelope), e.g. a stored upload.
struct FileAnswer {
    bool found = false;
    QByteArray contentType;
    QByteArray body;
};

class DemoService {
public:
    using Endpoint = std::function<Answer(const Call &)>;
    using MemberEndpoint = std::function<Answer(const Call &, const Member &)>;
    // Whether an endpoint runs under the service's one lock (the default: seed data is shared) or keeps its own
    // data safe itself (slow work such as password hashing must not hold up every other request).
    enum class Locking { Global, Own };

    // Threads serving connections: enough that hundreds of idle connections leave room for real requests.
    static constexpr int kWorkers = 600;
    // Seconds a connection may stay silent (before and between requests) or take to send a request.
    static constexpr int kIdleSeconds = 5;
    // Connections that may wait to be accepted.
    static constexpr int kBacklog = 1024;
    // Requests served on one kept-alive connection before it is closed.
    static constexpr int kKeepAliveRequests = 100;
    using FileEndpoint = std::function<FileAnswer(const Call &, const QString &name)>;
    // Largest request body taken; the endpoints set their own, lower limits.
    static constexpr size_t kMaxBodyBytes = 32 * 1024 * 1024;

    // Keeps its data in Store::defaultFolder() (TARN_DEMO_DATA, else the user's data directory).
    DemoService();
    // Keeps its data in `dataFolder` (made when missing).
    explicit DemoService(const QString &dataFolder);
    ~DemoService();
    // A route anyone may call; path as "member/login.do".
    void add(const QString &path, Endpoint endpoint, Locking locking = Locking::Global);
    // A route only a logged-in member may call: without a live session it answers Answer::notLoggedIn() and the
    // endpoint does not run; else the endpoint is handed the member. `objects` are what the request names that
    // must be the member's own (the endpoint looks them up with ownRow()).
    void addForMember(const QString &path, MemberEndpoint endpoint, QList<ObjectField> objects = {},
                      Locking locking = Locking::Global);
    // The same for an endpoint of the service's data: it is handed the store too.
    using MemberStoreEndpoint = Answer (*)(Store &, const Call &, const Member &);
    void addForMember(const QString &path, MemberStoreEndpoint endpoint, QList<ObjectField> objects = {},
                      Locking locking = Locking::Global);
    // Every route added with add() or addForMember(), by path.
    QList<RouteInfo> routes() const;
    // GET of "<prefix>/<name>" answered by the endpoint (404 when it finds nothing); prefix as "files/upload".
    void addFiles(const QString &prefix, FileEndpoint endpoint);
    // A path answered by the handler itself (no envelope, no lock): long-lived answers such as an event stream.
    using RawEndpoint = std::function<void(const Call &, httplib::Response &)>;
    void addRaw(const QString &path, RawEndpoint endpoint);
    // Whether stop() was called; long-lived answers end when it is.
    bool isStopping() const { return m_stopping.load(); }
    // Runs until stop() or the process ends; answers whether it could listen.
    bool listen(const QString &host, int port, const std::function<void(int)> &ready);
    // Ends a running listen() from any thread.
    void stop();

    std::mutex &lock() { return m_lock; } // handlers run on server threads; seed data is shared
    // The database; handlers use it under lock(), which every request holds.
    Store &store() { return *m_store; }

private:
    std::unique_ptr<Store> m_store;
    struct Route {
        Endpoint endpoint;
        Locking locking = Locking::Global;
        bool needsMember = false;
        QList<ObjectField> objects;
    };
    QMap<QString, Route> m_endpoints;
    QMap<QString, FileEndpoint> m_files;
    QMap<QString, RawEndpoint> m_raw;
    std::atomic<bool> m_stopping{false};
    std::mutex m_lock;
    std::mutex m_serverLock;
    httplib::Server *m_server = nullptr;
    bool m_stopped = false;
};

// The whole demo service inside a test process: listens on a free loopback port on its own thread.
//   demo::InProcess demo;            // every module registered, seed data fresh (an empty temporary folder)
//   demo::InProcess again(folder);   // the data kept in `folder`, as a restarted service would find it
//   fd::Settings::set("TARN_API_BASE_URL", demo.baseUrl().toUtf8());
class InProcess {
public:
    InProcess();
    explicit InProcess(const QString &dataFolder);
    ~InProcess();
    QString baseUrl() const; // "http://127.0.0.1:PORT"
    DemoService &service() { return *m_service; }
    QString dataFolder() const { return m_dataFolder; }

private:
    void start();

    std::unique_ptr<QTemporaryDir> m_temporary;
    QString m_dataFolder;
    std::unique_ptr<DemoService> m_service;
    std::thread m_thread;
    int m_port = 0;
};

QByteArray envelope(const QString &status, const QString &desc, const QVariant &data);

// Each module of the API lives in its own file and registers itself:
//   static void registerMember(DemoService &s) { s.add("member/login.do", ...); }
//   static demo::Module memberModule(registerMember);
struct Module {
    explicit Module(void (*registerFn)(DemoService &));
};
void registerAll(DemoService &service);

} // namespace demo
