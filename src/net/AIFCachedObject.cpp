#include "net/AIFCachedObject.h"

namespace {
std::function<QDateTime()> &testClock()
{
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

void AIFCachedObject::setClockForTesting(std::function<QDateTime()> c)
{
    testClock() = std::move(c);
}

QDateTime AIFCachedObject::now()
{
    return testClock() ? testClock()() : QDateTime::currentDateTimeUtc();
}

AIFCachedObject::AIFCachedObject(const QByteArray &content)
{
    updateContent(content);
}

void AIFCachedObject::updateContent(const QByteArray &content)
{
    m_content = content.isNull() ? QByteArray("") : content;
    m_lastUpdateTime = now();
}

bool AIFCachedObject::isOutdated() const
{
    return m_lastUpdateTime.msecsTo(now()) > kLifetimeSeconds * 1000;
}
