#include "platform/foundation/NetworkAccess.h"

#include "platform/foundation/CookieStore.h"

#include <QNetworkReply>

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

namespace {

// Gives a request its bound as Qt hands the last piece of its body to the network thread: the bound follows the
// body there at once, before the thread can read anything more. Given before the body went out, Qt now and then
// closes the kept-alive connection after the answer; given when Qt reports the request sent, it comes only after a
// turn of the main thread, and an answer that comes meanwhile, while the main thread is busy, is read without limit.
class BoundAfterBody : public QObject
{
    Q_OBJECT
public:
    BoundAfterBody(QNetworkReply *reply, qint64 bytes) : QObject(reply), m_reply(reply), m_bytes(bytes) {}

public slots:
    void handedOver(qint64 position, const QByteArray &piece, bool atEnd, qint64 size)
    {
        if (!atEnd && position + piece.size() < size)
            return;
        m_reply->setReadBufferSize(m_bytes);
        deleteLater();
    }

private:
    QNetworkReply *m_reply;
    qint64 m_bytes;
};

} // namespace

void NetworkAccess::boundReadAhead(QNetworkReply *reply, qint64 bytes, qint64 bodyBytes)
{
    // Qt hands the bound to its network thread only once the request has started there; one given earlier is lost.
    // A request without a body starts within get(), head() or deleteResource(), so it takes the bound at once.
    switch (reply->operation()) {
    case QNetworkAccessManager::GetOperation:
    case QNetworkAccessManager::HeadOperation:
    case QNetworkAccessManager::DeleteOperation:
        reply->setReadBufferSize(bytes);
        return;
    default:
        break;
    }
    // One with a body, even an empty one, starts from the event queue, where this call follows that start. There an
    // empty body takes the bound at once: nothing goes out before it. Another waits for its body to be handed over.
    QMetaObject::invokeMethod(
        reply,
        [reply, bytes, bodyBytes] {
            if (bodyBytes > 0) {
                auto *watch = new BoundAfterBody(reply, bytes);
                if (QObject::connect(reply, SIGNAL(haveUploadData(qint64, QByteArray, bool, qint64)), watch,
                                     SLOT(handedOver(qint64, QByteArray, bool, qint64))))
                    return;
                delete watch; // a reply that hands its body over otherwise
            }
            reply->setReadBufferSize(bytes);
        },
        Qt::QueuedConnection);
}

} // namespace fd

#include "NetworkAccess.moc"
