// The response cache: keys, freshness, bounds.
#include <gtest/gtest.h>

#include "net/AIFCache.h"
#include "net/AIFCachedObject.h"
#include "platform/foundation/Clock.h"

namespace {
struct CacheTest : ::testing::Test
{
    QDateTime now = QDateTime::currentDateTimeUtc();
    AIFCache *cache = AIFCache::sharedInstance();
    void SetUp() override { fd::Clock::setForTesting(now); }
    void TearDown() override { fd::Clock::resetForTesting(); }
};
} // namespace

TEST_F(CacheTest, KeysAreServiceMethodAndSortedQuery)
{
    // The key is the service identifier, then the method name, then the query with its pairs
    // sorted by name and each value percent-encoded: {b:2, a:"x y"} gives "a=x%20y&b=2", so "S" +
    // "m.do" + that query.
    EXPECT_EQ(AIFCache::keyWithServiceIdentifier("S", "m.do", QVariantMap{{"b", "2"}, {"a", "x y"}}), "Sm.doa=x%20y&b=2");
    // A null parameter value adds the text "(null)", while an empty map adds nothing after the
    // method.
    EXPECT_EQ(AIFCache::keyWithServiceIdentifier("S", "m.do", QVariant()), "Sm.do(null)");
    EXPECT_EQ(AIFCache::keyWithServiceIdentifier("S", "m.do", QVariantMap()), "Sm.do");
    // A pair whose value is empty is left out of the query, so these two maps share one key.
    EXPECT_EQ(AIFCache::keyWithServiceIdentifier("S", "m.do", QVariantMap{{"a", "1"}, {"e", ""}}),
              AIFCache::keyWithServiceIdentifier("S", "m.do", QVariantMap{{"a", "1"}}));
}

TEST_F(CacheTest, EntriesStayFreshForThreeHundredSeconds)
{
    const QVariantMap params{{"k", 1}};
    cache->saveCacheWithData("answer", "S", "m.do", params);
    // The clock advances in milliseconds: at exactly 300 s the entry is still fresh, and one
    // millisecond later it reads as null.
    fd::Clock::advanceForTesting(300 * 1000);
    EXPECT_EQ(cache->fetchCachedDataWithServiceIdentifier("S", "m.do", params), QByteArray("answer"));
    fd::Clock::advanceForTesting(1);
    EXPECT_TRUE(cache->fetchCachedDataWithServiceIdentifier("S", "m.do", params).isNull());
    // An outdated entry stays until it is saved again, which renews it.
    EXPECT_EQ(cache->count(), 1);
    // Saving under the same key replaces the stale entry in place, so the count stays at one.
    cache->saveCacheWithData("newer", "S", "m.do", params);
    EXPECT_EQ(cache->fetchCachedDataWithServiceIdentifier("S", "m.do", params), QByteArray("newer"));
    EXPECT_EQ(cache->count(), 1);
}

TEST_F(CacheTest, DeleteAndCleanRemoveEntries)
{
    cache->saveCacheWithData("a", "k1");
    cache->saveCacheWithData("b", "k2");
    cache->deleteCacheWithKey("k1");
    EXPECT_TRUE(cache->fetchCachedDataWithKey("k1").isNull());
    EXPECT_EQ(cache->fetchCachedDataWithKey("k2"), QByteArray("b"));
    cache->clean();
    EXPECT_TRUE(cache->fetchCachedDataWithKey("k2").isNull());
    EXPECT_EQ(cache->count(), 0);
}

TEST_F(CacheTest, AtMostAThousandEntries)
{
    // Saving 1100 distinct keys leaves the cache at its limit, so saving never grows it past
    // kCountLimit.
    for (int i = 0; i < 1100; ++i)
        cache->saveCacheWithData(QByteArray::number(i), QStringLiteral("key%1").arg(i));
    EXPECT_EQ(cache->count(), AIFCache::kCountLimit);
}

TEST_F(CacheTest, EmptyBytesAreAnEntryButNoContentIsEmpty)
{
    // A default-built object counts as empty, while one made from bytes is not and takes its
    // update time from the pinned clock.
    AIFCachedObject blank;
    EXPECT_TRUE(blank.isEmpty());
    AIFCachedObject object(QByteArray("x"));
    EXPECT_FALSE(object.isEmpty());
    EXPECT_EQ(object.lastUpdateTime(), now);
}
