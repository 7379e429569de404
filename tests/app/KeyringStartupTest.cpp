// The program's start-up with the stored credentials in a keyring that answers late, one that fails at once and,
// where the machine can run one, a real desktop keyring on a private session bus: the login rows are there, they
// fill when the keyring answers, and the silent login sends what is stored.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/prctl.h>

#include "DemoService.h"
#include "ShellTestSupport.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNLoginInfoPersist.h"
#include "app/TNMainTabController.h"
#include "app/account/TNLoginViewController.h"
#include "model/TNMember.h"
#include "net/AIFApiProxy.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include <QCoreApplication>
#include <QTimer>
#include "support/TestSupport.h"
#include "support/UiDriver.h"

using namespace tarn::test;

namespace {

const QString kPhone = QStringLiteral("13800138000");
const QString kPassword = QStringLiteral("demo1234");

// A keyring that holds one password and answers reads only when the test lets it (answerReads()); writes are
// answered on the next turn of the loop.
class LateKeyring : public fd::SecureStore::Backend
{
public:
    void read(const QString &, const QString &, fd::SecureStore::ReadDone done) override
    {
        ++reads;
        m_pendingReads.push_back(std::move(done));
    }
    void save(const QString &, const QString &, const QString &secret, fd::SecureStore::WriteDone done) override
    {
        stored = secret;
        QTimer::singleShot(0, QCoreApplication::instance(), [done] { done(true); });
    }
    void remove(const QString &, const QString &, fd::SecureStore::WriteDone done) override
    {
        stored.reset();
        QTimer::singleShot(0, QCoreApplication::instance(), [done] { done(true); });
    }
    bool readPending() const { return !m_pendingReads.empty(); }
    void answerReads()
    {
        auto pending = std::move(m_pendingReads);
        m_pendingReads.clear();
        for (auto &done : pending)
            done(stored);
    }
    std::optional<QString> stored;
    int reads = 0;

private:
    std::vector<fd::SecureStore::ReadDone> m_pendingReads;
};

class KeyringStartup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shelltest::useService(demo.baseUrl());
        fd::NotificationCenter::instance().addObserver(&observer, TNEvents::kEventLoginSuccess,
                                                       [this](const fd::Notification &) { ++loginSuccesses; });
    }
    void TearDown() override
    {
        fd::NotificationCenter::instance().removeObserver(&observer);
        fd::SecureStore::setTimeoutMs(2000); // the program's own
        shelltest::closeConnections();
    }

    // The login screen brought up the way a screen needing a member does.
    TNLoginViewController *showLogin(AppDelegate *delegate)
    {
        fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
        settle();
        auto *nav = qobject_cast<tk::NavigationController *>(delegate->mainTabController()->presentedViewController());
        if (!nav || nav->viewControllers().isEmpty())
            return nullptr;
        return qobject_cast<TNLoginViewController *>(nav->viewControllers().first());
    }

    static void expectFiveRows(TNLoginViewController *login)
    {
        ASSERT_NE(login, nullptr);
        tk::TableView *table = login->tableView();
        ASSERT_EQ(table->numberOfRowsInSection(0), 5);
        for (int row = 0; row < 5; ++row)
            EXPECT_NE(table->cellForRowAtIndexPath(tk::IndexPath(row, 0)), nullptr) << row;
        ASSERT_NE(login->accountCell(), nullptr);
        ASSERT_NE(login->passwordCell(), nullptr);
        EXPECT_TRUE(login->accountCell()->isVisible());
        EXPECT_TRUE(login->passwordCell()->isVisible());
    }

    demo::InProcess demo;
    QObject observer;
    int loginSuccesses = 0;
};

TEST_F(KeyringStartup, LateKeyringRowsComeAtOnceAndFillWhenItAnswersThenTheSilentLoginSendsWhatIsStored)
{
    auto *keyring = new LateKeyring;
    keyring->stored = kPassword;
    fd::SecureStore::setBackend(std::unique_ptr<fd::SecureStore::Backend>(keyring));
    fd::SecureStore::setTimeoutMs(120000); // the keyring answers when the test says, never by the time limit
    fd::UserDefaults::standard().setValue(QString::fromLatin1(kLoginAccountKey), kPhone);

    AppDelegate *delegate = shelltest::launchProgram();
    // The keyring is asked once the window's first frame is up; nothing waits for its answer.
    EXPECT_EQ(keyring->reads, 0);
    TARN_WAIT_UNTIL(keyring->reads == 1);
    EXPECT_TRUE(keyring->readPending());
    EXPECT_FALSE(TNLoginInfoPersist::isLoaded());

    // Before the answer: the screen is complete, the account is there, the password row waits.
    TNLoginViewController *login = showLogin(delegate);
    expectFiveRows(login);
    EXPECT_EQ(login->accountCell()->valueTextField()->text(), kPhone);
    EXPECT_TRUE(login->passwordCell()->valueTextField()->text().isEmpty());
    EXPECT_EQ(loginSuccesses, 0); // the silent login waits for the password
    EXPECT_TRUE(keyring->readPending()); // all of this came before the keyring's answer
    ui::saveShot(delegate->window(), "keyring_late_before");

    // The answer fills the row and the silent login logs the stored member in.
    keyring->answerReads();
    TARN_WAIT_UNTIL(login->passwordCell()->valueTextField()->text() == kPassword, 30000);
    TARN_WAIT_UNTIL(loginSuccesses == 1, 120000);
    ASSERT_TRUE(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser()->phone(), kPhone);
    EXPECT_EQ(keyring->reads, 1); // read once per run
    ui::saveShot(delegate->window(), "keyring_late_after");
}

TEST_F(KeyringStartup, RowTypedIntoBeforeTheKeyringAnswersKeepsWhatWasTyped)
{
    auto *keyring = new LateKeyring;
    keyring->stored = kPassword;
    fd::SecureStore::setBackend(std::unique_ptr<fd::SecureStore::Backend>(keyring));
    fd::SecureStore::setTimeoutMs(120000);
    // The keyring is read for the stored account only.
    fd::UserDefaults::standard().setValue(QString::fromLatin1(kLoginAccountKey), kPhone);
    AppDelegate *delegate = shelltest::launchProgram();
    TNLoginViewController *login = showLogin(delegate);
    expectFiveRows(login);
    ASSERT_TRUE(ui::type(login->passwordCell()->valueTextField(), "typed-pw"));
    ASSERT_TRUE(keyring->readPending());
    keyring->answerReads();
    TARN_WAIT_UNTIL(TNLoginInfoPersist::isLoaded(), 30000);
    settle();
    EXPECT_EQ(login->passwordCell()->valueTextField()->text(), "typed-pw");
}

TEST_F(KeyringStartup, KeyringWithoutSessionBusFailsAtOnceRowsAreThereAndNothingIsSent)
{
    // The real keyring client with no session bus to talk to.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarn-no-bus");
    fd::SecureStore::setBackend(nullptr);
    fd::UserDefaults::standard().setValue(QString::fromLatin1(kLoginAccountKey), kPhone);
    QObject watcher;
    int autoLoginFailures = 0;
    fd::NotificationCenter::instance().addObserver(&watcher, TNEvents::kEventAutoLoginFailed,
                                                   [&](const fd::Notification &) { ++autoLoginFailures; });

    // A time limit far beyond the wait below: the read that ends it failed, it did not time out.
    fd::SecureStore::setTimeoutMs(120000);
    AppDelegate *delegate = shelltest::launchProgram();
    TARN_WAIT_UNTIL(TNLoginInfoPersist::isLoaded(), 60000);
    TNLoginViewController *login = showLogin(delegate);
    expectFiveRows(login);
    EXPECT_EQ(login->accountCell()->valueTextField()->text(), kPhone);
    EXPECT_TRUE(login->passwordCell()->valueTextField()->text().isEmpty());
    // Without a password the silent login sends nothing and asks for nothing: once the launch's own requests have
    // ended (on a busy machine the demo may still be answering them), no login succeeded or failed.
    TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0, 60000);
    settle();
    EXPECT_EQ(loginSuccesses, 0);
    EXPECT_EQ(autoLoginFailures, 0);
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());

    // The typed login still works; the password it could not keep is not kept.
    ASSERT_TRUE(ui::type(login->passwordCell()->valueTextField(), kPassword));
    ASSERT_TRUE(ui::tap(login->loginButtonCell()->submitButton()));
    TARN_WAIT_UNTIL(loginSuccesses == 1, 120000);
    // Said in the window, not only on the console.
    TARN_WAIT_UNTIL(tk::MessageOverlay::shared()->text() == TNLoginInfoPersist::noKeyringMessage(), 30000);
    TARN_WAIT_UNTIL(!TNLoginInfoPersist::readLoginInfo().contains(QString::fromLatin1(kLoginPasswordKey)), 30000);
    EXPECT_EQ(TNLoginInfoPersist::readLoginInfo().value(QString::fromLatin1(kLoginAccountKey)).toString(), kPhone);
    fd::NotificationCenter::instance().removeObserver(&watcher);
}

// A desktop keyring (gnome-keyring) on a private session bus, started by the test. The bus stays until the test
// process ends and then ends with it: the process's bus connection is closed only by its own exit (a bus that goes
// away earlier makes the D-Bus client library end the process). That connection is the process's for good, so
// the keyring goes with the test: a later test's keyring client then finds no keyring on it and every call fails
// at once, as without a bus. The bus starts nothing by name, so no other keyring takes its place.
class PrivateKeyring
{
public:
    enum class Outcome { Running, NotInstalled, Failed };
    ~PrivateKeyring()
    {
        if (!m_keyring)
            return;
        m_keyring->terminate();
        m_keyring->waitForFinished(30000);
        if (!address.isEmpty())
            waitUntil([this] { return !hasOwner("org.freedesktop.secrets"); }, 30000);
    }
    Outcome start(QString *why)
    {
        const QString busProgram = QStandardPaths::findExecutable("dbus-daemon");
        const QString keyringProgram = QStandardPaths::findExecutable("gnome-keyring-daemon");
        if (busProgram.isEmpty() || keyringProgram.isEmpty()) {
            *why = "dbus-daemon or gnome-keyring-daemon is not installed";
            return Outcome::NotInstalled;
        }
        const QString dir = QDir(qEnvironmentVariable("TARN_HOME")).filePath("keyring-session");
        QDir().mkpath(dir + "/run");
        QFile::setPermissions(dir + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The session bus's own settings without the folders of services it would start by name.
        QFile config(dir + "/bus.conf");
        if (!config.open(QIODevice::WriteOnly) || config.write(kBusConfig) != qint64(qstrlen(kBusConfig))) {
            *why = "the session bus's settings could not be written";
            return Outcome::Failed;
        }
        config.close();
        auto *bus = endsWithUs(new QProcess);
        bus->start(busProgram, {"--config-file=" + config.fileName(), "--nofork", "--print-address=1"});
        if (!bus->waitForStarted(30000) || !waitUntil([bus] { return bus->canReadLine(); }, 30000)) {
            *why = "the session bus did not start";
            return Outcome::Failed;
        }
        address = QString::fromUtf8(bus->readLine()).trimmed();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", address);
        env.insert("HOME", dir);
        env.insert("XDG_DATA_HOME", dir + "/data");
        env.insert("XDG_RUNTIME_DIR", dir + "/run");
        auto *keyring = endsWithUs(new QProcess);
        m_keyring = keyring;
        m_env = env;
        keyring->setProcessEnvironment(env);
        keyring->start(keyringProgram, {"--foreground", "--unlock", "--components=secrets"});
        if (!keyring->waitForStarted(30000)) {
            *why = "gnome-keyring-daemon did not start";
            return Outcome::Failed;
        }
        keyring->write("keyring-test-pw"); // the new login keyring's password, read on standard input
        keyring->closeWriteChannel();
        // The keyring client of this process must not look before the keyring is on the bus (it would remember
        // that there is none).
        const bool onTheBus = !QStandardPaths::findExecutable("dbus-send").isEmpty()
                              && waitUntil([this] { return hasOwner("org.freedesktop.secrets"); }, 60000);
        if (!onTheBus) {
            *why = "the keyring did not come onto the session bus";
            return Outcome::Failed;
        }
        return Outcome::Running;
    }
    QString address;

private:
    static constexpr const char *kBusConfig =
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <type>session</type>\n"
        "  <keep_umask/>\n"
        "  <listen>unix:tmpdir=/tmp</listen>\n"
        "  <auth>EXTERNAL</auth>\n"
        "  <policy context=\"default\">\n"
        "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
        "    <allow eavesdrop=\"true\"/>\n"
        "    <allow own=\"*\"/>\n"
        "  </policy>\n"
        "</busconfig>\n";

    // Whether the name has an owner on the private bus.
    bool hasOwner(const QString &name) const
    {
        QProcess ask;
        ask.setProcessEnvironment(m_env);
        ask.start(QStandardPaths::findExecutable("dbus-send"),
                  {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                   "org.freedesktop.DBus.NameHasOwner", "string:" + name});
        ask.waitForFinished(30000);
        return ask.readAllStandardOutput().contains("boolean true");
    }

    QProcess *m_keyring = nullptr;
    QProcessEnvironment m_env;

    // The child gets SIGTERM when this process ends; the QProcess object is never destroyed (that would end the
    // child now).
    static QProcess *endsWithUs(QProcess *process)
    {
        process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // never destroyed, so the objects stay reachable past the static destructors, when leaks are counted
        static auto *kept = new QList<QProcess *>;
        kept->append(process);
        return process;
    }
};

// Saves through the store and waits for the answer; the keyring may need a moment to come up, so a refused save
// is tried again. The ceilings only end a hung test.
bool saveWhenReady(const QString &service, const QString &account, const QString &secret)
{
    return waitUntil([&] {
        auto saved = std::make_shared<std::optional<bool>>();
        fd::SecureStore::instance().save(service, account, secret, nullptr, [saved](bool ok) { *saved = ok; });
        return waitUntil([saved] { return saved->has_value(); }, 30000) && saved->value_or(false);
    }, 60000);
}

TEST_F(KeyringStartup, RealKeyringOnAPrivateBusRowsAreFilledAndTheSilentLoginSendsWhatIsStored)
{
    PrivateKeyring keyring;
    QString why;
    const PrivateKeyring::Outcome started = keyring.start(&why);
    if (started == PrivateKeyring::Outcome::NotInstalled)
        GTEST_SKIP() << "no desktop keyring on this machine: " << why.toStdString();
    ASSERT_EQ(started, PrivateKeyring::Outcome::Running) << why.toStdString();
    qputenv("DBUS_SESSION_BUS_ADDRESS", keyring.address.toUtf8());
    fd::SecureStore::setBackend(nullptr); // the real keyring client
    fd::SecureStore::setTimeoutMs(5000);

    // What a run of an older version stored: the account in the user defaults, the password in the keyring's one
    // entry of that version. The start moves it to the account's own entry in this home.
    ASSERT_TRUE(saveWhenReady(TNLoginInfoPersist::kSecureService, TNLoginInfoPersist::kOldSecureAccount, kPassword));
    fd::UserDefaults::standard().setValue(QString::fromLatin1(kLoginAccountKey), kPhone);

    AppDelegate *delegate = shelltest::launchProgram();
    TARN_WAIT_UNTIL(loginSuccesses == 1, 120000);
    ASSERT_TRUE(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser()->phone(), kPhone);

    TNLoginViewController *login = showLogin(delegate);
    expectFiveRows(login);
    EXPECT_EQ(login->accountCell()->valueTextField()->text(), kPhone);
    EXPECT_EQ(login->passwordCell()->valueTextField()->text(), kPassword);
    ui::saveShot(delegate->window(), "keyring_real_login");

    // A typed login writes the new pair back to the keyring, not to a file.
    ASSERT_TRUE(ui::type(login->passwordCell()->valueTextField(), kPassword));
    ASSERT_TRUE(ui::tap(login->loginButtonCell()->submitButton()));
    TARN_WAIT_UNTIL(loginSuccesses == 2, 120000);
    const auto keptUnder = [](const QString &entry) {
        std::optional<QString> kept;
        bool answered = false;
        fd::SecureStore::instance().read(TNLoginInfoPersist::kSecureService, entry, nullptr,
                                         [&](std::optional<QString> v) {
                                             kept = v;
                                             answered = true;
                                         });
        EXPECT_TRUE(waitUntil([&] { return answered; }, 30000));
        return kept;
    };
    EXPECT_EQ(keptUnder(TNLoginInfoPersist::secureAccountFor(kPhone)).value_or(""), kPassword);
    EXPECT_EQ(keptUnder(QString::fromLatin1(TNLoginInfoPersist::kOldSecureAccount)), std::nullopt)
        << "moved, not copied";
}

} // namespace
