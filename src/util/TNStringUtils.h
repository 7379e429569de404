#pragma once
// Stateless text helpers shared by every screen. "Missing" texts are null QStrings (or invalid/null QVariants).
#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>

class TNStringUtils {
public:
    // true for a missing value, JSON null and a text of length 0 (blanks are not empty)
    static bool isEmpty(const QVariant &object);
    static bool isEmpty(const QString &text);
    static bool isNotEmpty(const QVariant &object) { return !isEmpty(object); }
    static bool isNotEmpty(const QString &text) { return !isEmpty(text); }
    // "" for an empty input, else the text without surrounding white space and line breaks
    static QString trimToEmpty(const QString &text);
    // true only when both are present and equal (case-sensitive); two missing texts are not equal
    static bool isEquals(const QString &a, const QString &b);
    static bool isEqualsCaseInsensitive(const QString &a, const QString &b);
    // false when either is empty, else whether `part` occurs in `text`
    static bool ifString(const QString &text, const QString &part);
    // "%.2f" of the number taken in single precision ("0.00" for a missing number)
    static QString format(std::optional<double> number);
    // "%.2f" exactly as C's printf writes it: rounded on the binary value, ties to even (0.125 -> "0.12"),
    // whatever the locale. Every shown amount, price and rate goes through here.
    static QString fixed2(double value);
    // as TNString::isValidWithRegex
    static bool string(const QString &text, const QString &pattern);
    // every character a decimal digit
    static bool isNumeric(const QString &text);
    // a new random UUID, 36 upper-case characters with hyphens
    static QString genUUID();
    // `count` upper-case letters A-Z, each drawn uniformly
    static QString random(int count);
    // a text parsed as a number (invalid QVariant when it is none); any other value unchanged
    static QVariant tranToNumber(const QVariant &object);
    // compact UTF-8 JSON of an array or dictionary; a null QString otherwise
    static QString toJSONStringWithJSONObject(const QVariant &object);
    // <caches>/<application id>/<name>
    static QString cacheDirectory(const QString &name);
    // creates the directory with its parents when nothing exists at the path
    static void checkAndCreateDirectory(const QString &path);
    // MIME type by extension; "text/css" for ".css" when the registry has none; null QString otherwise
    static QString fileMIMEType(const QString &path);
    // the file's text: detected encoding (BOM or UTF-8), else GB 18030, else GBK; null QString when all fail
    static QString decodeTxtFile(const QUrl &fileUrl);
};
