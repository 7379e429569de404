#pragma once
// The last credentials used to log in or register: the account in the user defaults, the password in the
// secure store (never in a file under the home folder). Without a reachable keyring the password is not kept.
#include <QString>
#include <QVariantMap>

inline constexpr const char *kLoginAccountKey = "login_account";
inline constexpr const char *kLoginPasswordKey = "login_password";

class TNLoginInfoPersist
{
public:
    // Stores both when neither is null; otherwise stores nothing.
    static void persistAccount(const QString &account, const QString &password);
    // {"login_account": ..., "login_password": ...}, each key only when stored.
    static QVariantMap readLoginInfo();
    // Forgets the password, keeps the account.
    static void clearPassword();
    // Forgets both.
    static void clearLoginInfo();

    // Secure-store names of the password entry.
    static constexpr const char *kSecureService = "tarn";
    static constexpr const char *kSecureAccount = "login_password";

private:
    // Moves a plain "login_password" left in the user defaults by an older version into the secure store, once.
    static void migratePlainPassword();
};
