/*
 * Keeps the device cookie "t" on the service's base URL and deletes that URL's expired cookies.
 * cookieUrl() caches the parsed base URL for both steps. keepCookies() runs them, then records the
 * store, the URL text and the earliest cookie expiry, so later calls return at once until the
 * store changes, the text changes or that expiry passes.
 */
#include "net/AIFService.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QNetworkCookie>
#include <QUrl>
#include <QUuid>

#include "platform/foundation/Clock.h"
#include "platform/foundation/CookieStore.h"

Q_LOGGING_CATEGORY(lcServiceCookies, "tarn.net.cookies")

namespace {

// Console form of a cookie: its name and expiry only; the value is a secret and is never written.
QString describe(const QNetworkCookie &cookie)
{
    // Session cookies have no expiration date, so they print as "session" instead of an empty
    // date.
    const QString expiry = cookie.isSessionCookie()
        ? QStringLiteral("session")
        : cookie.expirationDate().toString(Qt::ISODate);
    return QStringLiteral("%1 (expires %2)").arg(QString::fromUtf8(cookie.name()), expiry);
}

// Requires a scheme as well as validity: "host/path" fails, so a relative text is never used as a
// cookie URL, and *out is written only on success.
bool usableUrl(const QString &text, QUrl *out)
{
    const QUrl url(text);
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    *out = url;
    return true;
}

} // namespace

bool AIFService::cookieUrl(QUrl *out) const
{
    const QString text = apiBaseUrl();
    // m_cookieUrlText starts null, and QString treats null and "" as equal, so the isNull test
    // forces the first parse even when apiBaseUrl() is empty.
    if (text != m_cookieUrlText || m_cookieUrlText.isNull()) {
        // Storing "" rather than null keeps the isNull test from re-parsing on every later call.
        m_cookieUrlText = text.isNull() ? QStringLiteral("") : text;
        m_cookieUrl = QUrl();
        m_cookieUrlUsable = usableUrl(text, &m_cookieUrl);
    }
    *out = m_cookieUrl;
    return m_cookieUrlUsable;
}

void AIFService::setTokenCookie()
{
    QUrl url;
    if (!cookieUrl(&url))
        return;
    fd::CookieStore *store = fd::CookieStore::instance();
    const QDateTime now = fd::Clock::nowUtc();
    for (const QNetworkCookie &cookie : store->storedCookiesForUrl(url)) {
        // A "t" without an expiry counts as present: it lasts as long as the session.
        if (cookie.name() == "t" && (cookie.isSessionCookie() || cookie.expirationDate() >= now))
            return;
    }
    // A UUID without braces or hyphens, upper-cased, which gives 32 hex characters.
    QNetworkCookie cookie("t", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().remove('-').toLatin1());
    cookie.setPath(QStringLiteral("/"));
    cookie.setExpirationDate(now.addDays(3650));
    store->setCookie(cookie, url);
    qCDebug(lcServiceCookies).noquote() << QStringLiteral("tokenCookie = %1").arg(describe(cookie));
}

void AIFService::keepCookies()
{
    fd::CookieStore *store = fd::CookieStore::instance();
    QUrl url;
    const bool usable = cookieUrl(&url);
    const QDateTime now = fd::Clock::nowUtc();
    if (m_cookiesKept && m_keptStore == store && m_keptUrlText == m_cookieUrlText
        && (!m_keptUntil.isValid() || now <= m_keptUntil) && !lcServiceCookies().isDebugEnabled())
        return;
    setTokenCookie();
    clearCookieExpired();
    // Replacing m_storeWatch deletes the old context object, which drops its connection to the
    // previous store.
    if (m_keptStore != store || !m_storeWatch) {
        m_storeWatch = std::make_unique<QObject>();
        QObject::connect(store, &fd::CookieStore::cookiesChanged, m_storeWatch.get(),
                         [this] { m_cookiesKept = false; });
        m_keptStore = store;
    }
    // Holds until the first of the cookies there expires (then the token is made anew, the cookie deleted).
    m_keptUntil = QDateTime();
    if (usable) {
        for (const QNetworkCookie &cookie : store->storedCookiesForUrl(url))
            if (!cookie.isSessionCookie() && (!m_keptUntil.isValid() || cookie.expirationDate() < m_keptUntil))
                m_keptUntil = cookie.expirationDate();
    }
    m_keptUrlText = m_cookieUrlText;
    // Set last, after the store edits above, so the upkeep's own changes do not immediately undo
    // it.
    m_cookiesKept = true;
}

void AIFService::clearCookieExpired()
{
    QUrl url;
    if (!cookieUrl(&url))
        return;
    fd::CookieStore *store = fd::CookieStore::instance();
    const QDateTime now = fd::Clock::nowUtc();
    for (const QNetworkCookie &cookie : store->storedCookiesForUrl(url)) {
        // A session cookie (the server's login session among them) has no expiry to pass.
        if (!cookie.isSessionCookie() && now > cookie.expirationDate()) {
            qCDebug(lcServiceCookies).noquote() << QStringLiteral("========expired cookie = %1").arg(describe(cookie));
            store->deleteCookie(cookie);
        } else {
            qCDebug(lcServiceCookies).noquote() << QStringLiteral("========active cookie = %1").arg(describe(cookie));
        }
    }
}
