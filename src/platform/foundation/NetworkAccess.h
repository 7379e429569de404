#pragma once
// The process's one network access manager, sending and storing cookies through fd::CookieStore.
#include <QNetworkAccessManager>

namespace fd {

class NetworkAccess
{
public:
    // The shared manager (created on first use, on the main thread, for the process).
    static QNetworkAccessManager *manager();
};

} // namespace fd
