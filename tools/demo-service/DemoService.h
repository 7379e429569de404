#pragma once
// The service's stand-in for running the app without the real server: the API's envelope over HTTP
// on 127.0.0.1, with seed data, keeping what the app saves for the run.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <mutex>

namespace httplib { class Server; struct Request; struct Response; }

namespace demo {

// One request as the endpoint handlers see it: the query and the body's parameters merged.
struct Call {
    const httplib::Request &request;
    QVariantMap params;   // form fields and query pairs (form wins)
    QVariant json;        // a JSON body, when one was sent
    QString cookie(const QString &name) const;
};

// What an endpoint answers: an envelope, optionally with cookies to set.
struct Answer {
    QString status = "QZ00000";
    QString desc;
    QVariant data;
    QList<QByteArray> setCookies;
    static Answer ok(const QVariant &data = QVariant()) { return Answer{"QZ00000", "", data, {}}; }
    static Answer fail(const QString &status, const QString &desc) { return Answer{status, desc, QVariant(), {}}; }
};

class DemoService {
public:
    using Endpoint = std::function<Answer(const Call &)>;

    DemoService();
    void add(const QString &path, Endpoint endpoint); // path as "member/login.do"
    // Runs until the process ends; answers whether it could listen.
    bool listen(const QString &host, int port, const std::function<void(int)> &ready);

    std::mutex &lock() { return m_lock; } // handlers run on server threads; seed data is shared

private:
    QMap<QString, Endpoint> m_endpoints;
    std::mutex m_lock;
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
