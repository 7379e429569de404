#pragma once
// The process-wide login state: the current member and the logged-in flag, in memory only; and the one place a
// member's session ends.
#include <QObject>
#include <memory>

#include "model/TNMember.h"

class RTAPIBaseManager;

class TNAPICurrentUserManager : public QObject
{
    Q_OBJECT
public:
    // The one instance; created early in main so its "kEventLoginRequired" observer exists from the start.
    static TNAPICurrentUserManager *instance();

    std::shared_ptr<TNMember> currentUser() const { return m_currentUser; }
    // A different member empties the response cache, so one member's cached answers never reach the next.
    void setCurrentUser(const std::shared_ptr<TNMember> &member);
    bool isLogined() const { return m_logined; }
    void setLogined(bool logined) { m_logined = logined; }

    // Forgets the member and the flag (also on every "kEventLoginRequired").
    void clear();

    // After a failed call: true (and endSession without the login screen) only when the manager's last outcome
    // was a refused answer (error kind 2) whose "status" is "QZ99999". Posts nothing.
    bool detectLogout(RTAPIBaseManager *manager);

    // Logins and session checks under way belong to an intent: each login asked for, and each end of a session,
    // starts a new one, and the answer of an older one changes nothing.
    quint64 newIntent() { return ++m_intent; }
    quint64 currentIntent() const { return m_intent; }
    bool isCurrentIntent(quint64 intent) const { return intent == m_intent; }

    // The member's session ended (logout, a password change, a refused silent login, the service's "QZ99999"):
    // what was asked for it counts no more, the member is forgotten, `sessionEnded` lets what belongs to the session
    // go (sheets, alerts, logins under way), and then, unless `showLogin` is false, "kEventLoginRequired" is posted.
    void endSession(bool showLogin);
    // A login or session check accepted `member`: the member and the flag are set. When the member is another one
    // than the last one logged in during this run, `memberSwitched` comes first.
    void logIn(const std::shared_ptr<TNMember> &member);

    // Tests: as at the process's start (no member, none logged in before).
    void resetForTesting();

signals:
    void sessionEnded();
    // What the last member saw must go before the next one sees anything.
    void memberSwitched();

private:
    TNAPICurrentUserManager();

    std::shared_ptr<TNMember> m_currentUser;
    bool m_logined = false;
    quint64 m_intent = 0;
    QString m_lastPhone; // the member last logged in during this run, kept past the end of the session
};
