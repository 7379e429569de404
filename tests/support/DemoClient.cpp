/*
 * Speaks to the demo service over loopback HTTP through one httplib client per object, built from
 * the host and port of the base URL. Form, JSON and upload requests each pass their path through
 * demoPathOf, add the cookie through cookieHeaders and turn the result into a status and parsed
 * envelope through replyOf. logInAllAtOnce runs its attempts on threads that each build their own
 * client. DemoStream reads a push connection on a background thread that its destructor stops and
 * joins.
 */
#include "DemoClient.h"

#include <QJsonDocument>
#include <QStringList>
#include <QUrl>

#include <vector>

namespace tarn::test {

namespace {

// Gives httplib the absolute path it needs: "order/my.do" becomes "/order/my.do", while
// "/order/my.do" stays as it is.
std::string demoPathOf(const QString &path)
{
    return (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path).toStdString();
}

} // namespace

DemoClient::DemoClient(const QString &baseUrl)
{
    const QUrl base(baseUrl);
    // Only host and port are kept, so any path in baseUrl is dropped and every request path starts
    // from the server's root.
    m_client = std::make_unique<httplib::Client>(base.host().toStdString(), base.port());
    m_client->set_connection_timeout(30, 0);
    m_client->set_read_timeout(60, 0);
    m_client->set_write_timeout(60, 0);
}

QString DemoClient::logIn(const QString &phone, const QString &password)
{
    const auto res = m_client->Post("/member/login.do",
                                    QStringLiteral("phone=%1&password=%2")
                                        .arg(QString::fromLatin1(QUrl::toPercentEncoding(phone)),
                                             QString::fromLatin1(QUrl::toPercentEncoding(password)))
                                        .toStdString(),
                                    "application/x-www-form-urlencoded");
    // No answer at all gives "", the same as a refusal that sets no cookie.
    if (!res)
        return {};
    const std::string cookie = res->get_header_value("Set-Cookie");
    // Keeps only the name=value part before the first ';', so "A=b; Path=/; HttpOnly" yields
    // "A=b". With no Set-Cookie header, the empty value yields "".
    return QString::fromStdString(cookie.substr(0, cookie.find(';')));
}

DemoReply DemoClient::postForm(const QString &path, const QVariantMap &fields, const QString &cookie)
{
    QStringList parts;
    // Each key and value is percent-encoded on its own before joining with '=' and '&', so a '&'
    // inside a value cannot split a pair. The map iterates in key order.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(it.key())) + QLatin1Char('=')
                + QString::fromLatin1(QUrl::toPercentEncoding(it.value().toString()));
    return replyOf(m_client->Post(demoPathOf(path), cookieHeaders(cookie), parts.join(QLatin1Char('&')).toStdString(),
                                  "application/x-www-form-urlencoded"));
}

QVariantMap DemoClient::postEncoded(const QString &path, const std::string &body, const QString &cookie)
{
    return replyOf(m_client->Post(demoPathOf(path), cookieHeaders(cookie), body, "application/x-www-form-urlencoded"))
        .envelope;
}

QVariantMap DemoClient::postJson(const QString &path, const QVariant &body, const QString &cookie)
{
    return replyOf(m_client->Post(demoPathOf(path), cookieHeaders(cookie),
                                  QJsonDocument::fromVariant(body).toJson().toStdString(), "application/json"))
        .envelope;
}

QVariantMap DemoClient::upload(const QByteArray &bytes, const QString &cookie)
{
    const httplib::MultipartFormDataItems items{{"cargo", bytes.toStdString(), "cargo.png", "image/png"}};
    return replyOf(m_client->Post("/upload.do", cookieHeaders(cookie), items)).envelope;
}

QString DemoClient::uploadedAddress(const QByteArray &bytes, const QString &cookie)
{
    // A refused upload, a missing data object or a missing source_path all fall through to an
    // empty string.
    return upload(bytes, cookie).value(QStringLiteral("data")).toMap().value(QStringLiteral("source_path")).toString();
}

QStringList DemoClient::logInAllAtOnce(const QString &baseUrl, const QString &phone, const QString &password,
                                       int attempts)
{
    // Each thread counts itself in and then spins until all have, a barrier that makes the
    // requests start as close together as possible.
    std::atomic<int> ready{0};
    // Sized up front so that each thread writes only its own slot and needs no lock. A slot left
    // default stays "" when that attempt got no answer.
    std::vector<QString> statuses(static_cast<size_t>(attempts));
    std::vector<std::thread> threads;
    for (int i = 0; i < attempts; ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            while (ready.load() < attempts)
                std::this_thread::yield();
            // Time enough for every check, however busy the machine: an attempt that timed out would tell nothing.
            DemoClient own(baseUrl);
            const httplib::Params form{{"phone", phone.toStdString()}, {"password", password.toStdString()}};
            // Uses httplib's own form encoding rather than logIn, since logIn reads only the
            // cookie and this needs each answer's status.
            if (const auto res = own.http().Post("/member/login.do", form))
                statuses[size_t(i)] = envelopeOf(res->body).value(QStringLiteral("status")).toString();
        });
    }
    for (std::thread &t : threads)
        t.join();
    return QStringList(statuses.begin(), statuses.end());
}

httplib::Headers DemoClient::cookieHeaders(const QString &cookie)
{
    httplib::Headers headers;
    // An empty cookie means no Cookie header at all, not an empty one.
    if (!cookie.isEmpty())
        headers.emplace("Cookie", cookie.toStdString());
    return headers;
}

QVariantMap DemoClient::envelopeOf(const std::string &body)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).toVariant().toMap();
}

DemoReply DemoClient::replyOf(const httplib::Result &result)
{
    // A failed request (no connection or a timeout) gives http -1 and an empty envelope, the
    // DemoReply defaults.
    if (!result)
        return {};
    return DemoReply{result->status, envelopeOf(result->body)};
}

DemoStream::DemoStream(const QString &baseUrl, const QString &cookie, const QString &token) : m_client(baseUrl)
{
    // A stream may stay silent between pushes for longer than a request's answer takes.
    m_client.http().set_read_timeout(120, 0);
    const std::string path = "/push/stream?token=" + token.toStdString();
    // The headers are built once, before the thread starts, so the thread owns a copy and never
    // touches cookie.
    m_thread = std::thread([this, path, headers = DemoClient::cookieHeaders(cookie)] {
        m_client.http().Get(
            path.c_str(), headers,
            [this](const httplib::Response &res) {
                // Stored when the response headers arrive, before any body, so status() can turn
                // non-zero while the stream is still open.
                m_status = res.status;
                return true;
            },
            [this](const char *data, size_t n) {
                // The lock pairs with body(), which copies m_body on the test's thread while this
                // one appends.
                std::lock_guard guard(m_lock);
                m_body.append(data, qsizetype(n));
                return true;
            });
        // Set whether the service closed the stream, the request failed or the destructor stopped
        // the client.
        m_ended = true;
    });
}

DemoStream::~DemoStream()
{
    // Stopping the client first ends the blocking Get. Joining without it would wait until the
    // service closed the stream.
    m_client.http().stop();
    m_thread.join();
}

QByteArray DemoStream::body()
{
    std::lock_guard guard(m_lock);
    return m_body;
}

} // namespace tarn::test
