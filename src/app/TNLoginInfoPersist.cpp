#include "app/TNLoginInfoPersist.h"

#include <QDebug>

#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"

namespace {
const QString accountKey() { return QString::fromLatin1(kLoginAccountKey); }
const QString passwordKey() { return QString::fromLatin1(kLoginPasswordKey); }
const QString secureService() { return QString::fromLatin1(TNLoginInfoPersist::kSecureService); }
const QString secureAccount() { return QString::fromLatin1(TNLoginInfoPersist::kSecureAccount); }
} // namespace

void TNLoginInfoPersist::migratePlainPassword()
{
    auto &defaults = fd::UserDefaults::standard();
    if (!defaults.contains(passwordKey()))
        return;
    const QString plain = defaults.string(passwordKey());
    if (!fd::SecureStore::instance().save(secureService(), secureAccount(), plain))
        qInfo() << "no keyring: the stored password is dropped";
    // Removed either way: a password never stays in a plain file.
    defaults.remove(passwordKey());
    defaults.synchronize();
}

void TNLoginInfoPersist::persistAccount(const QString &account, const QString &password)
{
    if (account.isNull() || password.isNull())
        return;
    migratePlainPassword();
    auto &defaults = fd::UserDefaults::standard();
    defaults.setValue(accountKey(), account);
    if (!fd::SecureStore::instance().save(secureService(), secureAccount(), password)) {
        // Never pair the new account with an older password.
        fd::SecureStore::instance().remove(secureService(), secureAccount());
        qInfo() << "no keyring: the password is not kept";
    }
    defaults.synchronize();
}

QVariantMap TNLoginInfoPersist::readLoginInfo()
{
    migratePlainPassword();
    QVariantMap info;
    auto &defaults = fd::UserDefaults::standard();
    if (defaults.contains(accountKey()))
        info.insert(accountKey(), defaults.value(accountKey()));
    if (auto password = fd::SecureStore::instance().read(secureService(), secureAccount()))
        info.insert(passwordKey(), *password);
    return info;
}

void TNLoginInfoPersist::clearPassword()
{
    migratePlainPassword();
    fd::SecureStore::instance().remove(secureService(), secureAccount());
    fd::UserDefaults::standard().synchronize();
}

void TNLoginInfoPersist::clearLoginInfo()
{
    migratePlainPassword();
    auto &defaults = fd::UserDefaults::standard();
    fd::SecureStore::instance().remove(secureService(), secureAccount());
    if (defaults.contains(accountKey()))
        defaults.remove(accountKey());
    defaults.synchronize();
}
