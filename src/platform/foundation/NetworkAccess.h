#pragma once
// The process's one network access manager, sending and storing cookies through fd::CookieStore.
#include <QNetworkAccessManager>

class QNetworkReply;

namespace fd {

class NetworkAccess
{
public:
    // The shared manager (created on first use, on the main thread, for the process).
    static QNetworkAccessManager *manager();
    // Qt's network thread reads an answer no further ahead of its reader than `bytes`, from before the first byte of
    // the answer can come. Call it right after the request is made, before the event loop turns, with the size of
    // the request's body.
    static void boundReadAhead(QNetworkReply *reply, qint64 bytes, qint64 bodyBytes = 0);
};

} // namespace fd
