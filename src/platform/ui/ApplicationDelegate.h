/*
 * Declares the hooks Application calls on its delegate, each with a default body, so a delegate
 * overrides only what it needs. The optional<bool> answers let Application tell "not implemented"
 * (nullopt) from a real answer. Application::launch counts nullopt as success.
 * Application::openURL falls back from the options form to the older form, and then to false. The
 * void hooks default to doing nothing.
 */
#pragma once
// The program's application delegate: life-cycle hooks, URL entry, notification registration callbacks and
// notifications. Every operation is optional; value-answering ones answer std::nullopt when not implemented.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "platform/foundation/WeakTarget.h"
#include "platform/ui/UserNotificationSettings.h"

namespace tk {

class Application;
class Window;

// WeakTarget is inherited virtually, and Application holds its delegate through fd::Weak, not by
// ownership, unless it adopted it.
class ApplicationDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~ApplicationDelegate() = default;

    virtual std::optional<bool> didFinishLaunchingWithOptions(Application *, const QVariantMap &options)
    {
        Q_UNUSED(options);
        return std::nullopt;
    }
    virtual void applicationDidBecomeActive(Application *) {}
    virtual void applicationWillResignActive(Application *) {}
    virtual void applicationDidEnterBackground(Application *) {}
    virtual void applicationWillEnterForeground(Application *) {}
    virtual void applicationWillTerminate(Application *) {}

    // application:openURL:sourceApplication:annotation:
    virtual std::optional<bool> openURL(Application *, const QUrl &, const QString &sourceApplication,
                                        const QVariant &annotation)
    {
        Q_UNUSED(sourceApplication);
        Q_UNUSED(annotation);
        return std::nullopt;
    }
    // application:openURL:options: (preferred when implemented)
    virtual std::optional<bool> openURL(Application *, const QUrl &, const QVariantMap &options)
    {
        Q_UNUSED(options);
        return std::nullopt;
    }

    virtual void didRegisterUserNotificationSettings(Application *, const UserNotificationSettings &) {}
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application *, const QByteArray &token)
    {
        Q_UNUSED(token);
    }
    virtual void didFailToRegisterForRemoteNotificationsWithError(Application *, const QString &error)
    {
        Q_UNUSED(error);
    }
    virtual void didReceiveRemoteNotification(Application *, const QVariantMap &userInfo) { Q_UNUSED(userInfo); }
    virtual void didReceiveLocalNotification(Application *, const QVariantMap &userInfo) { Q_UNUSED(userInfo); }
    virtual void handleActionWithIdentifier(Application *, const QString &identifier, const QVariantMap &userInfo,
                                            std::function<void()> completionHandler)
    {
        Q_UNUSED(identifier);
        Q_UNUSED(userInfo);
        // The default still runs the completion, so an action handled by this default finishes as
        // one with no delegate does.
        if (completionHandler)
            completionHandler();
    }

    // The delegate's window, when it has one.
    virtual Window *window() const { return nullptr; }
};

} // namespace tk
