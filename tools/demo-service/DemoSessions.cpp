/*
 * Keeps the demo service's live sessions in one process-wide hash from session id to member and
 * last use, and every read or change happens under m_lock. open() makes room first under the
 * member's own cap, then by dropping idle sessions, then under the global cap; memberOf() moves a
 * live session's last use forward. Each method that removes sessions collects their ids and passes
 * them to PushHub only after the lock is released, so push streams are closed without the session
 * lock held.
 */
#include "DemoSessions.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>

#include "PushHub.h"

namespace demo {

namespace {
QString phoneOf(const QVariantMap &member) { return member.value(QStringLiteral("phone")).toString(); }
} // namespace

Sessions &Sessions::instance()
{
    static Sessions sessions;
    return sessions;
}

// A clock set by tests replaces the system time; callers already hold m_lock, which setClock()
// also takes.
qint64 Sessions::now() const
{
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

QString Sessions::idOf(const Call &call)
{
    return call.cookie(QString::fromLatin1(kCookieName));
}

void Sessions::endStreams(const QStringList &ended)
{
    if (!ended.isEmpty())
        PushHub::instance().endSessions(ended);
}

void Sessions::dropIdle(qint64 now, QStringList &ended)
{
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        // A session unused for exactly kIdleMs counts as ended, just as it does in memberOf() and
        // countOf().
        if (now - it->lastUsedMs >= kIdleMs) {
            ended << it.key();
            it = m_sessions.erase(it);
        } else {
            ++it;
        }
    }
}

void Sessions::dropOldestOf(const QString &phone, int keep, QStringList &ended)
{
    QList<QHash<QString, Session>::iterator> own;
    for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
        if (phoneOf(it->member) == phone)
            own << it;
    // Example: open() passes keep 19 with the cap of 20, so a member holding 20 sessions loses
    // only the least recently used one, and the new session brings them back to 20.
    if (own.size() <= keep)
        return;
    std::sort(own.begin(), own.end(), [](const auto &a, const auto &b) { return a->lastUsedMs < b->lastUsedMs; });
    QStringList drop;
    for (qsizetype i = 0; i < own.size() - keep; ++i)
        drop << own.at(i).key();
    for (const QString &id : drop)
        m_sessions.remove(id);
    ended << drop;
}

QByteArray Sessions::open(const QVariantMap &member)
{
    // Id128 gives the 32 hex digits without braces or dashes, upper-cased, so the id works as a
    // plain cookie value.
    const QString id = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    QStringList ended;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const qint64 time = now();
        // The member's own oldest make room first: one member's logins never end another's sessions.
        dropOldestOf(phoneOf(member), m_maxPerMember - 1, ended);
        // Idle sessions are swept only once the global cap is reached; below it they stay until
        // they are used, counted or evicted.
        if (m_sessions.size() >= m_maxSessions)
            dropIdle(time, ended);
        // If the hash is still full after the sweep, the least recently used session of any member
        // goes, with one linear scan per removal, until there is a free slot.
        while (m_sessions.size() >= m_maxSessions) {
            auto oldest = m_sessions.begin();
            for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
                if (it->lastUsedMs < oldest->lastUsedMs)
                    oldest = it;
            ended << oldest.key();
            m_sessions.erase(oldest);
        }
        m_sessions.insert(id, Session{member, time});
    }
    endStreams(ended);
    return QByteArray(kCookieName) + '=' + id.toLatin1() + "; Path=/; HttpOnly";
}

QVariantMap Sessions::memberOf(const Call &call)
{
    const QString id = idOf(call);
    if (id.isEmpty())
        return {};
    QVariantMap member;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_sessions.find(id);
        if (it == m_sessions.end())
            return {};
        const qint64 time = now();
        // A live session's use moves its last use forward; an expired one is erased, its streams
        // are ended, and the empty map is answered.
        if (time - it->lastUsedMs < kIdleMs) {
            it->lastUsedMs = time;
            return it->member;
        }
        m_sessions.erase(it);
    }
    endStreams({id});
    return member;
}

void Sessions::update(const QString &phone, const QVariantMap &member)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
        if (phoneOf(it->member) == phone)
            it->member = member;
}

void Sessions::close(const Call &call)
{
    const QString id = idOf(call);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // An empty or unknown id removes nothing.
        m_sessions.remove(id);
    }
    endStreams({id});
}

void Sessions::closeOthers(const QString &phone, const Call &call)
{
    const QString own = idOf(call);
    QStringList ended;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (auto it = m_sessions.begin(); it != m_sessions.end();) {
            // The caller's own session survives even though it belongs to the same phone.
            if (it.key() != own && phoneOf(it->member) == phone) {
                ended << it.key();
                it = m_sessions.erase(it);
            } else {
                ++it;
            }
        }
    }
    endStreams(ended);
}

int Sessions::count()
{
    QStringList ended;
    int live = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Counting also sweeps idle sessions, so the number is of live sessions only.
        dropIdle(now(), ended);
        live = int(m_sessions.size());
    }
    endStreams(ended);
    return live;
}

int Sessions::countOf(const QString &phone)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const qint64 time = now();
    // Idle sessions are skipped here but not removed.
    return int(std::count_if(m_sessions.cbegin(), m_sessions.cend(), [&](const Session &s) {
        return time - s.lastUsedMs < kIdleMs && phoneOf(s.member) == phone;
    }));
}

void Sessions::setClock(std::function<qint64()> clock)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_clock = std::move(clock);
}

void Sessions::setMaxSessions(int maxSessions)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // A cap of zero or less falls back to the default.
    m_maxSessions = maxSessions > 0 ? maxSessions : kMaxSessions;
}

void Sessions::setMaxPerMember(int maxPerMember)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_maxPerMember = maxPerMember > 0 ? maxPerMember : kMaxPerMember;
}

} // namespace demo
