// The demo service's sessions under long use: a session ends after a day without use, and past the cap the least
// recently used go first; driven by a clock of the test's own.
#include <gtest/gtest.h>

#include <httplib.h>

#include <QDateTime>

#include "DemoSessions.h"

namespace {

class DemoSessions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test's time lies days after everything before it, so no session of an earlier test is live.
        static qint64 next = QDateTime::currentMSecsSinceEpoch() + 2 * kDay;
        nowMs = next;
        next += 100 * kDay;
        sessions.setClock([this] { return nowMs; });
        sessions.count();
    }
    void TearDown() override
    {
        // Ends this test's sessions, so none lingers with a time ahead of the real clock.
        nowMs += 2 * kDay;
        sessions.count();
        sessions.setClock({});
        sessions.setMaxSessions(0);
    }
    // A request that carries the session cookie of `setCookie` (a Set-Cookie value).
    std::unique_ptr<httplib::Request> requestWith(const QByteArray &setCookie) const
    {
        auto request = std::make_unique<httplib::Request>();
        request->headers.emplace("Cookie", setCookie.left(setCookie.indexOf(';')).toStdString());
        return request;
    }
    QVariantMap memberOf(const QByteArray &setCookie)
    {
        const auto request = requestWith(setCookie);
        return sessions.memberOf(demo::Call{*request, {}, {}});
    }
    static QVariantMap member(const QString &phone) { return {{"phone", phone}}; }

    demo::Sessions &sessions = demo::Sessions::instance();
    qint64 nowMs = 0;
    static constexpr qint64 kHour = 60 * 60 * 1000;
    static constexpr qint64 kDay = 24 * kHour;
};

} // namespace

TEST_F(DemoSessions, ASessionEndsAfterADayWithoutUse)
{
    const QByteArray used = sessions.open(member("13800138000"));
    const QByteArray idle = sessions.open(member("13900139000"));
    nowMs += 23 * kHour;
    EXPECT_EQ(memberOf(used).value("phone"), "13800138000"); // a use: its day starts again
    nowMs += 2 * kHour;
    EXPECT_TRUE(memberOf(idle).isEmpty()) << "25 hours without use";
    EXPECT_EQ(memberOf(used).value("phone"), "13800138000") << "2 hours since its last use";
    nowMs += 24 * kHour;
    EXPECT_TRUE(memberOf(used).isEmpty());
    // Ended sessions are gone, not only refused.
    EXPECT_EQ(sessions.count(), 0);
}

TEST_F(DemoSessions, PastTheCapTheLeastRecentlyUsedGoFirst)
{
    sessions.setMaxSessions(3);
    QList<QByteArray> cookies;
    for (int i = 0; i < 3; ++i) {
        cookies << sessions.open(member(QString("1380013800%1").arg(i)));
        nowMs += 1000;
    }
    EXPECT_FALSE(memberOf(cookies[0]).isEmpty()); // the first is now the most recently used
    nowMs += 1000;
    for (int i = 3; i < 5; ++i) {
        cookies << sessions.open(member(QString("1380013800%1").arg(i)));
        nowMs += 1000;
    }
    EXPECT_EQ(sessions.count(), 3);
    struct Case
    {
        int index;
        bool alive;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}})
        EXPECT_EQ(!memberOf(cookies[c.index]).isEmpty(), c.alive) << c.index;
}

TEST_F(DemoSessions, ALongRunOfLoginsStaysWithinTheCap)
{
    // Many members, each within its own share.
    for (int i = 0; i < demo::Sessions::kMaxSessions + 500; ++i) {
        sessions.open(member(QString::number(13000000000LL + i % 700)));
        nowMs += 10;
    }
    EXPECT_EQ(sessions.count(), demo::Sessions::kMaxSessions);
}
