#include "platform/foundation/InstanceChannel.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/foundation/Descriptor.h"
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

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The socket folder, opened without following a link, when it still is the user's alone.
int openChannelFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || info.st_uid != ::getuid() || (info.st_mode & 0777) != 0700)) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

// The lock the program keeps: a regular file of the user's that only they may write, of this one name.
bool isSoundLock(const struct stat &info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & S_IRUSR) != 0
           && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && info.st_nlink == 1;
}

// A socket file of the user's: one of the program's, running or left by a program that ended.
bool isOwnSocket(const struct stat &info)
{
    return S_ISSOCK(info.st_mode) && info.st_uid == ::getuid();
}

QString channelLinkTarget(int dir, const QByteArray &name)
{
    char target[4096];
    const ssize_t n = ::readlinkat(dir, name.constData(), target, sizeof target - 1);
    return n > 0 ? QFile::decodeName(QByteArray(target, n)) : QStringLiteral("?");
}

// What stands at `name`, seen without following it, for the line that tells it was removed.
QString strangerText(int dir, const QByteArray &name, const struct stat &info)
{
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("a link to %1; what it led to is left as it was").arg(channelLinkTarget(dir, name));
    const bool folder = S_ISDIR(info.st_mode);
    if (info.st_uid != ::getuid())
        return folder ? QStringLiteral("a folder of another user") : QStringLiteral("a file of another user");
    if (folder)
        return QStringLiteral("a folder");
    if (!S_ISREG(info.st_mode) && !S_ISSOCK(info.st_mode))
        return QStringLiteral("no regular file");
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("a file others could write");
    if (info.st_nlink != 1)
        return QStringLiteral("a file that has other names too");
    return QStringLiteral("a file the program does not keep there");
}

// Removes what stands at `name` in the folder `dir` (a link itself, not what it leads to), with one line; answers
// "" when it is gone, else why it could not be removed.
QString removeStranger(int dir, const QString &folder, const QByteArray &name, const struct stat &info)
{
    const QString path = QDir(folder).filePath(QFile::decodeName(name));
    const QString what = strangerText(dir, name, info);
    if (::unlinkat(dir, name.constData(), S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT)
        return QStringLiteral("%1 (%2) cannot be removed: %3").arg(path, what, errorText(errno));
    qWarning().noquote() << "URL entry: removed" << path << "(" + what + ")";
    return {};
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

InstanceChannel::Claim InstanceChannel::refuse(const QString &why)
{
    m_refusal = why;
    return Claim::Failed;
}

InstanceChannel::Claim InstanceChannel::claim()
{
    if (m_lockFd >= 0)
        return Claim::Taken;
    m_refusal.clear();
    QString why;
    const QString folder = socketFolder(&why);
    if (folder.isEmpty())
        return refuse(why.isEmpty() ? QStringLiteral("no folder of the user's own for the socket") : why);
    const Descriptor dir(openChannelFolder(folder));
    if (!dir)
        return refuse(QStringLiteral("the folder %1 cannot be opened: %2").arg(folder, errorText(errno)));
    const QByteArray name = QFile::encodeName(QFileInfo(serverName()).fileName() + QStringLiteral(".lock"));
    const QString path = QDir(folder).filePath(QFile::decodeName(name));
    // A few looks: another start may put the name in order or make the lock between two of them.
    for (int look = 0; look < 4; ++look) {
        // Not through a link; a pipe or a device put there is not waited on and not made a terminal.
        Descriptor lock(::openat(dir.get(), name.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY
                                                                | O_CLOEXEC,
                                S_IRUSR | S_IWUSR));
        const int openError = lock ? 0 : errno;
        struct stat opened {};
        if (lock && ::fstat(lock.get(), &opened) == 0 && isSoundLock(opened)) {
            // Held for the program's life; the system lets it go when the program ends, however it ends.
            if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
                if (errno == EWOULDBLOCK)
                    return Claim::Held;
                return refuse(QStringLiteral("the lock %1 cannot be taken: %2").arg(path, errorText(errno)));
            }
            // Still the file of that name: what the lock holds is the name, not a file that lost it.
            struct stat named {};
            if (::fstatat(dir.get(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev
                && named.st_ino == opened.st_ino) {
                m_lockFd = lock.take();
                return Claim::Taken;
            }
            continue;
        }
        lock.reset();
        struct stat there {};
        if (::fstatat(dir.get(), name.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0 || isSoundLock(there)) {
            if (openError == 0 || openError == ELOOP || openError == EACCES || openError == EISDIR
                || openError == ENXIO)
                continue; // changed between the two looks
            return refuse(QStringLiteral("the lock %1 cannot be made: %2").arg(path, errorText(openError)));
        }
        // Something the program does not keep stands at the name. It is removed under the folder's own lock, taken
        // by each start that removes, and looked at again there: no start removes a lock another has just made.
        if (::flock(dir.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                return Claim::Held; // another start is at it now
            return refuse(QStringLiteral("the folder %1 cannot be locked: %2").arg(folder, errorText(errno)));
        }
        QString failed;
        if (::fstatat(dir.get(), name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !isSoundLock(there))
            failed = removeStranger(dir.get(), folder, name, there);
        ::flock(dir.get(), LOCK_UN);
        if (!failed.isEmpty())
            return refuse(failed);
    }
    return refuse(QStringLiteral("the lock %1 kept changing while it was taken").arg(path));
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

bool InstanceChannel::freeSocketName(const QString &folder, const QString &name)
{
    const Descriptor dir(openChannelFolder(folder));
    if (!dir) {
        m_refusal = QStringLiteral("the folder %1 cannot be opened: %2").arg(folder, errorText(errno));
        return false;
    }
    const QByteArray base = QFile::encodeName(QFileInfo(name).fileName());
    struct stat there {};
    if (::fstatat(dir.get(), base.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0)
        return true;
    if (!isOwnSocket(there)) {
        m_refusal = removeStranger(dir.get(), folder, base, there);
        return m_refusal.isEmpty();
    }
    // Whoever holds the lock serves: a socket of the user's is then a program's that ended, unless one still
    // answers on it (its lock was taken from it); a running program keeps its door.
    if (someoneAnswers(name)) {
        m_refusal = QStringLiteral("another program answers on %1 though this start holds the lock").arg(name);
        return false;
    }
    if (::unlinkat(dir.get(), base.constData(), 0) != 0 && errno != ENOENT) {
        m_refusal = QStringLiteral("the socket %1 left by a program that ended cannot be removed: %2")
                        .arg(name, errorText(errno));
        return false;
    }
    return true;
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
    m_refusal.clear();
    switch (claim()) {
    case Claim::Taken:
        break;
    case Claim::Held:
        m_refusal = QStringLiteral("another start of the program holds it");
        return false;
    case Claim::Failed:
        return false;
    }
    const QString name = serverName();
    // A holder that cannot listen lets the name go: a later start then claims it and runs, in place of asking a
    // door that will not open.
    if (name.isEmpty() || !freeSocketName(QFileInfo(name).absolutePath(), name)) {
        if (name.isEmpty())
            m_refusal = QStringLiteral("no folder of the user's own for the socket");
        release();
        return false;
    }
    if (!m_server->listen(name)) {
        m_refusal = QStringLiteral("cannot listen on %1: %2").arg(name, m_server->errorString());
        release();
        return false;
    }
    QFile::setPermissions(m_server->fullServerName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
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
    // Only a socket of the user's is asked, never what a link at its name leads to.
    const QString name = serverName();
    struct stat there {};
    if (name.isEmpty() || ::lstat(QFile::encodeName(name).constData(), &there) != 0 || !isOwnSocket(there)) {
        QTimer::singleShot(0, socket, [end] { end(false); });
        return;
    }
    socket->connectToServer(name);
}

} // namespace fd

#include "moc_InstanceChannel.cpp"
