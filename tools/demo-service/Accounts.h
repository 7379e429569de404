#pragma once
// Member accounts of the demo service: seed members, login, registration with an SMS code, and the
// verification codes sent. Members live in the demo database (table "members"), so registrations survive a
// restart; passwords are kept only as salted, iterated hashes. Codes and failed-login counts stay in memory.
//
//   demo account: 13800138000 / demo1234     SMS code for every phone: 123456
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <condition_variable>
#include <mutex>

namespace demo {

class Store;

class Accounts {
public:
    static constexpr const char *kDemoPhone = "13800138000";
    static constexpr const char *kDemoPassword = "demo1234";
    static constexpr const char *kSmsCode = "123456";

    static Accounts &instance();

    // What registration and the password change ask of a new password and a member's name: the refusal's text,
    // empty when it may stand.
    static constexpr int kMinPasswordChars = 6;
    static constexpr int kMaxPasswordChars = 64;
    static constexpr int kMaxNameChars = 32;
    static QString passwordRefusal(const QString &password);
    static QString nameRefusal(const QString &name);

    // Keeps the members in `store` (the running service's database) and forgets codes and failed logins.
    void attach(Store *store);
    // The seed members, written into a new database once (its "members" schema part).
    static bool seedMembers(Store &store);

    bool exists(const QString &phone) const;
    // The member as the API answers it; empty for an unknown phone.
    QVariantMap member(const QString &phone) const;
    // Whether the phone belongs to a member whose password this is. An unknown phone takes as long as a wrong
    // password (a hash is computed all the same); the hashing runs outside every lock.
    bool checkPassword(const QString &phone, const QString &password) const;
    // Tests: the hash rounds run in the process so far (the work a password check costs).
    static qint64 hashRoundsRun();

    // Failed logins: after kMaxFailures in a row for one phone, its logins are refused for kLockSeconds.
    static constexpr int kMaxFailures = 5;
    static constexpr int kLockSeconds = 15 * 60;
    bool isLockedOut(const QString &phone) const;
    // A login of the phone may check its password: false when the phone is locked out. Only failures count, and
    // no more checks run at once than failures are left before the lock, so parallel guesses get no more checks
    // than the limit: a login beyond them waits for one to end (a right password frees its place at once).
    bool beginLogin(const QString &phone);
    // The check begun by beginLogin() ended: a wrong password counts as a failure, a right one forgets the
    // failures. Answers whether the login is let in: a right password while the phone is locked out is not.
    bool endLogin(const QString &phone, bool passwordRight);
    // Forgets the phone's failures (its password changed).
    void loginSucceeded(const QString &phone);
    // Tests: a shorter limit and lock.
    void setFailureLimit(int maxFailures, int lockMs);
    // Tests: moves the failures' clock on by `ms`, so that a lock runs out without waiting for it.
    void advanceClockForTesting(qint64 ms);
    // Adds a member; false when the phone is taken.
    bool add(const QString &phone, const QString &name, const QString &password);
    bool setPassword(const QString &phone, const QString &password);
    // Replaces the member's dictionary (the phone stays its key).
    void updateMember(const QString &phone, const QVariantMap &member);

    // Codes: a code counts only for the phone it was sent to, once, for kCodeValidSeconds; kMaxWrongCodes wrong
    // tries drop it (a new one must be asked for); a phone is sent at most one code per kResendSeconds.
    static constexpr int kCodeValidSeconds = 5 * 60;
    static constexpr int kMaxWrongCodes = 5;
    static constexpr int kResendSeconds = 60;
    // False (nothing sent) while the phone's last code is younger than kResendSeconds.
    bool codeSent(const QString &phone);
    // Whether the code is the phone's live code; a right one is used up at once (two requests cannot both use
    // it), a wrong one counts against it.
    bool takeCode(const QString &phone, const QString &code);
    // Tests: shorter code lifetimes (milliseconds).
    void setCodeLimits(qint64 validMs, qint64 resendMs);

private:
    struct Failures {
        int count = 0;
        int checking = 0; // password checks under way
        qint64 lockedUntilMs = 0;
    };
    static QByteArray hashOf(const QByteArray &salt, const QString &password);
    static QByteArray newSalt();
    static bool insertMember(Store &store, const QString &phone, const QString &name, const QByteArray &salt,
                             const QByteArray &hash);
    void prepareDummy();
    qint64 nowMs() const; // under m_lock

    mutable std::mutex m_lock; // the transient state and the store pointer; hashing runs outside it
    Store *m_store = nullptr;
    struct Code {
        qint64 sentAtMs = 0;
        int wrong = 0;
    };
    QHash<QString, Code> m_codes;
    qint64 m_codeValidMs = qint64(kCodeValidSeconds) * 1000;
    qint64 m_resendMs = qint64(kResendSeconds) * 1000;
    QHash<QString, Failures> m_failures;
    std::condition_variable m_checkEnded; // a place among the checks of a phone may be free
    qint64 m_clockOffsetMs = 0;
    QByteArray m_dummySalt; // what an unknown phone is checked against
    QByteArray m_dummyHash;
    int m_maxFailures = kMaxFailures;
    qint64 m_lockMs = qint64(kLockSeconds) * 1000;
};

} // namespace demo
