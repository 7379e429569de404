/*
 * Checks fd::CookieStore: which cookies a second store opened on the same file reads back, how
 * host, path and expiry choose what a URL gets, replacing and deleting, expiry measured against
 * fd::Clock, and the shared network manager using the process-wide store as its cookie jar. The
 * helper cookie() builds a cookie for path "/" that is a session cookie unless an expiry is given,
 * and names() flattens cookies to sorted "name=value" strings so that comparisons do not depend on
 * the store's order. Most tests open their own file under TARN_HOME so that their cookies stay
 * apart from the process-wide store.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/NetworkAccess.h"

#include "support/FakeService.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <gtest/gtest.h>
#include <memory>

using fd::CookieStore;

namespace {

// An invalid (default) expiry leaves the cookie without one, which Qt treats as a session cookie.
QNetworkCookie cookie(const QByteArray &name, const QByteArray &value, const QDateTime &expires = {})
{
    QNetworkCookie c(name, value);
    c.setPath("/");
    if (expires.isValid())
        c.setExpirationDate(expires);
    return c;
}

// Sorting makes the result independent of the order in which the store hands cookies back.
QStringList names(const QList<QNetworkCookie> &cookies)
{
    QStringList out;
    for (const auto &c : cookies)
        out << QString::fromLatin1(c.name() + "=" + c.value());
    out.sort();
    return out;
}

const QUrl kApi("http://api.example.test");

} // namespace

TEST(CookieStore, CookieWithExpirySurvivesRestartSessionCookieDoesNot)
{
    CookieStore *store = CookieStore::instance();
    // The process-wide store keeps its cookies in "Cookies.json" directly under TARN_HOME.
    EXPECT_EQ(store->filePath(), QDir(qEnvironmentVariable("TARN_HOME")).filePath("Cookies.json"));
    const QDateTime tenYears = QDateTime::currentDateTimeUtc().addDays(3650);
    ASSERT_TRUE(store->setCookie(cookie("t", "0123456789ABCDEF0123456789ABCDEF", tenYears), kApi));
    ASSERT_TRUE(store->setCookie(cookie("JSESSIONID", "s1"), kApi));
    EXPECT_EQ(names(store->cookiesForUrl(kApi)), (QStringList{"JSESSIONID=s1", "t=0123456789ABCDEF0123456789ABCDEF"}));

    // A second store on the same file stands for a restart: it reads back only the cookie that has
    // an expiry, so JSESSIONID is dropped.
    CookieStore restarted(store->filePath());
    const auto after = restarted.cookiesForUrl(kApi);
    ASSERT_EQ(names(after), QStringList{"t=0123456789ABCDEF0123456789ABCDEF"});
    EXPECT_EQ(after[0].expirationDate().toSecsSinceEpoch(), tenYears.toSecsSinceEpoch());
    // The cookie was set without a domain, so the store filled in the host of the URL it was set
    // for.
    EXPECT_EQ(after[0].domain(), "api.example.test");
    EXPECT_EQ(after[0].path(), "/");
}

TEST(CookieStore, DomainPathAndExpiryDecideWhatAUrlGets)
{
    CookieStore store(QDir(qEnvironmentVariable("TARN_HOME")).filePath("c1.json"));
    const QDateTime later = QDateTime::currentDateTimeUtc().addDays(1);
    store.setCookie(cookie("host", "1", later), kApi);
    QNetworkCookie scoped = cookie("scoped", "2", later);
    scoped.setPath("/member");
    store.setCookie(scoped, kApi);
    // Set for another host, this cookie must only be sent to that host.
    store.setCookie(cookie("other", "3", later), QUrl("http://elsewhere.test"));

    struct Case { const char *url; QStringList expected; };
    // "host" has path "/" and reaches both paths on the API host; "scoped" has path "/member" and
    // so reaches only login.do; a subdomain gets neither; the other host gets only its own cookie.
    const Case cases[] = {
        {"http://api.example.test/order/my.do", {"host=1"}},
        {"http://api.example.test/member/login.do", {"host=1", "scoped=2"}},
        {"http://sub.api.example.test/", {}}, // host-only cookies stay on their host
        {"http://elsewhere.test/x", {"other=3"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(names(store.cookiesForUrl(QUrl(c.url))), c.expected) << c.url;
}

TEST(CookieStore, SettingSameNameReplacesAndExpiredCookieDeletes)
{
    CookieStore store(QDir(qEnvironmentVariable("TARN_HOME")).filePath("c2.json"));
    const QDateTime later = QDateTime::currentDateTimeUtc().addDays(1);
    store.setCookie(cookie("t", "old", later), kApi);
    // Same name, host and path: the second value replaces the first instead of adding a cookie.
    store.setCookie(cookie("t", "new", later), kApi);
    EXPECT_EQ(names(store.allCookies()), QStringList{"t=new"});
    // A server removes a cookie by sending it already expired.
    store.setCookiesFromUrl({cookie("t", "", QDateTime::currentDateTimeUtc().addDays(-1))}, kApi);
    EXPECT_TRUE(store.allCookies().isEmpty());
    // The deletion is written to the file too, as a fresh store on it shows.
    EXPECT_TRUE(CookieStore(store.filePath()).allCookies().isEmpty());
    // The program's own expired cookie stays until the sweep deletes it; it is never sent.
    const QNetworkCookie stale = cookie("t", "stale", QDateTime::currentDateTimeUtc().addSecs(-5));
    // Unlike a server's expired cookie, one given through setCookie is accepted and kept;
    // cookiesForUrl leaves it out, while storedCookiesForUrl still lists it.
    EXPECT_TRUE(store.setCookie(stale, kApi));
    EXPECT_TRUE(store.cookiesForUrl(kApi).isEmpty());
    ASSERT_EQ(names(store.storedCookiesForUrl(kApi)), QStringList{"t=stale"});
    // deleteCookie is given the stored cookie itself, so it matches on everything the store keeps.
    EXPECT_TRUE(store.deleteCookie(store.storedCookiesForUrl(kApi).first()));
    EXPECT_TRUE(store.storedCookiesForUrl(kApi).isEmpty());
    // A cookie for another host than the URL's is refused.
    QNetworkCookie foreign = cookie("x", "1", QDateTime::currentDateTimeUtc().addDays(1));
    foreign.setDomain("elsewhere.test");
    EXPECT_FALSE(store.setCookie(foreign, kApi));
}

TEST(CookieStore, DeleteOneAndDeleteAllAreKept)
{
    CookieStore store(QDir(qEnvironmentVariable("TARN_HOME")).filePath("c3.json"));
    const QDateTime later = QDateTime::currentDateTimeUtc().addDays(1);
    store.setCookie(cookie("a", "1", later), kApi);
    store.setCookie(cookie("b", "2", later), kApi);
    // The order of cookiesForUrl is not fixed, so "a" is picked by name before deleting it.
    const QNetworkCookie a = store.cookiesForUrl(kApi).constFirst().name() == "a" ? store.cookiesForUrl(kApi)[0]
                                                                                   : store.cookiesForUrl(kApi)[1];
    EXPECT_TRUE(store.deleteCookie(a));
    // Already gone, so the second delete reports false.
    EXPECT_FALSE(store.deleteCookie(a));
    // Reopening the file shows the single delete was saved.
    EXPECT_EQ(names(CookieStore(store.filePath()).allCookies()), QStringList{"b=2"});
    store.deleteAll();
    EXPECT_TRUE(store.allCookies().isEmpty());
    EXPECT_TRUE(CookieStore(store.filePath()).allCookies().isEmpty());
    store.deleteAll(); // on an empty store: nothing happens
    EXPECT_TRUE(store.allCookies().isEmpty());
}

TEST(CookieStore, StoredCookiesIncludeOnesThatExpiredWhileHeld)
{
    // The store measures expiry against fd::Clock, so fixing the clock makes the 1500 ms boundary
    // exact instead of racing real time.
    fd::Clock::setForTesting(QDateTime::currentDateTime()); // expiry follows the clock
    CookieStore store(QDir(qEnvironmentVariable("TARN_HOME")).filePath("c4.json"));
    store.setCookie(cookie("t", "soon", fd::Clock::nowUtc().addMSecs(1500)), kApi);
    store.setCookie(cookie("keep", "1", fd::Clock::nowUtc().addDays(1)), kApi);
    EXPECT_EQ(names(store.cookiesForUrl(kApi)), (QStringList{"keep=1", "t=soon"}));
    fd::Clock::advanceForTesting(1500);
    EXPECT_EQ(names(store.cookiesForUrl(kApi)).size(), 2); // exactly at its expiry it still counts
    // Now 1600 ms have passed, 100 past t's expiry, so t is no longer sent.
    fd::Clock::advanceForTesting(100);
    EXPECT_EQ(names(store.cookiesForUrl(kApi)), QStringList{"keep=1"});
    // storedCookiesForUrl still lists the expired t, but only for the host it belongs to.
    EXPECT_EQ(names(store.storedCookiesForUrl(kApi)), (QStringList{"keep=1", "t=soon"}));
    EXPECT_TRUE(store.storedCookiesForUrl(QUrl("http://elsewhere.test")).isEmpty());
    // A restart does not bring back a cookie that expired meanwhile.
    EXPECT_EQ(names(CookieStore(store.filePath()).storedCookiesForUrl(kApi)), QStringList{"keep=1"});
    // Put back so later tests see real time again.
    fd::Clock::resetForTesting();
}

TEST(CookieStore, SharedManagerSendsAndStoresCookiesOverHttp)
{
    tarn::test::FakeService service;
    tarn::test::Reply login = tarn::test::Reply::ok();
    // Two Set-Cookie headers: JSESSIONID has no expiry and is a session cookie, remember has
    // Max-Age and so gets an expiry.
    login.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("JSESSIONID=abc; Path=/")));
    login.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("remember=yes; Path=/; Max-Age=86400")));
    service.on("member/login.do", login);
    service.on("member/currentUser.do", tarn::test::Reply::ok());

    QNetworkAccessManager *manager = fd::NetworkAccess::manager();
    // Each call returns the same manager.
    EXPECT_EQ(manager, fd::NetworkAccess::manager());
    EXPECT_EQ(manager->cookieJar(), CookieStore::instance());
    // With no parent the store is outside the manager's object tree, so Qt's parent-child deletion
    // never takes it along with the manager.
    EXPECT_EQ(CookieStore::instance()->parent(), nullptr);

    const QUrl base(service.baseUrl());
    // Stored before the first request so that the login request already carries it.
    CookieStore::instance()->setCookie(cookie("t", "TOKEN", QDateTime::currentDateTimeUtc().addDays(3650)), base);

    std::unique_ptr<QNetworkReply> r1(manager->post(QNetworkRequest(QUrl(service.baseUrl() + "/member/login.do")),
                                                     QByteArray("phone=1")));
    TARN_WAIT_UNTIL(r1->isFinished());
    // The login request carries only t, because the session cookie arrives with this reply.
    EXPECT_EQ(service.last("member/login.do").header("Cookie"), "t=TOKEN");
    // After the reply both Set-Cookie headers have been stored next to t.
    EXPECT_EQ(names(CookieStore::instance()->cookiesForUrl(base)), (QStringList{"JSESSIONID=abc", "remember=yes", "t=TOKEN"}));

    std::unique_ptr<QNetworkReply> r2(
        manager->post(QNetworkRequest(QUrl(service.baseUrl() + "/member/currentUser.do")), QByteArray()));
    TARN_WAIT_UNTIL(r2->isFinished());
    // Checked with contains because the order of the cookies within the header is not fixed.
    const QByteArray sent = service.last("member/currentUser.do").header("Cookie");
    EXPECT_TRUE(sent.contains("JSESSIONID=abc")) << sent.constData();
    EXPECT_TRUE(sent.contains("t=TOKEN")) << sent.constData();

    // What a restart would see: the server's session cookie is gone, the others stay.
    EXPECT_EQ(names(CookieStore(CookieStore::instance()->filePath()).cookiesForUrl(base)),
              (QStringList{"remember=yes", "t=TOKEN"}));
}
