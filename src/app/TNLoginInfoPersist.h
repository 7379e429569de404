#pragma once
// The last credentials used to log in or register: the account in the user defaults, the password in the
// secure store (never in a file under the home folder). Without a reachable keyring the password is not kept.
// The password's entry is named by its account and the home folder, and only the stored account's entry is read:
// a password is never paired with another account, whichever of the two writes fails, and each home keeps its own.
// The keyring answers asynchronously: the stored password is read once, at launch (`load`), and kept in memory;
// writes go to the keyring in the background, so every operation here returns at once.
// A stored password the service refused is forgotten at once (`forgetRefusedPassword`): it is never sent again.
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
    // Forgets the password, keeps the account; an older version's entry goes too, so no later start logs in with it.
    static void clearPassword();
    // The service refused this pair: when it is the stored account with its stored password, the password is
    // forgotten (the account kept). Answers whether it was.
    static bool forgetRefusedPassword(const QString &account, const QString &password);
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
    // The one entry older versions kept the password under, whatever the account and the home. The first home that
    // starts with an account but without an entry of its own reads it and removes it at once; its password is then
    // this run's candidate for that account, kept in the account's entry only once a login with it succeeds.
    static constexpr const char *kOldSecureAccount = "login_password";

private:
    // Moves a plain "login_password" left in the user defaults by an older version into the secure store, once.
    static void migratePlainPassword();
};
