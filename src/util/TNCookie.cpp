#include "util/TNCookie.h"

#include "platform/foundation/CookieStore.h"

namespace TNCookie {

void clearCookies()
{
    // One change of the store, written once: not a write per cookie.
    fd::CookieStore::instance()->deleteAll();
}

} // namespace TNCookie
