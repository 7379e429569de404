/*
 * Keeps one process-wide PushState that the static PushService calls read and change. startApp
 * decides whether the service counts as started, registerDevice then opens a PushStream to
 * TARN_PUSH_URL with the hexadecimal device token, and setAccount restarts that stream. Pushes
 * from the stream go to received, which hands them to the application only while it is active.
 * Most calls record their arguments in CallLog, and their success, failure and completion
 * callbacks are queued on the main queue against the caller's context rather than run at once.
 */
#include "platform/sdk/PushService.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/CallLog.h"
#include "platform/sdk/PushStream.h"
#include "platform/sdk/VendorScript.h"
#include "platform/ui/Window.h" // Application.h needs it complete
#include "platform/ui/Application.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

namespace sdk {

namespace {

struct PushState
{
    // True only after startApp got a nonzero id and a non-empty key; it picks success or failure
    // for the launch, register and receive calls.
    bool started = false;
    quint32 accessId = 0;
    QString account;
    std::function<void()> reregisterHook;
    QPointer<QObject> reregisterContext;
    // A QPointer, so it reads null once the stream object is destroyed by any path.
    QPointer<PushStream> stream;
};

PushState &pushState()
{
    // A function-local static, made on first use and shared by every call.
    static PushState s;
    return s;
}

// A push that came over the stream reaches the program as the platform hands over a remote notification; with no
// notification centre to keep it, a push arriving while the application is not active is only noted.
void received(const QVariantMap &payload)
{
    CallLog::instance().record(QStringLiteral("PushService.streamReceived"), {{QStringLiteral("payload"), payload}});
    tk::Application *app = tk::Application::shared();
    // A null application is treated like an inactive one.
    if (!app || app->applicationState() != tk::Application::State::Active) {
        qInfo().noquote() << "push received while not active:"
                          << payload.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert")).toString();
        return;
    }
    app->receiveRemoteNotification(payload);
}

void connectStream(const QString &token, QObject *context)
{
    auto &s = pushState();
    // The old stream goes first, so a later empty or bad address leaves no stream at all rather
    // than the old one.
    delete s.stream;
    const QString address = fd::Settings::value("TARN_PUSH_URL").trimmed();
    const QUrl url(address, QUrl::StrictMode);
    if (address.isEmpty() || !context)
        return;
    // StrictMode rejects a malformed address; only the http and https schemes are accepted.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        qInfo().noquote() << "TARN_PUSH_URL is no http(s) address; no pushes";
        return;
    }
    s.stream = new PushStream(url, token, received, context);
}

void later(QObject *context, const PushService::Callback &fn)
{
    // Queued, not called, so callbacks run after the calling method returns; an empty callback is
    // dropped.
    if (fn)
        fd::MainQueue::async(context, fn);
}

QVariantMap launchArgs(const QVariantMap &launchOptions)
{
    const QVariant push = launchOptions.value(QStringLiteral("remoteNotification"));
    QVariantMap args;
    // Only whether a push came with the launch is logged, not its payload.
    args.insert(QStringLiteral("fromNotification"), push.isValid());
    return args;
}

} // namespace

void PushService::startApp(quint32 accessId, const QString &accessKey)
{
    auto &s = pushState();
    s.started = accessId != 0 && !accessKey.isEmpty();
    s.accessId = accessId;
    // The key is a secret of the program: only whether one was given is noted.
    CallLog::instance().record(QStringLiteral("PushService.startApp"),
                               {{QStringLiteral("accessId"), accessId},
                                {QStringLiteral("hasAccessKey"), !accessKey.isEmpty()}});
}

void PushService::initForReregister(QObject *context, std::function<void()> hook)
{
    // Kept even when the context or hook is null; the hook runs at once only when both are given.
    pushState().reregisterHook = hook;
    pushState().reregisterContext = context;
    CallLog::instance().record(QStringLiteral("PushService.initForReregister"));
    if (hook && context)
        hook();
}

bool PushService::isUnRegisterStatus()
{
    const bool unregistered = VendorScript::pushUnregistered();
    CallLog::instance().record(QStringLiteral("PushService.isUnRegisterStatus"),
                               {{QStringLiteral("answer"), unregistered}});
    return unregistered;
}

void PushService::handleLaunching(const QVariantMap &launchOptions)
{
    CallLog::instance().record(QStringLiteral("PushService.handleLaunching"), launchArgs(launchOptions));
}

void PushService::handleLaunching(const QVariantMap &launchOptions, QObject *context, Callback success,
                                  Callback failure)
{
    CallLog::instance().record(QStringLiteral("PushService.handleLaunching"), launchArgs(launchOptions));
    later(context, pushState().started ? success : failure);
}

QString PushService::registerDevice(const QByteArray &deviceToken, QObject *context, Callback success,
                                    Callback failure)
{
    const auto &s = pushState();
    const QString text = QString::fromLatin1(deviceToken.toHex());
    // Registration needs startApp to have succeeded and a non-empty token.
    const bool ok = s.started && !deviceToken.isEmpty();
    CallLog::instance().record(QStringLiteral("PushService.registerDevice"),
                               {{QStringLiteral("token"), text}, {QStringLiteral("account"), s.account}});
    if (ok)
        connectStream(text, context);
    later(context, ok ? success : failure);
    // The text is returned whether or not registration succeeded; bytes 0xAB 0x01 give "ab01".
    return text;
}

void PushService::reset()
{
    // Clears every field except the stream.
    PushState &s = pushState();
    s.started = false;
    s.accessId = 0;
    s.account.clear();
    s.reregisterHook = nullptr;
    s.reregisterContext = nullptr;
}

void PushService::setAccount(const QString &account)
{
    pushState().account = account;
    CallLog::instance().record(QStringLiteral("PushService.setAccount"), {{QStringLiteral("account"), account}});
    // The account change reaches an open stream only through restart.
    if (pushState().stream)
        pushState().stream->restart();
}

PushStream *PushService::stream() { return pushState().stream; }

void PushService::handleReceiveNotification(const QVariantMap &userInfo)
{
    CallLog::instance().record(QStringLiteral("PushService.handleReceiveNotification"),
                               {{QStringLiteral("payload"), userInfo}});
}

void PushService::handleReceiveNotification(const QVariantMap &userInfo, QObject *context, Callback success,
                                             Callback failure, Callback completion)
{
    CallLog::instance().record(QStringLiteral("PushService.handleReceiveNotification"),
                               {{QStringLiteral("payload"), userInfo}});
    later(context, pushState().started ? success : failure);
    // Completion is queued after the success or failure callback.
    later(context, completion);
}

void PushService::localNotificationAtFrontEnd(const LocalNotification &notification, const QString &userInfoKey,
                                              const QString &userInfoValue)
{
    // The key must exist as well, so a missing key, whose value reads empty, does not match an
    // empty userInfoValue.
    const bool shown = notification.userInfo.value(userInfoKey).toString() == userInfoValue
                       && notification.userInfo.contains(userInfoKey);
    if (shown)
        qInfo().noquote() << "local notification:" << notification.alertBody;
    CallLog::instance().record(QStringLiteral("PushService.localNotificationAtFrontEnd"),
                               {{QStringLiteral("userInfoKey"), userInfoKey},
                                {QStringLiteral("userInfoValue"), userInfoValue},
                                {QStringLiteral("shown"), shown}});
}

void PushService::delLocalNotification(const LocalNotification &notification)
{
    CallLog::instance().record(QStringLiteral("PushService.delLocalNotification"),
                               {{QStringLiteral("userInfo"), notification.userInfo}});
}

} // namespace sdk
