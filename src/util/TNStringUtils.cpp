/*
 * Static text helpers: null-aware tests and comparisons, printf-style two-decimal formatting,
 * number and JSON conversion, random identifiers, cache paths and MIME lookup. It also decodes
 * text files by trying several encodings in turn through strict decoders, each of which yields a
 * null QString on any error.
 */
#include "util/TNStringUtils.h"

#include <charconv>

#include "platform/foundation/Files.h"
#include "util/TNString.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QUuid>

bool TNStringUtils::isEmpty(const QVariant &object)
{
    // Only invalid, null and string values can be empty; an empty list or a zero number counts as
    // present.
    if (!object.isValid() || object.metaType().id() == QMetaType::Nullptr)
        return true;
    if (object.metaType().id() == QMetaType::QString)
        return object.toString().isEmpty();
    return false;
}

bool TNStringUtils::isEmpty(const QString &text)
{
    return text.isEmpty();
}

QString TNStringUtils::trimToEmpty(const QString &text)
{
    // A null input therefore comes back as a non-null "".
    if (text.isEmpty())
        return QLatin1String("");
    return text.trimmed();
}

bool TNStringUtils::isEquals(const QString &a, const QString &b)
{
    // Two empty but non-null texts do compare equal.
    if (a.isNull() || b.isNull())
        return false;
    return a == b;
}

bool TNStringUtils::isEqualsCaseInsensitive(const QString &a, const QString &b)
{
    if (a.isNull() || b.isNull())
        return false;
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool TNStringUtils::ifString(const QString &text, const QString &part)
{
    // Guarded because contains() would report an empty part as found.
    if (isEmpty(text) || isEmpty(part))
        return false;
    return text.contains(part);
}

QString TNStringUtils::format(std::optional<double> number)
{
    // single precision on purpose: amounts show as the server's float values do
    const float value = number ? static_cast<float>(*number) : 0.0f;
    return fixed2(static_cast<double>(value));
}

QString TNStringUtils::fixed2(double value)
{
    // to_chars rounds as printf does in the C locale; Qt's formatting rounds ties away from zero
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (result.ec != std::errc())
        return QStringLiteral("0.00");
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

bool TNStringUtils::string(const QString &text, const QString &pattern)
{
    return TNString::isValidWithRegex(text, pattern);
}

bool TNStringUtils::isNumeric(const QString &text)
{
    if (text.isNull())
        return false;
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

QString TNStringUtils::genUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString TNStringUtils::random(int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out.append(QChar(u'A' + QRandomGenerator::global()->bounded(26)));
    return out;
}

QVariant TNStringUtils::tranToNumber(const QVariant &object)
{
    if (object.metaType().id() != QMetaType::QString)
        return object;
    const QString text = object.toString().trimmed();
    bool ok = false;
    // Integers are tried first so "12" stays a qlonglong rather than becoming 12.0. "1.5" falls
    // through to the double, while "inf", "nan" and "abc" give an invalid QVariant.
    const qlonglong n = text.toLongLong(&ok);
    if (ok)
        return n;
    const double d = text.toDouble(&ok);
    if (ok && qIsFinite(d))
        return d;
    return QVariant();
}

QString TNStringUtils::toJSONStringWithJSONObject(const QVariant &object)
{
    const int id = object.metaType().id();
    // Only containers become a JSON document; a lone number or string returns null rather than a
    // bare JSON value.
    if (id != QMetaType::QVariantMap && id != QMetaType::QVariantList && id != QMetaType::QVariantHash
        && id != QMetaType::QStringList)
        return QString();
    return QString::fromUtf8(QJsonDocument::fromVariant(object).toJson(QJsonDocument::Compact));
}

QString TNStringUtils::cacheDirectory(const QString &name)
{
    QString appId = QCoreApplication::applicationName();
    if (appId.isEmpty())
        appId = QStringLiteral("tarn");
    return QDir(fd::Files::cachesDir()).filePath(appId + QLatin1Char('/') + name);
}

void TNStringUtils::checkAndCreateDirectory(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    // An empty return from makeDir is read as failure. The failure is only logged, so callers
    // cannot assume the directory exists afterwards.
    if (fd::Files::makeDir(path).isEmpty())
        qWarning().noquote() << QStringLiteral("Failed to create directory with error: cannot create %1").arg(path);
}

QString TNStringUtils::fileMIMEType(const QString &path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    // isDefault() filters out the generic application/octet-stream answer given for unknown
    // extensions.
    if (type.isValid() && !type.isDefault())
        return type.name();
    if (path.endsWith(QLatin1String(".css")))
        return QStringLiteral("text/css");
    return QString();
}

static QString decodeStrict(const QByteArray &bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // hasError() turns any invalid sequence into a null result, which is how decodeTxtFile knows
    // to try the next encoding.
    return decoder.hasError() ? QString() : text;
}

static QString decodeStrict(const QByteArray &bytes, const char *name)
{
    QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return QString();
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

QString TNStringUtils::decodeTxtFile(const QUrl &fileUrl)
{
    // A non-local URL is opened using its text form as the file name.
    QFile file(fileUrl.isLocalFile() ? fileUrl.toLocalFile() : fileUrl.toString());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    // A byte-order mark picks the encoding first; if decoding with it fails, the UTF-8 and GB
    // chain still runs.
    if (auto bom = QStringConverter::encodingForData(bytes)) {
        QString text = decodeStrict(bytes, *bom);
        if (!text.isNull())
            return text;
    }
    QString text = decodeStrict(bytes, QStringConverter::Utf8);
    if (text.isNull())
        text = decodeStrict(bytes, "GB18030");
    if (text.isNull())
        text = decodeStrict(bytes, "GBK");
    // An empty decoded text is returned as a non-null "" so callers can tell it apart from
    // failure.
    if (!text.isNull() && text.isEmpty())
        return QLatin1String("");
    return text;
}
