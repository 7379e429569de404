// The login state, the session check with its retries, and the stored credentials.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNAPILoginCheckManager.h"
#include "app/TNEvents.h"
#include "app/TNLoginInfoPersist.h"
#include "net/AIFApiProxy.h"
#include "net/AIFCache.h"
#include "net/TNDefaultAPIManagerValidator.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

using namespace tarn::test;

namespace {

// Counts every outcome the session check reaches, synchronous ones included.
class CountingCheck : public TNAPILoginCheckManager
{
public:
    // Counts every call to failedOnCallingAPI, including calls made before detectLogin returns;
    // the no-network test relies on this to see four failures per detectLogin.
    int failures = 0;
    void failedOnCallingAPI(const std::shared_ptr<AIFURLResponse> &response, RTAPIManagerErrorType type) override
    {
        ++failures;
        // Passes on to the base class so its own failure handling, including the repeats, still
        // runs; the counter only observes.
        TNAPILoginCheckManager::failedOnCallingAPI(response, type);
    }
};

// Points the shell at a new fake service for each test and records the auto-login and
// login-required notifications in the order they are posted.
class LoginStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shelltest::useService(service.baseUrl());
        // Both names go to one observer, so events keeps the exact order of postings and tests can
        // compare the whole list.
        for (const QString &name : {TNEvents::kEventAutoLogin, TNEvents::kEventLoginRequired})
            fd::NotificationCenter::instance().addObserver(&observer, name, [this](const fd::Notification &n) {
                events.append(n.name);
            });
    }
    // Connections opened against this test's service are closed after each test, so none carry
    // over to the next test's service.
    void TearDown() override { shelltest::closeConnections(); }

    FakeService service;
    QObject observer;
    QStringList events;
};

// One answer to the session check, the login flag it must leave, and whether exactly one
// auto-login notification must follow.
struct AnswerCase
{
    const char *name;
    Reply reply;
    bool logined;
    bool autoLogin;
};

TEST_F(LoginStateTest, SessionCheckAnswers)
{
    // Data that is an object with fields and no ANONYMOUS userType counts as a member, even
    // without userType. Anonymous, missing, empty or non-object data leaves the user logged out
    // and posts auto-login.
    const AnswerCase cases[] = {
        {"member", Reply::ok(QVariantMap{{"phone", "13900000001"}, {"userType", "MEMBER"}}), true, false},
        {"member without user type", Reply::ok(QVariantMap{{"phone", "13900000002"}}), true, false},
        {"anonymous", Reply::ok(QVariantMap{{"userType", "ANONYMOUS"}}), false, true},
        {"no data", Reply::ok(), false, true},
        {"empty data", Reply::ok(QVariantMap{}), false, true},
        {"data no object", Reply::ok(QVariant("member")), false, true},
    };
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The current-user manager is a singleton, so each case clears it, along with the recorded
        // events and requests, before it checks again.
        TNAPICurrentUserManager::instance()->clear();
        events.clear();
        service.clear();
        service.on("member/currentUser.do", c.reply);
        auto check = std::make_shared<CountingCheck>();
        check->detectLogin();
        TARN_WAIT_UNTIL(!check->isLoading());
        EXPECT_EQ(service.count("member/currentUser.do"), 1);
        // A check that ends without a member is still no failure: no failure call and no error
        // count.
        EXPECT_EQ(check->failures, 0);
        EXPECT_EQ(check->errorCount(), 0);
        EXPECT_EQ(TNAPICurrentUserManager::instance()->isLogined(), c.logined);
        EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser() != nullptr, c.logined);
        if (c.logined) {
            // The two member cases differ only in phone, so the reply body decides which one to
            // expect; the first case's body contains 13900000001.
            EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser()->phone(),
                      c.reply.body.contains("13900000001") ? "13900000001" : "13900000002");
        }
        EXPECT_EQ(events, c.autoLogin ? QStringList{TNEvents::kEventAutoLogin} : QStringList{});
    }
}

// An anonymous answer posts auto-login but leaves the member that was set beforehand: the same
// pointer stays current and the login flag stays true.
TEST_F(LoginStateTest, AnonymousAnswerLeavesTheHeldMemberAlone)
{
    auto member = std::make_shared<TNMember>();
    TNAPICurrentUserManager::instance()->setCurrentUser(member);
    TNAPICurrentUserManager::instance()->setLogined(true);
    service.on("member/currentUser.do", Reply::ok(QVariantMap{{"userType", "ANONYMOUS"}}));
    auto check = std::make_shared<CountingCheck>();
    check->detectLogin();
    // Waits on the notification rather than isLoading, because the auto-login posting is the
    // visible end of an anonymous answer.
    TARN_WAIT_UNTIL(!events.isEmpty());
    EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser(), member);
    EXPECT_TRUE(TNAPICurrentUserManager::instance()->isLogined());
}

struct RetryCase
{
    const char *name;
    QList<Reply> replies; // answered in turn; the last one repeats
    // Requests expected before the cycle stops: one first call plus any repeats.
    int callsFirstCycle;
};

TEST_F(LoginStateTest, FailedChecksAreRepeatedAtMostThreeTimesPerCycle)
{
    const Reply refused = Reply::envelope("QZ10000", "系统错误");
    const Reply broken = Reply::text("oops", 500);
    const Reply member = Reply::ok(QVariantMap{{"userType", "MEMBER"}});
    // A cycle is a first call and at most three repeats. Failing every time gives 4 calls. One
    // refusal and then a member stops at 2. Three failures and then a member also gives 4, because
    // the fourth call succeeds.
    const RetryCase cases[] = {
        {"refused every time", {refused}, 4},
        {"server error every time", {broken}, 4},
        {"one failure then success", {refused, member}, 2},
        {"three failures then success", {broken, refused, broken, member}, 4},
    };
    for (const RetryCase &c : cases) {
        SCOPED_TRACE(c.name);
        service.clear();
        // turn is shared by the handler copies so each request takes the next reply. The index is
        // clamped to the last one: with two replies, turns 0, 1 and 2 pick replies 0, 1 and 1.
        auto turn = std::make_shared<int>(0);
        const QList<Reply> replies = c.replies;
        service.on("member/currentUser.do", [turn, replies](const RecordedRequest &) {
            return replies.value(std::min<int>((*turn)++, replies.size() - 1));
        });
        auto check = std::make_shared<CountingCheck>();
        check->detectLogin();
        TARN_WAIT_UNTIL(!check->isLoading() && service.count("member/currentUser.do") == c.callsFirstCycle);
        // A fifth call would be sent from the answer of the fourth.
        settle();
        // Nothing is left pending after settling, and the count still equals the expected number,
        // so no repeat went past the cap.
        EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
        EXPECT_EQ(service.count("member/currentUser.do"), c.callsFirstCycle);
        // Even four failures in a row leave errorCount at zero.
        EXPECT_EQ(check->errorCount(), 0);

        // The next activation starts a fresh cycle of up to four calls.
        service.clear();
        *turn = 0;
        // Every call is now refused. A second detectLogin reaching four calls again shows that the
        // repeat count starts over with each cycle.
        service.on("member/currentUser.do", [](const RecordedRequest &) { return Reply::envelope("QZ10000"); });
        check->detectLogin();
        TARN_WAIT_UNTIL(!check->isLoading() && service.count("member/currentUser.do") == 4);
        settle();
        EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
        EXPECT_EQ(service.count("member/currentUser.do"), 4);
        EXPECT_EQ(check->errorCount(), 0);
    }
}

TEST_F(LoginStateTest, NoNetworkEndsTheCycleBeforeDetectLoginReturns)
{
    // With no network, each failure is reported before detectLogin returns: four per call (the
    // first call and three repeats), with type NotReachable.
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotReachable);
    auto check = std::make_shared<CountingCheck>();
    check->detectLogin();
    EXPECT_EQ(check->failures, 4);
    EXPECT_EQ(check->errorCount(), 0);
    EXPECT_EQ(check->errorType(), RTAPIManagerErrorTypeNotReachable);
    check->detectLogin();
    // The counter keeps adding across calls, so the second cycle takes it from 4 to 8.
    EXPECT_EQ(check->failures, 8);
    settle();
    // count() with no path counts requests on every path; zero means nothing was sent in either
    // cycle.
    EXPECT_EQ(service.count(), 0);
}

TEST_F(LoginStateTest, RepeatedCheckWhileOneRunsSendsNothing)
{
    Gate gate; // the check runs until the repeats are done
    Reply slow = Reply::ok(QVariantMap{{"userType", "MEMBER"}});
    slow.gate = gate.handle();
    service.on("member/currentUser.do", slow);
    auto check = std::make_shared<CountingCheck>();
    // While the gated request is held, the first loadData starts a request and returns a nonzero
    // value; a second loadData starts nothing and returns 0.
    EXPECT_NE(check->loadData(), 0);
    EXPECT_EQ(check->loadData(), 0);
    // detectLogin during the running request adds nothing either, so the service sees one call in
    // all.
    check->detectLogin();
    gate.open();
    TARN_WAIT_UNTIL(!check->isLoading());
    EXPECT_EQ(service.count("member/currentUser.do"), 1);
}

// The auto-login-failed notification makes the check manager clear the login flag and the user,
// then post login-required exactly once.
TEST_F(LoginStateTest, FailedSilentLoginClearsStateAndAsksForLogin)
{
    TNAPILoginCheckManager::instance(); // observes from its creation on
    TNAPICurrentUserManager::instance()->setCurrentUser(std::make_shared<TNMember>());
    TNAPICurrentUserManager::instance()->setLogined(true);
    fd::NotificationCenter::instance().post(TNEvents::kEventAutoLoginFailed);
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser(), nullptr);
    EXPECT_EQ(events, QStringList{TNEvents::kEventLoginRequired});
}

// Setting a member different from the held one empties the response cache, and setting the same
// member keeps it. The login-required notification clears the flag, the user and the cache.
TEST_F(LoginStateTest, LoginRequiredClearsTheStateAndAChangedMemberEmptiesTheResponseCache)
{
    auto *cache = AIFCache::sharedInstance();
    // Saved while no member is held, so the change from none to this member must drop it.
    cache->saveCacheWithData("{}", "TNServiceTarn", "messageConfig/get.do", QVariantMap{});
    auto member = std::make_shared<TNMember>();
    TNAPICurrentUserManager::instance()->setCurrentUser(member);
    TNAPICurrentUserManager::instance()->setLogined(true);
    EXPECT_EQ(cache->count(), 0);

    cache->saveCacheWithData("{}", "TNServiceTarn", "messageConfig/get.do", QVariantMap{});
    TNAPICurrentUserManager::instance()->setCurrentUser(member); // the same member keeps the cache
    EXPECT_EQ(cache->count(), 1);

    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser(), nullptr);
    EXPECT_EQ(cache->count(), 0);
}

// A manager that takes any parameters, with the envelope rule for answers.
class PlainManager : public RTAPIBaseManager,
                     public RTAPIManagerParamSourceDelegate,
                     public RTAPIManagerValidator,
                     public RTAPIManagerApiCallBackDelegate
{
public:
    // Registers itself as delegate, parameter source and validator, so the base manager calls this
    // class's own overrides.
    PlainManager()
    {
        setDelegate(this);
        setParamSource(this);
        setValidator(this);
    }
    QString methodName() const override { return QStringLiteral("order/my.do"); }
    QString serviceType() const override { return QStringLiteral("TNServiceTarn"); }
    RTAPIManagerRequestType requestType() const override { return RTAPIManagerRequestTypePOST; }
    QVariantMap paramsForApi(RTAPIBaseManager *) override { return {}; }
    bool isCorrectWithParamsData(RTAPIBaseManager *, const QVariantMap &) override { return true; }
    // Answers go through the default validator, so envelope statuses such as QZ10001 or QZ99999
    // end as failures that the manager keeps as its latest answer.
    bool isCorrectWithCallBackData(RTAPIBaseManager *m, const QVariant &data) override
    {
        return TNDefaultAPIManagerValidator::instance()->isCorrectWithCallBackData(m, data);
    }
    // Both outcome callbacks add to one counter, so the test can wait for any result of a call.
    void managerCallAPIDidSuccess(RTAPIBaseManager *) override { ++outcomes; }
    void managerCallAPIDidFailed(RTAPIBaseManager *) override { ++outcomes; }
    int outcomes = 0;
};

struct LogoutCase
{
    const char *name;
    QList<Reply> replies; // one call each, in turn
    bool offlineLast;     // one more call without network
    bool loggedOut;
};

TEST_F(LoginStateTest, DetectLogoutOnlyForTheLatestRefusalWithQZ99999)
{
    const Reply lost = Reply::envelope("QZ99999", "请重新登录");
    // detectLogout is true only when the manager's latest answer is a refusal with QZ99999. A kept
    // QZ99999 answer followed by a server error or an offline call is false. On true, the flag and
    // user are cleared and nothing is posted.
    const LogoutCase cases[] = {
        {"no answer yet", {}, false, false},
        {"refused with QZ99999", {lost}, false, true},
        {"refused with another status", {Reply::envelope("QZ10001", "x")}, false, false},
        {"accepted answer", {Reply::ok(QVariantMap{})}, false, false},
        {"kept QZ99999 answer, then a server error", {lost, Reply::text("down", 502)}, false, false},
        {"kept QZ99999 answer, then no network", {lost}, true, false},
        {"broken body", {Reply::text("not json", 200)}, false, false},
    };
    for (const LogoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Reachability is reset in each case because the offline case leaves it NotReachable.
        fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::Reachable);
        TNAPICurrentUserManager::instance()->setCurrentUser(std::make_shared<TNMember>());
        TNAPICurrentUserManager::instance()->setLogined(true);
        auto manager = std::make_shared<PlainManager>();
        for (const Reply &reply : c.replies) {
            service.on("order/my.do", reply);
            const int before = manager->outcomes;
            manager->loadData();
            // Each reply is sent and awaited in turn, so the manager holds the answer to the last
            // one.
            TARN_WAIT_UNTIL(manager->outcomes == before + 1);
        }
        if (c.offlineLast) {
            fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotReachable);
            manager->loadData();
        }
        // Cleared just before the call, so an empty list proves detectLogout itself posts nothing.
        events.clear();
        EXPECT_EQ(TNAPICurrentUserManager::instance()->detectLogout(manager.get()), c.loggedOut);
        EXPECT_EQ(TNAPICurrentUserManager::instance()->isLogined(), !c.loggedOut);
        EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser() == nullptr, c.loggedOut);
        EXPECT_TRUE(events.isEmpty());
    }
    // A null manager is answered with false.
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->detectLogout(nullptr));
}

// Every file under the home folder, as bytes.
QByteArray everythingUnderHome()
{
    // Joins the bytes of every regular file under TARN_HOME, subfolders included. Files that
    // cannot be opened are skipped, so the search covers only readable files.
    QByteArray all;
    QDirIterator it(qEnvironmentVariable("TARN_HOME"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

TEST_F(LoginStateTest, StoredCredentialsKeepThePasswordOutOfTheHomeFolder)
{
    // With nothing stored, readLoginInfo returns an empty map.
    EXPECT_TRUE(TNLoginInfoPersist::readLoginInfo().isEmpty());

    TNLoginInfoPersist::persistAccount("13911112222", "s3cret-pass");
    EXPECT_EQ(TNLoginInfoPersist::readLoginInfo(),
              (QVariantMap{{"login_account", "13911112222"}, {"login_password", "s3cret-pass"}}));
    // The account is found in the home folder's files but the password is not, though
    // readLoginInfo still returns both.
    EXPECT_TRUE(everythingUnderHome().contains("13911112222"));
    EXPECT_FALSE(everythingUnderHome().contains("s3cret-pass"));

    // A missing half stores nothing.
    TNLoginInfoPersist::persistAccount("13900000000", QString());
    // A call with either part empty leaves the stored pair unchanged.
    TNLoginInfoPersist::persistAccount(QString(), "other");
    EXPECT_EQ(TNLoginInfoPersist::readLoginInfo().value("login_account").toString(), "13911112222");
    EXPECT_EQ(TNLoginInfoPersist::readLoginInfo().value("login_password").toString(), "s3cret-pass");

    // Removes only the password; the account remains.
    TNLoginInfoPersist::clearPassword();
    EXPECT_EQ(TNLoginInfoPersist::readLoginInfo(), (QVariantMap{{"login_account", "13911112222"}}));

    TNLoginInfoPersist::persistAccount("13911112222", "again");
    // Removes both keys, whatever was stored before.
    TNLoginInfoPersist::clearLoginInfo();
    EXPECT_TRUE(TNLoginInfoPersist::readLoginInfo().isEmpty());
}

// A plain password left in user defaults is returned by readLoginInfo, removed from the defaults
// and the home folder, and written to the secure store under the account.
TEST_F(LoginStateTest, PlainPasswordFromAnOlderVersionIsMovedOnceAndDeleted)
{
    auto &defaults = fd::UserDefaults::standard();
    defaults.setValue("login_account", "13933334444");
    defaults.setValue("login_password", "old-plain");
    defaults.synchronize();

    EXPECT_EQ(TNLoginInfoPersist::readLoginInfo().value("login_password").toString(), "old-plain");
    EXPECT_FALSE(defaults.contains("login_password"));
    EXPECT_FALSE(everythingUnderHome().contains("old-plain"));
    // The secure store answers through a callback that may run later, so the test waits until kept
    // holds a value.
    std::optional<QString> kept;
    fd::SecureStore::instance().read(TNLoginInfoPersist::kSecureService,
                                     TNLoginInfoPersist::secureAccountFor("13933334444"), nullptr,
                                     [&](std::optional<QString> v) { kept = v; });
    TARN_WAIT_UNTIL(kept.has_value());
    EXPECT_EQ(kept, std::optional<QString>("old-plain"));
}

} // namespace
