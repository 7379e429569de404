#pragma once
// The process's HTTP cookie store, shared with the network manager and kept in a file so that cookies with an
// expiry survive a restart (session cookies do not).
#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QUrl>

namespace fd {

class CookieStore : public QNetworkCookieJar
{
    Q_OBJECT
public:
    // What the file may hold; a larger one is not read.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    // The shared store, read from "<home>/Cookies.json" on first use (only the user's own file, that no one else
    // may write). It lives for the process.
    static CookieStore *instance();
    // A store kept in the given file (read at once); tests use it to check what a restart would see.
    explicit CookieStore(const QString &filePath, QObject *parent = nullptr);
    ~CookieStore() override;

    // Cookies to send to the URL (domain, path and secure rules; expired ones are left out).
    QList<QNetworkCookie> cookiesForUrl(const QUrl &url) const override;
    // Every stored cookie that belongs to the URL's host and path, expired ones included (for sweeping them).
    QList<QNetworkCookie> storedCookiesForUrl(const QUrl &url) const;
    // Takes cookies a server at `url` sent (or that code sets for it); answers whether any was taken.
    bool setCookiesFromUrl(const QList<QNetworkCookie> &cookies, const QUrl &url) override;
    // Sets one cookie for `url` (domain and path default to the URL's); it replaces a cookie of the same name,
    // domain and path. Kept as given even when already expired (then only storedCookiesForUrl() lists it).
    bool setCookie(const QNetworkCookie &cookie, const QUrl &url);
    // Inserts or replaces the cookie as it stands (its domain and path must be set).
    bool insertCookie(const QNetworkCookie &cookie) override;
    // Deletes the cookie with the same name, domain and path; answers whether one was deleted.
    bool deleteCookie(const QNetworkCookie &cookie) override;
    // Deletes every cookie.
    void deleteAll();
    // Every stored cookie, expired ones included, in insertion order.
    QList<QNetworkCookie> allCookies() const;
    // Writes the file now (done after every change), unless it holds the same bytes already; answers whether the
    // file holds them. A failure is told once per cause, with it.
    bool save() const;
    // The file the store lives in.
    QString filePath() const;

signals:
    // Emitted after any change of the stored cookies.
    void cookiesChanged();

private:
    void load();
    void changed();
    QString m_path;
    int m_batch = 0;
    bool m_dirty = false;
};

} // namespace fd
