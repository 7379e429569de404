/*
 * The three logging entry points ignore their arguments and return at once. The shared instance is
 * made on the first call and kept for the process.
 */
#include "net/AIFLogger.h"

AIFLogger *AIFLogger::sharedInstance()
{
    static AIFLogger *logger = new AIFLogger;
    return logger;
}

void AIFLogger::logDebugInfoWithRequest(const AIFURLRequest &, const QString &, const AIFService *,
                                        const QVariantMap &, const QString &)
{
}

void AIFLogger::logDebugInfoWithResponse(const QNetworkReply *, const QString &, const AIFURLRequest &,
                                         const std::optional<AIFURLError> &)
{
}

void AIFLogger::logDebugInfoWithCachedResponse(const AIFURLResponse &, const QString &, const AIFService *)
{
}
