/*
 * Tests FakeService, the scripted HTTP service the other tests talk to. It records a request's
 * method, path, raw query, headers and body, which it form-decodes, parses as JSON or, for
 * multipart, keeps raw. It answers unknown paths with an envelope, plays the faults a Reply can
 * script (cut-off body, error status, delay, hang) and closes each connection after its answer.
 * Each test makes its own service, scripts paths with on(), drives requests through a real
 * QNetworkAccessManager with send, and then reads back last() and count().
 */
#include "support/FakeService.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace tarn::test;

namespace {
// What a reply left when it finished. finished stays false only if the reply never finished, even
// after the abort, and status is 0 when the reply carries no HTTP status.
struct Outcome {
    bool finished = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
};

// Sends any method through sendCustomRequest and waits up to abortAfterMs for it to finish. If it
// has not, it aborts the reply, which finishes it with OperationCanceledError, and then waits
// again so the outcome is filled in before returning. For example, the hang test passes 500, so
// its reply is aborted after half a second.
Outcome send(QNetworkAccessManager &nam, QNetworkRequest request, const QByteArray &method = "GET",
             const QByteArray &body = QByteArray(), int abortAfterMs = 30000)
{
    Outcome out;
    QNetworkReply *reply = nam.sendCustomRequest(request, method, body);
    // The slot copies everything out of the reply at finish, before deleteLater can free it.
    QObject::connect(reply, &QNetworkReply::finished, [&] {
        out.finished = true;
        out.error = reply->error();
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.body = reply->readAll();
    });
    if (!waitUntil([&] { return out.finished; }, abortAfterMs))
        reply->abort();
    waitUntil([&] { return out.finished; }, 30000);
    reply->deleteLater();
    return out;
}
} // namespace

TEST(FakeService, RecordsQueryHeadersAndFormBody)
{
    FakeService service;
    service.on("member/login.do", Reply::ok(QVariantMap{{"phone", "13800000000"}}));
    QNetworkAccessManager nam;
    // The raw query keeps %2520 and the empty api_key value as sent, while queryValue decodes
    // once: m reads a%20b.
    QNetworkRequest request(QUrl(service.baseUrl() + "/member/login.do?api_key=&sig=abc&m=a%2520b"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // The header is set as sig and read back as SIG, so header lookup ignores case.
    request.setRawHeader("sig", "abc");

    // Form decoding turns %26 into & and + into a space, so password reads a&b c, while body keeps
    // the bytes as they were sent.
    const Outcome out = send(nam, request, "POST", "phone=138&password=a%26b+c");

    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.status, 200);
    // Reply::ok wraps the map in the envelope with desc empty and status QZ00000, and the expected
    // text lists its keys alphabetically.
    EXPECT_EQ(out.body, R"({"data":{"phone":"13800000000"},"desc":"","status":"QZ00000"})");
    const RecordedRequest r = service.last("member/login.do");
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/member/login.do");
    EXPECT_EQ(r.rawQuery, "api_key=&sig=abc&m=a%2520b");
    EXPECT_EQ(r.queryValue("m"), "a%20b");
    EXPECT_EQ(r.header("SIG"), "abc");
    EXPECT_EQ(r.body, "phone=138&password=a%26b+c");
    EXPECT_EQ(r.form.value("password").toString(), "a&b c");
}

TEST(FakeService, KeepsMultipartBodiesRawAndParsesJson)
{
    FakeService service;
    QNetworkAccessManager nam;
    QNetworkRequest multipart(QUrl(service.baseUrl() + "/upload.do"));
    multipart.setRawHeader("Content-Type", "multipart/form-data; boundary=Boundary+ABC");
    const QByteArray body = "--Boundary+ABC\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--Boundary+ABC--\r\n";
    // A multipart body is recorded byte for byte, and its Content-Type is reported unchanged,
    // boundary included.
    send(nam, multipart, "POST", body);
    EXPECT_EQ(service.last("upload.do").body, body);
    EXPECT_EQ(service.last("upload.do").contentType(), "multipart/form-data; boundary=Boundary+ABC");

    QNetworkRequest json(QUrl(service.baseUrl() + "/order/save.do?&a=1"));
    json.setRawHeader("Content-Type", "application/json");
    // A query that starts with & is recorded as it stands, and the JSON body, with its line breaks
    // and indentation, is parsed into json.
    send(nam, json, "POST", "{\n    \"id\": \"7\"\n}");
    EXPECT_EQ(service.last("order/save.do").json.toMap().value("id").toString(), "7");
    EXPECT_EQ(service.last("order/save.do").rawQuery, "&a=1");
}

TEST(FakeService, UnknownPathGetsAnEnvelopeError)
{
    FakeService service;
    QNetworkAccessManager nam;
    // A path with no scripted reply gets 404 with the not-found status inside the JSON envelope.
    const Outcome out = send(nam, QNetworkRequest(QUrl(service.baseUrl() + "/nothing/here.do")));
    EXPECT_EQ(out.status, 404);
    EXPECT_TRUE(out.body.contains("\"status\":\"QZ40400\""));
}

TEST(FakeService, ScriptedFaults)
{
    FakeService service;
    // A 200-character value with cutOff set: the client sees the reply end with an error instead
    // of a complete body.
    service.on("cut.do", [] { Reply r = Reply::ok(QVariantMap{{"k", QString(200, 'x')}}); r.cutOff = true; return r; }());
    // A text reply comes back with its scripted status and body exactly as given, with no envelope
    // around them.
    service.on("status.do", Reply::text("<html>oops</html>", 500, "text/html"));
    // A slow server, the delay itself being under test: the answer never comes sooner.
    service.on("slow.do", [] { Reply r = Reply::ok(); r.delayMs = 300; return r; }());
    QNetworkAccessManager nam;

    const Outcome cut = send(nam, QNetworkRequest(QUrl(service.baseUrl() + "/cut.do")));
    EXPECT_TRUE(cut.finished);
    EXPECT_NE(cut.error, QNetworkReply::NoError);

    const Outcome failed = send(nam, QNetworkRequest(QUrl(service.baseUrl() + "/status.do")));
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.body, "<html>oops</html>");

    QElapsedTimer timer;
    timer.start();
    const Outcome slow = send(nam, QNetworkRequest(QUrl(service.baseUrl() + "/slow.do")));
    EXPECT_EQ(slow.status, 200);
    EXPECT_GE(timer.elapsed(), 290);
}

TEST(FakeService, HangNeverAnswersAndIsReleasedOnStop)
{
    // A handler that stopping did not release would hold the service's destructor for good.
    {
        FakeService service;
        service.on("hang.do", [] { Reply r; r.hang = true; return r; }());
        QNetworkAccessManager nam;
        // The 500 ms bound makes send abort the hanging reply, so it finishes as canceled, yet
        // count shows the service recorded the request it never answered.
        const Outcome out = send(nam, QNetworkRequest(QUrl(service.baseUrl() + "/hang.do")), "GET", {}, 500);
        EXPECT_EQ(out.error, QNetworkReply::OperationCanceledError);
        EXPECT_EQ(service.count("hang.do"), 1);
    }
}

TEST(FakeService, ClosesEachConnectionAfterItsAnswerSoItStopsAtOnce)
{
    // The service says "close" on each answer, so it has no kept-alive connection to wait out when it stops.
    QNetworkAccessManager nam; // outlives the service, with whatever connections it would keep
    {
        FakeService service;
        service.on("a.do", Reply::ok());
        // Three requests on the same manager; each answer's Connection header must read close,
        // compared case-insensitively through toLower.
        for (int i = 0; i < 3; ++i) {
            QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(service.baseUrl() + "/a.do")));
            bool done = false;
            QByteArray connection;
            QObject::connect(reply, &QNetworkReply::finished, [&] {
                done = true;
                connection = reply->rawHeader("Connection");
            });
            TARN_WAIT_UNTIL(done);
            EXPECT_EQ(connection.toLower(), "close");
            reply->deleteLater();
        }
        // All three requests reached the service, even though each answer closed its connection.
        EXPECT_EQ(service.count("a.do"), 3);
    }
}
