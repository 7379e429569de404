#pragma once
// Base of the service descriptions: where a family of endpoints lives and which keys sign its requests, plus
// the upkeep of the device cookie "t" on the service's host.
#include <QString>
#include <QUrl>

#include "net/AIFServiceProtocal.h"

class AIFService : public AIFServiceProtocal
{
public:
    AIFService() = default;
    ~AIFService() override = default;

    // The object answering AIFServiceProtocal: the service itself.
    const AIFServiceProtocal *child() const { return this; }

    // Makes the cookie "t" (random token, ten years) for the base URL unless an unexpired one is there.
    void setTokenCookie();
    // Deletes the base URL's cookies whose expiry has passed; cookies without an expiry (session) stay.
    void clearCookieExpired();

private:
    // The base URL parsed, kept while the configured text stays the same (both upkeep steps run per request).
    bool cookieUrl(QUrl *out) const;
    mutable QString m_cookieUrlText;
    mutable QUrl m_cookieUrl;
    mutable bool m_cookieUrlUsable = false;
};
