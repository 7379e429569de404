#include "app/TNLoginInfoPersist.h"

#include <QDebug>
#include <QList>
#include <QPointer>
#include <optional>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/SecureStore.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/foundation/UserDefaults.h"

namespace {
const QString accountKey() { return QString::fromLatin1(kLoginAccountKey); }
const QString passwordKey() { return QString::fromLatin1(kLoginPasswordKey); }
const QString secureService() { return QString::fromLatin1(TNLoginInfoPersist::kSecureService); }
const QString secureAccount() { return QString::fromLatin1(TNLoginInfoPersist::kSecureAccount); }

struct Waiter
{
    QPointer<QObject> context;
    bool guarded = false;
    std::function<void()> fn;
};

// The password as this run knows it. `generation` counts the changes made in this run, so that an answer of the
// keyring that was asked before a change does not undo it.
struct State
{
    bool loaded = false;
    bool loading = false;
    std::optional<QString> password;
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
    const QList<Waiter> waiters = std::move(s.waiters);
    s.waiters.clear();
    for (const Waiter &w : waiters) {
        if (w.guarded && !w.context)
            continue;
        fd::MainQueue::async(w.fn, w.guarded ? w.context.data() : nullptr);
    }
}

// A change made in this run: known at once, written to the keyring in the background.
void changePassword(const std::optional<QString> &password)
{
    State &s = state();
    const quint64 generation = ++s.generation;
    s.password = password;
    auto &store = fd::SecureStore::instance();
    if (password) {
        store.save(secureService(), secureAccount(), *password, nullptr, [generation](bool saved) {
            if (saved)
                return;
            qInfo() << "no keyring: the password is not kept";
            // Said once in the window too, so the next start's logged-out state is no surprise.
            if (!state().toldNoKeyring) {
                state().toldNoKeyring = true;
                tk::MessageOverlay::showError(TNLoginInfoPersist::noKeyringMessage());
            }
            // Never pair the account with an older password.
            fd::SecureStore::instance().remove(secureService(), secureAccount());
            if (state().generation == generation)
                state().password.reset();
        });
    } else {
        store.remove(secureService(), secureAccount());
    }
    if (!s.loaded)
        markLoaded();
}
} // namespace

void TNLoginInfoPersist::migratePlainPassword()
{
    auto &defaults = fd::UserDefaults::standard();
    if (!defaults.contains(passwordKey()))
        return;
    const QString plain = defaults.string(passwordKey());
    changePassword(plain);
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
    s.loading = true;
    const quint64 generation = s.generation;
    fd::SecureStore::instance().read(secureService(), secureAccount(), nullptr,
                                     [generation, asked = epoch()](std::optional<QString> password) {
                                         if (asked != epoch())
                                             return;
                                         State &s = state();
                                         s.loading = false;
                                         if (s.generation == generation)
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
    defaults.setValue(accountKey(), account);
    changePassword(password);
    defaults.synchronize();
}

QVariantMap TNLoginInfoPersist::readLoginInfo()
{
    migratePlainPassword();
    QVariantMap info;
    auto &defaults = fd::UserDefaults::standard();
    if (defaults.contains(accountKey()))
        info.insert(accountKey(), defaults.value(accountKey()));
    if (state().password)
        info.insert(passwordKey(), *state().password);
    return info;
}

void TNLoginInfoPersist::clearPassword()
{
    migratePlainPassword();
    changePassword(std::nullopt);
    fd::UserDefaults::standard().synchronize();
}

void TNLoginInfoPersist::clearLoginInfo()
{
    migratePlainPassword();
    auto &defaults = fd::UserDefaults::standard();
    changePassword(std::nullopt);
    if (defaults.contains(accountKey()))
        defaults.remove(accountKey());
    defaults.synchronize();
}

QString TNLoginInfoPersist::noKeyringMessage()
{
    return QStringLiteral("没有可用的系统钥匙环，密码未保存，下次启动需重新登录");
}
