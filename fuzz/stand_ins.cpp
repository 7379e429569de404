// The platform calls the text helpers reach; the fuzz target never takes these paths.
#include "platform/foundation/Files.h"
#include "platform/foundation/UrlOpener.h"

#include <QDir>

QString fd::Files::cachesDir()
{
    return QDir::tempPath();
}

QString fd::Files::makeDir(const QString &path, QString *)
{
    return QDir().mkpath(path) ? QDir::cleanPath(path) : QString();
}

fd::UrlOpener::UrlOpener() = default;

fd::UrlOpener &fd::UrlOpener::instance()
{
    static UrlOpener opener;
    return opener;
}

bool fd::UrlOpener::open(const QUrl &url)
{
    return url.isValid();
}

bool fd::UrlOpener::open(const QString &address)
{
    return !address.isEmpty();
}
