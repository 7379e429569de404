// The manager helper against a real HTTP service on loopback: the lambdas answer the three protocols, the
// default answer check is the envelope rule, and nothing reaches an owner whose helper is gone.
#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "net/AIFApiProxy.h"
#include "net/TNCalls.h"
#include "platform/foundation/Reachability.h"
#include "support/TestSupport.h"

using namespace nettest;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;

namespace {

struct CallsTest : ::testing::Test
{
    FakeService service;
    QStringList outcomes; // "success:<kind>" / "failure:<kind>"
    void SetUp() override { useService(service); }
    void TearDown() override { closeKeptConnections(); }

    TNCalls::Outcome record(const QString &what)
    {
        return [this, what](RTAPIBaseManager *m) { outcomes << QStringLiteral("%1:%2").arg(what).arg(m->errorType()); };
    }
};

} // namespace

// Each case runs the same login call against a different reply and expects exactly one outcome.
// The number after the colon is the manager's errorType, read when the callback runs.
TEST_F(CallsTest, LambdasSupplyParamsAndReceiveOutcomes)
{
    struct Case
    {
        Reply reply;
        QString outcome;
    };
    // An ok reply ends in "success:1". An envelope whose status is not the success status ends in
    // "failure:2", because the default answer check refuses it. A 500 text body ends in
    // "failure:0".
    const QList<Case> cases{
        {Reply::ok(QVariantMap{{"id", 1}}), "success:1"},
        {Reply::envelope("QZ50000", "服务器内部错误"), "failure:2"}, // refused by the envelope rule
        {Reply::text("oops", 500), "failure:0"},                       // transport failure
    };
    for (const Case &c : cases) {
        // outcomes belongs to the fixture, so it is emptied per case; otherwise the single-entry
        // comparison below would see the previous case's entry.
        outcomes.clear();
        service.on("member/login.do", c.reply);
        // A fresh TNCalls for each case, so the manager and its answers belong to this iteration
        // only. The positional make overload takes the params lambda, then the success and failure
        // outcomes.
        TNCalls calls;
        auto manager = calls.make<TestManager>([] { return QVariantMap{{"phone", "13800000000"}}; },
                                               record("success"), record("failure"));
        // loadData returns a positive value when a request was sent; the refusal tests below
        // expect 0 instead.
        EXPECT_GT(manager->loadData(), 0);
        TARN_WAIT_UNTIL(!outcomes.isEmpty());
        EXPECT_EQ(outcomes, QStringList{c.outcome});
        // The map returned by the params lambda reaches the service as form fields, so the phone
        // value can be read back from the last request.
        EXPECT_EQ(service.last("member/login.do").form.value("phone").toString(), "13800000000");
    }
}

TEST_F(CallsTest, ParamsCheckRefusesBeforeSending)
{
    service.on("member/login.do", Reply::ok());
    TNCalls calls;
    QVariantMap checked;
    // The designated-initializer form of make; checkParams receives the exact map that the params
    // lambda produced.
    auto manager = calls.make<TestManager>({.params = [] { return QVariantMap{{"phone", ""}}; },
                                            .success = record("success"),
                                            .failure = record("failure"),
                                            .checkParams = [&](RTAPIBaseManager *, const QVariantMap &params) {
                                                checked = params;
                                                return false;
                                            }});
    // A refused params check returns 0 and runs the failure outcome synchronously with errorType
    // 3, so outcomes is already filled without any wait.
    EXPECT_EQ(manager->loadData(), 0);
    EXPECT_EQ(outcomes, QStringList{"failure:3"}); // reported before loadData() returns
    EXPECT_EQ(checked.value("phone"), QVariant(""));
    // settle lets the event loop run, so a request queued despite the refusal would have been
    // counted by the service.
    tarn::test::settle();
    EXPECT_EQ(service.count("member/login.do"), 0);
}

TEST_F(CallsTest, OwnAnswerCheckReplacesTheEnvelopeRule)
{
    // Reply::json sends a body with no status, which the default rule refuses. A "success:1"
    // result therefore shows the own check replaced that rule rather than running beside it.
    service.on("member/login.do", Reply::json(QVariantMap{{"plain", true}}));
    TNCalls calls;
    auto manager = calls.make<TestManager>({.success = record("success"),
                                            .failure = record("failure"),
                                            .checkAnswer = [](RTAPIBaseManager *, const QVariant &data) {
                                                return data.toMap().value("plain").toBool();
                                            }});
    manager->loadData();
    TARN_WAIT_UNTIL(!outcomes.isEmpty());
    EXPECT_EQ(outcomes, QStringList{"success:1"});
}

TEST_F(CallsTest, GoneHelperCancelsAndNothingArrives)
{
    // While the gate is closed the service holds the answers, so both requests are still pending
    // when the helper is destroyed.
    Gate gate; // the answers wait until the helper is gone
    Reply slow = Reply::ok();
    slow.gate = gate.handle();
    service.on("member/login.do", slow);
    // kept is declared outside the inner scope so this manager outlives the TNCalls that made it.
    std::shared_ptr<TestManager> kept;
    {
        TNCalls calls;
        kept = calls.make<TestManager>({}, record("success"), record("failure"));
        auto second = calls.make<TestManager>({}, record("success"), record("failure"));
        EXPECT_GT(kept->loadData(), 0);
        EXPECT_GT(second->loadData(), 0);
        // calls.size counts the attached managers; pendingCount on the shared proxy counts
        // requests in flight, here one per loadData.
        EXPECT_EQ(calls.size(), 2);
        EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 2);
    }
    // Leaving the scope destroyed the TNCalls. Its requests are cancelled before the gate opens:
    // kept stops loading and the proxy's pending count falls to 0.
    EXPECT_FALSE(kept->isLoading());
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    gate.open();
    // The cancelled requests' answers have been sent, and the loop has run.
    TARN_WAIT_UNTIL(service.answered() == service.count());
    tarn::test::settle();
    EXPECT_TRUE(outcomes.isEmpty());
    // A manager that outlived its helper has nobody to answer it: it refuses and calls nobody.
    EXPECT_EQ(kept->loadData(), 0);
    // The orphaned manager refuses with IncorrectParams and, as the next check shows, runs no
    // outcome at all.
    EXPECT_EQ(kept->errorType(), RTAPIManagerErrorTypeIncorrectParams);
    EXPECT_TRUE(outcomes.isEmpty());
}

TEST_F(CallsTest, AttachingAgainReplacesTheAnswers)
{
    service.on("member/login.do", Reply::ok());
    TNCalls calls;
    // This manager is made outside TNCalls and handed in through attach.
    auto manager = std::make_shared<TestManager>();
    calls.attach(manager, {.success = record("first")});
    calls.attach(manager, {.success = record("second")});
    // Attaching the same manager twice keeps one entry, and the later answers replace the earlier
    // ones, so only "second" is recorded.
    EXPECT_EQ(calls.size(), 1);
    manager->loadData();
    TARN_WAIT_UNTIL(!outcomes.isEmpty());
    EXPECT_EQ(outcomes, QStringList{"second:1"});
}

TEST_F(CallsTest, OneFailurePathShowsTheKindsText)
{
    struct Case
    {
        const char *name;
        Reply reply;
        bool reachable;
        bool paramsAccepted;
        QStringList shown;
    };
    // shown collects the texts handed to the TNCalls text handler. Refused params show nothing. No
    // network shows the network text instead of failureText. A refusal with a desc shows that
    // desc. An empty desc or a transport failure falls back to failureText. Success shows nothing.
    const QList<Case> cases{
        {"parameters refused: silent", Reply::ok(), true, false, {}},
        {"no network", Reply::ok(), false, true, {"网络未连接"}},
        {"refused with a desc", Reply::envelope("QZ10001", "手机号已注册"), true, true, {"手机号已注册"}},
        {"refused without a desc", Reply::envelope("QZ10001", ""), true, true, {"注册失败"}},
        {"transport failure", Reply::text("oops", 500), true, true, {"注册失败"}},
        {"success shows nothing", Reply::ok(), true, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.on("member/login.do", c.reply);
        // Reachable cases set NotKnown, and the expected texts show that NotKnown does not lead to
        // the no-network text.
        fd::Reachability::instance().setStatusForTesting(c.reachable ? fd::Reachability::Status::NotKnown
                                                                     : fd::Reachability::Status::NotReachable);
        QStringList shown;
        outcomes.clear();
        // The text handler given to the constructor is called in addition to the failure outcome,
        // never instead of it.
        TNCalls calls([&](const QString &text) { shown << text; });
        auto manager = calls.make<TestManager>({
            .success = record("success"),
            .failure = record("failure"),
            .checkParams = [&](RTAPIBaseManager *, const QVariantMap &) { return c.paramsAccepted; },
            .failureText = QStringLiteral("注册失败"),
        });
        manager->loadData();
        // The wait also ends at once in the refused-params case, because that failure is reported
        // before loadData returns.
        TARN_WAIT_UNTIL(!outcomes.isEmpty());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(outcomes.size(), 1) << "the screen's own lambda still runs";
    }
    // Reachability is a process-wide instance, so the status is put back for the tests that
    // follow.
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotKnown);
}

TEST_F(CallsTest, FailureAfterASuccessShowsNoDescOfTheEarlierAnswer)
{
    QStringList shown;
    TNCalls calls([&](const QString &text) { shown << text; });
    auto manager = calls.make<TestManager>(
        {.success = record("success"), .failure = record("failure"), .failureText = QStringLiteral("保存失败")});
    // The first answer is a success envelope that carries a desc; success shows nothing, so shown
    // stays empty after it.
    service.on("member/login.do", Reply::envelope("QZ00000", "旧的说明"));
    manager->loadData();
    TARN_WAIT_UNTIL(outcomes.size() == 1);
    service.on("member/login.do", Reply::text("oops", 500));
    manager->loadData();
    TARN_WAIT_UNTIL(outcomes.size() == 2);
    // The new call forgot the earlier answer: there is no desc left to show.
    EXPECT_EQ(manager->fetchedJson(), nullptr);
    EXPECT_EQ(shown, QStringList{"保存失败"});
}
