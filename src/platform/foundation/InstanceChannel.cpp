#include "platform/foundation/InstanceChannel.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/foundation/Files.h"

namespace fd {

namespace {

// A folder only this user can enter: a real folder (no link), the user's own, and 0700.
bool isPrivateFolder(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 0777) == 0700;
}

bool isSocketFile(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Whether a program answers on the socket: a connection is taken or queued. Never waits: a local connect
// answers at once.
bool someoneAnswers(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address {};
    if (encoded.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true; // cannot tell: leave the socket alone
    const int result = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    const int error = errno;
    ::close(fd);
    return result == 0 || error == EAGAIN || error == EINPROGRESS;
}

} // namespace

InstanceChannel::InstanceChannel(QObject *parent) : QObject(parent), m_peerUid(uint(::getuid())) {}

InstanceChannel::~InstanceChannel()
{
    release();
}

QString InstanceChannel::homeRefusal()
{
    return Files::homeRefusal();
}

bool InstanceChannel::claim()
{
    if (m_lockFd >= 0)
        return true;
    const QString name = serverName();
    if (name.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(name + QStringLiteral(".lock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // Held for the program's life; the system lets it go when the program ends, however it ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_lockFd = fd;
    return true;
}

void InstanceChannel::release()
{
    if (m_lockFd < 0)
        return;
    ::close(m_lockFd);
    m_lockFd = -1;
}

QString InstanceChannel::socketFolder(QString *refusal)
{
    if (const QString why = homeRefusal(); !why.isEmpty()) {
        if (refusal)
            *refusal = why;
        else
            qWarning().noquote() << "URL entry:" << why;
        return {};
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime))
        return QDir::cleanPath(runtime);
    // A folder of the user's own that nobody else may enter, as every folder of the home; another user's is not
    // used (see Files::makeDir).
    const QString folder = Files::makeDir(QDir(Files::homeDir()).filePath(QStringLiteral("run")), refusal);
    return isPrivateFolder(folder) ? folder : QString();
}

QString InstanceChannel::serverName()
{
    const QString folder = socketFolder();
    if (folder.isEmpty())
        return {};
    const QByteArray home = QDir(Files::homeDir()).canonicalPath().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16);
    return QDir(folder).filePath(QStringLiteral("tarn-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest)));
}

bool InstanceChannel::listen(std::function<bool(const QUrl &)> open, std::function<void()> activate)
{
    m_open = std::move(open);
    m_activate = std::move(activate);
    if (!m_server) {
        m_server = new QLocalServer(this);
        // No access options: with them Qt binds a temporary name and renames it over the name, so it would take
        // the name of a running program. The folder is the user's only; the file is made so below as well.
        m_server->setSocketOptions(QLocalServer::NoOptions);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = m_server->nextPendingConnection())
                serve(socket);
        });
    }
    if (m_server->isListening())
        return true;
    const QString name = serverName();
    if (name.isEmpty()) {
        qWarning() << "URL entry: no folder of the user's own for the socket";
        return false;
    }
    // Whoever holds the name serves; a socket left there is then a dead program's.
    if (!claim()) {
        qWarning() << "URL entry: another program runs for this home folder";
        return false;
    }
    const auto listenOwnerOnly = [this, &name] {
        if (!m_server->listen(name))
            return false;
        QFile::setPermissions(m_server->fullServerName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return true;
    };
    if (listenOwnerOnly())
        return true;
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // The name is freed only when nobody answers on it: a running program keeps its door.
        if (someoneAnswers(name)) {
            qWarning() << "URL entry: another program runs for this home folder";
            return false;
        }
        if (isSocketFile(name) && QFile::remove(name) && listenOwnerOnly())
            return true;
    }
    qWarning().noquote() << "URL entry: cannot listen on" << name << m_server->errorString();
    return false;
}

bool InstanceChannel::isListening() const
{
    return m_server && m_server->isListening();
}

void InstanceChannel::close()
{
    if (m_server)
        m_server->close(); // removes the socket file
    release();
}

QString InstanceChannel::fullServerName() const
{
    return isListening() ? m_server->fullServerName() : QString();
}

bool InstanceChannel::peerIsTrusted(const QLocalSocket *socket) const
{
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    const int fd = int(socket->socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return uint(credentials.uid) == m_peerUid;
}

void InstanceChannel::serve(QLocalSocket *socket)
{
    socket->setParent(this);
    if (!peerIsTrusted(socket)) {
        qWarning() << "URL entry: refused a connection of another user";
        socket->abort();
        socket->deleteLater();
        return;
    }
    // A line and its end, at most; more is refused whole.
    socket->setReadBufferSize(kMaxUrlBytes + 2);
    // A peer that says nothing useful is let go after a while.
    QTimer::singleShot(5000, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        const bool complete = socket->canReadLine();
        if (!complete && socket->bytesAvailable() <= kMaxUrlBytes)
            return; // the rest of the line is still to come
        const QByteArray raw = complete ? socket->readLine(kMaxUrlBytes + 2) : QByteArray();
        bool accepted = false;
        if (!raw.endsWith('\n')) {
            qWarning() << "URL entry: refused a line longer than" << kMaxUrlBytes << "bytes";
        } else if (const QByteArray line = raw.trimmed(); line == kActivation) {
            if (m_activate) {
                m_activate();
                accepted = true;
            }
        } else {
            const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
            if (url.isValid() && !url.scheme().isEmpty() && m_open)
                accepted = m_open(url);
            else
                qWarning() << "URL entry: not a URL";
        }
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
    const QByteArray line = url.isEmpty() ? QByteArray(kActivation) : url.toEncoded();
    connect(socket, &QLocalSocket::connected, socket, [this, socket, line, end] {
        // The URL may carry a payment's outcome: it goes to a program of this user only.
        if (!peerIsTrusted(socket)) {
            qWarning() << "URL entry: the socket's program is another user's";
            end(false);
            return;
        }
        socket->write(line + '\n');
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
    const QString name = serverName();
    if (name.isEmpty()) {
        QTimer::singleShot(0, socket, [end] { end(false); });
        return;
    }
    socket->connectToServer(name);
}

} // namespace fd

#include "moc_InstanceChannel.cpp"
