#pragma once
// Base of every server call. A subclass states its method path, service and request kind (RTAPIManager); its
// owner supplies parameters, validation and callbacks, all held weakly. Own managers through std::shared_ptr
// (no QObject parent): a pending request keeps its manager alive until its outcome, and a manager that is
// destroyed cancels whatever requests it still lists.
#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <memory>

#include "net/RTAPIManager.h"
#include "net/RTAPIManagerApiCallBackDelegate.h"
#include "net/RTAPIManagerCallbackDataReformer.h"
#include "net/RTAPIManagerInterceptor.h"
#include "net/RTAPIManagerParamSourceDelegate.h"
#include "net/RTAPIManagerValidator.h"
#include "net/RTAPIUploadFileItem.h"
#include "net/TNReformer.h"

class AIFCache;
class AIFURLResponse;
class TNJsonDocument;

// Outcome kinds. 4 is never set.
enum RTAPIManagerErrorType : quint64 {
    RTAPIManagerErrorTypeDefault = 0,               // initial; transport failure (time-out, HTTP status, ...)
    RTAPIManagerErrorTypeSuccess = 1,
    RTAPIManagerErrorTypeIncorrectCallBackData = 2, // the validator refused the answer
    RTAPIManagerErrorTypeIncorrectParams = 3,       // the validator refused the parameters; nothing sent
    RTAPIManagerErrorTypeNotReachable = 5,          // no network; nothing sent
};

// The key under which afterCallingAPIWithParams() finds the request id (never sent to the server).
inline constexpr const char *kRTAPIBaseManagerRequestID = "kRTAPIBaseManagerRequestID";

class RTAPIBaseManager : public QObject,
                         public RTAPIManager,
                         public std::enable_shared_from_this<RTAPIBaseManager>
{
    Q_OBJECT
public:
    RTAPIBaseManager();
    ~RTAPIBaseManager() override;

    // Weakly held collaborators; in the system nearly always the owner itself.
    RTAPIManagerApiCallBackDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(RTAPIManagerApiCallBackDelegate *delegate) { m_delegate.reset(delegate); }
    RTAPIManagerParamSourceDelegate *paramSource() const { return m_paramSource.get(); }
    void setParamSource(RTAPIManagerParamSourceDelegate *source) { m_paramSource.reset(source); }
    RTAPIManagerValidator *validator() const { return m_validator.get(); }
    void setValidator(RTAPIManagerValidator *validator) { m_validator.reset(validator); }
    RTAPIManagerInterceptor *interceptor() const { return m_interceptor.get(); }
    void setInterceptor(RTAPIManagerInterceptor *interceptor) { m_interceptor.reset(interceptor); }
    // The object answering the RTAPIManager operations: the manager itself.
    RTAPIManager *child() { return this; }

    QString errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString &message) { m_errorMessage = message; }
    RTAPIManagerErrorType errorType() const { return m_errorType; }
    // The kept answer: the parsed JSON of the answer of the current call that reached the success step, or its
    // raw bytes (QByteArray) when it was no JSON. A new call (one the repeat policy and the interceptor let start)
    // forgets the earlier answer and resets errorType() to 0, so after a transport failure, refused parameters or
    // no network there is none, and a handler never reads another call's "desc". Invalid until an answer comes.
    // The QVariant form is built on the first call after an answer.
    QVariant fetchedRawData() const;
    // The same answer as parsed (no QVariant form built); nullptr when there is none or it was no JSON.
    const std::shared_ptr<const TNJsonDocument> &fetchedJson() const { return m_fetchedJson; }
    // Ids of the pending requests, in sending order.
    QList<qint64> requestIdList() const { return m_requestIdList; }
    AIFCache *cache();

    bool isLoading() const { return !m_requestIdList.isEmpty(); }
    // Applied by loadData(), loadDataWithParams() and uploadData(), also to an answer still coming from the cache
    // (ignored while it comes, or cancelled). Inside the success and failure callbacks the finished request no
    // longer counts, so a load started there is not ignored.
    RTAPIRepeatPolicy repeatPolicy() const { return m_repeatPolicy; }
    void setRepeatPolicy(RTAPIRepeatPolicy policy) { m_repeatPolicy = policy; }
    // Whether the HTTP client keeps the cookies of this manager's answers (the default). Off, an answer's cookies
    // are kept only by the owner (fetchedCookies), once it takes the answer as still meant: a late login answer
    // then leaves no session behind.
    bool keepsAnswerCookies() const { return m_keepsAnswerCookies; }
    void setKeepsAnswerCookies(bool keeps) { m_keepsAnswerCookies = keeps; }
    // The cookies the kept answer set, and the address it came from (empty while there is none).
    QList<QNetworkCookie> fetchedCookies() const { return m_fetchedCookies; }
    QUrl fetchedUrl() const { return m_fetchedUrl; }
    // The device context's answer (not yet known counts as reachable); NO also sets errorType() to 5.
    bool isReachable();

    // loadDataWithParams() with the parameter source's parameters (none without a source); a load the repeat
    // policy ignores asks the source nothing.
    qint64 loadData();
    // Answers the request id, or 0 when nothing was sent (refused, no network, cached answer, upload kind).
    // Kinds 3 and 5 are reported through the delegate before this returns.
    qint64 loadDataWithParams(const QVariantMap &params);
    // A multipart upload with the parameter source's parameters and file part; the id or 0.
    qint64 uploadData();
    // No callback follows for the cancelled requests, nor for an answer still coming from the cache.
    void cancelAllRequests();
    void cancelRequestWithRequestId(qint64 requestId);

    // The reformer's result for the kept answer (its reformJson() for a JSON answer, else its reformData());
    // without a reformer a copy of the kept answer.
    QVariant fetchDataWithReformer(RTAPIManagerCallbackDataReformer *reformer);
    // The kept answer as parsed; an invalid value when there is none or it was no JSON.
    TNJsonValue fetchedAnswer() const;
    // The typed reformer's result for the kept answer.
    template <class T>
    T fetch(TNReformer<T> &reformer)
    {
        return reformer.reform(this, fetchedAnswer());
    }
    // The reformer's result as a T, in place of fetchDataWithReformer(...).value<T>(): a result of another type
    // is a programming error, reported on the console, and answers an empty T. No result (an invalid QVariant,
    // the reformers' "nothing to read") answers an empty T without a word.
    template <class T>
    T fetch(RTAPIManagerCallbackDataReformer *reformer)
    {
        const QVariant result = fetchDataWithReformer(reformer);
        if (!result.isValid())
            return T();
        if (result.metaType() != QMetaType::fromType<T>()) {
            reportWrongType(result, QMetaType::fromType<T>());
            return T();
        }
        return result.value<T>();
    }
    // Deletes the cached answer of the parameter source's current parameters.
    void clearCache();

    // RTAPIManager optional operations, as the base answers them.
    void cleanData() override;
    QVariantMap reformParams(const QVariantMap &params) override;
    bool shouldCache() const override;

    // Steps of a call, overridable.
    virtual void successedOnCallingAPI(const std::shared_ptr<AIFURLResponse> &response);
    // `response` is nullptr for kinds 3 and 5.
    virtual void failedOnCallingAPI(const std::shared_ptr<AIFURLResponse> &response, RTAPIManagerErrorType errorType);
    virtual void beforePerformSuccessWithResponse(const std::shared_ptr<AIFURLResponse> &response);
    virtual void afterPerformSuccessWithResponse(const std::shared_ptr<AIFURLResponse> &response);
    virtual void beforePerformFailWithResponse(const std::shared_ptr<AIFURLResponse> &response);
    virtual void afterPerformFailWithResponse(const std::shared_ptr<AIFURLResponse> &response);
    virtual bool shouldCallAPIWithParams(const QVariantMap &params);
    virtual void afterCallingAPIWithParams(const QVariantMap &params);
    void removeRequestIdWithRequestID(qint64 requestId);
    bool hasCacheWithParams(const QVariantMap &params);

private:
    // The repeat policy's verdict on a new call: false when it is to be ignored; cancels first when asked to.
    bool admitByRepeatPolicy();
    void reportWrongType(const QVariant &result, QMetaType expected) const;
    // Empties the kept answer, the error message and the error kind (cleanData(), and every new call).
    void forgetAnswer();
    // The interceptor when set and not the manager itself.
    RTAPIManagerInterceptor *activeInterceptor() const;
    // Callbacks for the proxy that keep the manager alive while the request is pending.
    struct Callbacks;
    Callbacks makeCallbacks();

    RTAPIWeakRef<RTAPIManagerApiCallBackDelegate> m_delegate;
    RTAPIWeakRef<RTAPIManagerParamSourceDelegate> m_paramSource;
    RTAPIWeakRef<RTAPIManagerValidator> m_validator;
    RTAPIWeakRef<RTAPIManagerInterceptor> m_interceptor;
    QString m_errorMessage;
    RTAPIManagerErrorType m_errorType = RTAPIManagerErrorTypeDefault;
    std::shared_ptr<const TNJsonDocument> m_fetchedJson;
    mutable QVariant m_fetchedRawData; // made from m_fetchedJson on first use
    mutable bool m_fetchedRawDataMade = true;
    QList<qint64> m_requestIdList;
    QList<quint64> m_cachedPending; // answers from the cache not yet delivered
    quint64 m_lastCachedToken = 0;
    AIFCache *m_cache = nullptr;
    RTAPIRepeatPolicy m_repeatPolicy = RTAPIRepeatPolicy::SendEvery;
    bool m_keepsAnswerCookies = true;
    QList<QNetworkCookie> m_fetchedCookies;
    QUrl m_fetchedUrl;
};
