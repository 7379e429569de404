#pragma once
// Member accounts of the demo service: seed members, login, registration with an SMS code, and the
// verification codes sent. Passwords are kept only as salted, iterated hashes in memory.
//
//   demo account: 13800138000 / demo1234     SMS code for every phone: 123456
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <mutex>

namespace demo {

class Accounts {
public:
    static constexpr const char *kDemoPhone = "13800138000";
    static constexpr const char *kDemoPassword = "demo1234";
    static constexpr const char *kSmsCode = "123456";

    static Accounts &instance();

    // Forgets everything and puts the seed members back (each in-process service starts fresh).
    void seed();

    bool exists(const QString &phone) const;
    // The member as the API answers it; empty for an unknown phone.
    QVariantMap member(const QString &phone) const;
    // Whether the phone belongs to a member whose password this is.
    bool checkPassword(const QString &phone, const QString &password) const;
    // Adds a member; false when the phone is taken.
    bool add(const QString &phone, const QString &name, const QString &password);
    bool setPassword(const QString &phone, const QString &password);
    // Replaces the member's dictionary (the phone stays its key).
    void updateMember(const QString &phone, const QVariantMap &member);

    // Codes: a code counts only for a phone it was sent to.
    void codeSent(const QString &phone);
    bool codeMatches(const QString &phone, const QString &code) const;
    void codeUsed(const QString &phone);

private:
    struct Entry {
        QVariantMap member;
        QByteArray salt;
        QByteArray hash;
    };
    static QByteArray hashOf(const QByteArray &salt, const QString &password);
    bool addLocked(const QString &phone, const QString &name, const QString &password);

    mutable std::mutex m_lock;
    QHash<QString, Entry> m_entries;
    QSet<QString> m_codesSent;
    int m_nextId = 1000;
};

} // namespace demo
