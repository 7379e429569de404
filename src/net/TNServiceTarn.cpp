/*
 * Supplies the connection settings of the one service: the base URL and public key come from
 * settings, while the private key and version are empty. A file-level registration makes the
 * service known to the factory by name.
 */
#include "net/TNServiceTarn.h"

#include "net/AIFServiceFactory.h"
#include "platform/foundation/Settings.h"

namespace {
// Built during static initialisation, so the factory gets the maker before any code in main runs.
const AIFServiceFactory::Registration tarnRegistration("TNServiceTarn", [] { return new TNServiceTarn; });
} // namespace

QString TNServiceTarn::defaultApiBaseUrl()
{
    return fd::Settings::builtInDefault("TARN_API_BASE_URL");
}

QString TNServiceTarn::publicKey() const
{
    return fd::Settings::value("TARN_API_PUBLIC_KEY");
}

QString TNServiceTarn::privateKey() const
{
    return QStringLiteral("");
}

QString TNServiceTarn::apiBaseUrl() const
{
    // Every trailing slash is cut, not only one, so "…host//" and "…host/" both end at "host" and
    // endpoint paths can be joined with one slash.
    QString url = fd::Settings::value("TARN_API_BASE_URL");
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString TNServiceTarn::apiVersion() const
{
    return QStringLiteral("");
}
