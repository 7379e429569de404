#include "DemoSessions.h"

#include <QDateTime>
#include <QUuid>

namespace demo {

Sessions &Sessions::instance()
{
    static Sessions sessions;
    return sessions;
}

qint64 Sessions::now() const
{
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

void Sessions::dropIdle(qint64 now)
{
    for (auto it = m_sessions.begin(); it != m_sessions.end();)
        it = now - it->lastUsedMs >= kIdleMs ? m_sessions.erase(it) : std::next(it);
}

QByteArray Sessions::open(const QVariantMap &member)
{
    const QString id = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const qint64 time = now();
        if (m_sessions.size() >= m_maxSessions)
            dropIdle(time);
        while (m_sessions.size() >= m_maxSessions) {
            auto oldest = m_sessions.begin();
            for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
                if (it->lastUsedMs < oldest->lastUsedMs)
                    oldest = it;
            m_sessions.erase(oldest);
        }
        m_sessions.insert(id, Session{member, time});
    }
    return QByteArray(kCookieName) + '=' + id.toLatin1() + "; Path=/; HttpOnly";
}

QVariantMap Sessions::memberOf(const Call &call)
{
    const QString id = call.cookie(QString::fromLatin1(kCookieName));
    if (id.isEmpty())
        return {};
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_sessions.find(id);
    if (it == m_sessions.end())
        return {};
    const qint64 time = now();
    if (time - it->lastUsedMs >= kIdleMs) {
        m_sessions.erase(it);
        return {};
    }
    it->lastUsedMs = time;
    return it->member;
}

void Sessions::update(const QString &phone, const QVariantMap &member)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
        if (it->member.value(QStringLiteral("phone")).toString() == phone)
            it->member = member;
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
        it = it.key() != own && it->member.value(QStringLiteral("phone")).toString() == phone ? m_sessions.erase(it)
                                                                                              : std::next(it);
}

int Sessions::count()
{
    std::lock_guard<std::mutex> guard(m_lock);
    dropIdle(now());
    return int(m_sessions.size());
}

void Sessions::setClock(std::function<qint64()> clock)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_clock = std::move(clock);
}

void Sessions::setMaxSessions(int maxSessions)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_maxSessions = maxSessions > 0 ? maxSessions : kMaxSessions;
}

} // namespace demo
