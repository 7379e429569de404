#include "platform/foundation/CookieStore.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fd {

namespace {

bool domainMatches(const QString &host, const QString &cookieDomain)
{
    QString domain = cookieDomain;
    const bool leadingDot = domain.startsWith(QLatin1Char('.'));
    if (leadingDot)
        domain.remove(0, 1);
    if (host.compare(domain, Qt::CaseInsensitive) == 0)
        return true;
    return leadingDot && host.endsWith(QLatin1Char('.') + domain, Qt::CaseInsensitive);
}

bool pathMatches(const QString &requestPath, const QString &cookiePath)
{
    const QString path = requestPath.isEmpty() ? QStringLiteral("/") : requestPath;
    if (cookiePath.isEmpty() || cookiePath == QLatin1String("/"))
        return true;
    if (!path.startsWith(cookiePath))
        return false;
    return path.size() == cookiePath.size() || cookiePath.endsWith(QLatin1Char('/'))
           || path.at(cookiePath.size()) == QLatin1Char('/');
}

bool isExpired(const QNetworkCookie &cookie, const QDateTime &now)
{
    return !cookie.isSessionCookie() && cookie.expirationDate() < now;
}

QJsonObject toJson(const QNetworkCookie &c)
{
    QJsonObject o;
    o["name"] = QString::fromLatin1(c.name().toBase64());
    o["value"] = QString::fromLatin1(c.value().toBase64());
    o["domain"] = c.domain();
    o["path"] = c.path();
    o["expires"] = double(c.expirationDate().toMSecsSinceEpoch());
    o["secure"] = c.isSecure();
    o["httpOnly"] = c.isHttpOnly();
    return o;
}

QNetworkCookie fromJson(const QJsonObject &o)
{
    QNetworkCookie c(QByteArray::fromBase64(o["name"].toString().toLatin1()),
                     QByteArray::fromBase64(o["value"].toString().toLatin1()));
    c.setDomain(o["domain"].toString());
    c.setPath(o["path"].toString());
    c.setExpirationDate(QDateTime::fromMSecsSinceEpoch(qint64(o["expires"].toDouble()), Qt::UTC));
    c.setSecure(o["secure"].toBool());
    c.setHttpOnly(o["httpOnly"].toBool());
    return c;
}

} // namespace

CookieStore *CookieStore::instance()
{
    static CookieStore *store = new CookieStore(QDir(Files::homeDir()).filePath("Cookies.json"));
    return store;
}

CookieStore::CookieStore(const QString &filePath, QObject *parent) : QNetworkCookieJar(parent), m_path(filePath)
{
    load();
}

CookieStore::~CookieStore() = default;

void CookieStore::load()
{
    // Only the user's own file: one put there by someone else could log the program in as another member.
    const std::optional<QByteArray> bytes = Files::readOwnFile(m_path, kMaxFileBytes);
    if (!bytes)
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes);
    const QDateTime now = Clock::nowUtc();
    QList<QNetworkCookie> cookies;
    for (const QJsonValue &v : doc.array()) {
        const QNetworkCookie c = fromJson(v.toObject());
        // Only cookies with an expiry outlive the process; ones that expired meanwhile are gone.
        if (c.name().isEmpty() || c.domain().isEmpty() || c.isSessionCookie() || isExpired(c, now))
            continue;
        cookies.append(c);
    }
    setAllCookies(cookies);
}

bool CookieStore::save() const
{
    const QDateTime now = Clock::nowUtc();
    QJsonArray array;
    for (const QNetworkCookie &c : QNetworkCookieJar::allCookies())
        if (!c.isSessionCookie() && !isExpired(c, now))
            array.append(toJson(c));
    // A failure is told by the write, with its cause; the same bytes are not written again.
    return Files::writeAtomically(m_path, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void CookieStore::changed()
{
    if (m_batch > 0) {
        m_dirty = true;
        return;
    }
    save();
    emit cookiesChanged();
}

QList<QNetworkCookie> CookieStore::cookiesForUrl(const QUrl &url) const
{
    // Expiry by the program's clock too, so that a test moving the clock sees cookies expire.
    QList<QNetworkCookie> cookies = QNetworkCookieJar::cookiesForUrl(url);
    const QDateTime now = Clock::nowUtc();
    cookies.removeIf([&now](const QNetworkCookie &c) { return !c.isSessionCookie() && isExpired(c, now); });
    return cookies;
}

QList<QNetworkCookie> CookieStore::storedCookiesForUrl(const QUrl &url) const
{
    QList<QNetworkCookie> result;
    if (!url.isValid() || url.host().isEmpty())
        return result;
    const bool secure = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    for (const QNetworkCookie &c : QNetworkCookieJar::allCookies()) {
        if (!domainMatches(url.host(), c.domain()) || !pathMatches(url.path(), c.path()))
            continue;
        if (c.isSecure() && !secure)
            continue;
        result.append(c);
    }
    return result;
}

bool CookieStore::setCookiesFromUrl(const QList<QNetworkCookie> &cookies, const QUrl &url)
{
    ++m_batch;
    const bool taken = QNetworkCookieJar::setCookiesFromUrl(cookies, url);
    --m_batch;
    if (m_dirty) {
        m_dirty = false;
        changed();
    }
    return taken;
}

bool CookieStore::setCookie(const QNetworkCookie &cookie, const QUrl &url)
{
    // Unlike a server's Set-Cookie, a cookie set by the program is kept as given, even one already expired: the
    // expiry sweep is what removes it.
    QNetworkCookie c = cookie;
    c.normalize(url);
    if (c.name().isEmpty() || !validateCookie(c, url))
        return false;
    QList<QNetworkCookie> cookies = QNetworkCookieJar::allCookies();
    cookies.removeIf([&](const QNetworkCookie &other) { return other.hasSameIdentifier(c); });
    cookies.append(c);
    setAllCookies(cookies);
    changed();
    return true;
}

bool CookieStore::insertCookie(const QNetworkCookie &cookie)
{
    const int before = int(QNetworkCookieJar::allCookies().size());
    // The base takes a cookie's namesake out first: one change, written once, never the store without it.
    ++m_batch;
    const bool inserted = QNetworkCookieJar::insertCookie(cookie);
    --m_batch;
    // An expired cookie deletes its namesake (how servers remove cookies); either way the store may have changed.
    if (inserted || m_dirty || QNetworkCookieJar::allCookies().size() != before) {
        m_dirty = false;
        changed();
    }
    return inserted;
}

bool CookieStore::deleteCookie(const QNetworkCookie &cookie)
{
    const bool deleted = QNetworkCookieJar::deleteCookie(cookie);
    if (deleted)
        changed();
    return deleted;
}

void CookieStore::deleteAll()
{
    const bool hadAny = !QNetworkCookieJar::allCookies().isEmpty();
    setAllCookies({});
    if (hadAny)
        changed();
    else
        save(); // make sure no file keeps what the process no longer holds
}

QList<QNetworkCookie> CookieStore::allCookies() const
{
    return QNetworkCookieJar::allCookies();
}

QString CookieStore::filePath() const
{
    return m_path;
}

} // namespace fd

#include "moc_CookieStore.cpp"
