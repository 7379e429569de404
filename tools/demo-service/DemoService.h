#pragma once
// The service's stand-in for running the app without the real server: the API's envelope over HTTP
// on 127.0.0.1, with seed data, keeping what the app saves for the run.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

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
    static Answer file(const QByteArray &body, const QByteArray &type)
    {
        return Answer{"QZ00000", "", QVariant(), {}, body, type};
    }
};

class DemoService {
public:
    using Endpoint = std::function<Answer(const Call &)>;

    DemoService();
    void add(const QString &path, Endpoint endpoint); // path as "member/login.do"
    // Runs until stop() or the process ends; answers whether it could listen.
    bool listen(const QString &host, int port, const std::function<void(int)> &ready);
    // Ends a running listen() from any thread.
    void stop();

    std::mutex &lock() { return m_lock; } // handlers run on server threads; seed data is shared

private:
    QMap<QString, Endpoint> m_endpoints;
    std::mutex m_lock;
    std::mutex m_serverLock;
    httplib::Server *m_server = nullptr;
    bool m_stopped = false;
};

// The whole demo service inside a test process: listens on a free loopback port on its own thread.
//   demo::InProcess demo;            // every module registered, seed data fresh
//   qputenv("TARN_API_BASE_URL", demo.baseUrl().toUtf8());
class InProcess {
public:
    InProcess();
    ~InProcess();
    QString baseUrl() const; // "http://127.0.0.1:PORT"
    DemoService &service() { return *m_service; }

private:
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
