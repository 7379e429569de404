#include "net/TNServiceTarn.h"

#include "net/AIFServiceFactory.h"
#include "platform/foundation/Settings.h"

namespace {
const AIFServiceFactory::Registration registration("TNServiceTarn", [] { return new TNServiceTarn; });
} // namespace

QString TNServiceTarn::defaultApiBaseUrl()
{
    return QStringLiteral("http://127.0.0.1:8686");
}

QString TNServiceTarn::publicKey() const
{
    return fd::Settings::value("TARN_API_PUBLIC_KEY", QStringLiteral(""));
}

QString TNServiceTarn::privateKey() const
{
    return QStringLiteral("");
}

QString TNServiceTarn::apiBaseUrl() const
{
    QString url = fd::Settings::value("TARN_API_BASE_URL", defaultApiBaseUrl());
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString TNServiceTarn::apiVersion() const
{
    return QStringLiteral("");
}
