#pragma once
// The last credentials used to log in or register: the account in the user defaults, the password in the
// secure store (never in a file under the home folder). Without a reachable keyring the password is not kept.
// The password's entry is named by its account and the home folder, and only the stored account's entry is read:
// a password is never paired with another account, whichever of the two writes fails, and each home keeps its own.
// The keyring answers asynchronously: the stored password is read once, at launch (`load`), and kept in memory;
// writes go to the keyring in the background, so every operation here returns at once.
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

inline constexpr const char *kLoginAccountKey = "login_account";
inline constexpr const char *kLoginPasswordKey = "login_password";

class TNLoginInfoPersist
{
public:
    // Stores both when neither is null; otherwise stores nothing.
    static void persistAccount(const QString &account, const QString &password);
    // {"login_account": ..., "login_password": ...}, each key only when stored (the password once it is known).
    static QVariantMap readLoginInfo();
    // Forgets the password, keeps the account.
    static void clearPassword();
    // Shown once a run when the keyring could not keep the password (no Secret Service on the machine).
    static QString noKeyringMessage();
    // Forgets both.
    static void clearLoginInfo();

    // Starts reading the stored password from the keyring (once; later calls do nothing).
    static void load();
    // Whether the stored password is known: read, failed to read, or written in this run.
    static bool isLoaded();
    // Runs fn once the stored password is known (queued, also when it already is); dropped when context is gone.
    static void whenLoaded(QObject *context, std::function<void()> fn);
    // Forgets what this run knows of the password, as at start: the next load reads the keyring again; the answer
    // of a read still under way is ignored and its waiters are dropped. Nothing stored is touched.
    static void unload();

    // Secure-store service of the password entries.
    static constexpr const char *kSecureService = "tarn";
    // The entry of the account's password in this home folder.
    static QString secureAccountFor(const QString &account);
    // The one entry older versions kept the password under, whatever the account and the home; its password is
    // moved once to the entry of the account stored in the first home that starts without one of its own.
    static constexpr const char *kOldSecureAccount = "login_password";

private:
    // Moves a plain "login_password" left in the user defaults by an older version into the secure store, once.
    static void migratePlainPassword();
};
