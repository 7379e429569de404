/*
 * Holds one cached answer with its UTC time stamp for the freshness test.
 */
#include "net/AIFCachedObject.h"

#include "platform/foundation/Clock.h"

QDateTime AIFCachedObject::now()
{
    return fd::Clock::nowUtc();
}

AIFCachedObject::AIFCachedObject(const QByteArray &content)
{
    updateContent(content);
}

void AIFCachedObject::updateContent(const QByteArray &content)
{
    // Null input is stored as empty non-null bytes, so isEmpty() stays false.
    m_content = content.isNull() ? QByteArray("") : content;
    m_lastUpdateTime = now();
}

bool AIFCachedObject::isOutdated() const
{
    return m_lastUpdateTime.msecsTo(now()) > kLifetimeSeconds * 1000;
}
