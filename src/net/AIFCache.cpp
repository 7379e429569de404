/*
 * Keys each answer by service id, method name and the parameters' query text, and keeps it in a
 * QCache where every entry costs 1, so the count limit is a number of entries. A fetch treats an
 * outdated or empty entry as a miss but leaves it in place until it is overwritten, evicted or
 * removed.
 */
#include "net/AIFCache.h"

#include "net/AIFCachedObject.h"
#include "net/AXNetworkingMethods.h"

// Each insert costs 1, so this maximum cost allows 1000 entries; past that, QCache drops the least
// recently used ones.
AIFCache::AIFCache() : m_cache(kCountLimit) {}

AIFCache *AIFCache::sharedInstance()
{
    // Built once, with thread-safe static initialisation, and never deleted.
    static AIFCache *cache = new AIFCache;
    return cache;
}

QString AIFCache::keyWithServiceIdentifier(const QString &serviceIdentifier, const QString &methodName,
                                           const QVariant &params)
{
    // Only an invalid QVariant gives "(null)"; a valid value that is not a map is read as an empty
    // map by toMap().
    const QString query = params.isValid()
        ? AXNetworkingMethods::AIF_urlParamsStringSignature(params.toMap(), false)
        : QStringLiteral("(null)");
    return serviceIdentifier + methodName + query;
}

QByteArray AIFCache::fetchCachedDataWithServiceIdentifier(const QString &serviceIdentifier,
                                                          const QString &methodName, const QVariant &params)
{
    return fetchCachedDataWithKey(keyWithServiceIdentifier(serviceIdentifier, methodName, params));
}

void AIFCache::saveCacheWithData(const QByteArray &data, const QString &serviceIdentifier,
                                 const QString &methodName, const QVariant &params)
{
    saveCacheWithData(data, keyWithServiceIdentifier(serviceIdentifier, methodName, params));
}

void AIFCache::deleteCacheWithServiceIdentifier(const QString &serviceIdentifier, const QString &methodName,
                                                const QVariant &params)
{
    deleteCacheWithKey(keyWithServiceIdentifier(serviceIdentifier, methodName, params));
}

QByteArray AIFCache::fetchCachedDataWithKey(const QString &key)
{
    // object() also marks the entry as recently used, which delays its eviction.
    AIFCachedObject *entry = m_cache.object(key);
    if (!entry || entry->isOutdated() || entry->isEmpty())
        return QByteArray();
    return entry->content();
}

void AIFCache::saveCacheWithData(const QByteArray &data, const QString &key)
{
    // An existing entry is updated in place, which also renews its time stamp.
    if (AIFCachedObject *entry = m_cache.object(key)) {
        entry->updateContent(data);
        return;
    }
    auto *entry = new AIFCachedObject;
    entry->updateContent(data);
    // QCache takes ownership and deletes the entry when it is evicted, removed or cleared.
    m_cache.insert(key, entry, 1);
}

void AIFCache::deleteCacheWithKey(const QString &key)
{
    m_cache.remove(key);
}

void AIFCache::clean()
{
    m_cache.clear();
}
