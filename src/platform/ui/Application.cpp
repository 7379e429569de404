/*
 * Runs the program's start and its life cycle around one shared Application. main checks the
 * delegate class, claims the URL entry's name through an InstanceChannel, and then either queues
 * runHere or hands the URL to the start that holds the name, retrying every 200 ms until
 * kHandOverWaitMs runs out. runHere calls start, which makes and adopts the delegate, launches,
 * becomes active, follows Qt's state and listens for URLs unless the entry was turned off. The
 * state operations change m_state through setState, which signals only real changes, and then call
 * the matching delegate hook. Notification registration is recorded at once and answered to the
 * delegate queued on the event loop.
 */
#include "platform/ui/Application.h"

#include "platform/ui/ApplicationDelegate.h"
#include "platform/foundation/InstanceChannel.h"
#include "platform/foundation/TerminationSignals.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>

namespace tk {

Application::Application() : QObject(nullptr) {}

Application::~Application() = default;

Application *Application::shared()
{
    // Made on the first call and kept for the rest of the process; each later call answers the
    // same object, so reset() is the way back to a starting state.
    static Application *app = new Application;
    return app;
}

int Application::main(const QString &delegateClassName, const QVariantMap &launchOptions, const QUrl &url)
{
    Application *app = shared();
    // Checked before signals are installed or the entry's name is claimed, so an unknown class
    // ends with 1 at once; start checks again that the object made is a delegate.
    if (!ClassRegistry::instance().contains(delegateClassName)) {
        qCritical() << "tk: no application delegate class" << delegateClassName;
        return 1;
    }
    // SIGTERM and SIGINT quit as a normal quit does: the socket file goes with the program.
    fd::TerminationSignals::install();
    // Another user's home folder could be changed under the program: refused before anything is kept there.
    if (const QString refusal = fd::InstanceChannel::homeRefusal(); !refusal.isEmpty()) {
        qCritical().noquote() << "tarn:" << refusal;
        return 1;
    }
    // The program that takes the entry's name starts and opens the URL once it is active; while another holds
    // it, that one takes the URL (without one: comes forward) and this one ends. Any other reason the name cannot
    // be had leaves this start running on its own, at once: it opens its URL itself.
    const bool withUrl = url.isValid() && !url.isEmpty();
    const auto runHere = [app, delegateClassName, launchOptions, url, withUrl] {
        if (!app->start(delegateClassName, launchOptions)) {
            QCoreApplication::exit(1);
            return;
        }
        if (withUrl)
            app->openURL(url);
    };
    // The channel is parented to the application, so it lives as long as the shared object;
    // runUnlessHeld or the expired hand-over keeps it as m_urlChannel.
    auto *channel = new fd::InstanceChannel(app);
    if (!app->runUnlessHeld(channel, runHere))
        handOverToRunning(channel, withUrl ? url : QUrl(), QDeadlineTimer(kHandOverWaitMs), runHere);
    // runHere is queued, not called, so the QCoreApplication::exit(1) of a failed start reaches a
    // running loop and becomes what exec answers.
    return QApplication::exec();
}

void Application::handOverToRunning(fd::InstanceChannel *channel, const QUrl &url, QDeadlineTimer deadline,
                                    std::function<void()> runHere)
{
    // Each wait is the deadline's remaining time kept between 1 and 5000 ms: 30000 ms left waits
    // 5000, 300 left waits 300, and an expired deadline still waits 1 ms rather than 0.
    const int timeoutMs = int(std::clamp<qint64>(deadline.remainingTime(), 1, 5000));
    channel->handOver(url, [channel, url, deadline, runHere](bool handed) {
        if (handed) {
            QCoreApplication::exit(0);
            return;
        }
        // Nobody took it: the holder is still starting, or it let the name go (it ended, or could not listen).
        Application *app = shared();
        // The name is claimed again first, so a holder that has ended lets this start run as the
        // new holder even after the deadline has passed.
        if (app->runUnlessHeld(channel, runHere))
            return;
        if (deadline.hasExpired()) {
            // A holder that neither serves nor ends is not waited for longer.
            app->turnUrlEntryOff(QStringLiteral("another start of the program holds it and has not answered for %1 s")
                                     .arg(kHandOverWaitMs / 1000));
            // Kept so stopListeningForURLs closes this channel at quit; with the entry off, start
            // does not listen on it.
            app->m_urlChannel = channel;
            QTimer::singleShot(0, app, runHere);
            return;
        }
        // The retry timer belongs to the channel, so it is dropped if the channel is deleted; the
        // same deadline is passed on, so all retries share one 30 s budget.
        QTimer::singleShot(200, channel, [channel, url, deadline, runHere] {
            handOverToRunning(channel, url, deadline, runHere);
        });
    }, timeoutMs);
}

bool Application::runUnlessHeld(fd::InstanceChannel *channel, const std::function<void()> &runHere)
{
    // Held means another start owns the name and this one must hand over; Failed means the name
    // could not be had, and this start runs alone without the entry; any other answer runs this
    // start as the holder.
    const fd::InstanceChannel::Claim claim = channel->claim();
    if (claim == fd::InstanceChannel::Claim::Held)
        return false;
    if (claim == fd::InstanceChannel::Claim::Failed)
        turnUrlEntryOff(channel->refusal());
    m_urlChannel = channel;
    // Queued on the application object so that start runs once the event loop is going.
    QTimer::singleShot(0, this, runHere);
    return true;
}

void Application::turnUrlEntryOff(const QString &why)
{
    qWarning().noquote() << "tarn: the URL entry is off for this start:" << why
                         << "- a URL given is opened by this start itself, and a further start runs beside it";
    // start reads this and skips listenForURLs; reset does not clear it.
    m_withoutUrlEntry = true;
}

bool Application::start(const QString &delegateClassName, const QVariantMap &launchOptions)
{
    // The registry answers a plain QObject. An object of another class is deleted here, and a null
    // one takes the same path, since deleting null does nothing.
    QObject *object = ClassRegistry::instance().create(delegateClassName);
    auto *delegate = dynamic_cast<ApplicationDelegate *>(object);
    if (!delegate) {
        qCritical() << "tk: no application delegate class" << delegateClassName;
        delete object;
        return false;
    }
    // The delegate is set first because launch, becomeActive and every hook read m_delegate;
    // launch leaves the state Inactive and becomeActive then moves it to Active.
    adoptDelegate(std::unique_ptr<ApplicationDelegate>(delegate));
    launch(launchOptions);
    becomeActive();
    followSystemState();
    if (!m_withoutUrlEntry)
        listenForURLs();
    // Connected only after a successful start, so a start that failed never calls
    // applicationWillTerminate.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        terminate();
        stopListeningForURLs(); // the application object outlives the loop: its socket file goes now
    });
    return true;
}

bool Application::listenForURLs()
{
    // A start that claimed the name already set m_urlChannel; a new channel is made only when none
    // was kept.
    if (!m_urlChannel)
        m_urlChannel = new fd::InstanceChannel(this);
    // URLs arriving through the entry are opened with no source application or annotation, and the
    // handler answers openURL's result; a later start without a URL only brings the key window
    // forward.
    if (m_urlChannel->listen([this](const QUrl &url) { return openURL(url); }, [this] { bringForward(); }))
        return true;
    turnUrlEntryOff(m_urlChannel->refusal());
    return false;
}

void Application::stopListeningForURLs()
{
    if (m_urlChannel)
        m_urlChannel->close();
}

void Application::bringForward()
{
    // The key window is held by a QPointer, so a window that has been destroyed reads as null and
    // nothing happens.
    Window *window = keyWindow();
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

void Application::setDelegate(ApplicationDelegate *delegate)
{
    // Passing the delegate already owned keeps it; any other pointer, null included, deletes the
    // owned delegate before the new one is recorded.
    if (m_ownedDelegate.get() != delegate)
        m_ownedDelegate.reset();
    m_delegate = delegate;
}

void Application::adoptDelegate(std::unique_ptr<ApplicationDelegate> delegate)
{
    // The raw pointer is taken before the move empties `delegate`; replacing m_ownedDelegate
    // deletes any delegate owned before.
    m_delegate = delegate.get();
    m_ownedDelegate = std::move(delegate);
}

void Application::reset()
{
    m_delegate = nullptr;
    // An owned delegate is deleted here; one set without ownership is only forgotten.
    m_ownedDelegate.reset();
    m_keyWindow = nullptr;
    m_state = State::Inactive;
    m_badge = 0;
    m_settings = UserNotificationSettings();
    m_settingsRegistered = false;
    m_remoteRegistered = false;
    m_remoteRequests = 0;
    m_nextToken.reset();
    m_nextError.clear();
}

Window *Application::keyWindow() const { return m_keyWindow; }

void Application::setKeyWindow(Window *window) { m_keyWindow = window; }

void Application::setApplicationIconBadgeNumber(int number)
{
    // Negative numbers become 0: setting -3 records and signals 0. The signal is sent even when
    // the number does not change.
    m_badge = std::max(0, number);
    emit badgeNumberChanged(m_badge);
}

void Application::setState(State state)
{
    // A repeated state sends no stateChanged, while the delegate hooks in the callers still run.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

bool Application::launch(const QVariantMap &options)
{
    // Done before the delegate's launch hook runs.
    Font::makeSystemTheDefault();
    setState(State::Inactive);
    if (!m_delegate)
        return true;
    // No delegate, or a delegate that answers nullopt because it does not implement the hook,
    // counts as a successful launch.
    return m_delegate->didFinishLaunchingWithOptions(this, options).value_or(true);
}

void Application::becomeActive()
{
    // From the background the delegate first hears applicationWillEnterForeground, then
    // applicationDidBecomeActive, passing through Inactive on the way.
    if (m_state == State::Background)
        enterForeground();
    setState(State::Active);
    if (m_delegate)
        m_delegate->applicationDidBecomeActive(this);
}

void Application::resignActive()
{
    setState(State::Inactive);
    if (m_delegate)
        m_delegate->applicationWillResignActive(this);
}

void Application::enterBackground()
{
    // From Active the delegate hears applicationWillResignActive before
    // applicationDidEnterBackground; from Inactive it hears only the latter.
    if (m_state == State::Active)
        resignActive();
    setState(State::Background);
    if (m_delegate)
        m_delegate->applicationDidEnterBackground(this);
}

void Application::enterForeground()
{
    setState(State::Inactive);
    if (m_delegate)
        m_delegate->applicationWillEnterForeground(this);
}

void Application::followSystemState()
{
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Without a QGuiApplication there is no state to follow; the flag keeps a second call from
    // connecting the handler twice.
    if (!gui || m_followsSystem)
        return;
    m_followsSystem = true;
    connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        switch (state) {
        case Qt::ApplicationActive:
            if (m_state != State::Active) // the first activation was ours, right after launch
                becomeActive();
            break;
        // Only an active application resigns, so an inactive report that arrives while in the
        // background changes nothing.
        case Qt::ApplicationInactive:
            if (m_state == State::Active)
                resignActive();
            break;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended:
            if (m_state != State::Background)
                enterBackground();
            break;
        }
    });
}

void Application::terminate()
{
    if (m_delegate)
        m_delegate->applicationWillTerminate(this);
}

bool Application::openURL(const QUrl &url, const QString &sourceApplication, const QVariant &annotation)
{
    if (!m_delegate)
        return false;
    // Keys are added only for values given: no source application and an invalid annotation leave
    // the options empty.
    QVariantMap options;
    if (!sourceApplication.isEmpty())
        options.insert(QStringLiteral("UIApplicationOpenURLOptionsSourceApplicationKey"), sourceApplication);
    if (annotation.isValid())
        options.insert(QStringLiteral("UIApplicationOpenURLOptionsAnnotationKey"), annotation);
    // The options form is tried first; when it answers nullopt the older form is asked, and
    // nullopt from both counts as not opened.
    if (auto answer = m_delegate->openURL(this, url, options))
        return *answer;
    return m_delegate->openURL(this, url, sourceApplication, annotation).value_or(false);
}

void Application::registerUserNotificationSettings(const UserNotificationSettings &settings)
{
    m_settings = settings;
    m_settingsRegistered = true;
    // The settings are recorded at once, so reads right after the call see them, but the delegate
    // is told on a later event-loop turn with the copy captured now, even if newer settings arrive
    // before then.
    QTimer::singleShot(0, this, [this, settings] {
        if (m_delegate)
            m_delegate->didRegisterUserNotificationSettings(this, settings);
    });
}

void Application::setRemoteRegistrationOutcome(const QByteArray &token, const QString &error)
{
    m_nextToken = token;
    m_nextError = error;
}

QByteArray Application::installationToken(fd::UserDefaults &defaults)
{
    static const QString key = QStringLiteral("TKPushDeviceToken");
    // The kept value is hex text. Anything that does not decode to exactly 32 bytes, including a
    // missing value, is replaced by fresh random bytes written back as hex, so later calls answer
    // that same token.
    const QByteArray kept = QByteArray::fromHex(defaults.string(key).toLatin1());
    if (kept.size() == 32)
        return kept;
    QByteArray made(32, '\0');
    QRandomGenerator::system()->generate(made.begin(), made.end());
    defaults.setValue(key, QString::fromLatin1(made.toHex()));
    return made;
}

QByteArray Application::installationToken()
{
    return installationToken(fd::UserDefaults::standard());
}

void Application::registerForRemoteNotifications()
{
    // Counted when asked, before the queued answer arrives.
    ++m_remoteRequests;
    // A test outcome, once set, holds for every later registration until reset; an empty test
    // token leads to the failure path with m_nextError or the default message.
    const QByteArray token = m_nextToken ? *m_nextToken : installationToken();
    const QString error
        = m_nextError.isEmpty() ? QStringLiteral("remote notifications are not available") : m_nextError;
    QTimer::singleShot(0, this, [this, token, error] {
        // Set when the answer is delivered, not when asked, and set even when there is no delegate
        // to tell.
        m_remoteRegistered = !token.isEmpty();
        if (!m_delegate)
            return;
        if (!token.isEmpty())
            m_delegate->didRegisterForRemoteNotificationsWithDeviceToken(this, token);
        else
            m_delegate->didFailToRegisterForRemoteNotificationsWithError(this, error);
    });
}

void Application::receiveRemoteNotification(const QVariantMap &userInfo)
{
    if (m_delegate)
        m_delegate->didReceiveRemoteNotification(this, userInfo);
}

void Application::receiveLocalNotification(const QVariantMap &userInfo)
{
    if (m_delegate)
        m_delegate->didReceiveLocalNotification(this, userInfo);
}

void Application::handleAction(const QString &identifier, const QVariantMap &userInfo, std::function<void()> completion)
{
    if (m_delegate)
        m_delegate->handleActionWithIdentifier(this, identifier, userInfo, std::move(completion));
    else if (completion)
        completion();
}

} // namespace tk

#include "moc_Application.cpp"
