#pragma once
// The request logger the framework calls at every request, answer and cached answer; it records nothing
// (requests carry the device cookie and member parameters, which must not reach a log).
#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "net/AIFLoggerConfiguration.h"

class AIFService;
class AIFURLRequest;
class AIFURLResponse;
class QNetworkReply;
struct AIFURLError;

class AIFLogger
{
public:
    static AIFLogger *sharedInstance();
    const AIFLoggerConfiguration &configParams() const { return m_configParams; }

    static void logDebugInfoWithRequest(const AIFURLRequest &request, const QString &apiName,
                                        const AIFService *service, const QVariantMap &requestParams,
                                        const QString &httpMethod);
    static void logDebugInfoWithResponse(const QNetworkReply *response, const QString &responseString,
                                         const AIFURLRequest &request, const std::optional<AIFURLError> &error);
    static void logDebugInfoWithCachedResponse(const AIFURLResponse &response, const QString &methodName,
                                               const AIFService *service);

private:
    AIFLogger() = default;
    AIFLoggerConfiguration m_configParams;
};
