#pragma once
// Delivers a push payload to the program as the platform would: in the launch options, or to the running program
// while it is active or after the person opened it from the background.
#include <QString>
#include <QVariantMap>

namespace sdk {

class PushDelivery
{
public:
    enum class Moment { AtLaunch, WhileActive, FromBackground };

    // The launch-options key under which a launch from a push carries its payload.
    static QString launchOptionsRemoteNotificationKey() { return QStringLiteral("remoteNotification"); }

    // AtLaunch: launches the application with the payload in its launch options, then makes it active.
    // WhileActive: makes the application active (if it is not) and hands it the payload.
    // FromBackground: sends an active application to the background, brings it to the foreground as the tap on
    // the notification does (inactive), hands it the payload, then makes it active.
    static void deliver(const QVariantMap &payload, Moment moment);
};

} // namespace sdk
