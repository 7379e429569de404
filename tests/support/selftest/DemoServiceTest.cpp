/*
 * Checks the in-process demo service: a POST to a path it does not serve is answered with status
 * 404 and a JSON envelope whose description does not repeat the path. A second service can then
 * start in the same process after the first has stopped.
 */
#include "DemoService.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace tarn::test;

namespace {
// Posts a fixed form body on a fresh network manager and runs the event loop until the reply
// finishes, with waitUntil given a bound of 30000. The HTTP status goes into *status, and the body
// comes back parsed as a JSON object; a body that is not a JSON object gives an empty one.
QJsonObject post(const QString &url, int *status)
{
    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply *reply = nam.post(request, QByteArray("a=1"));
    bool done = false;
    QObject::connect(reply, &QNetworkReply::finished, [&] { done = true; });
    waitUntil([&] { return done; }, 30000);
    *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return body;
}
} // namespace

TEST(DemoService, UnknownEndpointAnswersAnEnvelopeAndStopsCleanly)
{
    // Each round builds its own demo::InProcess and destroys it at the end of the loop body, so
    // the second round starts a new service after the first one's destructor has run.
    for (int round = 0; round < 2; ++round) { // a second service in the same process after the first stopped
        demo::InProcess demo;
        int status = 0;
        const QJsonObject body = post(demo.baseUrl() + "/no/such.do", &status);
        EXPECT_EQ(status, 404);
        EXPECT_EQ(body.value("status").toString(), "QZ40400");
        EXPECT_FALSE(body.value("desc").toString().isEmpty());
        EXPECT_FALSE(body.value("desc").toString().contains("no/such.do")); // the path is not echoed
        EXPECT_TRUE(body.contains("data"));
    }
}
