#pragma once
// A client of the demo service a test runs (demo::InProcess), over plain HTTP on loopback as the demo tests talk
// to it: a login's session cookie, forms, JSON bodies and picture uploads, and the envelope each answer carries.
//   tarn::test::DemoClient client(demo.baseUrl());
//   const QString cookie = client.logIn();                        // "TARNSESSION=…"; "" when it got no session
//   const QVariantMap answer = client.post("order/get.do", {{"orderNo", orderNo}}, cookie);
#include <httplib.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tarn::test {

// One answer: its HTTP status (-1 when none came) and its envelope (empty when it is not one).
struct DemoReply {
    int http = -1;
    QVariantMap envelope;
};

class DemoClient {
public:
    static constexpr const char *kPhone = "13800138000"; // the demo account
    static constexpr const char *kPassword = "demo1234";

    // The client waits long for an answer, only to end a hung test: logins hash their passwords slowly on purpose.
    explicit DemoClient(const QString &baseUrl);
    httplib::Client &http() { return *m_client; }

    // The session cookie ("TARNSESSION=…") a login sets; "" when it sets none (refused, or no answer).
    QString logIn(const QString &phone = QString::fromLatin1(kPhone),
                  const QString &password = QString::fromLatin1(kPassword));

    // A form POST of `fields` (values as text, percent-encoded) to `path` ("order/my.do" or "/order/my.do").
    DemoReply postForm(const QString &path, const QVariantMap &fields, const QString &cookie = {});
    QVariantMap post(const QString &path, const QVariantMap &fields, const QString &cookie = {})
    {
        return postForm(path, fields, cookie).envelope;
    }
    // A form POST of a body already encoded ("page=1&rows=20").
    QVariantMap postEncoded(const QString &path, const std::string &body, const QString &cookie = {});
    // A POST of `body` as JSON.
    QVariantMap postJson(const QString &path, const QVariant &body, const QString &cookie = {});
    // "upload.do" of the bytes as a picture ("cargo.png"); the answer's envelope.
    QVariantMap upload(const QByteArray &bytes, const QString &cookie);
    // The address "upload.do" answers for the bytes; "" when it refused them.
    QString uploadedAddress(const QByteArray &bytes, const QString &cookie);

    // Logs in `attempts` times all at once, each on a connection of its own, so that the checks overlap (as a
    // guessing script makes them); the answers' statuses ("" for an attempt that got none).
    static QStringList logInAllAtOnce(const QString &baseUrl, const QString &phone, const QString &password,
                                      int attempts);

    // The request headers that carry the cookie (none for "").
    static httplib::Headers cookieHeaders(const QString &cookie);
    // The envelope of an answer's body; empty when it is not JSON.
    static QVariantMap envelopeOf(const std::string &body);
    static DemoReply replyOf(const httplib::Result &result);

private:
    std::unique_ptr<httplib::Client> m_client;
};

// A device's push connection ("push/stream?token=…" with the member's cookie), read on a thread of its own until
// the service ends it or the object goes.
class DemoStream {
public:
    DemoStream(const QString &baseUrl, const QString &cookie, const QString &token);
    ~DemoStream();
    DemoStream(const DemoStream &) = delete;
    DemoStream &operator=(const DemoStream &) = delete;

    int status() const { return m_status; } // the answer's HTTP status; 0 before it came
    bool ended() const { return m_ended; }
    QByteArray body();                       // what came so far

private:
    DemoClient m_client;
    std::thread m_thread;
    std::atomic<int> m_status{0};
    std::atomic<bool> m_ended{false};
    std::mutex m_lock;
    QByteArray m_body;
};

} // namespace tarn::test
