#pragma once
// Optional hooks around a manager's call. Every hook defaults to "not answered": shouldCallAPIWithParams gives
// no opinion (the call goes ahead) and the others do nothing.
#include <QVariantMap>
#include <memory>
#include <optional>

#include "net/RTAPIWeakTarget.h"

class AIFURLResponse;
class RTAPIBaseManager;

class RTAPIManagerInterceptor : public virtual RTAPIWeakTarget
{
public:
    virtual std::optional<bool> shouldCallAPIWithParams(RTAPIBaseManager *manager, const QVariantMap &params)
    {
        (void)manager; (void)params;
        return std::nullopt;
    }
    virtual void afterCallingAPIWithParams(RTAPIBaseManager *manager, const QVariantMap &params)
    {
        (void)manager; (void)params;
    }
    // `response` may be nullptr (a failure without an answer).
    virtual void beforePerformSuccessWithResponse(RTAPIBaseManager *manager, const std::shared_ptr<AIFURLResponse> &response)
    {
        (void)manager; (void)response;
    }
    virtual void afterPerformSuccessWithResponse(RTAPIBaseManager *manager, const std::shared_ptr<AIFURLResponse> &response)
    {
        (void)manager; (void)response;
    }
    virtual void beforePerformFailWithResponse(RTAPIBaseManager *manager, const std::shared_ptr<AIFURLResponse> &response)
    {
        (void)manager; (void)response;
    }
    virtual void afterPerformFailWithResponse(RTAPIBaseManager *manager, const std::shared_ptr<AIFURLResponse> &response)
    {
        (void)manager; (void)response;
    }
};
