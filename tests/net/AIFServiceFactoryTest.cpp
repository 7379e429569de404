// The service factory and the device cookie "t" on the API host.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QNetworkCookie>
#include <QRegularExpression>
#include <QStringList>

#include "NetTestSupport.h"
#include "net/AIFService.h"
#include "net/AIFServiceFactory.h"
#include "net/TNServiceTarn.h"
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/Settings.h"
#include "support/TestSupport.h"

using namespace nettest;
using tarn::test::FakeService;
using tarn::test::Reply;

namespace {

// SetUp clears this list for each CookieTest, and capture appends every logged message to it, so a
// test can check which text reached the console.
QStringList g_lines;
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_lines.append(message);
}

// SetUp points the API base URL at a loopback host and sends Qt log output into g_lines. TearDown
// puts the earlier handler back before it closes kept connections.
struct CookieTest : ::testing::Test
{
    QtMessageHandler previous = nullptr;
    // The fixture reads stored cookies for this host. SetUp writes the same text into
    // TARN_API_BASE_URL, so the service and the test look at one URL.
    const QUrl base{"http://127.0.0.1:18686"};
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", base.toString().toUtf8());
        g_lines.clear();
        // qInstallMessageHandler returns the handler it replaced. The fixture keeps it so that
        // TearDown can restore it.
        previous = qInstallMessageHandler(capture);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous);
        closeKeptConnections();
    }

    // The match on the name is exact. An empty result means no cookie of that name is stored, and
    // a result of two or more would show duplicates.
    static QList<QNetworkCookie> named(const QList<QNetworkCookie> &cookies, const QByteArray &name)
    {
        QList<QNetworkCookie> out;
        for (const QNetworkCookie &c : cookies)
            if (c.name() == name)
                out.append(c);
        return out;
    }
    QList<QNetworkCookie> stored() const { return fd::CookieStore::instance()->storedCookiesForUrl(base); }
    // The tests below show that this lookup through the shared factory is the call that makes,
    // keeps or sweeps cookies for the base URL.
    AIFService *lookUp() { return AIFServiceFactory::sharedInstance()->serviceWithIdentifier("TNServiceTarn"); }
};

} // namespace

TEST(AIFServiceFactory, MakesEachServiceOnceByName)
{
    AIFService *a = AIFServiceFactory::sharedInstance()->serviceWithIdentifier("TNServiceTarn");
    AIFService *b = AIFServiceFactory::sharedInstance()->serviceWithIdentifier("TNServiceTarn");
    ASSERT_NE(a, nullptr);
    // Asking twice with one identifier returns the same pointer, so the factory keeps one instance
    // per name.
    EXPECT_EQ(a, b);
    EXPECT_NE(dynamic_cast<TNServiceTarn *>(a), nullptr);
    EXPECT_EQ(AIFServiceFactory::sharedInstance()->serviceWithIdentifier("NoSuchService"), nullptr);
    // newServiceWithClass builds a fresh object. It does not hand back the cached one.
    EXPECT_NE(AIFServiceFactory::sharedInstance()->newServiceWithClass("TNServiceTarn").get(), a);
}

TEST(TNServiceTarn, DescribesTheApiHost)
{
    fd::Settings::set("TARN_API_BASE_URL", "http://api.example.test:9000/");
    TNServiceTarn service;
    EXPECT_EQ(service.apiBaseUrl(), "http://api.example.test:9000");
    EXPECT_EQ(service.apiVersion(), "");
    EXPECT_EQ(service.privateKey(), "");
    // The public key is an empty string but not a null QString; isNull tells QString() apart from
    // "".
    EXPECT_FALSE(service.publicKey().isNull());
    EXPECT_EQ(service.publicKey(), "");
    fd::Settings::unset("TARN_API_BASE_URL");
    // Once the setting is unset, the same object reports the default. The base URL is read on each
    // call, not fixed when the service was built.
    EXPECT_EQ(service.apiBaseUrl(), TNServiceTarn::defaultApiBaseUrl());
}

TEST_F(CookieTest, FirstLookupMakesTheTokenAndLaterOnesKeepIt)
{
    lookUp();
    const auto tokens = named(stored(), "t");
    ASSERT_EQ(tokens.size(), 1);
    const QNetworkCookie t = tokens.first();
    // The token is exactly 32 uppercase hexadecimal characters.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(QString::fromLatin1(t.value())).hasMatch());
    EXPECT_EQ(t.path(), "/");
    // The expiry is about 3650 days ahead. The tolerance of one day covers the rounding in daysTo.
    EXPECT_NEAR(QDateTime::currentDateTimeUtc().daysTo(t.expirationDate()), 3650, 1);
    // The new token is logged once, by name only.
    EXPECT_EQ(g_lines.filter("tokenCookie = t").size(), 1);

    g_lines.clear();
    lookUp();
    EXPECT_EQ(named(stored(), "t").first().value(), t.value());
    // On the second lookup no token line is logged. The existing cookie is reported as active
    // instead.
    EXPECT_TRUE(g_lines.filter("tokenCookie").isEmpty());
    EXPECT_EQ(g_lines.filter("========active cookie = t").size(), 1);
}

TEST_F(CookieTest, CookieValuesNeverReachTheConsole)
{
    fd::CookieStore::instance()->setCookie(QNetworkCookie("JSESSIONID", "SESSIONSECRET123"), base);
    QNetworkCookie old("remember", "OLDSECRET456");
    // This cookie expired a day ago, so the lookup sweeps it and logs only its name as expired.
    old.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(-1));
    fd::CookieStore::instance()->setCookie(old, base);
    lookUp();
    const QByteArray token = named(stored(), "t").first().value();
    const QString all = g_lines.join('\n');
    // The values of the token, the session cookie and the expired cookie appear in no logged line.
    EXPECT_FALSE(all.contains(QString::fromLatin1(token)));
    EXPECT_FALSE(all.contains("SESSIONSECRET123"));
    EXPECT_FALSE(all.contains("OLDSECRET456"));
    EXPECT_TRUE(all.contains("expired cookie = remember"));
}

TEST_F(CookieTest, SweepDeletesExpiredCookiesButKeepsSessionCookies)
{
    // This cookie has no expiration date, which makes it a session cookie that the sweep must
    // keep.
    QNetworkCookie session("JSESSIONID", "abc");
    fd::CookieStore::instance()->setCookie(session, base);
    QNetworkCookie expired("old", "1");
    // This cookie expired sixty seconds ago, so the sweep removes it.
    expired.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(-60));
    fd::CookieStore::instance()->setCookie(expired, base);
    lookUp();
    EXPECT_EQ(named(stored(), "JSESSIONID").size(), 1);
    EXPECT_TRUE(named(stored(), "old").isEmpty());
}

TEST_F(CookieTest, ExpiredTokenIsReplacedBeforeTheRequestLeaves)
{
    FakeService service;
    useService(service);
    const QUrl url(service.baseUrl());
    QNetworkCookie stale("t", "STALE");
    stale.setPath("/");
    stale.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(-5));
    // The stale token is stored under the fake service's URL, not the fixture's base URL, because
    // the request goes there.
    fd::CookieStore::instance()->setCookie(stale, url);

    TestOwner owner;
    auto manager = std::make_shared<TestManager>();
    owner.attach(manager.get());
    service.on("member/login.do", Reply::ok());
    manager->loadData();
    ASSERT_TRUE(service.waitForRequests(1, "member/login.do"));
    const QByteArray cookie = service.last("member/login.do").header("Cookie");
    EXPECT_FALSE(cookie.contains("STALE"));
    // The login request carries a fresh 32-hex token in place of the expired one.
    EXPECT_TRUE(QRegularExpression("t=[0-9A-F]{32}").match(QString::fromLatin1(cookie)).hasMatch());
    closeKeptConnections();
}

TEST_F(CookieTest, AfterLogoutEmptiedTheStoreTheNextRequestMakesANewToken)
{
    lookUp();
    const QByteArray first = named(stored(), "t").first().value();
    // Emptying the whole store stands for the state after logout.
    fd::CookieStore::instance()->deleteAll();
    lookUp();
    const auto again = named(stored(), "t");
    ASSERT_EQ(again.size(), 1);
    // A new token is made, and it differs from the first one.
    EXPECT_NE(again.first().value(), first);
}

TEST_F(CookieTest, UnparsableBaseUrlLeavesTheStoreAlone)
{
    // This text does not parse as a URL. The lookup must then add no cookie and remove none,
    // counted across every URL in the store.
    fd::Settings::set("TARN_API_BASE_URL", "not a url");
    const int before = fd::CookieStore::instance()->allCookies().size();
    lookUp();
    EXPECT_EQ(fd::CookieStore::instance()->allCookies().size(), before);
}
