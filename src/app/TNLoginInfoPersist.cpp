#include "app/TNLoginInfoPersist.h"

#include <QDebug>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <optional>

#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "model/TNMember.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SecureStore.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/foundation/UserDefaults.h"

namespace {
const QString accountKey() { return QString::fromLatin1(kLoginAccountKey); }
const QString passwordKey() { return QString::fromLatin1(kLoginPasswordKey); }
const QString secureService() { return QString::fromLatin1(TNLoginInfoPersist::kSecureService); }
const QString oldSecureAccount() { return QString::fromLatin1(TNLoginInfoPersist::kOldSecureAccount); }

// The account the user defaults hold ("" when none).
QString storedAccount()
{
    return fd::UserDefaults::standard().string(accountKey());
}

struct Waiter
{
    QPointer<QObject> context;
    bool guarded = false;
    std::function<void()> fn;
};

// The password as this run knows it, with the account whose entry it was read from or written to. `generation`
// counts the changes made in this run, so that an answer of the keyring that was asked before a change does not
// undo it.
struct State
{
    bool loaded = false;
    bool loading = false;
    QString account;
    std::optional<QString> password;
    // The password came from an older version's entry and is in no entry now: it is kept once a login with it
    // succeeds, and is gone with this run otherwise.
    bool candidate = false;
    quint64 generation = 0;
    QList<Waiter> waiters;
    bool toldNoKeyring = false; // the person was told this run that the password is not kept
};

State &state()
{
    static State s;
    return s;
}

// Counts unload()s: a keyring answer asked for before one is not this run's any more.
quint64 &epoch()
{
    static quint64 e = 0;
    return e;
}

void markLoaded()
{
    State &s = state();
    s.loaded = true;
    s.loading = false;
    const QList<Waiter> waiters = std::move(s.waiters);
    s.waiters.clear();
    for (const Waiter &w : waiters) {
        if (w.guarded && !w.context)
            continue;
        fd::MainQueue::async(w.fn, w.guarded ? w.context.data() : nullptr);
    }
}

// A change made in this run to the account's password: known at once, written to the keyring in the background.
void changePassword(const QString &account, const std::optional<QString> &password)
{
    State &s = state();
    const quint64 generation = ++s.generation;
    s.account = account;
    s.password = password;
    s.candidate = false;
    auto &store = fd::SecureStore::instance();
    const QString entry = TNLoginInfoPersist::secureAccountFor(account);
    if (password) {
        store.save(secureService(), entry, *password, nullptr, [generation, entry](bool saved) {
            if (saved)
                return;
            qInfo() << "no keyring: the password is not kept";
            // Said once in the window too, so the next start's logged-out state is no surprise.
            if (!state().toldNoKeyring) {
                state().toldNoKeyring = true;
                tk::MessageOverlay::showError(TNLoginInfoPersist::noKeyringMessage());
            }
            // Never leave the account an older password of its own.
            fd::SecureStore::instance().remove(secureService(), entry);
            if (state().generation == generation)
                state().password.reset();
        });
    } else {
        if (!account.isEmpty())
            store.remove(secureService(), entry);
        // An older version's entry would log the member in again at the next start.
        store.remove(secureService(), oldSecureAccount());
    }
    if (!s.loaded)
        markLoaded();
}

// A login succeeded: a candidate password of the logged-in member is the right one, and is kept in its entry now.
// (A typed login stores what was typed right after, whatever this kept.)
void keepCandidateOnLogin()
{
    static QObject *const watcher = new QObject; // for the whole run
    static bool watching = false;
    if (watching)
        return;
    watching = true;
    fd::NotificationCenter::instance().addObserver(watcher, TNEvents::kEventLoginSuccess, [](const fd::Notification &) {
        const State &s = state();
        const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser();
        if (!s.candidate || !s.password || !member || member->phone() != s.account || s.account != storedAccount())
            return;
        const QString account = s.account;
        const std::optional<QString> password = s.password;
        changePassword(account, password);
    });
}

// The start found no password of its own for the account. One that an older version kept in the entry shared by
// every account and home may be this member's, or any other's: it is removed at once and tried by this run only,
// so another member's password is sent at most once, and a member who logs out is not brought back by it.
void moveOldPassword(const QString &account, quint64 generation, quint64 asked)
{
    auto &store = fd::SecureStore::instance();
    store.read(secureService(), oldSecureAccount(), nullptr,
               [account, generation, asked](std::optional<QString> password) {
                   if (asked != epoch())
                       return;
                   State &s = state();
                   if (password)
                       fd::SecureStore::instance().remove(secureService(), oldSecureAccount());
                   // A login or logout made meanwhile stands.
                   if (s.generation == generation && password) {
                       s.password = password;
                       s.account = account;
                       s.candidate = true;
                       keepCandidateOnLogin();
                   }
                   if (!s.loaded)
                       markLoaded();
               });
}
} // namespace

QString TNLoginInfoPersist::secureAccountFor(const QString &account)
{
    // The home as one path, whichever way it is reached; the account part holds no '@', so the name splits one way.
    const QFileInfo home(fd::Files::homeDir());
    const QString path = home.canonicalFilePath().isEmpty() ? home.absoluteFilePath() : home.canonicalFilePath();
    return QStringLiteral("login_password:%1@%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(account)), path);
}

void TNLoginInfoPersist::migratePlainPassword()
{
    auto &defaults = fd::UserDefaults::standard();
    if (!defaults.contains(passwordKey()))
        return;
    const QString plain = defaults.string(passwordKey());
    const QString account = storedAccount();
    // A password without its account could never be used.
    if (!account.isEmpty())
        changePassword(account, plain);
    // Removed either way: a password never stays in a plain file.
    defaults.remove(passwordKey());
    defaults.synchronize();
}

void TNLoginInfoPersist::load()
{
    migratePlainPassword();
    State &s = state();
    if (s.loaded || s.loading)
        return;
    const QString account = storedAccount();
    if (account.isEmpty()) {
        // No account, so no entry to read.
        markLoaded();
        return;
    }
    s.loading = true;
    const quint64 generation = s.generation;
    const quint64 asked = epoch();
    fd::SecureStore::instance().read(secureService(), secureAccountFor(account), nullptr,
                                     [account, generation, asked](std::optional<QString> password) {
                                         if (asked != epoch())
                                             return;
                                         State &s = state();
                                         if (s.generation != generation) {
                                             // Changed meanwhile: what this run did stands.
                                             if (!s.loaded)
                                                 markLoaded();
                                             return;
                                         }
                                         if (!password) {
                                             moveOldPassword(account, generation, asked);
                                             return;
                                         }
                                         s.account = account;
                                         s.password = password;
                                         if (!s.loaded)
                                             markLoaded();
                                     });
}

bool TNLoginInfoPersist::isLoaded()
{
    return state().loaded;
}

void TNLoginInfoPersist::whenLoaded(QObject *context, std::function<void()> fn)
{
    if (!fn)
        return;
    if (state().loaded) {
        fd::MainQueue::async(std::move(fn), context);
        return;
    }
    state().waiters.append(Waiter{context, context != nullptr, std::move(fn)});
    load();
}

void TNLoginInfoPersist::unload()
{
    ++epoch();
    state() = State();
}

void TNLoginInfoPersist::persistAccount(const QString &account, const QString &password)
{
    if (account.isNull() || password.isNull())
        return;
    migratePlainPassword();
    auto &defaults = fd::UserDefaults::standard();
    const QString previous = storedAccount();
    defaults.setValue(accountKey(), account);
    changePassword(account, password);
    // The member before keeps no password here: it would be read again only if the account's write above failed.
    if (!previous.isEmpty() && previous != account)
        fd::SecureStore::instance().remove(secureService(), secureAccountFor(previous));
    defaults.synchronize();
}

QVariantMap TNLoginInfoPersist::readLoginInfo()
{
    migratePlainPassword();
    QVariantMap info;
    auto &defaults = fd::UserDefaults::standard();
    if (defaults.contains(accountKey()))
        info.insert(accountKey(), defaults.value(accountKey()));
    // Only the stored account's own password.
    const State &s = state();
    if (s.password && !s.account.isEmpty() && s.account == storedAccount())
        info.insert(passwordKey(), *s.password);
    return info;
}

void TNLoginInfoPersist::clearPassword()
{
    migratePlainPassword();
    changePassword(storedAccount(), std::nullopt);
    fd::UserDefaults::standard().synchronize();
}

bool TNLoginInfoPersist::forgetRefusedPassword(const QString &account, const QString &password)
{
    migratePlainPassword();
    const State &s = state();
    // Only the pair this run would send again; a password stored meanwhile was not what the service refused.
    if (account.isEmpty() || account != storedAccount() || s.account != account || s.password != password)
        return false;
    qInfo() << "the service refused the stored password: it is forgotten";
    clearPassword();
    return true;
}

void TNLoginInfoPersist::clearLoginInfo()
{
    migratePlainPassword();
    auto &defaults = fd::UserDefaults::standard();
    changePassword(storedAccount(), std::nullopt);
    if (defaults.contains(accountKey()))
        defaults.remove(accountKey());
    defaults.synchronize();
}

QString TNLoginInfoPersist::noKeyringMessage()
{
    return QStringLiteral("没有可用的系统钥匙环，密码未保存，下次启动需重新登录");
}
