#include "platform/foundation/UrlOpener.h"

#include <QDebug>
#include <QDesktopServices>

namespace fd {

UrlOpener::UrlOpener() = default;

UrlOpener &UrlOpener::instance()
{
    static UrlOpener *opener = new UrlOpener;
    return *opener;
}

bool UrlOpener::canOpen(const QUrl &url) const
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("tel"))
        return true; // "tel://" alone is still handed to the dialler
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool UrlOpener::open(const QUrl &url)
{
    if (!canOpen(url)) {
        qWarning() << "url opener: cannot open" << url.toString();
        return false;
    }
    m_opened.append(url);
    if (m_record)
        return true;
    return QDesktopServices::openUrl(url);
}

void UrlOpener::recordInsteadOfOpening(bool record)
{
    m_record = record;
}

QList<QUrl> UrlOpener::openedUrls() const
{
    return m_opened;
}

void UrlOpener::clearOpenedUrls()
{
    m_opened.clear();
}

} // namespace fd
