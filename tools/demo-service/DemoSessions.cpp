#include "DemoSessions.h"

#include <QUuid>

namespace demo {

Sessions &Sessions::instance()
{
    static Sessions sessions;
    return sessions;
}

QByteArray Sessions::open(const QVariantMap &member)
{
    const QString id = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_sessions.insert(id, member);
    }
    return QByteArray(kCookieName) + '=' + id.toLatin1() + "; Path=/; HttpOnly";
}

QVariantMap Sessions::memberOf(const Call &call) const
{
    const QString id = call.cookie(QString::fromLatin1(kCookieName));
    if (id.isEmpty())
        return {};
    std::lock_guard<std::mutex> guard(m_lock);
    return m_sessions.value(id);
}

void Sessions::update(const QString &phone, const QVariantMap &member)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
        if (it->value(QStringLiteral("phone")).toString() == phone)
            *it = member;
}

void Sessions::close(const Call &call)
{
    const QString id = call.cookie(QString::fromLatin1(kCookieName));
    std::lock_guard<std::mutex> guard(m_lock);
    m_sessions.remove(id);
}

void Sessions::closeOthers(const QString &phone, const Call &call)
{
    const QString own = call.cookie(QString::fromLatin1(kCookieName));
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_sessions.begin(); it != m_sessions.end();)
        it = it.key() != own && it->value(QStringLiteral("phone")).toString() == phone ? m_sessions.erase(it)
                                                                                       : std::next(it);
}

} // namespace demo
