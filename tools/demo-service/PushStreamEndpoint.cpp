// "/push/stream": a device's push connection. The device sends its registered token ("token", hexadecimal) and
// the session cookie of its member, whose pushes it then receives as server-sent events until it goes (or
// connects again). A comment line every few seconds keeps idle connections alive and lets either side see a dead
// one. Without a member's session the stream is refused (401), as a push service refuses an unbound device; past
// the streams a session, a member or the service may keep it is refused (429). A stream ends with its session.
#include <httplib.h>

#include <QRegularExpression>

#include "DemoService.h"
#include "DemoSessions.h"
#include "PushHub.h"

namespace demo {
namespace {

constexpr int kWaitMs = 500;            // the server notices its own stop within this
constexpr int kKeepAliveMs = 10 * 1000; // a comment line on an idle stream

void refuse(httplib::Response &res, int status, const QString &code, const QString &desc)
{
    res.status = status;
    res.set_content(envelope(code, desc, QVariant()).toStdString(), "application/json;charset=UTF-8");
}

// The member routes' refusal of a caller without a session, with the status a push service gives an unbound device.
void refuseUnbound(httplib::Response &res)
{
    const Answer refusal = Answer::notLoggedIn();
    refuse(res, 401, refusal.status, refusal.desc);
}

void stream(DemoService &service, const Call &call, httplib::Response &res)
{
    if (call.request.method != "GET")
        return refuse(res, 405, QStringLiteral("QZ40500"), QStringLiteral("请求方式有误"));
    const QString token = call.params.value(QStringLiteral("token")).toString();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{8,128}$"));
    if (!hex.match(token).hasMatch())
        return refuse(res, 400, QStringLiteral("QZ10001"), QStringLiteral("设备标识有误"));
    const QString account = Sessions::instance().memberOf(call).value(QStringLiteral("phone")).toString();
    if (account.isEmpty())
        return refuseUnbound(res);

    auto device = PushHub::instance().connect(account, token.toLower(), Sessions::idOf(call));
    if (!device)
        return refuse(res, 429, QStringLiteral("QZ42900"), QStringLiteral("连接过多，请稍后再试"));
    // A session that ended while the stream was being made takes it along.
    if (Sessions::instance().memberOf(call).isEmpty()) {
        PushHub::instance().disconnect(device);
        return refuseUnbound(res);
    }
    auto *svc = &service;
    auto idleMs = std::make_shared<int>(0);
    auto greeted = std::make_shared<bool>(false);
    res.set_header("Cache-Control", "no-cache");
    res.set_chunked_content_provider(
        "text/event-stream",
        [svc, device, idleMs, greeted](size_t, httplib::DataSink &sink) {
            if (!*greeted) {
                *greeted = true;
                static const char hello[] = ": connected\n\n";
                return sink.write(hello, sizeof hello - 1);
            }
            bool closed = false;
            const std::vector<QByteArray> events = device->take(kWaitMs, &closed);
            if (closed || svc->isStopping() || !sink.is_writable())
                return false;
            for (const QByteArray &event : events)
                if (!sink.write(event.constData(), size_t(event.size())))
                    return false;
            *idleMs = events.empty() ? *idleMs + kWaitMs : 0;
            if (*idleMs >= kKeepAliveMs) {
                *idleMs = 0;
                static const char ping[] = ": keep-alive\n\n";
                return sink.write(ping, sizeof ping - 1);
            }
            return true;
        },
        [device](bool) { PushHub::instance().disconnect(device); });
}

void registerPushStream(DemoService &service)
{
    service.addRaw(QStringLiteral("push/stream"), [&service](const Call &call, httplib::Response &res) {
        stream(service, call, res);
    });
}

Module pushStreamModule(registerPushStream);

} // namespace
} // namespace demo
