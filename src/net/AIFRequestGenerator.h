#pragma once
// Builds every request sent to the service, one layout per request kind: URL, query with the common
// parameters, body, headers and time-out (setting TARN_REQUEST_TIMEOUT_MS, 40000 by default).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "net/AIFCommonParamsGenerator.h"
#include "net/AIFURLRequest.h"

class AIFService;
class RTAPIUploadFileItem;

class AIFRequestGenerator
{
public:
    static AIFRequestGenerator *sharedInstance();

    // GET: the call's parameters (with "api_key") over the common ones in the query, then "&sig=".
    AIFURLRequest generateGETRequestWithServiceIdentifier(const QString &serviceIdentifier, const QVariantMap &requestParams,
                                                          const QString &methodName);
    // Form POST: "?api_key=&sig=<word>&" + common query; the parameters form-encoded in the body.
    AIFURLRequest generatePOSTRequestWithServiceIdentifier(const QString &serviceIdentifier, const QVariantMap &requestParams,
                                                           const QString &methodName);
    // RESTful GET: the call's parameters over the common ones in the query; the RESTful headers.
    AIFURLRequest generateRestfulGETRequestWithServiceIdentifier(const QString &serviceIdentifier,
                                                                 const QVariantMap &requestParams,
                                                                 const QString &methodName);
    // RESTful POST: "?&" + common query; the parameters as pretty-printed JSON; the RESTful headers.
    AIFURLRequest generateRestfulPOSTRequestWithServiceIdentifier(const QString &serviceIdentifier,
                                                                  const QVariantMap &requestParams,
                                                                  const QString &methodName);
    // Upload: as a form POST with an empty signature; parameters and file part as multipart/form-data.
    AIFURLRequest generateUploadRequestWithServiceIdentifier(const QString &serviceIdentifier,
                                                             const QVariantMap &requestParams,
                                                             const std::shared_ptr<RTAPIUploadFileItem> &fileItem,
                                                             const QString &methodName);
    // Map directions: base URL + version + "?" + query of the parameters alone.
    AIFURLRequest generateGoolgeMapAPIRequestWithParams(const QVariantMap &params, const QString &serviceIdentifier);

    // "sig", "key" (left out when the service has no public key at all), "Accept", "Content-Type", "User-Agent".
    QList<QPair<QByteArray, QByteArray>> commRESTHeadersWithService(const AIFService *service, const QString &signature);

    // The HTTP client's default headers.
    static QByteArray defaultUserAgent();
    static QByteArray defaultAcceptLanguage();
    // The time-out of every request, in milliseconds.
    static int timeoutMs();

    // Form encoding of a parameter dictionary (nested dictionaries "k[s]", lists "k[]", null as the bare key).
    static QByteArray formEncodedBody(const QVariantMap &params);
    // A multipart/form-data body with the given boundary: the flattened parameters, then the file part.
    static QByteArray multipartBody(const QVariantMap &params, const RTAPIUploadFileItem *fileItem,
                                    const QByteArray &boundary);
    // "Boundary+" and two random 32-bit numbers as eight upper-case hex digits each.
    static QByteArray makeBoundary();

    // Tests: forgets the default headers and the common query taken so far; the next request takes them anew from
    // the device, as the first one in a new process does.
    void resetForTesting() { *this = AIFRequestGenerator(); }

private:
    AIFRequestGenerator() = default;
    // A request of the form serializer: default headers and time-out.
    AIFURLRequest serializerRequest(const QString &url, const QByteArray &method);
    AIFURLRequest directRequest(const QString &url, const QByteArray &method);
    // The serializer's default headers, taken once when it is first used.
    const QByteArray &userAgent();
    const QByteArray &acceptLanguage();
    // The query text of the common parameters.
    const QString &commonQuery(AIFCommonParamsGenerator::Values values);
    // The URL of the text, parsed; the last few are kept, as the same requests come again and again.
    QUrl parsedUrl(const QString &text);

    QByteArray m_userAgent;
    QByteArray m_acceptLanguage;
    AIFCommonParamsGenerator::Values m_commonValues;
    QList<QPair<QString, QUrl>> m_urls; // most recent first
    QString m_commonQuery;
};
