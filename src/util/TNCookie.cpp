#include "util/TNCookie.h"

#include "platform/foundation/CookieStore.h"

namespace TNCookie {

void clearCookies()
{
    fd::CookieStore *store = fd::CookieStore::instance();
    // walk a copy: deleting changes the store's own list
    const QList<QNetworkCookie> cookies = store->allCookies();
    for (const QNetworkCookie &cookie : cookies)
        store->deleteCookie(cookie);
}

} // namespace TNCookie
