#pragma once
// The application object: the delegate, the key window, the application state, the icon badge, URL entry and
// notification registration. Qt's own application-state changes are unreliable offscreen, so the life cycle is
// driven from our own code (main, and tests) through the operations below.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Weak.h"

namespace fd { class UserDefaults; }
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/UserNotificationSettings.h"

namespace fd {
class InstanceChannel;
}

namespace tk {

class ApplicationDelegate;
class Window;

class Application : public QObject
{
    Q_OBJECT
public:
    enum class State { Active, Inactive, Background };

    static Application *shared();
    ~Application() override;

    // The program's entry: makes the delegate from its registered class name, launches, becomes active, follows
    // Qt's application state, takes URLs from later starts, and runs the event loop; answers the exit code. A
    // program already running for this user and home folder is handed the URL (without one: is brought forward)
    // and this one ends at once; when none runs, this one starts and then opens the URL. SIGTERM and SIGINT quit
    // the loop. A QApplication must exist.
    static int main(const QString &delegateClassName, const QVariantMap &launchOptions = {}, const QUrl &url = {});
    // Takes URLs handed over by later starts of the program (`tarn URL`) and opens them as URLs from another
    // application, and brings the key window forward for a later start without a URL; answers whether it listens.
    // When it cannot, it says why in a line and lets the entry's name go, so later starts run beside it.
    bool listenForURLs();
    // Closes the URL entry and removes its socket file (the program quits).
    void stopListeningForURLs();
    // Shows the key window in front and active.
    void bringForward();

    ApplicationDelegate *delegate() const { return m_delegate.get(); }
    // Does not take ownership (see adoptDelegate).
    void setDelegate(ApplicationDelegate *delegate);
    // Takes ownership of a delegate made here (e.g. from its class name).
    void adoptDelegate(std::unique_ptr<ApplicationDelegate> delegate);

    Window *keyWindow() const;
    void setKeyWindow(Window *window);

    State applicationState() const { return m_state; }

    int applicationIconBadgeNumber() const { return m_badge; }
    void setApplicationIconBadgeNumber(int number);

    // Life cycle, each calling the delegate's hook: launch answers what the delegate answers (true when it does
    // not implement the hook); the state changes in the order the phone makes them.
    bool launch(const QVariantMap &options = {});
    void becomeActive();
    void resignActive();
    void enterBackground();
    void enterForeground();
    void terminate();
    // Follows Qt's application state from now on: each return to active runs becomeActive (and so the delegate's
    // hook) again; inactive resigns; hidden or suspended enters the background. main() calls it after launch.
    void followSystemState();

    // Back to how the process starts: no delegate (one it owns is deleted), no key window, inactive, no badge, no
    // notification registration and the usual registration outcome. The URL entry and the following of Qt's state
    // stay as they are.
    void reset();

    // URL entry from another application.
    bool openURL(const QUrl &url, const QString &sourceApplication = {}, const QVariant &annotation = {});

    // Notification registration: recorded, answered queued through the delegate.
    void registerUserNotificationSettings(const UserNotificationSettings &settings);
    UserNotificationSettings currentUserNotificationSettings() const { return m_settings; }
    bool hasRegisteredUserNotificationSettings() const { return m_settingsRegistered; }
    void registerForRemoteNotifications();
    bool isRegisteredForRemoteNotifications() const { return m_remoteRegistered; }
    int remoteRegistrationRequests() const { return m_remoteRequests; }
    // What the next remote registration answers: a token, or (when the token is empty) the error. Unless a test
    // says otherwise it answers the installation's token.
    void setRemoteRegistrationOutcome(const QByteArray &token, const QString &error = {});
    // The device token of this installation: 32 random bytes made on first use and kept in the user defaults
    // (the home folder's, owner-only) with the device's other identifiers, so no two installations share one.
    static QByteArray installationToken();
    static QByteArray installationToken(fd::UserDefaults &defaults);

    // Notifications arriving from outside.
    void receiveRemoteNotification(const QVariantMap &userInfo);
    void receiveLocalNotification(const QVariantMap &userInfo);
    void handleAction(const QString &identifier, const QVariantMap &userInfo, std::function<void()> completion);

signals:
    void stateChanged(tk::Application::State state);
    void badgeNumberChanged(int number);

private:
    Application();
    bool start(const QString &delegateClassName, const QVariantMap &launchOptions);
    void setState(State state);
    // The second start: hands the URL to the program that holds the entry, asking again while it starts; when
    // the name is let go, or the holder neither serves nor ends by the deadline, `runHere` starts this one.
    static void handOverToRunning(fd::InstanceChannel *channel, const QUrl &url, QDeadlineTimer deadline,
                                  std::function<void()> runHere);
    // Says why this start has no URL entry; it then neither serves nor is served.
    // Claims the entry's name: unless another start holds it, this start runs (without the entry when the name
    // could not be had) and the answer is true.
    bool runUnlessHeld(fd::InstanceChannel *channel, const std::function<void()> &runHere);
    void turnUrlEntryOff(const QString &why);
    static constexpr int kHandOverWaitMs = 30000;

    fd::Weak<ApplicationDelegate> m_delegate;
    std::unique_ptr<ApplicationDelegate> m_ownedDelegate;
    QPointer<Window> m_keyWindow;
    State m_state = State::Inactive;
    int m_badge = 0;
    bool m_followsSystem = false;
    fd::InstanceChannel *m_urlChannel = nullptr;
    bool m_withoutUrlEntry = false; // the entry's name could not be had: this start neither serves nor is served
    UserNotificationSettings m_settings;
    bool m_settingsRegistered = false;
    bool m_remoteRegistered = false;
    int m_remoteRequests = 0;
    std::optional<QByteArray> m_nextToken; // unset: the installation's token
    QString m_nextError;
};

} // namespace tk
