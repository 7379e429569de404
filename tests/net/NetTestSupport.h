#pragma once
// Helpers of the request-framework tests: a manager whose call is set per test, and an owner that is its
// parameter source, validator and delegate and records what it was told.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "net/AIFURLResponse.h"
#include "net/RTAPIBaseManager.h"
#include "net/TNDefaultAPIManagerValidator.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/Settings.h"
#include "support/FakeService.h"

namespace nettest {

class TestManager : public RTAPIBaseManager
{
public:
    QString method = QStringLiteral("member/login.do");
    QString service = QStringLiteral("TNServiceTarn");
    quint64 kind = RTAPIManagerRequestTypePOST;
    bool caching = false;

    QString methodName() const override { return method; }
    QString serviceType() const override { return service; }
    RTAPIManagerRequestType requestType() const override { return static_cast<RTAPIManagerRequestType>(kind); }
    bool shouldCache() const override { return caching; }
};

class TestOwner : public RTAPIManagerParamSourceDelegate,
                  public RTAPIManagerValidator,
                  public RTAPIManagerApiCallBackDelegate
{
public:
    QVariantMap params;
    std::shared_ptr<RTAPIUploadFileItem> fileItem;
    int fileItemAsked = 0;
    int paramsAsked = 0;
    bool acceptParams = true;
    QList<quint64> outcomes; // errorType at each callback; success adds 1
    QList<bool> loadingInCallback;
    std::function<void(RTAPIBaseManager *)> onOutcome;

    void attach(RTAPIBaseManager *manager)
    {
        manager->setDelegate(this);
        manager->setParamSource(this);
        manager->setValidator(this);
    }

    QVariantMap paramsForApi(RTAPIBaseManager *) override
    {
        ++paramsAsked;
        return params;
    }
    std::shared_ptr<RTAPIUploadFileItem> fileItemForApi(RTAPIBaseManager *) override
    {
        ++fileItemAsked;
        return fileItem;
    }
    bool isCorrectWithParamsData(RTAPIBaseManager *, const QVariantMap &) override { return acceptParams; }
    bool isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data) override
    {
        return TNDefaultAPIManagerValidator::instance()->isCorrectWithCallBackData(manager, data);
    }
    void managerCallAPIDidSuccess(RTAPIBaseManager *manager) override { record(manager); }
    void managerCallAPIDidFailed(RTAPIBaseManager *manager) override { record(manager); }

private:
    void record(RTAPIBaseManager *manager)
    {
        outcomes.append(manager->errorType());
        loadingInCallback.append(manager->isLoading());
        if (onOutcome)
            onOutcome(manager);
    }
};

// Records the responses the interceptor hooks see.
class RecordingInterceptor : public RTAPIManagerInterceptor
{
public:
    std::optional<bool> veto;
    QList<QVariantMap> afterCalling;
    QList<std::shared_ptr<AIFURLResponse>> successes;
    QList<std::shared_ptr<AIFURLResponse>> failures;
    QStringList order;

    std::optional<bool> shouldCallAPIWithParams(RTAPIBaseManager *, const QVariantMap &) override { return veto; }
    void afterCallingAPIWithParams(RTAPIBaseManager *, const QVariantMap &params) override { afterCalling.append(params); }
    void beforePerformSuccessWithResponse(RTAPIBaseManager *, const std::shared_ptr<AIFURLResponse> &r) override
    {
        order << "beforeSuccess";
        successes.append(r);
    }
    void afterPerformSuccessWithResponse(RTAPIBaseManager *, const std::shared_ptr<AIFURLResponse> &) override
    {
        order << "afterSuccess";
    }
    void beforePerformFailWithResponse(RTAPIBaseManager *, const std::shared_ptr<AIFURLResponse> &r) override
    {
        order << "beforeFail";
        failures.append(r);
    }
    void afterPerformFailWithResponse(RTAPIBaseManager *, const std::shared_ptr<AIFURLResponse> &) override
    {
        order << "afterFail";
    }
};

// Points the service at the fake service (its next request goes there).
inline void useService(const tarn::test::FakeService &service)
{
    fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
}

// Drops the shared network manager's kept-alive connections, so that a fake service stops at once instead of
// waiting out its keep-alive time. Call before the service goes away (a fixture's TearDown).
inline void closeKeptConnections()
{
    fd::NetworkAccess::manager()->clearConnectionCache();
}

} // namespace nettest
