/*
 * Checks with the server whether the session still holds. detectLogin loads
 * "member/currentUser.do" and stores the intent that is current when the request is built. The
 * answer then either logs in the returned member or, for no member or an anonymous one, posts
 * "kEventAutoLogin". Failed checks are retried a few times, and a "kEventAutoLoginFailed" ends the
 * session and shows the login screen.
 */
#include "app/TNAPILoginCheckManager.h"

#include <QDebug>
#include <QMetaType>
#include <mutex>

#include "app/TNAPICurrentUserManager.h"
#include "model/TNMember.h"
#include "net/TNDefaultAPIManagerValidator.h"
#include "platform/foundation/NotificationCenter.h"

std::shared_ptr<TNAPILoginCheckManager> TNAPILoginCheckManager::instance()
{
    static std::once_flag once;
    static std::shared_ptr<TNAPILoginCheckManager> *shared = nullptr;
    std::call_once(once, [] { shared = new std::shared_ptr<TNAPILoginCheckManager>(std::make_shared<TNAPILoginCheckManager>()); });
    return *shared;
}

TNAPILoginCheckManager::TNAPILoginCheckManager()
{
    setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading);
    setDelegate(this);
    setParamSource(this);
    setValidator(this);
    fd::NotificationCenter::instance().addObserver(this, QStringLiteral("kEventAutoLoginFailed"),
                                                   [this](const fd::Notification &) { loginRequired(); });
}

void TNAPILoginCheckManager::detectLogin() { loadData(); }

void TNAPILoginCheckManager::reset()
{
    cancelAllRequests();
    m_errorCount = 0;
}

void TNAPILoginCheckManager::loginRequired()
{
    TNAPICurrentUserManager::instance()->endSession(true);
}

QString TNAPILoginCheckManager::methodName() const { return QStringLiteral("member/currentUser.do"); }
QString TNAPILoginCheckManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPILoginCheckManager::requestType() const { return RTAPIManagerRequestTypePOST; }

QVariantMap TNAPILoginCheckManager::paramsForApi(RTAPIBaseManager *)
{
    // The intent is captured when the request is built, so the answer can be matched against any
    // intent started later by a login or an end of session.
    m_intent = TNAPICurrentUserManager::instance()->currentIntent();
    return {};
}

bool TNAPILoginCheckManager::isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data)
{
    return TNDefaultAPIManagerValidator::instance()->isCorrectWithCallBackData(manager, data);
}

bool TNAPILoginCheckManager::isCorrectWithCallBackJson(RTAPIBaseManager *manager, const TNJsonValue &answer)
{
    return TNDefaultAPIManagerValidator::instance()->isCorrectWithCallBackJson(manager, answer);
}

bool TNAPILoginCheckManager::isCorrectWithParamsData(RTAPIBaseManager *, const QVariantMap &) { return true; }

void TNAPILoginCheckManager::managerCallAPIDidSuccess(RTAPIBaseManager *manager)
{
    m_errorCount = 0;
    // Asked before a login or a logout: what it says of the session is no longer so.
    if (!TNAPICurrentUserManager::instance()->isCurrentIntent(m_intent))
        return;
    const TNJsonValue data = manager->fetchedAnswer().value("data");
    std::shared_ptr<TNMember> member;
    // An empty "data" is no member, as at login (a walk over an empty object is not stopped).
    if (data.isObject() && !data.forEachMember([](std::string_view, const TNJsonValue &) { return false; }))
        member = TNMember::initWithJson(data);
    // Anything short of a named member, including missing or non-object data, leaves the decision
    // to the silent login.
    if (member && !member->isAnonymous()) {
        TNAPICurrentUserManager::instance()->logIn(member);
        return;
    }
    fd::NotificationCenter::instance().post(QStringLiteral("kEventAutoLogin"));
}

void TNAPILoginCheckManager::managerCallAPIDidFailed(RTAPIBaseManager *)
{
    // A stale check neither retries nor keeps its count.
    if (!TNAPICurrentUserManager::instance()->isCurrentIntent(m_intent)) {
        m_errorCount = 0;
        return;
    }
    const qint64 old = m_errorCount;
    m_errorCount = old + 1;
    // Trace: the failures with old 0, 1 and 2 each retry, and the one with old 3 stops and resets
    // the count. One check therefore makes at most four calls, and the session is left as it was.
    if (old > 2) {
        m_errorCount = 0;
        return;
    }
    loadData();
}

#include "moc_TNAPILoginCheckManager.cpp"
