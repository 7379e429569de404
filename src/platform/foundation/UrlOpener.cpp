/*
 * Keeps a single opener that accepts only http, https and tel addresses and appends each accepted
 * one to m_opened. It then hands the address to QDesktopServices or, in recording mode, answers by
 * m_fail. A failed open passes the number or the address to the unopened handler. The QUrl
 * overloads go through the text forms.
 */
#include "platform/foundation/UrlOpener.h"

#include <QDebug>
#include <QDesktopServices>

namespace fd {

namespace {

QString schemeOf(const QString &address)
{
    const int colon = address.indexOf(QLatin1Char(':'));
    return colon > 0 ? address.left(colon).toLower() : QString();
}

bool isTel(const QString &address)
{
    return schemeOf(address) == QLatin1String("tel");
}

} // namespace

UrlOpener::UrlOpener() = default;

UrlOpener &UrlOpener::instance()
{
    static UrlOpener *opener = new UrlOpener;
    return *opener;
}

bool UrlOpener::canOpen(const QString &address) const
{
    const QString text = address.trimmed();
    if (isTel(text))
        return true; // "tel://" alone is still handed to the dialler
    const QString scheme = schemeOf(text);
    // Any other scheme is refused, such as mailto or none at all.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    const QUrl url(text);
    // "http:foo" has the scheme but no host, so it is refused.
    return url.isValid() && !url.host().isEmpty();
}

bool UrlOpener::canOpen(const QUrl &url) const
{
    return url.isValid() && canOpen(url.toString());
}

bool UrlOpener::open(const QUrl &url)
{
    return open(url.toString());
}

bool UrlOpener::open(const QString &address)
{
    const QString text = address.trimmed();
    if (!canOpen(text)) {
        qWarning() << "url opener: cannot open" << text;
        return false;
    }
    // Recorded before opening, so failed addresses also appear in openedUrls().
    m_opened.append(text);
    QString number;
    if (isTel(text)) {
        number = text.mid(text.indexOf(QLatin1Char(':')) + 1);
        while (number.startsWith(QLatin1Char('/')))
            number.remove(0, 1);
    }
    bool opened = true;
    // In recording mode nothing reaches the system, and only m_fail decides the answer.
    if (m_record)
        opened = !m_fail;
    else if (isTel(text))
        // Hand the number over in the path form so that no part of it is read as a host.
        opened = QDesktopServices::openUrl(QUrl(QStringLiteral("tel:") + number));
    else
        opened = QDesktopServices::openUrl(QUrl(text));
    if (!opened) {
        qInfo().noquote() << "url opener: no handler for" << text;
        // The handler gets the bare number for tel and the whole text otherwise.
        if (m_unopened)
            m_unopened(isTel(text) ? number : text, isTel(text));
    }
    return opened;
}

void UrlOpener::recordInsteadOfOpening(bool record)
{
    m_record = record;
}

QList<QUrl> UrlOpener::openedUrls() const
{
    QList<QUrl> urls;
    // Each recorded text is parsed anew, so these URLs follow QUrl's reading of the text.
    for (const QString &text : m_opened)
        urls.append(QUrl(text));
    return urls;
}

QStringList UrlOpener::openedAddresses() const
{
    return m_opened;
}

void UrlOpener::clearOpenedUrls()
{
    m_opened.clear();
}

} // namespace fd
