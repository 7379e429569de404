#include "platform/foundation/NetworkAccess.h"

#include "platform/foundation/CookieStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>
#include <QNetworkReply>
#include <QThread>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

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

// The signal with which Qt's HTTP reply hands each piece of a request's body to its network thread. It is Qt's own,
// not part of its API: a test holds it to the Qt the program is built with.
constexpr char kHandOverSignature[] = "haveUploadData(qint64,QByteArray,bool,qint64)";

// Gives a request its bound as Qt hands the last piece of its body to the network thread: the bound follows the
// body there at once, before the thread can read anything more. Given before the body went out, Qt now and then
// closes the kept-alive connection after the answer; given when Qt reports the request sent, it comes only after a
// turn of the main thread, and an answer that comes meanwhile, while the main thread is busy, is read without limit.
// One watch serves every request of the main thread with the same bound; it lives for the process.
class BoundAfterBody : public QObject
{
    Q_OBJECT
public:
    explicit BoundAfterBody(qint64 bytes, QObject *parent = nullptr) : QObject(parent), m_bytes(bytes) {}
    qint64 bytes() const { return m_bytes; }

    static int slotIndex()
    {
        static const int index = staticMetaObject.indexOfSlot("handedOver(qint64,QByteArray,bool,qint64)");
        return index;
    }

public slots:
    void handedOver(qint64 position, const QByteArray &piece, bool atEnd, qint64 size);

private:
    const qint64 m_bytes;
};

// The hand-over signal of a kind of reply, looked up once per kind: its index, or -1 where the kind has none that
// the watch takes. Connected by index, a request costs no signature's text.
int handOverSignal(const QMetaObject *kind)
{
    static std::mutex lock;
    static std::vector<std::pair<const QMetaObject *, int>> known; // a few kinds for the process
    const std::lock_guard guard(lock);
    for (const auto &[k, index] : known)
        if (k == kind)
            return index;
    int index = kind->indexOfSignal(kHandOverSignature);
    if (index >= 0
        && !QMetaObject::checkConnectArgs(kind->method(index),
                                          BoundAfterBody::staticMetaObject.method(BoundAfterBody::slotIndex())))
        index = -1;
    known.emplace_back(kind, index);
    return index;
}

void BoundAfterBody::handedOver(qint64 position, const QByteArray &piece, bool atEnd, qint64 size)
{
    if (!atEnd && position + piece.size() < size)
        return;
    auto *reply = static_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    reply->setReadBufferSize(m_bytes);
    // Once per request: Qt hands the body over again only to send the request anew, and the bound is there.
    QMetaObject::disconnectOne(reply, handOverSignal(reply->metaObject()), this, slotIndex());
    if (parent() == reply)
        deleteLater();
}

// The watch for `bytes` on the main thread, or nothing when another thread asks or too many bounds are in use.
BoundAfterBody *sharedWatch(qint64 bytes)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    // Plain pointers: the watches stay reachable until the process ends.
    static BoundAfterBody *watches[8] = {};
    for (BoundAfterBody *&watch : watches) {
        if (!watch)
            watch = new BoundAfterBody(bytes);
        if (watch->bytes() == bytes)
            return watch;
    }
    return nullptr;
}

void watchBody(QNetworkReply *reply, qint64 bytes)
{
    const int signal = handOverSignal(reply->metaObject());
    if (signal < 0) {
        // A reply that hands its body over otherwise takes the bound now, before its body: bounded from the first
        // byte, though Qt may then close a kept-alive connection after the answer.
        static std::atomic<bool> told{false};
        if (!told.exchange(true))
            qWarning().nospace() << "NetworkAccess: " << reply->metaObject()->className() << " has no signal "
                                 << kHandOverSignature
                                 << "; a request with a body takes its read-ahead bound before its body goes out";
        reply->setReadBufferSize(bytes);
        return;
    }
    BoundAfterBody *watch = sharedWatch(bytes);
    if (!watch)
        watch = new BoundAfterBody(bytes, reply);
    QMetaObject::connect(reply, signal, watch, BoundAfterBody::slotIndex(), Qt::DirectConnection);
}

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
    // empty body takes the bound at once: nothing goes out before it. Another waits for its body to be handed over,
    // watched from after Qt's own hand-over, so that the bound follows the last piece.
    QMetaObject::invokeMethod(
        reply,
        [reply, bytes, bodyBytes] {
            if (bodyBytes > 0)
                watchBody(reply, bytes);
            else
                reply->setReadBufferSize(bytes);
        },
        Qt::QueuedConnection);
}

} // namespace fd

#include "NetworkAccess.moc"
