#include "platform/foundation/NetworkAccess.h"

#include "platform/foundation/CookieStore.h"

namespace fd {

QNetworkAccessManager *NetworkAccess::manager()
{
    static QNetworkAccessManager *manager = [] {
        auto *m = new QNetworkAccessManager;
        CookieStore *jar = CookieStore::instance();
        m->setCookieJar(jar);
        // setCookieJar adopts the jar; the jar is the process's shared store and must outlive any manager.
        jar->setParent(nullptr);
        return m;
    }();
    return manager;
}

} // namespace fd
