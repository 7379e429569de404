#pragma once
// The push-notification service's client library: start, re-registration, device registration, account binding,
// launch and notification handling, local notifications.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace sdk {

class PushStream;

// A local notification as the platform hands it over: its text and its user info.
struct LocalNotification
{
    QString alertBody;
    QVariantMap userInfo;
};

class PushService
{
public:
    using Callback = std::function<void()>;

    // Starts the service with the access identifier and the application key.
    static void startApp(quint32 accessId, const QString &accessKey);
    // Keeps the hook and runs it now: the service asks the program to register for notifications again.
    // The hook is tied to `context`: once that is gone it is dropped.
    static void initForReregister(QObject *context, std::function<void()> hook);
    // Whether the device is in the service's unregistered state (then the program should not register).
    static bool isUnRegisterStatus();
    // Lets the service look at the launch options (a launch from a push is counted as opened).
    static void handleLaunching(const QVariantMap &launchOptions);
    // The callbacks of these calls run later, on the main queue, and are dropped when `context` is gone by then.
    static void handleLaunching(const QVariantMap &launchOptions, QObject *context, Callback success,
                                Callback failure);
    // Registers the device token (under the bound account, if any); answers the token as hexadecimal text.
    // Success once the service was started, failure otherwise. A registered device then receives pushes over the
    // push address (TARN_PUSH_URL; none when it is empty): a stream tied to `context` (it ends with it) that hands
    // each push to the application as a received remote notification while the application is active.
    static QString registerDevice(const QByteArray &deviceToken, QObject *context, Callback success,
                                  Callback failure);
    // Binds the device to an account (the member's phone number); the next device registration carries it, and
    // the push stream connects again at once (the member's session goes with the new connection).
    static void setAccount(const QString &account);
    // Forgets the start, the bound account and the re-registration hook, as at start (an open stream stays).
    static void reset();
    // The stream of the registered device; nullptr while none stands.
    static PushStream *stream();
    // Lets the service look at a push that reached the program.
    static void handleReceiveNotification(const QVariantMap &userInfo);
    static void handleReceiveNotification(const QVariantMap &userInfo, QObject *context, Callback success,
                                          Callback failure, Callback completion);
    // Shows a local notification in the foreground when its user info holds `userInfoKey` = `userInfoValue`.
    static void localNotificationAtFrontEnd(const LocalNotification &notification, const QString &userInfoKey,
                                            const QString &userInfoValue);
    // Deletes that local notification from the scheduled ones.
    static void delLocalNotification(const LocalNotification &notification);
};

} // namespace sdk
