// The managers declared in one line with TNAPIManager: each one's path, request kind, repeat policy and caching as
// it was when each was a class of three overrides, and each one's request reaching the service at its path with
// its parameters in its body form.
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
    const char *name;
    // Made through a screen's calls, with its parameter check and answer rule.
    std::function<std::shared_ptr<RTAPIBaseManager>(TNCalls &, const QVariantMap &)> make;
    QString path;
    RTAPIManagerRequestType kind;
    RTAPIRepeatPolicy policy;
    bool caches;
};

template <class Manager>
ManagerCase row(const char *path, RTAPIManagerRequestType kind, RTAPIRepeatPolicy policy, bool caches)
{
    auto make = [](TNCalls &calls, const QVariantMap &params) {
        return std::static_pointer_cast<RTAPIBaseManager>(calls.make<Manager>({.params = [params] { return params; }}));
    };
    return {path, make, QString::fromLatin1(path), kind, policy, caches};
}

const QList<ManagerCase> &managerCases()
{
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
    return cases;
}

class ManagerDeclarations : public ::testing::Test
{
protected:
    void SetUp() override { shelltest::useService(service.baseUrl()); }
    void TearDown() override { shelltest::closeConnections(); }

    FakeService service;
    TNCalls calls;
};

} // namespace

TEST_F(ManagerDeclarations, PathKindPolicyAndCachingAreThoseOfTheEndpoint)
{
    for (const ManagerCase &c : managerCases()) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<RTAPIBaseManager> manager = c.make(calls, {});
        EXPECT_EQ(manager->methodName(), c.path);
        EXPECT_EQ(manager->serviceType(), "TNServiceTarn");
        EXPECT_EQ(manager->requestType(), c.kind);
        EXPECT_EQ(manager->repeatPolicy(), c.policy);
        EXPECT_EQ(manager->shouldCache(), c.caches);
    }
}

TEST_F(ManagerDeclarations, EachRequestReachesItsPathWithItsParametersInItsBodyForm)
{
    int sent = 0;
    for (const ManagerCase &c : managerCases()) {
        if (c.kind == RTAPIManagerRequestTypeUpload)
            continue; // an upload sends its file part: the photo strip's tests read it
        SCOPED_TRACE(c.name);
        service.on(c.path, Reply::ok());
        const std::shared_ptr<RTAPIBaseManager> manager = c.make(calls, {{"probe", QString::fromLatin1(c.name)}});
        const int before = service.count(c.path);
        EXPECT_NE(manager->loadData(), 0);
        ASSERT_TRUE(service.waitForRequests(before + 1, c.path));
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
    EXPECT_EQ(sent, managerCases().size() - 1);
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
}
