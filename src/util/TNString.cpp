#include "util/TNString.h"

#include "platform/foundation/UrlOpener.h"
#include "util/TNStringUtils.h"

#include <QRegularExpression>

namespace TNString {

bool isEmpty(const QVariant &object)
{
    return TNStringUtils::isEmpty(object);
}

std::optional<QTextDocumentFragment> html2AttributedString(const QString &text)
{
    if (text.isNull())
        return std::nullopt;
    return QTextDocumentFragment::fromHtml(text);
}

bool isValidWithRegex(const QString &text, const QString &pattern)
{
    if (pattern.isNull() || text.isNull())
        return false;
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    if (!re.isValid())
        return false;
    return re.match(text).hasMatch();
}

QString diallingCharacters(const QString &number)
{
    QString out;
    for (const QChar c : number) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || u == u'+' || u == u'*' || u == u'#' || u == u',')
            out.append(c);
    }
    return out;
}

void callPhone(const QString &number)
{
    // The number comes from the server or the remote configuration: nothing but dialling characters may
    // reach the dialler's address.
    // the text form: QUrl would read an all-digit number as an IPv4 host
    fd::UrlOpener::instance().open(QStringLiteral("tel://") + diallingCharacters(number));
}

} // namespace TNString
