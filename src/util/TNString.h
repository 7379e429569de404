#pragma once
// Operations on texts: emptiness, pattern checks, HTML text and dialling.
#include <QString>
#include <QTextDocumentFragment>
#include <QVariant>
#include <optional>

namespace TNString {

// true for a missing value, JSON null and a text of length 0
bool isEmpty(const QVariant &object);
// the text read as an HTML document; nullopt for a missing text
std::optional<QTextDocumentFragment> html2AttributedString(const QString &text);
// false for a missing pattern or text; else whether the pattern (case-insensitive) matches anywhere
bool isValidWithRegex(const QString &text, const QString &pattern);
// only the dialling characters of a number: digits, "+", "*", "#" and ","
QString diallingCharacters(const QString &number);
// opens "tel://" followed by the number's dialling characters
void callPhone(const QString &number);

} // namespace TNString
