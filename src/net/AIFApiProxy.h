#pragma once
// The one place where requests meet the HTTP client: builds the request of a kind, sends it under a new id and
// hands the answer to the success or fail callback on the main thread, unless the id was cancelled.
#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "net/AIFURLRequest.h"

class AIFURLResponse;
class QNetworkReply;
class RTAPIUploadFileItem;

using AIFCallback = std::function<void(const std::shared_ptr<AIFURLResponse> &response)>;

// How one call is sent, beyond its kind and parameters.
struct AIFCallOptions
{
    // Off: the answer's cookies are not kept by the HTTP client, only handed on with the response.
    bool keepsAnswerCookies = true;
};

class AIFApiProxy : public QObject
{
    Q_OBJECT
public:
    static AIFApiProxy *sharedInstance();
    // The largest answer taken (TARN_MAX_ANSWER_BYTES, 16 MB by default); a larger one fails as a transport failure.
    static qint64 maxAnswerBytes();

    qint64 callGETWithParams(const QVariantMap &params, const QString &serviceIdentifier, const QString &methodName,
                             AIFCallback success, AIFCallback fail, const AIFCallOptions &options = {});
    qint64 callPOSTWithParams(const QVariantMap &params, const QString &serviceIdentifier, const QString &methodName,
                              AIFCallback success, AIFCallback fail, const AIFCallOptions &options = {});
    qint64 callRestfulGETWithParams(const QVariantMap &params, const QString &serviceIdentifier,
                                    const QString &methodName, AIFCallback success, AIFCallback fail,
                                    const AIFCallOptions &options = {});
    qint64 callRestfulPOSTWithParams(const QVariantMap &params, const QString &serviceIdentifier,
                                     const QString &methodName, AIFCallback success, AIFCallback fail,
                                     const AIFCallOptions &options = {});
    qint64 callUploadWithParams(const QVariantMap &params, const std::shared_ptr<RTAPIUploadFileItem> &fileItem,
                                const QString &serviceIdentifier, const QString &methodName, AIFCallback success,
                                AIFCallback fail);
    qint64 callGoogleMapAPIWithParams(const QVariantMap &params, const QString &serviceIdentifier,
                                      AIFCallback success, AIFCallback fail);

    // Sends the request; answers its new id. HTTP 200-299 reaches `success`, anything else `fail`.
    qint64 callApiWithRequest(const AIFURLRequest &request, AIFCallback success, AIFCallback fail);

    // Neither callback runs for a cancelled id; an unknown or finished id changes nothing.
    void cancelRequestWithRequestID(qint64 requestId);
    void cancelRequestWithRequestIDList(const QList<qint64> &requestIds);
    // The pending operation of the id, or nullptr.
    QNetworkReply *OperationOfRequestID(qint64 requestId) const;
    // 1, 2, ...; after the largest signed 64-bit value, 1 again. Never 0.
    qint64 generateRequestId();

    // The last id handed out (nothing before the first request).
    std::optional<qint64> recordedRequestId() const { return m_recordedRequestId; }
    // Tests: continue numbering after `id` (from 1 without one, as in a new process).
    void setRecordedRequestIdForTesting(std::optional<qint64> id) { m_recordedRequestId = id; }
    // Ids pending and not cancelled.
    int pendingCount() const { return m_dispatchTable.size(); }
    // Tests: cancels every pending request, so none answers into a later test.
    void cancelAllRequestsForTesting() { cancelRequestWithRequestIDList(m_dispatchTable.keys()); }

private:
    AIFApiProxy();
    struct Pending
    {
        QPointer<QNetworkReply> reply;
        AIFURLRequest request;
        AIFCallback success;
        AIFCallback fail;
        QByteArrayList parts{}; // the answer so far, drained from the reply as it arrives; joined at the end
        qint64 received = 0;    // bytes in parts
        bool tooLarge = false; // cut off at the answer size cap
        int timerId = 0;       // the whole-request time-out, 0 without one
        qint64 cap = 0;        // the answer size cap when the request was made
        bool lengthChecked = false; // the announced length, checked on the first bytes
    };
    void finished(qint64 requestId);
    void boundAnswer(qint64 requestId, QNetworkReply *reply, qint64 cap, qint64 bodyBytes);
    void takeAnswerBytes(qint64 requestId);
    void cutOffTooLarge(qint64 requestId);
    void timerEvent(QTimerEvent *event) override;

    QHash<qint64, Pending> m_dispatchTable;
    std::optional<qint64> m_recordedRequestId;
};
