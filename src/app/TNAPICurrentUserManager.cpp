/*
 * Holds the one in-memory login state and is the single place where a session ends. endSession
 * starts a new intent so older answers are ignored, forgets the member, emits sessionEnded and
 * optionally asks for the login screen. logIn records the member and notices when a different
 * phone logs in.
 */
#include "app/TNAPICurrentUserManager.h"

#include <QMetaType>
#include <mutex>

#include "net/AIFCache.h"
#include "net/RTAPIBaseManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "util/TNStringUtils.h"

TNAPICurrentUserManager *TNAPICurrentUserManager::instance()
{
    static std::once_flag once;
    static TNAPICurrentUserManager *shared = nullptr;
    std::call_once(once, [] { shared = new TNAPICurrentUserManager; });
    return shared;
}

TNAPICurrentUserManager::TNAPICurrentUserManager() : QObject(nullptr)
{
    fd::NotificationCenter::instance().addObserver(this, QStringLiteral("kEventLoginRequired"),
                                                   [this](const fd::Notification &) { clear(); });
}

void TNAPICurrentUserManager::setCurrentUser(const std::shared_ptr<TNMember> &member)
{
    // Members are compared by pointer. The same object changes nothing, while a new object for the
    // same member still empties the cache, and so does clearing a member that was set.
    if (member == m_currentUser)
        return;
    m_currentUser = member;
    AIFCache::sharedInstance()->clean();
}

void TNAPICurrentUserManager::clear()
{
    setCurrentUser(nullptr);
    m_logined = false;
}

bool TNAPICurrentUserManager::detectLogout(RTAPIBaseManager *manager)
{
    // Only the manager's own latest refusal counts: a kept answer of an earlier call says nothing about now.
    if (!manager || manager->errorType() != RTAPIManagerErrorTypeIncorrectCallBackData)
        return false;
    const TNJsonValue status = manager->fetchedAnswer().value("status");
    if (!status.isString() || !TNStringUtils::isEquals(status.toString(), QStringLiteral("QZ99999")))
        return false;
    endSession(false);
    return true;
}

void TNAPICurrentUserManager::endSession(bool showLogin)
{
    // The intent moves first, so a login or session check still in flight cannot restore the
    // member being cleared.
    newIntent();
    clear();
    emit sessionEnded();
    if (showLogin)
        fd::NotificationCenter::instance().post(QStringLiteral("kEventLoginRequired"));
}

void TNAPICurrentUserManager::resetForTesting()
{
    clear();
    m_lastPhone.clear();
}

void TNAPICurrentUserManager::logIn(const std::shared_ptr<TNMember> &member)
{
    if (!member)
        return;
    const QString phone = member->phone();
    // The first login of the run only records the phone. memberSwitched is emitted before the new
    // member is set.
    if (!m_lastPhone.isEmpty() && phone != m_lastPhone)
        emit memberSwitched();
    m_lastPhone = phone;
    setCurrentUser(member);
    m_logined = true;
}

#include "moc_TNAPICurrentUserManager.cpp"
