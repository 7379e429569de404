/*
 * Stateless helpers that turn request parameters into text: value formatting, percent escaping,
 * sorted query strings, JSON dumps and a debug dump of a request. AIF_valueText feeds
 * AIF_transformedUrlParamsArraySignature, which escapes each value, drops empty ones and sorts the
 * pairs; AIF_urlParamsStringSignature joins them with "&". The emptiness test underlies
 * AIF_defaultValue, which falls back to a default when a value is empty or of another kind.
 */
#include "net/AXNetworkingMethods.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>
#include <algorithm>

#include "net/AIFURLRequest.h"

namespace AXNetworkingMethods {

namespace {

// Bool and the char types count as numbers here, so AIF_defaultValue treats a bool receiver and an
// int default as the same kind.
bool isNumberType(int id)
{
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace

QString AIF_valueText(const QVariant &value)
{
    const int id = value.metaType().id();
    switch (id) {
    // Null and invalid variants give empty text, which the query builder then drops.
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        // Sixteen significant digits in 'g' form, with no trailing zeros: 0.1 gives "0.1" and 3.0
        // gives "3".
        return QString::number(value.toDouble(), 'g', 16);
    case QMetaType::Float:
        // Seven significant digits for float.
        return QString::number(value.toFloat(), 'g', 7);
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        // Containers are written as compact JSON; a list holding 1 and 2 becomes "[1,2]".
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    default:
        return value.toString();
    }
}

QString AIF_urlEscaped(const QString &text)
{
    // Most values (identifiers, digits, times) need no escaping at all: hand them back as they are.
    const auto unreserved = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '.'
            || u == '_' || u == '~';
    };
    // For example "abc-1" is returned as it is, while "a b" contains a space and goes on to be
    // escaped as "a%20b".
    if (std::all_of(text.cbegin(), text.cend(), unreserved))
        return text;
    // toPercentEncoding keeps the same unreserved set and escapes every other UTF-8 byte, so "é"
    // becomes "%C3%A9".
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QStringList AIF_transformedUrlParamsArraySignature(const QVariantMap &params, bool isForSignature)
{
    QStringList pairs;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QString text = AIF_valueText(it.value());
        const QString value = isForSignature ? text : AIF_urlEscaped(text);
        // An empty value drops the whole pair: {"a": "", "b": 1} gives only "b=1".
        if (value.isEmpty())
            continue;
        pairs.append(it.key() + QLatin1Char('=') + value);
    }
    // The sort is over whole "key=value" texts, not keys: "a=2" comes before "a_b=1" because '='
    // (0x3D) is below '_' (0x5F).
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

QString AIF_urlParamsStringSignature(const QVariantMap &params, bool isForSignature)
{
    // The pairs come back sorted already; joining them is what AX_paramsString would do after its own sort.
    return AIF_transformedUrlParamsArraySignature(params, isForSignature).join(QLatin1Char('&'));
}

QString AIF_jsonString(const QVariantMap &params)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(params)).toJson(QJsonDocument::Indented));
}

QString AX_paramsString(const QStringList &texts)
{
    QStringList sorted = texts;
    std::sort(sorted.begin(), sorted.end());
    return sorted.join(QLatin1Char('&'));
}

QString AX_jsonString(const QVariantList &list)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(list)).toJson(QJsonDocument::Indented));
}

bool AIF_isEmptyObject(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return true;
    case QMetaType::QString:
        return value.toString().isEmpty();
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return value.toList().isEmpty();
    case QMetaType::QVariantMap:
        return value.toMap().isEmpty();
    default:
        return false;
    }
}

QVariant AIF_defaultValue(const QVariant &receiver, const QVariant &defaultValue)
{
    // An invalid receiver gives an invalid result even when a default is supplied.
    if (!receiver.isValid())
        return QVariant();
    if (AIF_isEmptyObject(receiver))
        return defaultValue;
    const int r = receiver.metaType().id();
    const int d = defaultValue.metaType().id();
    // Numbers of any width and the two list types each count as one kind. A receiver int 5 with a
    // default double 1.0 keeps 5; a receiver string "5" with a default int 0 gives 0.
    const bool sameKind = r == d || (isNumberType(r) && isNumberType(d))
        || ((r == QMetaType::QVariantList || r == QMetaType::QStringList)
            && (d == QMetaType::QVariantList || d == QMetaType::QStringList));
    return sameKind ? receiver : defaultValue;
}

QString AX_md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

void appendURLRequest(QString &text, const AIFURLRequest &request)
{
    // FullyEncoded prints the URL with its percent escapes in place.
    text += QStringLiteral("\n\nHTTP URL:\n\t%1").arg(request.url().toString(QUrl::FullyEncoded));
    const QList<QByteArray> names = request.networkRequest().rawHeaderList();
    if (names.isEmpty()) {
        text += QStringLiteral("\n\nHTTP Header:\n%1").arg(QStringLiteral("\t\t\t\t\tN/A"));
    } else {
        QString headers;
        // Headers are listed in the order rawHeaderList returns them, one tab-indented line each.
        for (const QByteArray &name : names)
            headers += QStringLiteral("\t%1: %2\n").arg(QString::fromUtf8(name),
                                                          QString::fromUtf8(request.networkRequest().rawHeader(name)));
        text += QStringLiteral("\n\nHTTP Header:\n%1").arg(headers);
    }
    const QByteArray body = request.httpBody();
    // An empty body is shown as "N/A".
    text += QStringLiteral("\n\nHTTP Body:\n\t%1")
                .arg(body.isEmpty() ? QStringLiteral("\t\t\t\tN/A") : QString::fromUtf8(body));
}

} // namespace AXNetworkingMethods
