// The managers declared in one line with TNAPIManager, by what they do: each one's request reaches the service at
// its endpoint's path with its parameters in its body form, and two quick calls show its repeat policy and caching
// (the second ignored, sent after cancelling the first, or sent as well; a call after the answers from the cache
// or not).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ShellTestSupport.h"
#include "net/AIFApiProxy.h"
#include "net/TNCalls.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"

#include "app/account/TNAPILoginManager.h"
#include "app/account/TNAPIMsgCodeManager.h"
#include "app/account/TNAPIRegisterManager.h"
#include "lines/TNAPIHomeManager.h"
#include "lines/TNLineSearchAPIManager.h"
#include "member/TNAPIAdviseSaveManager.h"
#include "member/TNAPIAvatarSaveManager.h"
#include "member/TNAPIMessageListManager.h"
#include "member/TNAPIMessageReadManager.h"
#include "member/TNAPIMessageStatManager.h"
#include "member/TNAPIPasswordEditManager.h"
#include "member/TNAPISettingGetManager.h"
#include "member/TNAPISettingSaveManager.h"
#include "member/TNAPIValuationListManager.h"
#include "member/TNAPIValuationSaveManager.h"
#include "ordering/TNOrderSaveAPIManager.h"
#include "orders/TNAPIOrderAlipayManager.h"
#include "orders/TNAPIOrderDetailManager.h"
#include "orders/TNAPIOrderInfoManager.h"
#include "orders/TNAPIOrderListManager.h"
#include "orders/TNAPIOrderSearchManager.h"
#include "orders/TNAPIOrderTraceListManager.h"
#include "orders/TNAPIOrderUnionpayManager.h"
#include "orders/TNAPIOrderWxpayManager.h"
#include "ui/TNAPIPhotoUploadManager.h"
#include "ui/TNCargoTypeQueryAllAPIManager.h"

using namespace tarn::test;

namespace {

struct ManagerCase
{
    // The row's label, shown by SCOPED_TRACE and sent as the "probe" parameter; row() fills it
    // with the endpoint path, so the two are the same text (for example "member/login.do").
    const char *name;
    // Made through a screen's calls with these parameters; `answered` runs for each successful answer.
    std::function<std::shared_ptr<RTAPIBaseManager>(TNCalls &, const QVariantMap &, std::function<void()> answered)>
        make;
    // The path without its leading slash; the body-form test adds "/" before comparing it with the
    // recorded request's path.
    QString path;
    // Picks the body the service should see: RestfulPOST rows are checked for a JSON body, the
    // others for a form body. Upload rows are skipped by both tests.
    RTAPIManagerRequestType kind;
    // Sets what the repeat test expects. IgnoreWhileLoading: the second call returns 0, and one
    // request and one answer result. CancelAndResend: two requests but one answer, since the
    // cancelled call is not answered. SendEvery: two requests and two answers.
    RTAPIRepeatPolicy policy;
    // True when a third call with the same parameters is answered without a request. That call
    // then returns 0, the service count stays the same, and the answer still comes.
    bool caches;
};

// Builds one table row for manager type `Manager`, so each manager needs one line in
// managerCases() and no code of its own.
template <class Manager>
ManagerCase row(const char *path, RTAPIManagerRequestType kind, RTAPIRepeatPolicy policy, bool caches)
{
    // The lambda captures nothing, so one generic function type holds every row. The parameters
    // are copied into the `params` callback, so every loadData of a manager sends the same map,
    // which the cache check needs.
    auto make = [](TNCalls &calls, const QVariantMap &params, std::function<void()> answered) {
        // Upcast so every row returns the same std::shared_ptr<RTAPIBaseManager> type.
        return std::static_pointer_cast<RTAPIBaseManager>(calls.make<Manager>({
            .params = [params] { return params; },
            .success = [answered](RTAPIBaseManager *) {
                // Guards the empty std::function the body-form test passes; calling an empty one
                // would throw std::bad_function_call.
                if (answered)
                    answered();
            },
        }));
    };
    // Brace order follows the fields: name, make, path, kind, policy, caches.
    return {path, make, QString::fromLatin1(path), kind, policy, caches};
}

// Built once, on the first call, and shared by both tests. The body-form test's final count
// assumes exactly one Upload row among the 26.
const QList<ManagerCase> &managerCases()
{
    // TNAPIOrderDetailManager and TNAPIOrderInfoManager both use "order/get.do", so the tests read
    // each path's request count relative to its value before the row.
    static const QList<ManagerCase> cases{
        row<TNAPILoginManager>("member/login.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::IgnoreWhileLoading, false),
        row<TNAPIMsgCodeManager>("msgCode/send4Register.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::IgnoreWhileLoading, false),
        row<TNAPIRegisterManager>("member/register.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::IgnoreWhileLoading, false),
        row<TNAPIHomeManager>("index/home.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::CancelAndResend, false),
        row<TNLineSearchAPIManager>("line/search.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::CancelAndResend, false),
        row<TNAPIAdviseSaveManager>("advise/save.do", RTAPIManagerRequestTypeRestfulPOST,
            RTAPIRepeatPolicy::IgnoreWhileLoading, false),
        row<TNAPIAvatarSaveManager>("member/saveAvatar.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::SendEvery, false),
        row<TNAPIMessageListManager>("message/my.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::SendEvery, false),
        row<TNAPIMessageReadManager>("message/read.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::SendEvery, false),
        row<TNAPIMessageStatManager>("message/stat.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::SendEvery, false),
        row<TNAPIPasswordEditManager>("member/editPassword.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::IgnoreWhileLoading, false),
        row<TNAPISettingGetManager>("messageConfig/get.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::SendEvery, true),
        row<TNAPISettingSaveManager>("messageConfig/save.do", RTAPIManagerRequestTypeRestfulPOST,
            RTAPIRepeatPolicy::SendEvery, false),
        row<TNAPIValuationListManager>("valuation/list.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::IgnoreWhileLoading, false),
        row<TNAPIValuationSaveManager>("valuation/save.do", RTAPIManagerRequestTypeRestfulPOST,
            RTAPIRepeatPolicy::IgnoreWhileLoading, false),
        row<TNOrderSaveAPIManager>("order/save.do", RTAPIManagerRequestTypeRestfulPOST,
            RTAPIRepeatPolicy::IgnoreWhileLoading, false),
        row<TNAPIOrderAlipayManager>("alipay/pay.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::IgnoreWhileLoading, false),
        row<TNAPIOrderDetailManager>("order/get.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::CancelAndResend, false),
        row<TNAPIOrderInfoManager>("order/get.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::CancelAndResend, false),
        row<TNAPIOrderListManager>("order/my.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::CancelAndResend, false),
        row<TNAPIOrderSearchManager>("order/search.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::CancelAndResend, false),
        row<TNAPIOrderTraceListManager>("orderTrack/list.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::SendEvery, false),
        row<TNAPIOrderUnionpayManager>("unionpay/pay.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::IgnoreWhileLoading, false),
        row<TNAPIOrderWxpayManager>("wxpay/pay.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::IgnoreWhileLoading, false),
        row<TNAPIPhotoUploadManager>("upload.do", RTAPIManagerRequestTypeUpload, RTAPIRepeatPolicy::SendEvery, false),
        row<TNCargoTypeQueryAllAPIManager>("cargoType/queryAllCargoType.do", RTAPIManagerRequestTypePOST,
            RTAPIRepeatPolicy::SendEvery, true),
    };
    // Returns a reference to the static table, so the tests never copy it.
    return cases;
}

// Each test gets its own FakeService and TNCalls. SetUp points the program at the fake service
// before any manager is made; TearDown closes the connections.
class ManagerDeclarations : public ::testing::Test
{
protected:
    void SetUp() override { shelltest::useService(service.baseUrl()); }
    void TearDown() override { shelltest::closeConnections(); }

    // Declared before `calls`, so `calls` is destroyed first and the service outlives it.
    FakeService service;
    TNCalls calls;
};

} // namespace

TEST_F(ManagerDeclarations, TwoQuickCallsFollowTheRepeatPolicyAndALaterOneTheCaching)
{
    for (const ManagerCase &c : managerCases()) {
        // loadData does not send an upload's file, so these rows are skipped; the loop runs over
        // the other 25.
        if (c.kind == RTAPIManagerRequestTypeUpload)
            continue; // loadData sends no upload; the photo strip's tests send theirs
        SCOPED_TRACE(c.name);
        // The gate holds the service's reply, so the first call stays loading until gate.open().
        // The second call therefore always arrives while the first is still pending.
        Gate gate;
        Reply held = Reply::ok();
        held.gate = gate.handle();
        service.on(c.path, held);
        int answers = 0;
        const std::shared_ptr<RTAPIBaseManager> manager =
            c.make(calls, {{"probe", QString::fromLatin1(c.name)}}, [&answers] { ++answers; });
        // The count is taken before this row sends anything, because an earlier row may already
        // have called the same path.
        const int before = service.count(c.path);

        // The second call comes while the first is surely on the wire, its answer held.
        EXPECT_NE(manager->loadData(), 0);
        // The second call is made only once the service has recorded the first request, so the
        // repeat policy meets a request already in flight.
        ASSERT_TRUE(service.waitForRequests(before + 1, c.path));
        const int second = manager->loadData();
        if (c.policy == RTAPIRepeatPolicy::IgnoreWhileLoading) {
            EXPECT_EQ(second, 0) << "ignored while the first runs";
        } else {
            EXPECT_NE(second, 0);
            // Both CancelAndResend and SendEvery put the second request on the wire before the
            // gate opens.
            ASSERT_TRUE(service.waitForRequests(before + 2, c.path));
        }
        gate.open();
        // settle() then lets queued answer callbacks run, so `answers` is final before it is
        // checked.
        TARN_WAIT_UNTIL(!manager->isLoading());
        settle();
        // Counts what reached the service: 1 when the repeat was ignored, 2 for the other policies
        // (the cancelled request under CancelAndResend still arrived).
        const int sent = c.policy == RTAPIRepeatPolicy::IgnoreWhileLoading ? 1 : 2;
        EXPECT_EQ(service.count(c.path), before + sent);
        EXPECT_EQ(answers, c.policy == RTAPIRepeatPolicy::SendEvery ? 2 : 1)
            << "a cancelled call is not answered";

        // A later call with the same parameters: answered from the cache (no request id), or sent again.
        EXPECT_EQ(manager->loadData() == 0, c.caches);
        // One more answer than after the two quick calls, from the cache or from the service. For
        // example, TNAPISettingGetManager (SendEvery, caching) goes from 2 to 3 answers with no
        // new request.
        TARN_WAIT_UNTIL(answers == (c.policy == RTAPIRepeatPolicy::SendEvery ? 3 : 2));
        EXPECT_EQ(service.count(c.path), before + sent + (c.caches ? 0 : 1));
    }
    // Checked after every row: no call is left pending in the proxy, including the ones that were
    // cancelled or ignored.
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
}

TEST_F(ManagerDeclarations, EachRequestReachesItsPathWithItsParametersInItsBodyForm)
{
    int sent = 0;
    for (const ManagerCase &c : managerCases()) {
        if (c.kind == RTAPIManagerRequestTypeUpload)
            continue; // an upload sends its file part: the photo strip's tests read it
        SCOPED_TRACE(c.name);
        service.on(c.path, Reply::ok());
        const std::shared_ptr<RTAPIBaseManager> manager =
            c.make(calls, {{"probe", QString::fromLatin1(c.name)}}, {});
        const int before = service.count(c.path);
        EXPECT_NE(manager->loadData(), 0);
        ASSERT_TRUE(service.waitForRequests(before + 1, c.path));
        // Waits for the answer to arrive, so no request is still pending when the next row starts
        // or when the proxy check runs.
        TARN_WAIT_UNTIL(!manager->isLoading());
        ++sent;
        const RecordedRequest request = service.last(c.path);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/" + c.path);
        if (c.kind == RTAPIManagerRequestTypeRestfulPOST)
            EXPECT_EQ(request.json.toMap().value("probe"), c.name) << "a JSON body";
        else
            EXPECT_EQ(request.form.value("probe"), c.name) << "a form body";
    }
    // 25: every row except the single Upload row sent a request and was checked.
    EXPECT_EQ(sent, managerCases().size() - 1);
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
}
