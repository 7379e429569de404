#include "platform/foundation/InstanceChannel.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include "platform/foundation/Files.h"

namespace fd {

namespace {

// Whether the peer of a connected local socket runs as this process's user.
bool peerIsSameUser(const QLocalSocket *socket)
{
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    const int fd = int(socket->socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == getuid();
}

} // namespace

InstanceChannel::InstanceChannel(QObject *parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::serverName()
{
    const QByteArray home = QDir(Files::homeDir()).canonicalPath().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("tarn-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest));
}

bool InstanceChannel::listen(std::function<bool(const QUrl &)> open)
{
    m_open = std::move(open);
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption); // the socket file is the owner's only
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = m_server->nextPendingConnection())
                serve(socket);
        });
    }
    if (m_server->isListening())
        return true;
    const QString name = serverName();
    if (!m_server->listen(name)) {
        // Left behind by a program that ended without closing it (a running one would have taken the URL).
        QLocalServer::removeServer(name);
        if (!m_server->listen(name)) {
            qWarning().noquote() << "URL entry: cannot listen on" << name << m_server->errorString();
            return false;
        }
    }
    return true;
}

bool InstanceChannel::isListening() const
{
    return m_server && m_server->isListening();
}

QString InstanceChannel::fullServerName() const
{
    return isListening() ? m_server->fullServerName() : QString();
}

void InstanceChannel::serve(QLocalSocket *socket)
{
    socket->setParent(this);
    if (!peerIsSameUser(socket)) {
        qWarning() << "URL entry: refused a connection of another user";
        socket->abort();
        socket->deleteLater();
        return;
    }
    // A peer that says nothing useful is let go after a while.
    QTimer::singleShot(5000, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > kMaxUrlBytes) {
                socket->abort();
                socket->deleteLater();
            }
            return;
        }
        const QByteArray line = socket->readLine(kMaxUrlBytes + 2).trimmed();
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        bool accepted = false;
        if (url.isValid() && !url.scheme().isEmpty() && m_open)
            accepted = m_open(url);
        else
            qWarning() << "URL entry: not a URL";
        socket->write(accepted ? "1\n" : "0\n");
        socket->disconnectFromServer();
    });
}

void InstanceChannel::handOver(const QUrl &url, std::function<void(bool)> done, int timeoutMs)
{
    auto *socket = new QLocalSocket(this);
    auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
    auto end = [socket, finish](bool handed) {
        if (!*finish)
            return;
        auto callback = std::move(*finish);
        *finish = nullptr;
        socket->abort();
        socket->deleteLater();
        callback(handed);
    };
    connect(socket, &QLocalSocket::connected, socket, [socket, url] {
        socket->write(url.toEncoded() + '\n');
    });
    connect(socket, &QLocalSocket::readyRead, socket, [socket, end] {
        if (socket->canReadLine())
            end(true); // the running program has it, whatever its routing made of it
    });
    connect(socket, &QLocalSocket::errorOccurred, socket, [end](QLocalSocket::LocalSocketError) { end(false); });
    connect(socket, &QLocalSocket::disconnected, socket, [socket, end] {
        end(socket->canReadLine());
    });
    QTimer::singleShot(qMax(1, timeoutMs), socket, [end] { end(false); });
    socket->connectToServer(serverName());
}

} // namespace fd

#include "moc_InstanceChannel.cpp"
