/*
 * Builds the framework's HTTP requests for each call style: plain GET and POST, RESTful GET and
 * POST, multipart upload and a map query. Each generator looks up the service's base URL, version
 * and keys, merges the call's parameters with the shared common parameters and signs them through
 * AIFSignatureGenerator. It then assembles the URL and body and passes the result to AIFLogger.
 * The shared instance caches the eight most recently parsed URLs, the User-Agent and
 * Accept-Language values built once, and the common query text with the values it came from.
 */
#include "net/AIFRequestGenerator.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QStringBuilder>
#include <QUrl>
#include <algorithm>

#include "net/AIFCommonParamsGenerator.h"
#include "net/AIFLogger.h"
#include "net/AIFService.h"
#include "net/AIFServiceFactory.h"
#include "net/AIFSignatureGenerator.h"
#include "net/AXNetworkingMethods.h"
#include "net/RTAPIUploadFileItem.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Settings.h"

namespace {

struct ServiceParts
{
    const AIFService *service = nullptr;
    QString base, version, publicKey, privateKey;
};

// An unknown identifier leaves the service null and every string null. The URL then starts with
// just "/" and the method name, and the signer receives empty keys.
ServiceParts lookUp(const QString &identifier)
{
    ServiceParts parts;
    parts.service = AIFServiceFactory::sharedInstance()->serviceWithIdentifier(identifier);
    if (parts.service) {
        parts.base = parts.service->apiBaseUrl();
        parts.version = parts.service->apiVersion();
        parts.publicKey = parts.service->publicKey();
        parts.privateKey = parts.service->privateKey();
    }
    return parts;
}

// `over` wins over `under` for the same key.
QVariantMap overlay(const QVariantMap &over, const QVariantMap &under)
{
    // Example: over {a: 1} on under {a: 2, b: 3} gives {a: 1, b: 3}.
    QVariantMap result = under;
    for (auto it = over.cbegin(); it != over.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

bool isNullValue(const QVariant &v)
{
    // Both an invalid QVariant and one holding nullptr count as null.
    return !v.isValid() || v.metaType().id() == QMetaType::Nullptr;
}

// (name, value) pairs of the form encoding; a null value has no value (bare key).
void flatten(const QString &key, const QVariant &value, QList<QPair<QString, QVariant>> &out)
{
    // Example: key "u" with {id: 1, tags: [x, y]} yields u[id]=1, u[tags][]=x and u[tags][]=y, in
    // that order, because "id" sorts before "tags".
    const int type = value.metaType().id();
    if (type == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap(); // keys ascend
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            flatten(QStringLiteral("%1[%2]").arg(key, it.key()), it.value(), out);
    } else if (type == QMetaType::QVariantList || type == QMetaType::QStringList) {
        for (const QVariant &element : value.toList())
            flatten(key + QStringLiteral("[]"), element, out);
    } else {
        // Any other type, including a null value, becomes a single pair.
        out.append({key, value});
    }
}

QList<QPair<QString, QVariant>> flattenAll(const QVariantMap &params)
{
    QList<QPair<QString, QVariant>> pairs;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        flatten(it.key(), it.value(), pairs);
    return pairs;
}

// Appends the text form-escaped: names and most values (digits, identifiers) are plain ASCII that needs none
// and go straight in.
void appendFormEscaped(QByteArray &out, const QString &text)
{
    // These are the unreserved characters plus "/" and "?", the same set the slow path leaves
    // unescaped, so both paths give the same bytes.
    const auto kept = [](char16_t c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~' || c == '/' || c == '?';
    };
    // Copied as it is checked, in one short loop: taken back at the first character that needs escaping.
    const qsizetype at = out.size();
    // Every kept character is ASCII and takes one byte, so one byte per UTF-16 unit is room
    // enough.
    out.resize(at + text.size());
    char *to = out.data() + at;
    for (QChar c : text) {
        if (!kept(c.unicode())) {
            // Example: "a b" is cut back here and rewritten as "a%20b"; the whole text is
            // re-encoded from its UTF-8 bytes.
            out.truncate(at);
            out += text.toUtf8().toPercentEncoding("/?");
            return;
        }
        *to++ = static_cast<char>(c.unicode());
    }
}

QString asciiOnly(const QString &text)
{
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    // Pure ASCII text is returned unchanged, without normalising.
    if (ascii)
        return text;
    // Transliterate: decompose accents away, drop whatever still is not ASCII.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    for (QChar c : decomposed)
        if (c.unicode() < 0x80)
            out.append(c);
    return out;
}

} // namespace

AIFRequestGenerator *AIFRequestGenerator::sharedInstance()
{
    static AIFRequestGenerator *generator = new AIFRequestGenerator;
    return generator;
}

int AIFRequestGenerator::timeoutMs()
{
    return fd::Settings::intValue("TARN_REQUEST_TIMEOUT_MS");
}

QByteArray AIFRequestGenerator::defaultUserAgent()
{
    // Example: with screen scale 2 the text ends in "Scale/2.00)".
    const QString agent = QString::asprintf("%s/%s (%s; iOS %s; Scale/%0.2f)",
                                            qUtf8Printable(fd::DeviceInfo::appName()),
                                            qUtf8Printable(fd::DeviceInfo::shortVersion()),
                                            qUtf8Printable(fd::DeviceInfo::model()),
                                            qUtf8Printable(fd::DeviceInfo::systemVersion()),
                                            fd::DeviceInfo::screenScale());
    // After asciiOnly() every character is below 0x80, so toLatin1() keeps each one.
    return asciiOnly(agent).toLatin1();
}

QByteArray AIFRequestGenerator::defaultAcceptLanguage()
{
    QStringList parts;
    const QStringList languages = fd::DeviceInfo::preferredLanguages();
    // At most six languages are used, weighted 1, 0.9 and on down to 0.5. "%0.1g" prints one
    // significant digit, so "en" then "fr" give "en;q=1, fr;q=0.9".
    for (int i = 0; i < languages.size() && i < 6; ++i) {
        const float q = 1.0f - static_cast<float>(i) * 0.1f;
        parts.append(QString::asprintf("%s;q=%0.1g", qUtf8Printable(languages.at(i)), static_cast<double>(q)));
    }
    return parts.join(QStringLiteral(", ")).toUtf8();
}

QByteArray AIFRequestGenerator::formEncodedBody(const QVariantMap &params)
{
    QByteArray body;
    body.reserve(128);
    bool first = true;
    // Pairs are joined by '&', and a null value leaves a bare name, so {a: "x", b: null} encodes
    // as "a=x&b".
    const auto append = [&body, &first](const QString &name, const QVariant &value) {
        if (!first)
            body += '&';
        first = false;
        appendFormEscaped(body, name);
        if (!isNullValue(value)) {
            body += '=';
            appendFormEscaped(body, AXNetworkingMethods::AIF_valueText(value));
        }
    };
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const int type = it.value().metaType().id();
        if (type != QMetaType::QVariantMap && type != QMetaType::QVariantList && type != QMetaType::QStringList) {
            append(it.key(), it.value()); // most parameters: no pairs to make
            continue;
        }
        QList<QPair<QString, QVariant>> pairs;
        // Only maps and lists reach here, and they are expanded into bracketed names before each
        // pair is appended.
        flatten(it.key(), it.value(), pairs);
        for (const auto &pair : pairs)
            append(pair.first, pair.second);
    }
    return body;
}

QByteArray AIFRequestGenerator::makeBoundary()
{
    QRandomGenerator *random = QRandomGenerator::global();
    // Two random 32-bit numbers, each written as eight zero-padded hex digits and upper-cased,
    // give "Boundary+" followed by sixteen hex digits.
    const QString digits = QStringLiteral("%1%2")
                               .arg(random->generate(), 8, 16, QLatin1Char('0'))
                               .arg(random->generate(), 8, 16, QLatin1Char('0'))
                               .toUpper();
    return "Boundary+" + digits.toLatin1();
}

QByteArray AIFRequestGenerator::multipartBody(const QVariantMap &params, const RTAPIUploadFileItem *fileItem,
                                              const QByteArray &boundary)
{
    QByteArray body;
    // Each flattened pair is one part; a null value gives a part with empty content.
    for (const auto &pair : flattenAll(params)) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + pair.first.toUtf8() + "\"\r\n\r\n";
        if (!isNullValue(pair.second))
            body += AXNetworkingMethods::AIF_valueText(pair.second).toUtf8();
        body += "\r\n";
    }
    // The optional file goes last, as raw bytes with its own field name, file name and content
    // type.
    if (fileItem) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + fileItem->name().toUtf8() + "\"; filename=\""
            + fileItem->fileName().toUtf8() + "\"\r\n";
        body += "Content-Type: " + fileItem->mimeType().toUtf8() + "\r\n\r\n";
        body += fileItem->data();
        body += "\r\n";
    }
    // The closing delimiter is the boundary with "--" added after it.
    body += "--" + boundary + "--\r\n";
    return body;
}

QUrl AIFRequestGenerator::parsedUrl(const QString &text)
{
    // Parsing is the dearest step of building a request; the common query changes about once a second, so the
    // same texts come back.
    for (qsizetype i = 0; i < m_urls.size(); ++i) {
        // A hit moves the entry to the front. A miss parses the text and prepends it, and the
        // oldest entry is dropped once more than eight are held.
        if (m_urls.at(i).first == text) {
            if (i > 0)
                m_urls.move(i, 0);
            return m_urls.first().second;
        }
    }
    // The text is taken as already encoded, from its UTF-8 bytes.
    const QUrl url = QUrl::fromEncoded(text.toUtf8());
    m_urls.prepend({text, url});
    if (m_urls.size() > 8)
        m_urls.removeLast();
    return url;
}

AIFURLRequest AIFRequestGenerator::directRequest(const QString &url, const QByteArray &method)
{
    AIFURLRequest request(parsedUrl(url), method);
    // The timeout setting is read again for every request.
    request.setTimeoutMs(timeoutMs());
    return request;
}

const QByteArray &AIFRequestGenerator::userAgent()
{
    // A null value means not yet built; once built, the value is reused by every later request.
    if (m_userAgent.isNull())
        m_userAgent = defaultUserAgent();
    return m_userAgent;
}

const QByteArray &AIFRequestGenerator::acceptLanguage()
{
    if (m_acceptLanguage.isNull())
        m_acceptLanguage = defaultAcceptLanguage();
    return m_acceptLanguage;
}

// The common parameters change about once a second (their time stamp); the requests in between reuse their text.
const QString &AIFRequestGenerator::commonQuery(AIFCommonParamsGenerator::Values values)
{
    // The query is rebuilt when any of the fifteen values differs from the stored ones, even if
    // only the time stamp changed; otherwise the stored text is reused. The returned reference
    // stays valid until a later call rebuilds it.
    if (m_commonQuery.isNull() || values != m_commonValues) {
        m_commonQuery = AXNetworkingMethods::AIF_urlParamsStringSignature(
            AIFCommonParamsGenerator::commonParamsDictionary(values), false);
        // `values` is taken by value so it can be moved into the stored copy after use.
        m_commonValues = std::move(values);
    }
    return m_commonQuery;
}

AIFURLRequest AIFRequestGenerator::serializerRequest(const QString &url, const QByteArray &method)
{
    AIFURLRequest request = directRequest(url, method);
    request.setHeader("Accept-Language", acceptLanguage());
    request.setHeader("User-Agent", userAgent());
    return request;
}

QList<QPair<QByteArray, QByteArray>> AIFRequestGenerator::commRESTHeadersWithService(const AIFService *service,
                                                                                     const QString &signature)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    headers.append({"sig", signature.toUtf8()});
    // A missing service gives a null key and no "key" header, while an empty but non-null key
    // sends an empty header.
    const QString key = service ? service->publicKey() : QString();
    if (!key.isNull())
        headers.append({QByteArray("key"), key.isEmpty() ? QByteArray("") : key.toUtf8()});
    headers.append({QByteArray("Accept"), QByteArray("application/json")});
    headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    headers.append({"User-Agent", userAgent()});
    return headers;
}

AIFURLRequest AIFRequestGenerator::generateGETRequestWithServiceIdentifier(const QString &serviceIdentifier,
                                                                           const QVariantMap &requestParams,
                                                                           const QString &methodName)
{
    const ServiceParts s = lookUp(serviceIdentifier);
    const QVariantMap common = AIFCommonParamsGenerator::commonParamsDictionary();
    QVariantMap sigParams = requestParams;
    // api_key is added only to the signed and query parameters. The copy stored in the request and
    // given to the logger stays the caller's own.
    sigParams.insert(QStringLiteral("api_key"), s.publicKey);
    const QString signature =
        AIFSignatureGenerator::signGetWithSigParams(sigParams, methodName, s.version, s.privateKey, s.publicKey);
    // The call's parameters, with api_key, override common parameters of the same name. sig is
    // appended last, outside the signed text.
    const QString url = s.base % s.version % "/" % methodName % "?"
        % AXNetworkingMethods::AIF_urlParamsStringSignature(overlay(sigParams, common), false) % "&sig=" % signature;
    AIFURLRequest request = serializerRequest(url, "GET");
    request.setRequestParams(requestParams);
    AIFLogger::logDebugInfoWithRequest(request, methodName, s.service, requestParams, QStringLiteral("GET"));
    return request;
}

AIFURLRequest AIFRequestGenerator::generatePOSTRequestWithServiceIdentifier(const QString &serviceIdentifier,
                                                                            const QVariantMap &requestParams,
                                                                            const QString &methodName)
{
    const ServiceParts s = lookUp(serviceIdentifier);
    // Only the call's parameters are signed. api_key and sig lead the query, and the cached common
    // query follows them.
    const QString signature = AIFSignatureGenerator::signPostWithApiParams(requestParams, s.privateKey, s.publicKey);
    const QString url = s.base % s.version % "/" % methodName % "?api_key=" % s.publicKey % "&sig=" % signature % "&"
        % commonQuery(AIFCommonParamsGenerator::commonParamsValues());
    AIFURLRequest request = serializerRequest(url, "POST");
    request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    // The call's parameters travel form-encoded in the body, not in the URL.
    request.setHttpBody(formEncodedBody(requestParams));
    request.setRequestParams(requestParams);
    AIFLogger::logDebugInfoWithRequest(request, methodName, s.service, requestParams, QStringLiteral("POST"));
    return request;
}

AIFURLRequest AIFRequestGenerator::generateRestfulGETRequestWithServiceIdentifier(const QString &serviceIdentifier,
                                                                                  const QVariantMap &requestParams,
                                                                                  const QString &methodName)
{
    const ServiceParts s = lookUp(serviceIdentifier);
    // Call parameters win over common ones, and this whole merged map is both signed and sent as
    // the query.
    const QVariantMap all = overlay(requestParams, AIFCommonParamsGenerator::commonParamsDictionary());
    const QString signature =
        AIFSignatureGenerator::signRestfulGetWithAllParams(all, methodName, s.version, s.privateKey);
    const QString url =
        s.base % s.version % "/" % methodName % "?" % AXNetworkingMethods::AIF_urlParamsStringSignature(all, false);
    // directRequest() is used here rather than serializerRequest(), so no Accept-Language is set
    // and the User-Agent comes from the REST headers.
    AIFURLRequest request = directRequest(url, "GET");
    for (const auto &header : commRESTHeadersWithService(s.service, signature))
        request.setHeader(header.first, header.second);
    request.setRequestParams(requestParams);
    AIFLogger::logDebugInfoWithRequest(request, methodName, s.service, requestParams, QStringLiteral("RESTful GET"));
    return request;
}

AIFURLRequest AIFRequestGenerator::generateRestfulPOSTRequestWithServiceIdentifier(const QString &serviceIdentifier,
                                                                                   const QVariantMap &requestParams,
                                                                                   const QString &methodName)
{
    const ServiceParts s = lookUp(serviceIdentifier);
    // The values are read once and used both for the signed map and for the query. The signed
    // common parameters are therefore the ones sent, even if the time stamp moves in between.
    AIFCommonParamsGenerator::Values values = AIFCommonParamsGenerator::commonParamsValues();
    const QVariantMap common = AIFCommonParamsGenerator::commonParamsDictionary(values);
    const QString signature = AIFSignatureGenerator::signRestfulPOSTWithApiParams(requestParams, common, methodName,
                                                                                  s.version, s.privateKey);
    const QString url = s.base % s.version % "/" % methodName % "?&" % commonQuery(std::move(values));
    AIFURLRequest request = directRequest(url, "POST");
    for (const auto &header : commRESTHeadersWithService(s.service, signature))
        request.setHeader(header.first, header.second);
    // The call's parameters go as JSON text in the body, and the common ones stay in the query.
    request.setHttpBody(AXNetworkingMethods::AIF_jsonString(requestParams).toUtf8());
    request.setRequestParams(requestParams);
    AIFLogger::logDebugInfoWithRequest(request, methodName, s.service, requestParams, QStringLiteral("RESTful POST"));
    return request;
}

AIFURLRequest AIFRequestGenerator::generateUploadRequestWithServiceIdentifier(
    const QString &serviceIdentifier, const QVariantMap &requestParams,
    const std::shared_ptr<RTAPIUploadFileItem> &fileItem, const QString &methodName)
{
    const ServiceParts s = lookUp(serviceIdentifier);
    // sig is sent empty, because no signature is made for uploads.
    const QString url = s.base % s.version % "/" % methodName % "?api_key=" % s.publicKey % "&sig=&"
        % commonQuery(AIFCommonParamsGenerator::commonParamsValues());
    AIFURLRequest request = serializerRequest(url, "POST");
    const QByteArray boundary = makeBoundary();
    const QByteArray body = multipartBody(requestParams, fileItem.get(), boundary);
    request.setHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    // Content-Length is the size of the finished multipart body, file bytes included.
    request.setHeader("Content-Length", QByteArray::number(body.size()));
    request.setHttpBody(body);
    request.setRequestParams(requestParams);
    AIFLogger::logDebugInfoWithRequest(request, methodName, s.service, requestParams, QStringLiteral("Upload"));
    return request;
}

AIFURLRequest AIFRequestGenerator::generateGoolgeMapAPIRequestWithParams(const QVariantMap &params,
                                                                         const QString &serviceIdentifier)
{
    const ServiceParts s = lookUp(serviceIdentifier);
    // The URL is the base and version with no method path. The query holds only the given
    // parameters, with no common parameters or signature.
    const QString url = s.base % s.version % "?" % AXNetworkingMethods::AIF_urlParamsStringSignature(params, false);
    AIFURLRequest request = directRequest(url, "GET");
    request.setHeader("Accept-Language", "zh-CN,zh;q=0.8,en;q=0.6");
    request.setRequestParams(params);
    AIFLogger::logDebugInfoWithRequest(request, QStringLiteral("Google Map API"), s.service, params,
                                       QStringLiteral("GET"));
    return request;
}
