#pragma once
// Base of the service descriptions: where a family of endpoints lives and which keys sign its requests, plus
// the upkeep of the device cookie "t" on the service's host.
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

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
    // Both of the above, before each request. Skipped while neither could change anything: the store unchanged
    // since the last upkeep and none of the base URL's cookies expired since (unless the cookie lines are logged).
    void keepCookies();

private:
    // The base URL parsed, kept while the configured text stays the same (both upkeep steps run per request).
    bool cookieUrl(QUrl *out) const;
    mutable QString m_cookieUrlText;
    mutable QUrl m_cookieUrl;
    mutable bool m_cookieUrlUsable = false;
    // The last upkeep: for which store and base URL, and until when it holds; a change of the store ends it.
    bool m_cookiesKept = false;
    QPointer<QObject> m_keptStore;
    QString m_keptUrlText;
    QDateTime m_keptUntil; // invalid: no cookie there expires
    std::unique_ptr<QObject> m_storeWatch;
};
