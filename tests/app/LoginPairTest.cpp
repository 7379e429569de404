// The stored login as a pair: a password is read back only for the account it was stored with, whichever of its
// two writes fails (the user defaults on a full disk, say), and each home folder keeps its own. A password an older
// version kept in its one entry is moved once. In the store and through the program's start-up: a half-saved login
// of another member, then fresh starts; two homes started as programs of their own, sharing one keyring.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <optional>

#include "Accounts.h"
#include "DemoService.h"
#include "ShellTestSupport.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNAPILoginCheckManager.h"
#include "app/TNEvents.h"
#include "app/TNLoginInfoPersist.h"
#include "app/TNMainTabController.h"
#include "app/account/TNLoginViewController.h"
#include "model/TNMember.h"
#include "net/AIFApiProxy.h"
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "support/FakeService.h"
#include "support/FileKeyring.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace loginpair {

using namespace tarn::test;

const QString kFirstPhone = QStringLiteral("13800138000");
const QString kFirstPassword = QStringLiteral("demo1234");
const QString kSecondPhone = QStringLiteral("13900139000");
const QString kSecondPassword = QStringLiteral("tarn2015");

QString passwordOf(const QString &phone)
{
    return phone == kFirstPhone ? kFirstPassword : phone == kSecondPhone ? kSecondPassword : QString();
}

QString keyringService() { return QString::fromLatin1(TNLoginInfoPersist::kSecureService); }
QString oldEntry() { return QString::fromLatin1(TNLoginInfoPersist::kOldSecureAccount); }

// What the store holds under the entry, asked through it and waited for.
std::optional<QString> keptUnder(const QString &entry)
{
    std::optional<QString> kept;
    bool answered = false;
    fd::SecureStore::instance().read(keyringService(), entry, nullptr, [&](std::optional<QString> v) {
        kept = std::move(v);
        answered = true;
    });
    EXPECT_TRUE(waitUntil([&] { return answered; }));
    return kept;
}

void keepUnder(const QString &entry, const QString &secret)
{
    bool saved = false;
    fd::SecureStore::instance().save(keyringService(), entry, secret, nullptr, [&](bool ok) { saved = ok; });
    EXPECT_TRUE(waitUntil([&] { return saved; }));
}

// The stored account and password as this run knows them.
QString storedAccount() { return TNLoginInfoPersist::readLoginInfo().value(kLoginAccountKey).toString(); }
std::optional<QString> storedPassword()
{
    const QVariantMap info = TNLoginInfoPersist::readLoginInfo();
    return info.contains(kLoginPasswordKey) ? std::optional<QString>(info.value(kLoginPasswordKey).toString())
                                            : std::nullopt;
}

// The user defaults' file as a full disk leaves it: whatever is written to it from now on fails (a folder stands at
// its name; the super-user's writes fail so too), and the bytes it held come back once the disk is freed.
class FullDisk
{
public:
    FullDisk() : m_path(fd::UserDefaults::standard().filePath())
    {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly))
            m_left = file.readAll();
        file.close();
        m_full = QFile::remove(m_path) && QDir().mkdir(m_path);
    }
    ~FullDisk() { free(); }
    bool isFull() const { return m_full; }
    // Whether the writes made meanwhile failed: the folder is still there.
    bool writesFailed() const { return QFileInfo(m_path).isDir(); }
    void free()
    {
        if (!m_full)
            return;
        m_full = false;
        QDir(m_path).removeRecursively();
        if (!m_left.isEmpty())
            fd::Files::writeAtomically(m_path, m_left);
    }

private:
    QString m_path;
    QByteArray m_left;
    bool m_full = false;
};

// The user defaults as a fresh start reads them: what their file holds.
void readDefaultsAsAStartDoes()
{
    fd::UserDefaults &defaults = fd::UserDefaults::standard();
    const QVariantMap onDisk = fd::UserDefaults(defaults.filePath()).dictionaryRepresentation();
    for (const QString &key : defaults.dictionaryRepresentation().keys())
        if (!onDisk.contains(key))
            defaults.remove(key);
    for (auto it = onDisk.constBegin(); it != onDisk.constEnd(); ++it)
        defaults.setValue(it.key(), it.value());
}

// The stored login as the next start of the program finds it: the user defaults from their file, the password
// from the keyring, nothing kept of this run.
void startAfreshAndLoad()
{
    readDefaultsAsAStartDoes();
    TNLoginInfoPersist::unload();
    TNLoginInfoPersist::load();
    EXPECT_TRUE(waitUntil([] { return TNLoginInfoPersist::isLoaded(); }));
    settle(); // a move of an older version's entry runs on to its end
}

class LoginPairStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::SecureStore::useMemoryBackend();
        TNLoginInfoPersist::clearLoginInfo();
        settle();
    }
    void TearDown() override { fd::SecureStore::setTimeoutMs(2000); } // the program's own
};

// What happens after the first member's login was written in full.
enum class Step { DiskFull, FirstLogsIn, SecondLogsIn, LogOut };

struct HalfSavedCase
{
    const char *name;
    QList<Step> steps;
    QString accountAfter;      // what the next start finds stored
    bool ownPasswordKept;      // the account's own password must come back (else it may, or the start is logged out)
};

TEST_F(LoginPairStore, ANextStartReadsOnlyTheStoredAccountsOwnPasswordWhicheverWriteFailed)
{
    const QList<HalfSavedCase> cases = {
        {"the second member's login written in full", {Step::SecondLogsIn}, kSecondPhone, true},
        {"logged out", {Step::LogOut}, kFirstPhone, false},
        {"logged out; on a full disk the second member logs in",
         {Step::LogOut, Step::DiskFull, Step::SecondLogsIn}, kFirstPhone, false},
        {"on a full disk the second member logs in without a logout", {Step::DiskFull, Step::SecondLogsIn},
         kFirstPhone, false},
        {"on a full disk the second member logs in and out", {Step::DiskFull, Step::SecondLogsIn, Step::LogOut},
         kFirstPhone, false},
        {"the second member's login written; on a full disk the first logs in again",
         {Step::SecondLogsIn, Step::DiskFull, Step::FirstLogsIn}, kSecondPhone, false},
    };
    for (const HalfSavedCase &c : cases) {
        SCOPED_TRACE(c.name);
        fd::SecureStore::useMemoryBackend();
        TNLoginInfoPersist::unload();
        TNLoginInfoPersist::persistAccount(kFirstPhone, kFirstPassword);
        settle();
        std::optional<FullDisk> disk;
        for (Step step : c.steps) {
            switch (step) {
            case Step::DiskFull:
                disk.emplace();
                ASSERT_TRUE(disk->isFull());
                break;
            case Step::FirstLogsIn:
                TNLoginInfoPersist::persistAccount(kFirstPhone, kFirstPassword);
                break;
            case Step::SecondLogsIn:
                TNLoginInfoPersist::persistAccount(kSecondPhone, kSecondPassword);
                break;
            case Step::LogOut:
                TNLoginInfoPersist::clearPassword();
                break;
            }
            settle();
            // This run knows what it did, the password with its account.
            if (const std::optional<QString> password = storedPassword()) {
                EXPECT_EQ(*password, passwordOf(storedAccount()));
            }
        }
        if (disk) {
            EXPECT_TRUE(disk->writesFailed());
            disk->free();
        }
        startAfreshAndLoad();
        EXPECT_EQ(storedAccount(), c.accountAfter);
        const std::optional<QString> password = storedPassword();
        if (c.ownPasswordKept) {
            EXPECT_EQ(password, std::optional<QString>(passwordOf(c.accountAfter)));
        } else if (password) {
            EXPECT_EQ(*password, passwordOf(c.accountAfter)) << "another member's password paired with the account";
        }
        // Nothing sends a stored password without its account: the keyring holds none of an older version's kind.
        EXPECT_EQ(keptUnder(oldEntry()), std::nullopt);
    }
}

// What became of the first start's silent login with the password it read.
enum class Answer { None, Accepted, Refused };

struct OldEntryCase
{
    const char *name;
    std::optional<QString> inOldEntry;  // an older version's one entry
    std::optional<QString> inOwnEntry;  // the stored account's entry in this home
    QString account;                    // stored in the user defaults ("" for none)
    Answer answer;                      // the service's answer to the first start's login with what it read
    std::optional<QString> firstRead;   // the password the first start reads
    std::optional<QString> laterRead;   // the password every later start reads
    std::optional<QString> oldAfter;    // left in the old entry once the first start has read
};

// A login with what the start read, answered as the login screen answers it.
void answerTheLogin(Answer answer, const QString &account)
{
    const std::optional<QString> sent = storedPassword();
    ASSERT_TRUE(sent.has_value());
    if (answer == Answer::Accepted) {
        auto member = std::make_shared<TNMember>();
        member->setPhone(account);
        TNAPICurrentUserManager::instance()->setCurrentUser(member);
        TNAPICurrentUserManager::instance()->setLogined(true);
        fd::NotificationCenter::instance().post(TNEvents::kEventLoginSuccess);
    } else {
        EXPECT_TRUE(TNLoginInfoPersist::forgetRefusedPassword(account, *sent));
    }
    settle();
}

TEST_F(LoginPairStore, APasswordInTheOlderVersionsEntryIsTriedOnceAndKeptOnlyWhenItLogsIn)
{
    const QList<OldEntryCase> cases = {
        {"the old entry logs the stored account in: kept in the account's own", "pw-old", std::nullopt, kFirstPhone,
         Answer::Accepted, "pw-old", "pw-old", std::nullopt},
        {"the old entry is refused: gone from both", "pw-old", std::nullopt, kFirstPhone, Answer::Refused, "pw-old",
         std::nullopt, std::nullopt},
        {"no answer to the login with the old entry: gone with the run", "pw-old", std::nullopt, kFirstPhone,
         Answer::None, "pw-old", std::nullopt, std::nullopt},
        {"the account's own entry is read; the old one is left to the home it belongs to", "pw-old", "pw-own",
         kFirstPhone, Answer::None, "pw-own", "pw-own", "pw-old"},
        {"no account stored: the old entry is neither read nor touched", "pw-old", std::nullopt, "", Answer::None,
         std::nullopt, std::nullopt, "pw-old"},
        {"nothing stored", std::nullopt, std::nullopt, kFirstPhone, Answer::None, std::nullopt, std::nullopt,
         std::nullopt},
    };
    for (const OldEntryCase &c : cases) {
        SCOPED_TRACE(c.name);
        fd::SecureStore::useMemoryBackend();
        TNAPICurrentUserManager::instance()->clear();
        fd::UserDefaults &defaults = fd::UserDefaults::standard();
        if (c.account.isEmpty())
            defaults.remove(QString::fromLatin1(kLoginAccountKey));
        else
            defaults.setValue(QString::fromLatin1(kLoginAccountKey), c.account);
        if (c.inOldEntry)
            keepUnder(oldEntry(), *c.inOldEntry);
        if (c.inOwnEntry)
            keepUnder(TNLoginInfoPersist::secureAccountFor(c.account), *c.inOwnEntry);

        startAfreshAndLoad();
        EXPECT_EQ(storedPassword(), c.firstRead);
        // Read once: the old entry is gone before any answer.
        EXPECT_EQ(keptUnder(oldEntry()), c.oldAfter);
        if (c.answer != Answer::None) {
            ASSERT_NO_FATAL_FAILURE(answerTheLogin(c.answer, c.account));
        }
        for (int start = 2; start <= 3; ++start) {
            SCOPED_TRACE(start);
            startAfreshAndLoad();
            EXPECT_EQ(storedPassword(), c.laterRead);
            EXPECT_EQ(keptUnder(oldEntry()), c.oldAfter);
            if (!c.account.isEmpty()) {
                EXPECT_EQ(keptUnder(TNLoginInfoPersist::secureAccountFor(c.account)), c.laterRead);
                EXPECT_EQ(storedAccount(), c.account) << "the account stays filled in";
            }
        }
    }
    TNAPICurrentUserManager::instance()->clear();
}

// An in-memory keyring whose reads of one entry are answered only when the test lets them go, with what the entry
// held when asked (as a keyring that reads at once and answers late); everything else is answered at once (the
// store queues the answers).
class HeldKeyring : public fd::SecureStore::Backend
{
public:
    explicit HeldKeyring(QString heldEntry) : m_held(std::move(heldEntry)) {}
    void read(const QString &, const QString &account, fd::SecureStore::ReadDone done) override
    {
        if (account == m_held && holding) {
            m_waiting.push_back([done, held = secretOf(account)] { done(held); });
            return;
        }
        done(secretOf(account));
    }
    void save(const QString &, const QString &account, const QString &secret, fd::SecureStore::WriteDone done) override
    {
        secrets.insert(account, secret);
        done(true);
    }
    void remove(const QString &, const QString &account, fd::SecureStore::WriteDone done) override
    {
        secrets.remove(account);
        done(true);
    }
    bool isWaiting() const { return !m_waiting.empty(); }
    // Answers the reads held so far, and holds no more.
    void release()
    {
        holding = false;
        auto waiting = std::move(m_waiting);
        m_waiting.clear();
        for (auto &answer : waiting)
            answer();
    }
    std::optional<QString> secretOf(const QString &account) const
    {
        return secrets.contains(account) ? std::optional<QString>(secrets.value(account)) : std::nullopt;
    }
    QHash<QString, QString> secrets; // by entry
    bool holding = true;

private:
    QString m_held;
    std::vector<std::function<void()>> m_waiting;
};

// What is done while the start's read of the older version's entry is on its way.
struct MeanwhileCase
{
    const char *name;
    std::function<void()> change;
    QString account;                  // the stored account after it
    std::optional<QString> password;  // its password, in this run and at the next start
};

TEST_F(LoginPairStore, ALoginOrLogoutMadeWhileTheOlderVersionsEntryIsReadStands)
{
    const QList<MeanwhileCase> cases = {
        {"the member logs in", [] { TNLoginInfoPersist::persistAccount(kFirstPhone, "typed-pw"); }, kFirstPhone,
         "typed-pw"},
        {"another member logs in", [] { TNLoginInfoPersist::persistAccount(kSecondPhone, kSecondPassword); },
         kSecondPhone, kSecondPassword},
        {"the member logs out", [] { TNLoginInfoPersist::clearPassword(); }, kFirstPhone, std::nullopt},
    };
    fd::SecureStore::setTimeoutMs(120000); // the held read ends when the test says, never by the time limit
    for (const MeanwhileCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto *keyring = new HeldKeyring(oldEntry());
        fd::SecureStore::setBackend(std::unique_ptr<fd::SecureStore::Backend>(keyring));
        keyring->secrets.insert(oldEntry(), "pw-old");
        fd::UserDefaults::standard().setValue(QString::fromLatin1(kLoginAccountKey), kFirstPhone);
        TNLoginInfoPersist::unload();
        TNLoginInfoPersist::load();
        // The account's own entry has answered (none); the old one's read is on its way.
        TARN_WAIT_UNTIL(keyring->isWaiting());
        c.change();
        settle();
        keyring->release();
        settle();
        EXPECT_EQ(storedAccount(), c.account);
        EXPECT_EQ(storedPassword(), c.password) << "the older version's password came back";
        EXPECT_EQ(keyring->secretOf(TNLoginInfoPersist::secureAccountFor(c.account)), c.password);
        EXPECT_EQ(keyring->secretOf(oldEntry()), std::nullopt);
        startAfreshAndLoad();
        EXPECT_EQ(storedPassword(), c.password);
    }
}

TEST_F(LoginPairStore, ARefusedStoredPasswordIsForgottenTheAccountKept)
{
    struct Case
    {
        const char *name;
        QString account;
        QString password;
        bool forgotten;
    };
    const QList<Case> cases = {
        {"the stored pair", kFirstPhone, kFirstPassword, true},
        {"another password: the stored one was not what was refused", kFirstPhone, "typed-pw", false},
        {"another account", kSecondPhone, kFirstPassword, false},
        {"no account", "", kFirstPassword, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fd::SecureStore::useMemoryBackend();
        TNLoginInfoPersist::unload();
        TNLoginInfoPersist::persistAccount(kFirstPhone, kFirstPassword);
        settle();
        EXPECT_EQ(TNLoginInfoPersist::forgetRefusedPassword(c.account, c.password), c.forgotten);
        settle();
        const std::optional<QString> left = c.forgotten ? std::nullopt : std::optional<QString>(kFirstPassword);
        for (int start = 1; start <= 2; ++start) {
            EXPECT_EQ(storedAccount(), kFirstPhone);
            EXPECT_EQ(storedPassword(), left);
            EXPECT_EQ(keptUnder(TNLoginInfoPersist::secureAccountFor(kFirstPhone)), left);
            startAfreshAndLoad();
        }
    }
}

TEST_F(LoginPairStore, ALogoutRemovesTheOlderVersionsEntryToo)
{
    // 退出登录 and the password change both forget the password this way.
    TNLoginInfoPersist::persistAccount(kFirstPhone, kFirstPassword);
    settle();
    keepUnder(oldEntry(), kFirstPassword);
    TNLoginInfoPersist::clearPassword();
    settle();
    EXPECT_EQ(keptUnder(oldEntry()), std::nullopt);
    startAfreshAndLoad();
    EXPECT_EQ(storedAccount(), kFirstPhone);
    EXPECT_EQ(storedPassword(), std::nullopt) << "the logout was undone";
}

TEST_F(LoginPairStore, EachHomeFolderKeepsItsOwnPasswordOfTheSameMember)
{
    QTemporaryDir otherHome;
    ASSERT_TRUE(otherHome.isValid());
    const QByteArray home = fd::Settings::value("TARN_HOME").toUtf8();
    TNLoginInfoPersist::persistAccount(kFirstPhone, kFirstPassword);
    settle();
    const QString here = TNLoginInfoPersist::secureAccountFor(kFirstPhone);

    // The same member in another home: logged out there, then in with another password, then out again.
    fd::Settings::set("TARN_HOME", otherHome.path().toUtf8());
    EXPECT_NE(TNLoginInfoPersist::secureAccountFor(kFirstPhone), here);
    startAfreshAndLoad();
    EXPECT_EQ(storedPassword(), std::nullopt) << "the other home's password";
    TNLoginInfoPersist::persistAccount(kFirstPhone, "other-home-pw");
    settle();
    startAfreshAndLoad();
    EXPECT_EQ(storedPassword(), std::optional<QString>("other-home-pw"));
    TNLoginInfoPersist::clearPassword();
    settle();

    fd::Settings::set("TARN_HOME", home);
    startAfreshAndLoad();
    EXPECT_EQ(storedPassword(), std::optional<QString>(kFirstPassword));
}

// The program's own start-up against the demo service, with the keyring's stand-in in memory.
class HalfSavedLogin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shelltest::useService(demo.baseUrl());
        // One wrong password locks the member out: a failed login sent is seen at the service.
        demo::Accounts::instance().setFailureLimit(1, 60 * 60 * 1000);
        auto &center = fd::NotificationCenter::instance();
        center.addObserver(&observer, TNEvents::kEventAutoLoginFailed,
                           [this](const fd::Notification &) { ++autoLoginFailures; });
        center.addObserver(&observer, TNEvents::kEventLoginSuccess, [this](const fd::Notification &) { ++logins; });
    }
    void TearDown() override
    {
        fd::NotificationCenter::instance().removeObserver(&observer);
        demo::Accounts::instance().setFailureLimit(demo::Accounts::kMaxFailures, demo::Accounts::kLockSeconds * 1000);
        fd::SecureStore::setTimeoutMs(2000); // the program's own
        TNLoginInfoPersist::clearLoginInfo();
        shelltest::closeConnections();
    }

    // The program ends: its requests answered, its window and delegate gone.
    void endProgram()
    {
        EXPECT_TRUE(waitUntil([] { return AIFApiProxy::sharedInstance()->pendingCount() == 0; }, 60000));
        tk::Application::shared()->reset();
        settle();
    }

    // The silent logins of a start (the start's, and the session check's when it finds no session), when there
    // is a password to send, have been sent and answered.
    static void waitForTheStartsLogins()
    {
        TARN_WAIT_UNTIL(TNLoginInfoPersist::isLoaded(), 60000);
        for (int round = 0; round < 2; ++round) {
            settle();
            TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0, 60000);
        }
        settle();
    }

    // The start opened logged out, with the account's number in the login screen and no password.
    static void expectLoggedOutWithTheNumber(AppDelegate *delegate, const QString &phone)
    {
        EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
        TNLoginViewController *login = harness::showLogin(delegate);
        ASSERT_NE(login, nullptr);
        TARN_WAIT_UNTIL(login->accountCell() != nullptr);
        EXPECT_EQ(login->accountCell()->valueTextField()->text(), phone);
        EXPECT_TRUE(login->passwordCell()->valueTextField()->text().isEmpty());
    }

    // The program started again on what the home and the keyring hold; the user defaults are read from their file
    // before anything else runs.
    AppDelegate *startAgain()
    {
        readDefaultsAsAStartDoes();
        TNLoginInfoPersist::unload();
        TNAPICurrentUserManager::instance()->clear();
        TNAPILoginCheckManager::instance()->reset();
        // On the full disk the second member's session cookie was not written either: the start has no session.
        fd::CookieStore::instance()->deleteAll();
        return shelltest::launchProgram();
    }

    demo::InProcess demo;
    QObject observer;
    int autoLoginFailures = 0;
    int logins = 0;
};

TEST_F(HalfSavedLogin, AfterAnotherMembersLoginOnAFullDiskNoStartSendsTheOldAccountWithTheNewPassword)
{
    AppDelegate *delegate = shelltest::launchProgram();
    ASSERT_NO_FATAL_FAILURE(harness::logIn(delegate, kFirstPhone, kFirstPassword));

    ASSERT_NO_FATAL_FAILURE(harness::logOut(delegate));

    // The disk is full: the user defaults keep the first member's account; the keyring takes what it is given.
    {
        FullDisk disk;
        ASSERT_TRUE(disk.isFull());
        ASSERT_NO_FATAL_FAILURE(harness::logIn(delegate, kSecondPhone, kSecondPassword));
        EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser()->phone(), kSecondPhone);
        TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0, 60000);
        settle();
        ASSERT_TRUE(disk.writesFailed());
        // The program ends before the disk is freed.
        endProgram();
    }
    EXPECT_EQ(fd::UserDefaults(fd::UserDefaults::standard().filePath()).string(kLoginAccountKey), kFirstPhone)
        << "the file holds what it held before the disk filled";

    // Two starts: each logs the stored account in with its own password, or opens logged out with its number
    // filled in. Neither sends the first member's number with the second member's password.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        logins = 0;
        if (start > 1)
            endProgram();
        delegate = startAgain();
        waitForTheStartsLogins();
        EXPECT_EQ(autoLoginFailures, 0) << "自动登录失败";
        EXPECT_FALSE(demo::Accounts::instance().isLockedOut(kFirstPhone)) << "a wrong password was sent for it";
        if (TNAPICurrentUserManager::instance()->isLogined()) {
            EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser()->phone(), kFirstPhone);
            continue;
        }
        TNLoginViewController *login = harness::showLogin(delegate);
        ASSERT_NE(login, nullptr);
        TARN_WAIT_UNTIL(login->accountCell() != nullptr);
        EXPECT_EQ(login->accountCell()->valueTextField()->text(), kFirstPhone);
        EXPECT_TRUE(login->passwordCell()->valueTextField()->text().isEmpty());
        EXPECT_EQ(logins, 0);
    }
}

// A stored password the service refuses, where a second refusal would lock the member out.
TEST_F(HalfSavedLogin, ARefusedStoredPasswordIsSentOnceThenEachStartOpensLoggedOutWithTheNumberFilledIn)
{
    demo::Accounts::instance().setFailureLimit(2, 60 * 60 * 1000);
    struct Case
    {
        const char *name;
        std::optional<QString> inOwnEntry;
        std::optional<QString> inOldEntry;
    };
    const QList<Case> cases = {
        {"a wrong password in the account's own entry", "wrong-pw1", std::nullopt},
        {"another member's password in the older version's entry", std::nullopt, kSecondPassword},
    };
    fd::SecureStore::setTimeoutMs(120000); // the held read ends when the test says
    const QString ownEntry = TNLoginInfoPersist::secureAccountFor(kFirstPhone);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        demo::Accounts::instance().loginSucceeded(kFirstPhone); // no failures left of a case before
        auto *keyring = new HeldKeyring(ownEntry); // the start's read waits until the login screen is up
        fd::SecureStore::setBackend(std::unique_ptr<fd::SecureStore::Backend>(keyring));
        if (c.inOwnEntry)
            keyring->secrets.insert(ownEntry, *c.inOwnEntry);
        if (c.inOldEntry)
            keyring->secrets.insert(oldEntry(), *c.inOldEntry);
        fd::UserDefaults::standard().setValue(QString::fromLatin1(kLoginAccountKey), kFirstPhone);
        fd::UserDefaults::standard().synchronize();
        autoLoginFailures = 0;
        logins = 0;

        AppDelegate *delegate = startAgain();
        TARN_WAIT_UNTIL(keyring->isWaiting());
        TNLoginViewController *login = harness::showLogin(delegate);
        ASSERT_NE(login, nullptr);
        TARN_WAIT_UNTIL(login->passwordCell() != nullptr);
        keyring->release();
        // The row is filled with what the start read, the silent login sends it and the service refuses it.
        TARN_WAIT_UNTIL(autoLoginFailures > 0, 120000);
        waitForTheStartsLogins();
        EXPECT_EQ(autoLoginFailures, 1);
        EXPECT_EQ(logins, 0);
        EXPECT_EQ(keyring->secretOf(ownEntry), std::nullopt);
        EXPECT_EQ(keyring->secretOf(oldEntry()), std::nullopt);
        ASSERT_NO_FATAL_FAILURE(expectLoggedOutWithTheNumber(delegate, kFirstPhone));
        EXPECT_FALSE(demo::Accounts::instance().isLockedOut(kFirstPhone));

        for (int start = 2; start <= 3; ++start) {
            SCOPED_TRACE(start);
            endProgram();
            delegate = startAgain();
            waitForTheStartsLogins();
            EXPECT_EQ(autoLoginFailures, 1) << "the refused password was sent again";
            EXPECT_FALSE(demo::Accounts::instance().isLockedOut(kFirstPhone)) << "the refused password was sent again";
            ASSERT_NO_FATAL_FAILURE(expectLoggedOutWithTheNumber(delegate, kFirstPhone));
            EXPECT_EQ(logins, 0);
        }
        endProgram();
    }
}

TEST_F(HalfSavedLogin, ALogoutWithAnOlderVersionsEntryInTheKeyringIsNotUndoneByTheNextStart)
{
    AppDelegate *delegate = shelltest::launchProgram();
    ASSERT_NO_FATAL_FAILURE(harness::logIn(delegate, kFirstPhone, kFirstPassword));
    // An older version, run once more on this machine, left the member's password in its one entry.
    keepUnder(oldEntry(), kFirstPassword);
    ASSERT_NO_FATAL_FAILURE(harness::logOut(delegate));
    settle();
    EXPECT_EQ(keptUnder(oldEntry()), std::nullopt);
    EXPECT_EQ(keptUnder(TNLoginInfoPersist::secureAccountFor(kFirstPhone)), std::nullopt);
    endProgram();

    logins = 0;
    delegate = startAgain();
    waitForTheStartsLogins();
    EXPECT_EQ(logins, 0) << "the logout was undone";
    ASSERT_NO_FATAL_FAILURE(expectLoggedOutWithTheNumber(delegate, kFirstPhone));
}

// Two homes, each started as a program of its own (the test-only program whose keyring stand-in is a file both
// share), against a service that knows both members.
class TwoHomes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.isValid());
        keyringFile = QDir(base.path()).filePath("keyring.json");
        service.on("member/login.do", [](const RecordedRequest &request) {
            const QString phone = paramOf(request, "phone");
            if (passwordOf(phone).isEmpty() || paramOf(request, "password") != passwordOf(phone))
                return Reply::envelope("QZ10001", "手机号码或密码错误");
            return Reply::ok(QVariantMap{{"phone", phone}, {"name", QStringLiteral("会员") + phone.right(4)}, {"id", phone}});
        });
        service.setFallback([](const RecordedRequest &) { return Reply::ok(QVariantMap{}); });
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            ::kill(pid_t(program.processId()), SIGTERM);
            waitUntil([&] { return program.state() == QProcess::NotRunning; }, 90000);
        }
    }

    static QString paramOf(const RecordedRequest &request, const char *key)
    {
        const QString name = QString::fromLatin1(key);
        if (request.form.contains(name))
            return request.form.value(name).toString();
        if (request.json.toMap().contains(name))
            return request.json.toMap().value(name).toString();
        return QString::fromUtf8(request.queryValue(key));
    }

    // A home whose user defaults hold the account, as a login there left them.
    QString makeHome(const char *name, const QString &account)
    {
        const QString home = QDir(base.path()).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkdir(home));
        fd::UserDefaults(QDir(home).filePath("UserDefaults.json")).setValue(kLoginAccountKey, account);
        return home;
    }

    struct Login
    {
        QString phone;
        QString password;
    };

    // Starts the program in the home, waits for its silent login and, when given, for `handled` (what the program
    // does with the answer), and ends it; answers what the login sent.
    std::optional<Login> startIn(const QString &home, const std::function<bool()> &handled = {})
    {
        const int before = service.count("member/login.do");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TARN_API_BASE_URL", service.baseUrl());
        env.insert("TARN_HOME", home);
        env.insert(FileKeyring::kFileVariable, keyringFile);
        env.remove("XDG_RUNTIME_DIR");
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TARN_FILE_KEYRING_PROGRAM));
        if (!program.waitForStarted(30000))
            return std::nullopt;
        const bool sent = waitUntil(
            [&] { return service.count("member/login.do") > before || program.state() == QProcess::NotRunning; },
            90000);
        if (sent && handled) {
            EXPECT_TRUE(waitUntil([&] { return handled() || program.state() == QProcess::NotRunning; }, 90000));
        }
        ::kill(pid_t(program.processId()), SIGTERM);
        waitUntil([&] { return program.state() == QProcess::NotRunning; }, 90000);
        said += QString::fromLocal8Bit(program.readAllStandardError());
        if (!sent || service.count("member/login.do") == before)
            return std::nullopt;
        const RecordedRequest request = service.requests("member/login.do").at(before);
        return Login{paramOf(request, "phone"), paramOf(request, "password")};
    }

    // The entry of the member's password in the home, as the program there names it.
    static QString entryIn(const QString &home, const QString &phone)
    {
        const QByteArray ours = fd::Settings::value("TARN_HOME").toUtf8();
        fd::Settings::set("TARN_HOME", home.toUtf8());
        const QString entry = TNLoginInfoPersist::secureAccountFor(phone);
        fd::Settings::set("TARN_HOME", ours);
        return entry;
    }

    // Expects the start in the home to log the member in with the member's own password, kept in the home's entry.
    void expectOwnLogin(const QString &home, const QString &phone)
    {
        FileKeyring keyring(keyringFile);
        const QString entry = entryIn(home, phone);
        const std::optional<Login> sent =
            startIn(home, [&] { return keyring.secret(keyringService(), entry) == passwordOf(phone); });
        ASSERT_TRUE(sent.has_value()) << "no silent login: " << said.toStdString();
        EXPECT_EQ(sent->phone, phone);
        EXPECT_EQ(sent->password, passwordOf(phone)) << "another member's password";
    }

    QTemporaryDir base;
    QString keyringFile;
    FakeService service;
    QProcess program;
    QString said;
};

TEST_F(TwoHomes, EachStartLogsItsOwnMemberIn)
{
    FileKeyring keyring(keyringFile);
    // Each home was logged in by an older version, which kept the password in its one entry: the start moves it to
    // the home's own entry.
    const QString first = makeHome("first", kFirstPhone);
    ASSERT_TRUE(keyring.put(keyringService(), oldEntry(), kFirstPassword));
    ASSERT_NO_FATAL_FAILURE(expectOwnLogin(first, kFirstPhone));
    EXPECT_EQ(keyring.secret(keyringService(), oldEntry()), std::nullopt) << "moved, not copied";

    const QString second = makeHome("second", kSecondPhone);
    ASSERT_TRUE(keyring.put(keyringService(), oldEntry(), kSecondPassword));
    ASSERT_NO_FATAL_FAILURE(expectOwnLogin(second, kSecondPhone));

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(expectOwnLogin(first, kFirstPhone));
        ASSERT_NO_FATAL_FAILURE(expectOwnLogin(second, kSecondPhone));
    }
    EXPECT_FALSE(said.contains("自动登录失败")) << said.toStdString();
    QStringList secrets;
    for (const FileKeyring::Entry &entry : keyring.entries())
        if (entry.service == keyringService() && entry.account.startsWith(oldEntry()))
            secrets << entry.secret;
    secrets.sort();
    EXPECT_EQ(secrets, QStringList({kFirstPassword, kSecondPassword})) << "one entry of each home's member";
}

TEST_F(TwoHomes, ARefusedPasswordIsSentOnceAndGoneFromTheKeyringTheNumberKept)
{
    struct Case
    {
        const char *name;
        std::optional<QString> inOwnEntry;
        std::optional<QString> inOldEntry;
    };
    const QList<Case> cases = {
        {"a wrong password in the home's own entry", "wrong-pw1", std::nullopt},
        {"the other member's password in the older version's entry", std::nullopt, kSecondPassword},
    };
    FileKeyring keyring(keyringFile);
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString home = makeHome(QStringLiteral("refused-%1").arg(++number).toLatin1().constData(), kFirstPhone);
        const QString entry = entryIn(home, kFirstPhone);
        if (c.inOwnEntry) {
            ASSERT_TRUE(keyring.put(keyringService(), entry, *c.inOwnEntry));
        }
        if (c.inOldEntry) {
            ASSERT_TRUE(keyring.put(keyringService(), oldEntry(), *c.inOldEntry));
        }
        const auto gone = [&] {
            return keyring.secret(keyringService(), entry) == std::nullopt
                   && keyring.secret(keyringService(), oldEntry()) == std::nullopt;
        };
        const std::optional<Login> sent = startIn(home, gone);
        ASSERT_TRUE(sent.has_value()) << "no silent login: " << said.toStdString();
        EXPECT_EQ(sent->phone, kFirstPhone);
        EXPECT_EQ(sent->password, c.inOwnEntry.value_or(c.inOldEntry.value_or(QString())));
        // Nothing is left that a later start could send; the number stays for the login screen.
        EXPECT_TRUE(gone()) << said.toStdString();
        EXPECT_EQ(fd::UserDefaults(QDir(home).filePath("UserDefaults.json")).string(kLoginAccountKey), kFirstPhone);
        EXPECT_EQ(service.count("member/login.do"), number) << "sent more than once";
    }
}

} // namespace loginpair

namespace loginpair {

// The file keyring can never stand in for the desktop keyring of the program itself: only the test-only program
// has it, and that one refuses to start without the file named.
TEST(FileKeyringGuard, OnlyTheTestProgramHasTheFileKeyringAndItNeedsTheFileNamed)
{
    const auto holds = [](const char *program, const QByteArray &text) {
        QFile file(QString::fromLocal8Bit(program));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << program;
        return file.readAll().contains(text);
    };
    const QByteArray variable(FileKeyring::kFileVariable);
    EXPECT_TRUE(holds(TARN_FILE_KEYRING_PROGRAM, variable));
    EXPECT_FALSE(holds(TARN_PROGRAM, variable)) << "the program reads the test keyring's variable";

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove(FileKeyring::kFileVariable);
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TARN_FILE_KEYRING_PROGRAM));
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(program.readAllStandardError().contains(variable + " is not set"));
}

} // namespace loginpair
