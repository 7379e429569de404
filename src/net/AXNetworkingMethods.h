#pragma once
// Parameter texts and small value helpers of the request framework (query text, JSON text, emptiness, MD5).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class AIFURLRequest;

namespace AXNetworkingMethods {

// A value as the query writes it: texts unchanged, numbers as digits, booleans as 1/0.
QString AIF_valueText(const QVariant &value);
// Percent-escapes UTF-8 bytes, leaving only ASCII letters, digits and "-._~" (upper-case hex).
QString AIF_urlEscaped(const QString &text);

// Query text of a dictionary: "key=escapedValue" pairs (empty values dropped), sorted as whole texts, joined by
// "&". With `isForSignature` true values are left unescaped; every caller passes false.
QString AIF_urlParamsStringSignature(const QVariantMap &params, bool isForSignature);
// The sorted pair texts behind AIF_urlParamsStringSignature().
QStringList AIF_transformedUrlParamsArraySignature(const QVariantMap &params, bool isForSignature);
// Pretty-printed JSON text.
QString AIF_jsonString(const QVariantMap &params);

// The texts sorted ascending and joined by "&".
QString AX_paramsString(const QStringList &texts);
// Pretty-printed JSON text of a list.
QString AX_jsonString(const QVariantList &list);

// True for null/invalid, an empty text, an empty list and an empty dictionary.
bool AIF_isEmptyObject(const QVariant &value);
// `defaultValue` when `receiver` is empty or of another kind than the default; else `receiver`. An invalid
// receiver (nothing) answers nothing.
QVariant AIF_defaultValue(const QVariant &receiver, const QVariant &defaultValue);

// MD5 of the UTF-8 bytes, 32 lower-case hex characters.
QString AX_md5(const QString &text);

// Appends a debugging description of the request (URL, headers, body).
void appendURLRequest(QString &text, const AIFURLRequest &request);

} // namespace AXNetworkingMethods
