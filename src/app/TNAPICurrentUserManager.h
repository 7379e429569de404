#pragma once
// The process-wide login state: the current member and the logged-in flag, in memory only.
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

    // After a failed call: true (and clear()) only when the manager's last outcome was a refused answer
    // (error kind 2) whose "status" is "QZ99999". Posts nothing.
    bool detectLogout(RTAPIBaseManager *manager);

private:
    TNAPICurrentUserManager();

    std::shared_ptr<TNMember> m_currentUser;
    bool m_logined = false;
};
