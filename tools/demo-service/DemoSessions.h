#pragma once
// Server sessions of the demo service, shared by the member endpoints: the login opens a session for a member
// and sets its cookie; "member/currentUser.do" answers the member of the request's session cookie. A session
// ends after a day without use; past kMaxPerMember sessions of one member that member's least recently used goes
// first, and past kMaxSessions in all the least recently used go first, so a long run of logins does not grow the
// service without end and one member's logins do not end the others'. The push streams of a session end with it.
//
//   Answer a = Answer::ok(member);
//   a.setCookies << Sessions::instance().open(member);   // in member/login.do
//   QVariantMap m = Sessions::instance().memberOf(call); // empty when the request has no live session
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <mutex>

#include "DemoService.h"

namespace demo {

class Sessions {
public:
    static Sessions &instance();
    static constexpr const char *kCookieName = "TARNSESSION";
    static constexpr qint64 kIdleMs = 24LL * 60 * 60 * 1000;
    static constexpr int kMaxSessions = 1000;
    static constexpr int kMaxPerMember = 20;

    // Opens a session for the member (its dictionary as the API answers it); answers the Set-Cookie value.
    QByteArray open(const QVariantMap &member);
    // The member of the call's session cookie, which counts as a use; empty when there is none or it is unknown
    // or has ended.
    QVariantMap memberOf(const Call &call);
    // Replaces the stored dictionary of every session of the member with this phone (after a profile change).
    void update(const QString &phone, const QVariantMap &member);
    // Ends the call's session, if any.
    void close(const Call &call);
    // Ends every session of the member with this phone but the call's own (after a password change).
    void closeOthers(const QString &phone, const Call &call);
    // Live sessions.
    int count();
    // Live sessions of the member with this phone.
    int countOf(const QString &phone);
    // The session named by the call's cookie ("" when none); whether it is live is memberOf()'s to say.
    static QString idOf(const Call &call);

    // Tests: the clock (milliseconds; empty: the system's) and the cap (<= 0: kMaxSessions).
    void setClock(std::function<qint64()> clock);
    void setMaxSessions(int maxSessions);
    void setMaxPerMember(int maxPerMember);

private:
    struct Session {
        QVariantMap member;
        qint64 lastUsedMs = 0;
    };
    qint64 now() const;
    // Each removes sessions under the lock and adds their ids to `ended`; their streams are closed after it.
    void dropIdle(qint64 now, QStringList &ended);
    void dropOldestOf(const QString &phone, int keep, QStringList &ended);
    static void endStreams(const QStringList &ended);

    std::mutex m_lock;
    QHash<QString, Session> m_sessions;
    std::function<qint64()> m_clock;
    int m_maxSessions = kMaxSessions;
    int m_maxPerMember = kMaxPerMember;
};

} // namespace demo
