#pragma once
// Server sessions of the demo service, shared by the member endpoints: the login opens a session for a member
// and sets its cookie; "member/currentUser.do" answers the member of the request's session cookie.
//
//   Answer a = Answer::ok(member);
//   a.setCookies << Sessions::instance().open(member);   // in member/login.do
//   QVariantMap m = Sessions::instance().memberOf(call); // empty when the request has no live session
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <mutex>

#include "DemoService.h"

namespace demo {

class Sessions {
public:
    static Sessions &instance();
    static constexpr const char *kCookieName = "TARNSESSION";

    // Opens a session for the member (its dictionary as the API answers it); answers the Set-Cookie value.
    QByteArray open(const QVariantMap &member);
    // The member of the call's session cookie; empty when there is none or it is unknown.
    QVariantMap memberOf(const Call &call) const;
    // Replaces the stored dictionary of every session of the member with this phone (after a profile change).
    void update(const QString &phone, const QVariantMap &member);
    // Ends the call's session, if any.
    void close(const Call &call);
    // Ends every session of the member with this phone but the call's own (after a password change).
    void closeOthers(const QString &phone, const Call &call);

private:
    mutable std::mutex m_lock;
    QHash<QString, QVariantMap> m_sessions;
};

} // namespace demo
