#pragma once
// The in-memory response cache of the caching managers: at most 1000 entries, an entry older than 300 s is not
// served, nothing is stored on disk.
#include <QByteArray>
#include <QCache>
#include <QString>
#include <QVariant>

class AIFCachedObject;

class AIFCache
{
public:
    static AIFCache *sharedInstance();

    // `params` is the call's parameter dictionary, or an invalid QVariant for "no parameters at all".
    QByteArray fetchCachedDataWithServiceIdentifier(const QString &serviceIdentifier, const QString &methodName,
                                                    const QVariant &params);
    void saveCacheWithData(const QByteArray &data, const QString &serviceIdentifier, const QString &methodName,
                           const QVariant &params);
    void deleteCacheWithServiceIdentifier(const QString &serviceIdentifier, const QString &methodName,
                                          const QVariant &params);

    // Null bytes when there is no fresh entry.
    QByteArray fetchCachedDataWithKey(const QString &key);
    void saveCacheWithData(const QByteArray &data, const QString &key);
    void deleteCacheWithKey(const QString &key);
    // Empties the whole cache (called when the current member changes, so answers never cross members).
    void clean();

    // Service id + method + query text of the parameters ("(null)" when there are none at all).
    static QString keyWithServiceIdentifier(const QString &serviceIdentifier, const QString &methodName,
                                            const QVariant &params);

    int count() const { return m_cache.count(); }
    static constexpr int kCountLimit = 1000;

private:
    AIFCache();
    QCache<QString, AIFCachedObject> m_cache;
};
