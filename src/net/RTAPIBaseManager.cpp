/*
 * Runs one API call from start to end. The params are reformed by the subclass, checked by the
 * interceptor and the validator, then served from the cache or sent through the shared proxy. The
 * answer comes back through successedOnCallingAPI or failedOnCallingAPI, which keep the last
 * answer for fetchDataWithReformer. Request ids and cache-hit tokens are tracked for the repeat
 * policy and for cancelling. Each outcome runs the before hook, then the delegate, then the after
 * hook.
 */
#include "net/RTAPIBaseManager.h"

#include "model/TNJsonDocument.h"

#include <QDebug>
#include <QPointer>

#include "net/AIFApiProxy.h"
#include "net/AIFAppContext.h"
#include "net/AIFCache.h"
#include "net/AIFLogger.h"
#include "net/AIFServiceFactory.h"
#include "net/AIFURLResponse.h"
#include "platform/foundation/MainQueue.h"

// The success and failure pair handed to the proxy for one request.
struct RTAPIBaseManager::Callbacks
{
    AIFCallback success;
    AIFCallback fail;
};

RTAPIBaseManager::RTAPIBaseManager() = default;

RTAPIBaseManager::~RTAPIBaseManager()
{
    // Cancelling on destruction stops the proxy from calling into a manager that no longer exists.
    cancelAllRequests();
}

AIFCache *RTAPIBaseManager::cache()
{
    // Taken from the shared instance on first use, unless a cache was already set.
    if (!m_cache)
        m_cache = AIFCache::sharedInstance();
    return m_cache;
}

RTAPIBaseManager::Callbacks RTAPIBaseManager::makeCallbacks()
{
    // The callbacks hold the manager strongly (when it is shared-owned) so that it lives until the outcome; the
    // guard covers a manager owned otherwise, which cancels its requests when destroyed.
    std::shared_ptr<RTAPIBaseManager> keep = weak_from_this().lock();
    QPointer<RTAPIBaseManager> guard(this);
    Callbacks callbacks;
    callbacks.success = [keep, guard](const std::shared_ptr<AIFURLResponse> &response) {
        if (guard)
            guard->successedOnCallingAPI(response);
    };
    callbacks.fail = [keep, guard](const std::shared_ptr<AIFURLResponse> &response) {
        if (guard)
            guard->failedOnCallingAPI(response, RTAPIManagerErrorTypeDefault);
    };
    return callbacks;
}

bool RTAPIBaseManager::isReachable()
{
    const bool reachable = AIFAppContext::sharedInstance()->isReachable();
    if (!reachable)
        m_errorType = RTAPIManagerErrorTypeNotReachable;
    return reachable;
}

bool RTAPIBaseManager::admitByRepeatPolicy()
{
    // Both sent requests and cache hits still waiting on the main queue count as running.
    const bool running = isLoading() || !m_cachedPending.isEmpty();
    switch (m_repeatPolicy) {
    case RTAPIRepeatPolicy::IgnoreWhileLoading:
        // While something is running the new call is dropped, and the caller gets 0.
        return !running;
    case RTAPIRepeatPolicy::CancelAndResend:
        if (running)
            cancelAllRequests();
        return true;
    case RTAPIRepeatPolicy::SendEvery:
        break;
    }
    return true;
}

void RTAPIBaseManager::forgetAnswer()
{
    m_fetchedJson.reset();
    m_fetchedRawData = QVariant();
    m_fetchedRawDataMade = true;
    m_fetchedCookies.clear();
    m_fetchedUrl = QUrl();
    m_errorMessage = QString();
    m_errorType = RTAPIManagerErrorTypeDefault;
}

qint64 RTAPIBaseManager::loadData()
{
    // The policy is checked here before the source is asked for params, and again in
    // loadDataWithParams; after a CancelAndResend cancel, nothing is running at the second check.
    const std::shared_ptr<RTAPIBaseManager> self = weak_from_this().lock();
    if (!admitByRepeatPolicy())
        return 0;
    RTAPIManagerParamSourceDelegate *source = paramSource();
    return loadDataWithParams(source ? source->paramsForApi(this) : QVariantMap());
}

qint64 RTAPIBaseManager::loadDataWithParams(const QVariantMap &params)
{
    // An owner may drop the manager inside a synchronous failure callback.
    const std::shared_ptr<RTAPIBaseManager> self = weak_from_this().lock();
    if (!admitByRepeatPolicy())
        return 0;

    // reformParams shapes the params before any check sees them; the base version returns them
    // unchanged.
    const QVariantMap reformed = child()->reformParams(params);
    // An interceptor refusal returns 0 and keeps the previous answer, because forgetAnswer runs
    // only after this check.
    if (!shouldCallAPIWithParams(reformed))
        return 0;
    // A new call: whatever it ends in, no handler may read the answer of an earlier one.
    forgetAnswer();

    RTAPIManagerValidator *check = validator();
    // A missing validator counts as a rejection: the failure is reported at once with
    // IncorrectParams, before anything is sent.
    if (!check || !check->isCorrectWithParamsData(this, reformed)) {
        failedOnCallingAPI(nullptr, RTAPIManagerErrorTypeIncorrectParams);
        return 0;
    }
    // A cache hit also returns 0; its answer arrives later on the main queue through
    // hasCacheWithParams.
    if (shouldCache() && hasCacheWithParams(reformed))
        return 0;
    if (!isReachable()) {
        failedOnCallingAPI(nullptr, RTAPIManagerErrorTypeNotReachable);
        return 0;
    }

    // The proxy's call for the kind; another kind sends nothing.
    using Call = qint64 (AIFApiProxy::*)(const QVariantMap &, const QString &, const QString &, AIFCallback,
                                         AIFCallback, const AIFCallOptions &);
    Call call = nullptr;
    switch (child()->requestType()) {
    case RTAPIManagerRequestTypeRestfulGET:
        call = &AIFApiProxy::callRestfulGETWithParams;
        break;
    case RTAPIManagerRequestTypeRestfulPOST:
        call = &AIFApiProxy::callRestfulPOSTWithParams;
        break;
    case RTAPIManagerRequestTypeGET:
        call = &AIFApiProxy::callGETWithParams;
        break;
    case RTAPIManagerRequestTypePOST:
        call = &AIFApiProxy::callPOSTWithParams;
        break;
    default:
        break;
    }
    qint64 requestId = 0;
    // For any other request type nothing is sent, yet id 0 is still passed on to
    // afterCallingAPIWithParams.
    if (call) {
        Callbacks callbacks = makeCallbacks();
        requestId = (AIFApiProxy::sharedInstance()->*call)(reformed, child()->serviceType(), child()->methodName(),
                                                           std::move(callbacks.success), std::move(callbacks.fail),
                                                           AIFCallOptions{.keepsAnswerCookies = m_keepsAnswerCookies});
        // The id stays listed until its answer or a cancel removes it.
        m_requestIdList.append(requestId);
    }

    QVariantMap withId = reformed;
    // The id is added under kRTAPIBaseManagerRequestID only for the interceptor; the params sent
    // to the proxy do not carry it.
    withId.insert(QString::fromLatin1(kRTAPIBaseManagerRequestID), requestId);
    afterCallingAPIWithParams(withId);
    return requestId;
}

qint64 RTAPIBaseManager::uploadData()
{
    const std::shared_ptr<RTAPIBaseManager> self = weak_from_this().lock();
    if (!admitByRepeatPolicy())
        return 0;

    RTAPIManagerParamSourceDelegate *source = paramSource();
    const QVariantMap params = source ? source->paramsForApi(this) : QVariantMap();
    const QVariantMap reformed = child()->reformParams(params);
    // Asked before any check, as the owner expects.
    const std::shared_ptr<RTAPIUploadFileItem> fileItem = source ? source->fileItemForApi(this) : nullptr;

    // Unlike loadDataWithParams there is no cache check: an upload that passes the checks always
    // goes to the proxy.
    if (!shouldCallAPIWithParams(reformed))
        return 0;
    forgetAnswer();
    RTAPIManagerValidator *check = validator();
    if (!check || !check->isCorrectWithParamsData(this, reformed)) {
        failedOnCallingAPI(nullptr, RTAPIManagerErrorTypeIncorrectParams);
        return 0;
    }
    if (!isReachable()) {
        failedOnCallingAPI(nullptr, RTAPIManagerErrorTypeNotReachable);
        return 0;
    }
    Callbacks callbacks = makeCallbacks();
    const qint64 requestId = AIFApiProxy::sharedInstance()->callUploadWithParams(
        reformed, fileItem, child()->serviceType(), child()->methodName(), callbacks.success, callbacks.fail);
    m_requestIdList.append(requestId);
    return requestId;
}

void RTAPIBaseManager::cancelAllRequests()
{
    // Cancelling releases the callbacks, which may hold the last reference to this manager.
    const std::shared_ptr<RTAPIBaseManager> self = weak_from_this().lock();
    // The list is copied and cleared before the proxy is told, so callbacks fired during
    // cancellation find no ids left to remove.
    const QList<qint64> ids = m_requestIdList;
    m_requestIdList.clear();
    // Clearing the tokens makes any queued cache delivery return without reporting.
    m_cachedPending.clear();
    AIFApiProxy::sharedInstance()->cancelRequestWithRequestIDList(ids);
}

void RTAPIBaseManager::cancelRequestWithRequestId(qint64 requestId)
{
    const std::shared_ptr<RTAPIBaseManager> self = weak_from_this().lock();
    removeRequestIdWithRequestID(requestId);
    AIFApiProxy::sharedInstance()->cancelRequestWithRequestID(requestId);
}

QVariant RTAPIBaseManager::fetchDataWithReformer(RTAPIManagerCallbackDataReformer *reformer)
{
    // With a reformer, a parsed JSON answer goes through reformJson; a non-JSON answer, or no
    // answer at all, goes through reformData.
    if (reformer && m_fetchedJson)
        return reformer->reformJson(this, m_fetchedJson->root());
    if (reformer)
        return reformer->reformData(this, fetchedRawData());
    return fetchedRawData(); // QVariant copies are values: the caller may change its copy freely
}

TNJsonValue RTAPIBaseManager::fetchedAnswer() const { return m_fetchedJson ? m_fetchedJson->root() : TNJsonValue(); }

void RTAPIBaseManager::reportWrongType(const QVariant &result, QMetaType expected) const
{
    qCritical().noquote() << methodName() << ": the reformer's result is a" << result.metaType().name() << ", not a"
                          << expected.name();
}

QVariant RTAPIBaseManager::fetchedRawData() const
{
    if (!m_fetchedRawDataMade) {
        // After a JSON answer the QVariant form is built on the first request and kept; after a
        // non-JSON answer it already holds the raw bytes.
        m_fetchedRawData = m_fetchedJson ? m_fetchedJson->toVariant() : QVariant();
        m_fetchedRawDataMade = true;
    }
    return m_fetchedRawData;
}

void RTAPIBaseManager::clearCache()
{
    RTAPIManagerParamSourceDelegate *source = paramSource();
    // The cache key is rebuilt from the source's current params, so this removes the entry for the
    // call that would be made now.
    const QVariantMap params = child()->reformParams(source ? source->paramsForApi(this) : QVariantMap());
    cache()->deleteCacheWithServiceIdentifier(child()->serviceType(), child()->methodName(), QVariant(params));
}


void RTAPIBaseManager::cleanData() { forgetAnswer(); }

QVariantMap RTAPIBaseManager::reformParams(const QVariantMap &params)
{
    return params;
}

bool RTAPIBaseManager::shouldCache() const
{
    return false;
}

void RTAPIBaseManager::successedOnCallingAPI(const std::shared_ptr<AIFURLResponse> &response)
{
    // the answer as parsed; its QVariant form only when someone asks (fetchedRawData)
    m_fetchedJson = response->json();
    // A non-JSON answer keeps its bytes as the raw data, marked as made; a JSON answer leaves the
    // raw form to be built when asked for.
    m_fetchedRawData = m_fetchedJson ? QVariant() : QVariant(response->responseData());
    m_fetchedRawDataMade = !m_fetchedJson;
    m_fetchedCookies = response->cookies();
    m_fetchedUrl = response->request() ? response->request()->url() : QUrl();
    // The id is removed before validation, so a rejected answer no longer counts as loading.
    removeRequestIdWithRequestID(response->requestId());

    RTAPIManagerValidator *check = validator();
    // A missing or rejecting validator turns a received answer into an IncorrectCallBackData
    // failure; the fetched fields stay set for the failure handlers.
    if (!check || !check->isCorrectWithCallBackJson(this, m_fetchedJson ? m_fetchedJson->root() : TNJsonValue())) {
        failedOnCallingAPI(response, RTAPIManagerErrorTypeIncorrectCallBackData);
        return;
    }
    // Answers that came from the cache are not written back to it.
    if (shouldCache() && !response->isCache())
        cache()->saveCacheWithData(response->responseData(), child()->serviceType(), child()->methodName(),
                                   QVariant(response->requestParams()));

    beforePerformSuccessWithResponse(response);
    if (RTAPIManagerApiCallBackDelegate *target = delegate())
        target->managerCallAPIDidSuccess(this);
    afterPerformSuccessWithResponse(response);
}

void RTAPIBaseManager::failedOnCallingAPI(const std::shared_ptr<AIFURLResponse> &response,
                                          RTAPIManagerErrorType errorType)
{
    // The error type is set before the hooks run, so the interceptor and the delegate can read it.
    m_errorType = errorType;
    // Failures raised locally carry no response and therefore have no id to remove.
    if (response)
        removeRequestIdWithRequestID(response->requestId());
    beforePerformFailWithResponse(response);
    if (RTAPIManagerApiCallBackDelegate *target = delegate())
        target->managerCallAPIDidFailed(this);
    afterPerformFailWithResponse(response);
}

RTAPIManagerInterceptor *RTAPIBaseManager::activeInterceptor() const
{
    RTAPIManagerInterceptor *target = interceptor();
    // A manager that is its own interceptor is skipped. The check compares the addresses of the
    // most-derived objects, found through dynamic_cast to void, so the hooks never call back into
    // themselves.
    if (!target || dynamic_cast<const void *>(target) == dynamic_cast<const void *>(this))
        return nullptr;
    return target;
}

void RTAPIBaseManager::beforePerformSuccessWithResponse(const std::shared_ptr<AIFURLResponse> &response)
{
    m_errorType = RTAPIManagerErrorTypeSuccess;
    if (RTAPIManagerInterceptor *target = activeInterceptor())
        target->beforePerformSuccessWithResponse(this, response);
}

void RTAPIBaseManager::afterPerformSuccessWithResponse(const std::shared_ptr<AIFURLResponse> &response)
{
    if (RTAPIManagerInterceptor *target = activeInterceptor())
        target->afterPerformSuccessWithResponse(this, response);
}

void RTAPIBaseManager::beforePerformFailWithResponse(const std::shared_ptr<AIFURLResponse> &response)
{
    if (RTAPIManagerInterceptor *target = activeInterceptor())
        target->beforePerformFailWithResponse(this, response);
}

void RTAPIBaseManager::afterPerformFailWithResponse(const std::shared_ptr<AIFURLResponse> &response)
{
    if (RTAPIManagerInterceptor *target = activeInterceptor())
        target->afterPerformFailWithResponse(this, response);
}

bool RTAPIBaseManager::shouldCallAPIWithParams(const QVariantMap &params)
{
    if (RTAPIManagerInterceptor *target = activeInterceptor()) {
        const std::optional<bool> answer = target->shouldCallAPIWithParams(this, params);
        // An interceptor that answers nullopt has no opinion, and the call goes ahead.
        if (answer)
            return *answer;
    }
    return true;
}

void RTAPIBaseManager::afterCallingAPIWithParams(const QVariantMap &params)
{
    if (RTAPIManagerInterceptor *target = activeInterceptor())
        target->afterCallingAPIWithParams(this, params);
}

void RTAPIBaseManager::removeRequestIdWithRequestID(qint64 requestId)
{
    m_requestIdList.removeAll(requestId);
}

bool RTAPIBaseManager::hasCacheWithParams(const QVariantMap &params)
{
    const QString service = child()->serviceType();
    const QString method = child()->methodName();
    const QByteArray data = cache()->fetchCachedDataWithServiceIdentifier(service, method, QVariant(params));
    // Only a null array means no entry; an empty but non-null array counts as a hit.
    if (data.isNull())
        return false;

    std::shared_ptr<RTAPIBaseManager> keep = weak_from_this().lock();
    QPointer<RTAPIBaseManager> guard(this);
    // Each hit gets its own token, so a cancel can tell a still-wanted delivery from one that is
    // no longer wanted.
    const quint64 token = ++m_lastCachedToken;
    m_cachedPending.append(token);
    // Delivery waits for the main queue, so the caller gets 0 back before the success hooks run.
    fd::MainQueue::async(this, [keep, guard, token, data, params, service, method] {
        // Cancelled since, like a sent request.
        if (!guard || !guard->m_cachedPending.removeOne(token))
            return;
        auto response = std::make_shared<AIFURLResponse>(data);
        // The cached response carries the call's params so that success handling and logging see
        // the same ones as a live answer.
        response->setRequestParams(params);
        AIFService *serviceObject = AIFServiceFactory::sharedInstance()->serviceWithIdentifier(service);
        AIFLogger::logDebugInfoWithCachedResponse(*response, method, serviceObject);
        guard->successedOnCallingAPI(response);
    });
    return true;
}

#include "moc_RTAPIBaseManager.cpp"
