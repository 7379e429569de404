// The manager base against a real HTTP service on loopback: outcomes, kept answer, loading state, ownership,
// cancellation and the cache.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QScopeGuard>

#include "NetTestSupport.h"
#include "net/AIFApiProxy.h"
#include "net/AIFCache.h"
#include "model/TNOrderMessageListReformer.h"
#include "model/TNUploadReformer.h"
#include "net/AIFCachedObject.h"
#include "net/TNCalls.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/Settings.h"
#include "support/TestSupport.h"

using namespace nettest;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;

namespace {

// Each test gets its own fake service, a TestOwner acting as delegate, parameter source and
// validator, and a shared-owned manager. The service is declared before the manager, so it is
// built first.
struct Fixture : ::testing::Test
{
    FakeService service;
    TestOwner owner;
    std::shared_ptr<TestManager> manager = std::make_shared<TestManager>();
    void SetUp() override
    {
        // Points the base URL setting at this test's service, so the next request goes there.
        useService(service);
        owner.attach(manager.get());
        owner.params = {{"phone", "13800000000"}, {"password", "secret"}};
    }
    void TearDown() override
    {
        // Dropping kept-alive connections lets the fake service stop at once when the fixture is
        // destroyed.
        closeKeptConnections();
        // What single tests change for the process goes back, so the rest of the binary runs as alone.
        fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotKnown);
        // qgetenv gives a null array when the variable was not set, and that absent state is
        // restored as absent.
        if (timeoutWas.isNull())
            fd::Settings::unset("TARN_REQUEST_TIMEOUT_MS");
        else
            fd::Settings::set("TARN_REQUEST_TIMEOUT_MS", timeoutWas);
    }
    // Captured when the fixture is built, before SetUp or the test body can change the variable.
    const QByteArray timeoutWas = qgetenv("TARN_REQUEST_TIMEOUT_MS");
};

using ManagerTest = Fixture;

} // namespace

// A successful call: a positive id, loading until the answer, one success callback, and the full
// envelope kept.
TEST_F(ManagerTest, AcceptedAnswerSucceedsAndIsKept)
{
    service.on("member/login.do", Reply::ok(QVariantMap{{"phone", "13800000000"}}));
    // A sent request returns a positive id, and the manager lists that id until its answer
    // arrives.
    const qint64 id = manager->loadData();
    EXPECT_GT(id, 0);
    EXPECT_TRUE(manager->isLoading());
    EXPECT_EQ(manager->requestIdList(), QList<qint64>{id});
    // TARN_WAIT_UNTIL runs the event loop until the condition holds, so that the answer can
    // arrive.
    TARN_WAIT_UNTIL(!owner.outcomes.isEmpty());
    EXPECT_EQ(owner.outcomes, QList<quint64>{RTAPIManagerErrorTypeSuccess});
    // The manager is no longer loading when its delegate hears the outcome, so a callback can
    // start a new load.
    EXPECT_EQ(owner.loadingInCallback, QList<bool>{false});
    EXPECT_FALSE(manager->isLoading());
    // The kept answer is the whole envelope, with status QZ00000 and the given map under data.
    const QVariantMap kept = manager->fetchedRawData().toMap();
    EXPECT_EQ(kept.value("status").toString(), "QZ00000");
    EXPECT_EQ(kept.value("data").toMap().value("phone").toString(), "13800000000");
    EXPECT_EQ(service.count("member/login.do"), 1);
}

// Two loads in a row get consecutive ids, and both stay listed while they are pending.
TEST_F(ManagerTest, RequestIdsCountUpAndNeverRepeat)
{
    service.on("member/login.do", Reply::ok());
    const qint64 first = manager->loadData();
    const qint64 second = manager->loadData();
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(manager->requestIdList(), (QList<qint64>{first, second}));
    TARN_WAIT_UNTIL(owner.outcomes.size() == 2);
    EXPECT_FALSE(manager->isLoading());
}

// Refused parameters end the call inside loadData: it returns 0 and the delegate hears
// IncorrectParams before loadData returns.
TEST_F(ManagerTest, RefusedParametersFailSynchronouslyAndSendNothing)
{
    owner.acceptParams = false;
    EXPECT_EQ(manager->loadData(), 0);
    EXPECT_EQ(owner.outcomes, QList<quint64>{RTAPIManagerErrorTypeIncorrectParams});
    // settle runs pending events, so a request sent late would show up in the counts below.
    tarn::test::settle();
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0); // nothing was sent
    EXPECT_EQ(service.count(), 0);
}

// With no validator, loadData is refused as incorrect parameters. A validator that is destroyed
// reads back as null, so uploadData is refused in the same way.
TEST_F(ManagerTest, MissingOrGoneValidatorRefusesLoadsAndUploads)
{
    auto orphan = std::make_shared<TestManager>();
    orphan->setDelegate(&owner);
    orphan->setParamSource(&owner);
    EXPECT_EQ(orphan->loadData(), 0);
    EXPECT_EQ(orphan->errorType(), RTAPIManagerErrorTypeIncorrectParams);

    {
        TestOwner shortLived;
        orphan->setValidator(&shortLived);
        EXPECT_NE(orphan->validator(), nullptr);
    }
    EXPECT_EQ(orphan->validator(), nullptr);
    EXPECT_EQ(orphan->uploadData(), 0);
    EXPECT_EQ(owner.outcomes,
              (QList<quint64>{RTAPIManagerErrorTypeIncorrectParams, RTAPIManagerErrorTypeIncorrectParams}));
    tarn::test::settle();
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0); // nothing was sent
    EXPECT_EQ(service.count(), 0);
}

// With no network, loadData returns 0 and the delegate hears NotReachable during the call.
TEST_F(ManagerTest, NoNetworkFailsSynchronouslyWithKindFive)
{
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotReachable);
    QList<quint64> insideCallback;
    owner.onOutcome = [&](RTAPIBaseManager *m) { insideCallback.append(m->errorType()); };
    EXPECT_EQ(manager->loadData(), 0);
    EXPECT_EQ(insideCallback, QList<quint64>{RTAPIManagerErrorTypeNotReachable});
    EXPECT_FALSE(manager->isReachable());
    tarn::test::settle();
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0); // nothing was sent
    EXPECT_EQ(service.count(), 0);
}

// Unknown is the status every test starts from, and a load made in that state still reaches the
// service.
TEST_F(ManagerTest, UnknownNetworkStateCountsAsReachable)
{
    EXPECT_EQ(fd::Reachability::instance().status(), fd::Reachability::Status::NotKnown);
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotKnown);
    service.on("member/login.do", Reply::ok());
    EXPECT_GT(manager->loadData(), 0);
    TARN_WAIT_UNTIL(service.count("member/login.do") == 1);
}

// Upload kind, and kinds such as 5 and 42, cannot be loaded: loadData returns 0, nothing is sent
// and no callback runs.
TEST_F(ManagerTest, UploadKindAndUnknownKindsSendNothingOnLoad)
{
    RecordingInterceptor interceptor;
    manager->setInterceptor(&interceptor);
    for (quint64 kind : {quint64(RTAPIManagerRequestTypeUpload), quint64(5), quint64(42)}) {
        manager->kind = kind;
        EXPECT_EQ(manager->loadData(), 0) << kind;
        EXPECT_FALSE(manager->isLoading()) << kind;
    }
    tarn::test::settle();
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0); // nothing was sent
    EXPECT_TRUE(owner.outcomes.isEmpty());
    EXPECT_EQ(service.count(), 0);
    // The after-call hook still runs, with id 0.
    ASSERT_EQ(interceptor.afterCalling.size(), 3);
    // The after-call hook still gets the parameters, with 0 under the request id key.
    EXPECT_EQ(interceptor.afterCalling.first().value(kRTAPIBaseManagerRequestID).toLongLong(), 0);
}

// The request id is added to the parameters only for the hook and is left out of both the body and
// the query sent to the server.
TEST_F(ManagerTest, RequestIdKeyReachesTheHookButNeverTheServer)
{
    RecordingInterceptor interceptor;
    manager->setInterceptor(&interceptor);
    service.on("member/login.do", Reply::ok());
    const qint64 id = manager->loadData();
    ASSERT_EQ(interceptor.afterCalling.size(), 1);
    EXPECT_EQ(interceptor.afterCalling.first().value(kRTAPIBaseManagerRequestID).toLongLong(), id);
    ASSERT_TRUE(service.waitForRequests(1, "member/login.do"));
    const auto request = service.last("member/login.do");
    EXPECT_FALSE(request.body.contains("kRTAPIBaseManagerRequestID"));
    EXPECT_FALSE(request.rawQuery.contains("kRTAPIBaseManagerRequestID"));
}

// A veto returns 0 without telling the delegate and leaves errorType at Default. Refused
// parameters, by contrast, report IncorrectParams.
TEST_F(ManagerTest, InterceptorVetoStopsTheLoadSilently)
{
    RecordingInterceptor interceptor;
    interceptor.veto = false;
    manager->setInterceptor(&interceptor);
    EXPECT_EQ(manager->loadData(), 0);
    EXPECT_EQ(manager->errorType(), RTAPIManagerErrorTypeDefault);
    tarn::test::settle();
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0); // nothing was sent
    EXPECT_TRUE(owner.outcomes.isEmpty());
    EXPECT_EQ(service.count(), 0);
}

// For a success, the interceptor's before-hook runs, then the delegate, then the after-hook.
TEST_F(ManagerTest, InterceptorHooksSurroundTheCallbacks)
{
    RecordingInterceptor interceptor;
    manager->setInterceptor(&interceptor);
    owner.onOutcome = [&](RTAPIBaseManager *) { interceptor.order << "delegate"; };
    service.on("member/login.do", Reply::ok());
    manager->loadData();
    TARN_WAIT_UNTIL(owner.outcomes.size() == 1);
    EXPECT_EQ(interceptor.order, (QStringList{"beforeSuccess", "delegate", "afterSuccess"}));
}

// A status other than QZ00000 is reported as IncorrectCallBackData, and the answer is still kept
// so the owner can read its desc.
TEST_F(ManagerTest, WrongStatusIsRefusedAndKeptForTheOwner)
{
    service.on("member/login.do", Reply::envelope("QZ10001", "密码错误"));
    manager->loadData();
    TARN_WAIT_UNTIL(!owner.outcomes.isEmpty());
    EXPECT_EQ(owner.outcomes, QList<quint64>{RTAPIManagerErrorTypeIncorrectCallBackData});
    // With a null reformer, fetchDataWithReformer returns the kept answer itself.
    QVariant copy = manager->fetchDataWithReformer(nullptr);
    EXPECT_EQ(copy.toMap().value("desc").toString(), "密码错误");
    // The copy is the owner's: changing it leaves the kept answer alone.
    QVariantMap changed = copy.toMap();
    changed.insert("desc", "x");
    copy = changed;
    EXPECT_EQ(manager->fetchedRawData().toMap().value("desc").toString(), "密码错误");
}

// A body that is not JSON is refused and kept as its raw bytes.
TEST_F(ManagerTest, NonJsonAnswerIsRefusedWithItsBytesKept)
{
    service.on("member/login.do", Reply::text("<html><body>Bad gateway</body></html>", 200, "text/html"));
    manager->loadData();
    TARN_WAIT_UNTIL(!owner.outcomes.isEmpty());
    EXPECT_EQ(owner.outcomes, QList<quint64>{RTAPIManagerErrorTypeIncorrectCallBackData});
    EXPECT_EQ(manager->fetchedRawData().toByteArray(), QByteArray("<html><body>Bad gateway</body></html>"));
}

// Each HTTP error, or a body cut off, is reported as kind Default (0). The earlier answer is
// dropped, and the interceptor gets a Failed response whose content still holds any JSON envelope.
TEST_F(ManagerTest, TransportFailuresAreKindZeroAndLeaveNoAnswer)
{
    struct Case
    {
        const char *name;
        Reply reply;
        AIFURLResponseStatus status;
        bool envelope;
    };
    // The 4000-character body is large enough that cutting it off leaves invalid JSON.
    Reply cut = Reply::ok(QVariantMap{{"long", QString(4000, 'x')}});
    cut.cutOff = true;
    const QList<Case> cases = {
        {"404 with envelope", Reply::json(QVariantMap{{"status", "QZ40400"}, {"desc", "nf"}}, 404),
         AIFURLResponseStatusFailed, true},
        {"404 without envelope", Reply::text("Not Found", 404), AIFURLResponseStatusFailed, false},
        {"500 with envelope", Reply::json(QVariantMap{{"status", "QZ50000"}, {"desc", "boom"}}, 500),
         AIFURLResponseStatusFailed, true},
        {"500 html", Reply::text("<h1>500</h1>", 500, "text/html"), AIFURLResponseStatusFailed, false},
        {"body cut off", cut, AIFURLResponseStatusFailed, false},
    };
    RecordingInterceptor interceptor;
    manager->setInterceptor(&interceptor);

    // A first successful call puts an answer in place, so each case can show that the answer goes
    // away.
    service.on("member/login.do", Reply::ok(QVariantMap{{"first", true}}));
    manager->loadData();
    TARN_WAIT_UNTIL(owner.outcomes.size() == 1);
    ASSERT_TRUE(manager->fetchedRawData().isValid());

    int n = 1;
    for (const Case &c : cases) {
        service.on("member/login.do", c.reply);
        manager->loadData();
        ++n;
        TARN_WAIT_UNTIL(owner.outcomes.size() == n);
        EXPECT_EQ(owner.outcomes.last(), RTAPIManagerErrorTypeDefault) << c.name;
        EXPECT_FALSE(manager->fetchedRawData().isValid()) << c.name; // the earlier answer went with the new call
        // n - 1 failures, because the first of the n calls succeeded.
        ASSERT_EQ(interceptor.failures.size(), n - 1) << c.name;
        const auto response = interceptor.failures.last();
        ASSERT_TRUE(response) << c.name;
        EXPECT_EQ(response->status(), c.status) << c.name;
        EXPECT_EQ(response->content().toMap().contains("status"), c.envelope) << c.name;
        EXPECT_FALSE(manager->isLoading()) << c.name;
    }
    // One success plus five failing cases, 6 requests in all.
    EXPECT_EQ(service.count("member/login.do"), 1 + cases.size());
}

// Each case first ends a call refused with its own desc, then makes a new call. The new call must
// replace the old answer whatever its outcome, including failures that never reach the server.
TEST_F(ManagerTest, NewCallForgetsTheEarlierAnswerWhateverItEndsIn)
{
    struct Case
    {
        const char *name;
        Reply reply;
        bool reachable;
        bool paramsAccepted;
        quint64 kind;
        QString answerStatus; // "status" of the answer the handler reads; empty: there is none
        QString shown;        // TNCalls' text for a failure; empty: none
    };
    const QList<Case> cases{
        {"transport failure with an envelope", Reply::json(QVariantMap{{"status", "QZ50000"}, {"desc", "boom"}}, 500),
         true, true, RTAPIManagerErrorTypeDefault, "", "保存失败"},
        {"parameters refused", Reply::ok(), true, false, RTAPIManagerErrorTypeIncorrectParams, "", ""},
        {"no network", Reply::ok(), false, true, RTAPIManagerErrorTypeNotReachable, "", "网络未连接"},
        {"refused again", Reply::envelope("QZ10002", "新的说明"), true, true,
         RTAPIManagerErrorTypeIncorrectCallBackData, "QZ10002", "新的说明"},
        {"accepted", Reply::ok(), true, true, RTAPIManagerErrorTypeSuccess, "QZ00000", ""},
    };
    // Records the status of the answer as the delegate sees it; it is empty when no answer is
    // kept.
    QStringList readByHandler;
    owner.onOutcome = [&](RTAPIBaseManager *m) {
        readByHandler << m->fetchedRawData().toMap().value("status").toString();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier call ends refused with a desc of its own.
        fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotKnown);
        owner.acceptParams = true;
        service.on("member/login.do", Reply::envelope("QZ10001", "旧的说明"));
        owner.outcomes.clear();
        readByHandler.clear();
        manager->loadData();
        TARN_WAIT_UNTIL(owner.outcomes.size() == 1);
        // failureMessage prefers the kept answer's desc over the fallback. Asserting it here shows
        // there is an old desc that the new call must lose.
        ASSERT_EQ(TNCalls::failureMessage(manager.get(), "保存失败"), "旧的说明");

        service.on("member/login.do", c.reply);
        fd::Reachability::instance().setStatusForTesting(c.reachable ? fd::Reachability::Status::NotKnown
                                                                     : fd::Reachability::Status::NotReachable);
        owner.acceptParams = c.paramsAccepted;
        // Only a call that is sent returns a positive id. For such a call the old answer is
        // already cleared before any reply.
        if (manager->loadData() > 0) {
            // Still coming: the earlier answer is already gone.
            EXPECT_FALSE(manager->fetchedRawData().isValid());
            EXPECT_EQ(manager->fetchedJson(), nullptr);
            EXPECT_EQ(manager->errorType(), RTAPIManagerErrorTypeDefault);
        }
        // Two outcomes both for synchronous failures, which are already done, and for answers that
        // arrive later.
        TARN_WAIT_UNTIL(owner.outcomes.size() == 2);
        EXPECT_EQ(owner.outcomes.last(), c.kind);
        EXPECT_EQ(readByHandler.last(), c.answerStatus);
        EXPECT_EQ(manager->fetchedRawData().isValid(), !c.answerStatus.isEmpty());
        // For the transport failure, failureMessage falls back to "保存失败", because no answer is
        // kept.
        if (c.kind != RTAPIManagerErrorTypeSuccess) {
            EXPECT_EQ(TNCalls::failureMessage(manager.get(), "保存失败"), c.shown);
        }
    }
    // Leaves reachability as the fixture expects to find it.
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotKnown);
}

// A vetoed load changes nothing: the earlier answer and its error type stay, and the delegate is
// not told.
TEST_F(ManagerTest, VetoedCallKeepsTheAnswer)
{
    service.on("member/login.do", Reply::envelope("QZ10001", "旧的说明"));
    manager->loadData();
    TARN_WAIT_UNTIL(owner.outcomes.size() == 1);

    // No call starts: what the last one answered stays.
    RecordingInterceptor interceptor;
    interceptor.veto = false;
    manager->setInterceptor(&interceptor);
    EXPECT_EQ(manager->loadData(), 0);
    EXPECT_EQ(manager->fetchedRawData().toMap().value("desc").toString(), "旧的说明");
    EXPECT_EQ(manager->errorType(), RTAPIManagerErrorTypeIncorrectCallBackData);
    // Detached before the interceptor goes out of scope, because the manager outlives it.
    manager->setInterceptor(nullptr);
    EXPECT_EQ(owner.outcomes.size(), 1);
}

TEST_F(ManagerTest, TimeOutIsKindZeroWithTimedOutStatus)
{
    // Long enough for the request to reach the service on a busy machine before it times out.
    fd::Settings::set("TARN_REQUEST_TIMEOUT_MS", "2000");
    // Unset at scope end; the fixture's TearDown then restores any value there was before the
    // test.
    const auto restore = qScopeGuard([] { fd::Settings::unset("TARN_REQUEST_TIMEOUT_MS"); });
    RecordingInterceptor interceptor;
    manager->setInterceptor(&interceptor);
    // hang keeps the service from ever answering, so only the manager's timeout can end the call.
    Reply hang = Reply::ok();
    hang.hang = true;
    service.on("member/login.do", hang);
    manager->loadData();
    // The wait allows 30 s, well past the 2000 ms timeout.
    TARN_WAIT_UNTIL(!owner.outcomes.isEmpty(), 30000);
    EXPECT_EQ(owner.outcomes, QList<quint64>{RTAPIManagerErrorTypeDefault});
    ASSERT_EQ(interceptor.failures.size(), 1);
    EXPECT_EQ(interceptor.failures.first()->status(), AIFURLResponseStatusTimedOut);
    EXPECT_EQ(service.count("member/login.do"), 1);
}

// The gate holds both answers until the cancel is done. Cancelling clears loading and the pending
// count at once, and the answers that arrive later produce no callback.
TEST_F(ManagerTest, CancelAllRequestsStopsLoadingAndSilencesTheAnswer)
{
    Gate gate; // the answers wait until both requests are cancelled
    Reply slow = Reply::ok();
    slow.gate = gate.handle();
    service.on("member/login.do", slow);
    manager->loadData();
    manager->loadData();
    ASSERT_TRUE(manager->isLoading());
    // Waiting until both requests have reached the service means the cancel hits requests that are
    // in flight.
    ASSERT_TRUE(service.waitForRequests(2, "member/login.do"));
    manager->cancelAllRequests();
    gate.open();
    EXPECT_FALSE(manager->isLoading());
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    // Every answer the service gave has been sent (to a connection that was cut), and the loop has run.
    TARN_WAIT_UNTIL(service.answered() == service.count());
    tarn::test::settle();
    EXPECT_TRUE(owner.outcomes.isEmpty());
    // The error type stays at Default because nothing was delivered.
    EXPECT_EQ(manager->errorType(), RTAPIManagerErrorTypeDefault);
}

// Cancelling one id unlists only that id. Cancelling it again, or cancelling an id that never
// existed, changes nothing.
TEST_F(ManagerTest, CancellingOneIdLeavesTheOther)
{
    Gate gate; // the answers wait until the cancels are done
    Reply slow = Reply::ok();
    slow.gate = gate.handle();
    service.on("member/login.do", slow);
    const qint64 first = manager->loadData();
    const qint64 second = manager->loadData();
    manager->cancelRequestWithRequestId(first);
    manager->cancelRequestWithRequestId(first);    // again: nothing
    manager->cancelRequestWithRequestId(9999999);  // never existed: nothing
    EXPECT_EQ(manager->requestIdList(), QList<qint64>{second});
    gate.open();
    // Only the second request's answer reaches the delegate.
    TARN_WAIT_UNTIL(owner.outcomes.size() == 1);
    // Every answer the service gave has been sent (to a connection that was cut), and the loop has run.
    TARN_WAIT_UNTIL(service.answered() == service.count());
    tarn::test::settle();
    EXPECT_EQ(owner.outcomes.size(), 1);
}

// A pending request keeps a shared-owned manager alive after its last outside reference is
// dropped, and releases it once the answer has been handled.
TEST_F(ManagerTest, PendingRequestKeepsManagerAliveAfterOwnerLetsGo)
{
    Gate gate; // the answer waits until the manager was seen alive without its owner
    Reply slow = Reply::ok();
    slow.gate = gate.handle();
    service.on("member/login.do", slow);
    auto owner2 = std::make_unique<TestOwner>();
    owner2->params = owner.params;
    auto m = std::make_shared<TestManager>();
    owner2->attach(m.get());
    std::weak_ptr<TestManager> watch = m;
    m->loadData();
    m.reset();
    owner2.reset(); // the owner is gone too: no callback may reach it
    EXPECT_FALSE(watch.expired());
    ASSERT_TRUE(service.waitForRequests(1, "member/login.do"));
    EXPECT_FALSE(watch.expired()) << "the request is still pending";
    gate.open();
    // The weak pointer expires only after the answer was handled and the hold on the manager was
    // dropped.
    TARN_WAIT_UNTIL(watch.expired());
    EXPECT_EQ(service.count("member/login.do"), 1);
}

// A manager owned by no shared pointer cancels its listed requests when destroyed, so the pending
// count goes from 1 to 0.
TEST_F(ManagerTest, DestroyedManagerCancelsWhatItLists)
{
    Gate gate; // the answer waits until the manager is gone
    Reply slow = Reply::ok();
    slow.gate = gate.handle();
    service.on("member/login.do", slow);
    {
        TestManager local; // not shared-owned: nothing keeps it alive
        owner.attach(&local);
        local.loadData();
        EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 1);
    }
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    gate.open();
    // Every answer the service gave has been sent (to a connection that was cut), and the loop has run.
    TARN_WAIT_UNTIL(service.answered() == service.count());
    tarn::test::settle();
    EXPECT_TRUE(owner.outcomes.isEmpty());
}

// The delegate loads again from inside its callback, which is possible because loading is already
// false there. The counter stops after the second load.
TEST_F(ManagerTest, OwnerMayLoadAgainFromInsideItsCallback)
{
    service.on("member/login.do", Reply::ok());
    int loads = 0;
    owner.onOutcome = [&](RTAPIBaseManager *m) {
        if (++loads < 2) {
            EXPECT_GT(m->loadData(), 0);
        }
    };
    manager->loadData();
    TARN_WAIT_UNTIL(owner.outcomes.size() == 2);
    EXPECT_EQ(service.count("member/login.do"), 2);
}

// The fixture's shared pointer is the only owner, so resetting it inside the callback destroys the
// manager while loadData is still running. The test expects loadData to return 0 and the pointer
// to be empty.
TEST_F(ManagerTest, OwnerDroppingTheManagerInsideASynchronousFailureIsSafe)
{
    owner.acceptParams = false;
    owner.onOutcome = [&](RTAPIBaseManager *) { manager.reset(); };
    TestManager *raw = manager.get();
    EXPECT_EQ(raw->loadData(), 0);
    EXPECT_FALSE(manager);
}

// A reformer is applied to the kept envelope; this one picks data.source_path.
TEST_F(ManagerTest, ReformerTurnsTheKeptAnswerIntoTheResult)
{
    struct DataReformer : RTAPIManagerCallbackDataReformer
    {
        QVariant reformData(RTAPIBaseManager *, const QVariant &data) override
        {
            return data.toMap().value("data").toMap().value("source_path");
        }
    } reformer;
    service.on("member/login.do", Reply::ok(QVariantMap{{"source_path", "/u/1.jpg"}}));
    manager->loadData();
    TARN_WAIT_UNTIL(!owner.outcomes.isEmpty());
    EXPECT_EQ(manager->fetchDataWithReformer(&reformer).toString(), "/u/1.jpg");
}

// cleanData clears the kept answer, puts the error type back to Default and empties the error
// message.
TEST_F(ManagerTest, CleanDataResetsTheOutcome)
{
    service.on("member/login.do", Reply::ok());
    manager->setErrorMessage("x");
    manager->loadData();
    TARN_WAIT_UNTIL(!owner.outcomes.isEmpty());
    manager->cleanData();
    EXPECT_FALSE(manager->fetchedRawData().isValid());
    EXPECT_EQ(manager->errorType(), RTAPIManagerErrorTypeDefault);
    EXPECT_TRUE(manager->errorMessage().isEmpty());
}

// The file item is asked for before the parameter and network checks, so each refused upload still
// raises fileItemAsked by one.
TEST_F(ManagerTest, UploadAsksForTheFileBeforeAnyCheck)
{
    owner.acceptParams = false;
    EXPECT_EQ(manager->uploadData(), 0);
    EXPECT_EQ(owner.fileItemAsked, 1);
    EXPECT_EQ(owner.outcomes, QList<quint64>{RTAPIManagerErrorTypeIncorrectParams});

    owner.acceptParams = true;
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotReachable);
    EXPECT_EQ(manager->uploadData(), 0);
    EXPECT_EQ(owner.fileItemAsked, 2);
    EXPECT_EQ(owner.outcomes.last(), RTAPIManagerErrorTypeNotReachable);
}

TEST_F(ManagerTest, UploadSendsMultipartAndSucceeds)
{
    // The upload goes to a route of its own, so the check below reads that route's body.
    manager->method = "upload.do";
    manager->kind = RTAPIManagerRequestTypeUpload;
    auto item = std::make_shared<RTAPIUploadFileItem>();
    item->setName("file");
    item->setFileName("photo.jpg");
    item->setMimeType("image/jpeg");
    // 4 marker bytes plus the 9 letters of "jpegbytes" give the explicit length of 13.
    item->setData(QByteArray("\xFF\xD8\xFF\xE0jpegbytes", 13));
    owner.fileItem = item;
    service.on("upload.do", Reply::ok(QVariantMap{{"source_path", "/up/photo.jpg"}}));
    const qint64 id = manager->uploadData();
    EXPECT_GT(id, 0);
    EXPECT_TRUE(manager->isLoading());
    TARN_WAIT_UNTIL(!owner.outcomes.isEmpty());
    EXPECT_EQ(owner.outcomes, QList<quint64>{RTAPIManagerErrorTypeSuccess});
    EXPECT_TRUE(service.last("upload.do").body.contains("jpegbytes"));
}

// --- the cache -----------------------------------------------------------------------------------------------

namespace {
// Cached calls to the cargo-type route with level 1. The clock is frozen at now, so the age of an
// entry depends only on advanceForTesting.
struct CacheFixture : Fixture
{
    QDateTime now = QDateTime::currentDateTimeUtc();
    void SetUp() override
    {
        Fixture::SetUp();
        manager->method = "cargoType/queryAllCargoType.do";
        manager->caching = true;
        owner.params = {{"level", 1}};
        fd::Clock::setForTesting(now);
        service.on("cargoType/queryAllCargoType.do", Reply::ok(QVariantList{"a"}));
    }
    void TearDown() override
    {
        // The clock is reset before the base TearDown, so no later test runs on the frozen time.
        fd::Clock::resetForTesting();
        Fixture::TearDown();
    }
};
using CachedManagerTest = CacheFixture;
} // namespace

// Within 299 s, a load is served from the cache: it returns 0 and answers in a later turn of the
// loop. The cached response has id 0, no request and the same parameters. At 301 s after the
// network answer the entry is stale and the network is used again.
TEST_F(CachedManagerTest, FreshEntryIsServedAfterTheCurrentWork)
{
    RecordingInterceptor interceptor;
    manager->setInterceptor(&interceptor);
    EXPECT_GT(manager->loadData(), 0);
    TARN_WAIT_UNTIL(owner.outcomes.size() == 1);
    ASSERT_EQ(service.count("cargoType/queryAllCargoType.do"), 1);

    fd::Clock::advanceForTesting(299 * 1000);
    EXPECT_EQ(manager->loadData(), 0);
    EXPECT_FALSE(manager->isLoading());
    EXPECT_EQ(owner.outcomes.size(), 1); // not yet: it comes after the current work
    TARN_WAIT_UNTIL(owner.outcomes.size() == 2);
    EXPECT_EQ(owner.outcomes.last(), RTAPIManagerErrorTypeSuccess);
    ASSERT_EQ(interceptor.successes.size(), 2);
    const auto cached = interceptor.successes.last();
    EXPECT_TRUE(cached->isCache());
    EXPECT_EQ(cached->requestId(), 0);
    EXPECT_FALSE(cached->request().has_value());
    EXPECT_EQ(cached->requestParams(), owner.params);
    EXPECT_EQ(manager->fetchedRawData().toMap().value("data").toList(), QVariantList{"a"});
    EXPECT_EQ(service.count("cargoType/queryAllCargoType.do"), 1);

    // Served again, the entry was not renewed: 301 s after the network answer it is stale.
    fd::Clock::advanceForTesting(2 * 1000);
    EXPECT_GT(manager->loadData(), 0);
    TARN_WAIT_UNTIL(owner.outcomes.size() == 3);
    EXPECT_EQ(service.count("cargoType/queryAllCargoType.do"), 2);
}

// clearCache on this manager makes its next load go to the network.
TEST_F(CachedManagerTest, ClearCacheSendsTheNextLoadToTheNetwork)
{
    manager->loadData();
    TARN_WAIT_UNTIL(owner.outcomes.size() == 1);
    manager->clearCache();
    EXPECT_GT(manager->loadData(), 0);
    TARN_WAIT_UNTIL(owner.outcomes.size() == 2);
    EXPECT_EQ(service.count("cargoType/queryAllCargoType.do"), 2);
}

// Emptying the shared cache has the same effect as clearing this manager's entry.
TEST_F(CachedManagerTest, EmptyingTheWholeCacheForgetsEveryAnswer)
{
    manager->loadData();
    TARN_WAIT_UNTIL(owner.outcomes.size() == 1);
    AIFCache::sharedInstance()->clean();
    EXPECT_GT(manager->loadData(), 0);
    TARN_WAIT_UNTIL(owner.outcomes.size() == 2);
    EXPECT_EQ(service.count("cargoType/queryAllCargoType.do"), 2);
}

// A refused answer is not cached, so the second load goes out. Level 2 is a separate entry. A pair
// with an empty value is left out of the key, so the fourth load hits the level 1 entry. That
// makes 3 network requests.
TEST_F(CachedManagerTest, RefusedAnswersAndOtherParametersAreNotServedFromCache)
{
    service.on("cargoType/queryAllCargoType.do", Reply::envelope("QZ10000", "busy"));
    manager->loadData();
    TARN_WAIT_UNTIL(owner.outcomes.size() == 1);
    EXPECT_EQ(owner.outcomes.last(), RTAPIManagerErrorTypeIncorrectCallBackData);
    service.on("cargoType/queryAllCargoType.do", Reply::ok());
    EXPECT_GT(manager->loadData(), 0); // the refusal was not cached
    TARN_WAIT_UNTIL(owner.outcomes.size() == 2);
    owner.params = {{"level", 2}};
    EXPECT_GT(manager->loadData(), 0); // other parameters, other entry
    TARN_WAIT_UNTIL(owner.outcomes.size() == 3);
    owner.params = {{"level", 1}, {"empty", ""}};
    EXPECT_EQ(manager->loadData(), 0); // an empty value does not count in the key
    TARN_WAIT_UNTIL(owner.outcomes.size() == 4);
    EXPECT_EQ(service.count("cargoType/queryAllCargoType.do"), 3);
}

// The cached answer is queued for the second owner, which is destroyed before the answer runs. The
// original owner, no longer the delegate, hears nothing.
TEST_F(CachedManagerTest, OwnerGoneBeforeTheCachedAnswerReceivesNothing)
{
    manager->loadData();
    TARN_WAIT_UNTIL(owner.outcomes.size() == 1);
    auto other = std::make_unique<TestOwner>();
    other->params = owner.params;
    other->attach(manager.get());
    EXPECT_EQ(manager->loadData(), 0);
    other.reset();
    tarn::test::settle();
    EXPECT_EQ(owner.outcomes.size(), 1);
}

// --- repeat policies, honoured through a base pointer ---------------------------------------------------------

namespace {
// Which entry point managerCall uses.
enum class Entry { Load, LoadWithParams, Upload };

struct PolicyCase
{
    const char *name;
    RTAPIRepeatPolicy policy;
    Entry entry;
    // Whether the second call returns a positive id.
    bool secondSent;        // the second call answers an id
    // How many callbacks follow the two calls.
    int outcomes;           // callbacks that follow
    // How many times the second call asks the parameter source.
    int paramsAskedBySecond;
};

// Calls go through the base pointer, so the repeat policy is exercised through RTAPIBaseManager's
// interface.
qint64 managerCall(RTAPIBaseManager *m, Entry entry, const QVariantMap &params)
{
    switch (entry) {
    case Entry::Load:
        return m->loadData();
    case Entry::LoadWithParams:
        return m->loadDataWithParams(params);
    case Entry::Upload:
        return m->uploadData();
    }
    // Reached only for a value outside the enum.
    return 0;
}
} // namespace

// Two calls while the first is held back. SendEvery sends both and gets two outcomes.
// IgnoreWhileLoading returns 0 without asking for parameters. CancelAndResend replaces the first
// request, so one outcome follows.
TEST_F(ManagerTest, RepeatPolicyHoldsThroughTheBasePointer)
{
    const QList<PolicyCase> cases{
        {"send every, load", RTAPIRepeatPolicy::SendEvery, Entry::Load, true, 2, 1},
        {"ignore, load", RTAPIRepeatPolicy::IgnoreWhileLoading, Entry::Load, false, 1, 0},
        {"ignore, load with params", RTAPIRepeatPolicy::IgnoreWhileLoading, Entry::LoadWithParams, false, 1, 0},
        {"ignore, upload", RTAPIRepeatPolicy::IgnoreWhileLoading, Entry::Upload, false, 1, 0},
        {"cancel, load", RTAPIRepeatPolicy::CancelAndResend, Entry::Load, true, 1, 1},
        {"cancel, upload", RTAPIRepeatPolicy::CancelAndResend, Entry::Upload, true, 1, 1},
    };
    for (const PolicyCase &c : cases) {
        Gate gate; // the first answer waits until the second call has been made
        Reply slow = Reply::ok();
        slow.gate = gate.handle();
        service.on("member/login.do", slow);
        auto concrete = std::make_shared<TestManager>();
        // An upload entry needs upload kind; a default-kind manager cannot upload.
        if (c.entry == Entry::Upload)
            concrete->kind = RTAPIManagerRequestTypeUpload;
        TestOwner caseOwner;
        caseOwner.params = owner.params;
        caseOwner.attach(concrete.get());
        std::shared_ptr<RTAPIBaseManager> m = concrete;
        m->setRepeatPolicy(c.policy);
        EXPECT_EQ(m->repeatPolicy(), c.policy) << c.name;
        const int before = service.count("member/login.do");

        const qint64 first = managerCall(m.get(), c.entry, caseOwner.params);
        ASSERT_GT(first, 0) << c.name;
        const int askedBefore = caseOwner.paramsAsked;
        const qint64 second = managerCall(m.get(), c.entry, caseOwner.params);
        // loadDataWithParams is given its parameters, so the source is not asked and the count is
        // not compared.
        if (c.entry != Entry::LoadWithParams) {
            EXPECT_EQ(caseOwner.paramsAsked - askedBefore, c.paramsAskedBySecond) << c.name;
        }
        EXPECT_EQ(second > 0, c.secondSent) << c.name;

        // The ids expected to be listed, by policy: both ids for SendEvery, only the second for
        // CancelAndResend, and the first alone otherwise.
        QList<qint64> listed{first};
        if (c.policy == RTAPIRepeatPolicy::SendEvery)
            listed << second;
        else if (c.policy == RTAPIRepeatPolicy::CancelAndResend)
            listed = {second};
        EXPECT_EQ(m->requestIdList(), listed) << c.name;
        gate.open();

        TARN_WAIT_UNTIL(caseOwner.outcomes.size() == c.outcomes && !m->isLoading());
        // The cancelled request's answer also arrives. Waiting for it and settling shows that it
        // produced no callback.
        if (c.policy == RTAPIRepeatPolicy::CancelAndResend) {
            // The cancelled request's answer came at the same time as the other.
            TARN_WAIT_UNTIL(service.answered() == service.count());
            tarn::test::settle();
        }
        EXPECT_EQ(caseOwner.outcomes.size(), c.outcomes) << c.name;
        EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0) << c.name;
        // Under IgnoreWhileLoading, only one request reaches the service.
        if (c.policy == RTAPIRepeatPolicy::IgnoreWhileLoading) {
            EXPECT_EQ(service.count("member/login.do") - before, 1) << c.name;
        }
    }
}

// IgnoringWhileLoading refuses a second load made while the first is pending, yet admits a load
// from the callback, since loading is already false by then.
TEST_F(ManagerTest, IgnoringPolicyAdmitsALoadFromInsideTheCallback)
{
    service.on("member/login.do", Reply::ok());
    std::shared_ptr<RTAPIBaseManager> m = manager;
    m->setRepeatPolicy(RTAPIRepeatPolicy::IgnoreWhileLoading);
    int loads = 0;
    owner.onOutcome = [&](RTAPIBaseManager *mm) {
        if (++loads < 2) {
            EXPECT_GT(mm->loadData(), 0);
        }
    };
    EXPECT_GT(m->loadData(), 0);
    EXPECT_EQ(m->loadData(), 0);
    TARN_WAIT_UNTIL(owner.outcomes.size() == 2);
    EXPECT_EQ(owner.loadingInCallback, (QList<bool>{false, false}));
    // The service is reached twice: by the first load and by the load from inside the callback.
    EXPECT_EQ(service.count("member/login.do"), 2);
}

TEST_F(ManagerTest, ResendingPolicyDeliversOnlyTheLastAnswer)
{
    Gate gate; // the first answer waits until the second request replaced it
    // Each call's answer names the call, read from what it sent: the service lists a request before it chooses the
    // answer, so a route changed once the first had arrived might still answer the first.
    service.on("member/login.do", [held = gate.handle()](const tarn::test::RecordedRequest &request) {
        // The answer is chosen from the n the request carried, and only the n = 1 answer is held
        // by the gate.
        const int n = request.form.value("n").toInt();
        Reply reply = Reply::ok(QVariantMap{{"n", n}});
        if (n == 1)
            reply.gate = held;
        return reply;
    });
    std::shared_ptr<RTAPIBaseManager> m = manager;
    m->setRepeatPolicy(RTAPIRepeatPolicy::CancelAndResend);
    owner.params.insert("n", 1);
    m->loadData();
    // The first request must have arrived before the second load, so the cancel hits a request in
    // flight.
    ASSERT_TRUE(service.waitForRequests(1, "member/login.do"));
    owner.params.insert("n", 2);
    const qint64 second = m->loadData();
    gate.open();
    EXPECT_EQ(m->requestIdList(), QList<qint64>{second});
    TARN_WAIT_UNTIL(!owner.outcomes.isEmpty());
    // Every answer the service gave has been sent (to a connection that was cut), and the loop has run.
    TARN_WAIT_UNTIL(service.answered() == service.count());
    tarn::test::settle();
    EXPECT_EQ(owner.outcomes, QList<quint64>{RTAPIManagerErrorTypeSuccess});
    // Only the second call's answer, n = 2, is delivered and kept.
    EXPECT_EQ(m->fetchedRawData().toMap().value("data").toMap().value("n").toInt(), 2);
}

TEST_F(ManagerTest, EnvelopeIsJudgedOnTheParsedAnswerWithoutItsVariantForm)
{
    RecordingInterceptor interceptor;
    manager->setInterceptor(&interceptor);
    manager->setValidator(TNDefaultAPIManagerValidator::instance());
    struct Case
    {
        const char *name;
        Reply reply;
        quint64 outcome;
    };
    const QList<Case> cases = {
        {"accepted", Reply::ok(QVariantMap{{"id", "M1"}}), RTAPIManagerErrorTypeSuccess},
        {"other status", Reply::envelope("QZ10001", "密码错误"), RTAPIManagerErrorTypeIncorrectCallBackData},
        {"status as a number", Reply::text(R"({"status":0})", 200, "application/json"),
         RTAPIManagerErrorTypeIncorrectCallBackData},
        {"status with a space", Reply::text(R"({"status":"QZ00000 "})", 200, "application/json"),
         RTAPIManagerErrorTypeIncorrectCallBackData},
        {"an array", Reply::text(R"([{"status":"QZ00000"}])", 200, "application/json"),
         RTAPIManagerErrorTypeIncorrectCallBackData},
        {"escaped status", Reply::text(R"({"status":"QZ0000\u0030"})", 200, "application/json"),
         RTAPIManagerErrorTypeSuccess},
    };
    for (const Case &c : cases) {
        owner.outcomes.clear();
        interceptor.successes.clear();
        interceptor.failures.clear();
        service.on("member/login.do", c.reply);
        manager->loadData();
        TARN_WAIT_UNTIL(!owner.outcomes.isEmpty());
        EXPECT_EQ(owner.outcomes, QList<quint64>{c.outcome}) << c.name;
        // Picks the list of the interceptor hook that matches the expected outcome.
        const auto &seen = c.outcome == RTAPIManagerErrorTypeSuccess ? interceptor.successes : interceptor.failures;
        ASSERT_EQ(seen.size(), 1) << c.name;
        EXPECT_TRUE(seen.first()->json()) << c.name;
        // The QVariant form of the response was never built while the answer was judged.
        EXPECT_FALSE(seen.first()->isContentBuilt()) << c.name;
        EXPECT_TRUE(manager->fetchedJson()) << c.name;
    }
    // asked for, the kept answer has its QVariant form
    EXPECT_EQ(manager->fetchedRawData().toMap().value("status").toString(), "QZ00000");
}

// The order-message reformer builds its page from the parsed answer. The response's QVariant form
// stays unbuilt after the reformer has run.
TEST_F(ManagerTest, ModelReformerReadsThePageStraightFromTheParsedAnswer)
{
    RecordingInterceptor interceptor;
    manager->setInterceptor(&interceptor);
    manager->setValidator(TNDefaultAPIManagerValidator::instance());
    service.on("member/login.do",
               Reply::ok(QVariantMap{{"page", 1},
                                     {"total", 2},
                                     {"rows", QVariantList{QVariantMap{{"id", "M1"}, {"content", "已发车"}},
                                                           QVariantMap{{"id", "M2"}, {"content", "已到达"}}}}}));
    manager->loadData();
    TARN_WAIT_UNTIL(!owner.outcomes.isEmpty());
    ASSERT_EQ(owner.outcomes, QList<quint64>{RTAPIManagerErrorTypeSuccess});
    const auto page = manager->fetchDataWithReformer(TNOrderMessageListReformer::instance())
                          .value<std::shared_ptr<TNOrderMessageListPageResult>>();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rows().size(), 2);
    EXPECT_EQ(page->rows().at(1)->content(), "已到达");
    EXPECT_FALSE(page->isLastPage());
    ASSERT_EQ(interceptor.successes.size(), 1);
    EXPECT_FALSE(interceptor.successes.first()->isContentBuilt());
}

// One network load fills the cache. Then each case makes two cached loads, or one load and a
// cancel, and counts the callbacks the policy lets through.
TEST_F(CachedManagerTest, CachedAnswerFollowsTheRepeatPolicyAndCancellation)
{
    manager->loadData();
    TARN_WAIT_UNTIL(owner.outcomes.size() == 1);
    struct Case
    {
        const char *name;
        RTAPIRepeatPolicy policy;
        bool cancel;  // cancelAllRequests() after the first cached load
        int outcomes; // answers that arrive for two cached loads
    };
    const QList<Case> cases{
        {"every load answered", RTAPIRepeatPolicy::SendEvery, false, 2},
        {"second ignored while the first comes", RTAPIRepeatPolicy::IgnoreWhileLoading, false, 1},
        {"first cancelled by the second", RTAPIRepeatPolicy::CancelAndResend, false, 1},
        {"cancelled: nothing arrives", RTAPIRepeatPolicy::SendEvery, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        manager->setRepeatPolicy(c.policy);
        owner.outcomes.clear();
        EXPECT_EQ(manager->loadData(), 0);
        if (c.cancel) {
            manager->cancelAllRequests();
        } else {
            EXPECT_EQ(manager->loadData(), 0);
        }
        // Queued after them: when it runs, every cached answer that was to come has come.
        bool passed = false;
        // Posted after the cached answers already queued, so when it runs every cached answer that
        // was to come has been delivered.
        fd::MainQueue::async(qApp, [&] { passed = true; });
        TARN_WAIT_UNTIL(passed);
        EXPECT_EQ(owner.outcomes.size(), c.outcomes);
        EXPECT_FALSE(manager->isLoading());
    }
    // Only the first load reached the network.
    EXPECT_EQ(service.count("cargoType/queryAllCargoType.do"), 1);
}

// fetch<T> returns the reformer's result as T. Asking for the wrong type gives an empty value and
// one log line naming the method, while a reformer with no result gives an empty value and no log
// line.
TEST_F(ManagerTest, TypedFetchAnswersTheTypeOrSaysItIsAnother)
{
    service.on("member/login.do",
               Reply::ok(QVariantMap{{"page", 1}, {"total", 1}, {"rows", QVariantList{QVariantMap{{"id", "M1"}}}}}));
    manager->loadData();
    TARN_WAIT_UNTIL(!owner.outcomes.isEmpty());
    const auto page
        = manager->fetch<std::shared_ptr<TNOrderMessageListPageResult>>(TNOrderMessageListReformer::instance());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->rows().size(), 1);

    // Asked for another type: an empty value and a console line, not a silent null.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { logged << text; });
    const QString wrong = manager->fetch<QString>(TNOrderMessageListReformer::instance());
    // No result (this answer names no stored file) is no error: an empty value and nothing said.
    const QString none = manager->fetch<QString>(TNUploadReformer::instance());
    // The previous handler is restored before the checks, so later Qt messages go where they went
    // before the test.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(wrong.isNull());
    EXPECT_TRUE(none.isNull());
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().contains("member/login.do")) << logged.first().toStdString();

    // A typed reformer reads the parsed answer; no QVariant form of it is made.
    struct FirstRowId : TNReformer<QString>
    {
        QString reform(RTAPIBaseManager *, const TNJsonValue &answer) override
        {
            QString id;
            // The answer holds one row, so the id read is M1.
            answer.value("data").value("rows").forEachElement([&id](const TNJsonValue &row) {
                id = row.value("id").toString();
                return false;
            });
            return id;
        }
    } firstRowId;
    EXPECT_EQ(manager->fetch(firstRowId), "M1");
}
