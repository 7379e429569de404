#include "platform/foundation/OwnFolder.h"

#include "platform/foundation/Files.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fd {

namespace {

// Tells, or hands to the caller who tells it in its own words.
void refuse(const QString &line, QString *refusal)
{
    if (refusal)
        *refusal = line;
    else
        OwnFolder::tellOnce(line);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Opens the folder `name` in the folder `dir` (at `path`) as one of the user's own that nobody else may enter,
// made (0700) when missing. A link in its place is removed and a folder made instead (what the link led to is
// left as it was); a folder of the user's that is not owner-only (0700) is made so; a folder of another user, or
// anything else that is no folder, is refused: nothing of the program goes into it.
Descriptor openOwnFolder(int dir, const QString &path, const QByteArray &name, QString *refusal)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        Descriptor folder(::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder) {
            struct stat info {};
            if (::fstat(folder.get(), &info) != 0)
                break;
            if (info.st_uid != ::getuid()) {
                refuse(QStringLiteral("the folder %1 belongs to another user and is not used; nothing is kept "
                                      "there until it is removed")
                           .arg(path),
                       refusal);
                return Descriptor();
            }
            if ((info.st_mode & 0777) != S_IRWXU && ::fchmod(folder.get(), S_IRWXU) != 0)
                break;
            if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
                qWarning().noquote() << "the folder" << path
                                     << "could be written by other users; it is the user's alone now (0700)";
            return folder;
        }
        if (errno == ENOENT) {
            if (::mkdirat(dir, name.constData(), S_IRWXU) != 0 && errno != EEXIST)
                break;
            continue;
        }
        struct stat info {};
        if (::fstatat(dir, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
            const QString target = OwnFolder::linkTarget(dir, name);
            if (::unlinkat(dir, name.constData(), 0) != 0)
                break;
            qWarning().noquote() << "removed the link" << path << "->" << target
                                 << "(a folder of the user's own takes its place; what it led to is left as it was)";
            continue;
        }
        refuse(QStringLiteral("%1 is no folder and is not used; nothing is kept there until it is removed").arg(path),
               refusal);
        return Descriptor();
    }
    refuse(QStringLiteral("the folder %1 cannot be had (%2)").arg(path, systemError()), refusal);
    return Descriptor();
}

} // namespace

// Under the home folder every level below the home is opened as openOwnFolder() says; outside it, from the deepest
// level that exists on.
Descriptor OwnFolder::open(const QString &path, QString *refusal)
{
    const QString home = QDir::cleanPath(QFileInfo(Files::homeDir()).absoluteFilePath());
    QString anchor = home;
    if (path != home && !path.startsWith(home + QLatin1Char('/'))) {
        anchor = QFileInfo(path).absolutePath();
        while (!QFileInfo(anchor).isDir() && anchor != QFileInfo(anchor).absolutePath())
            anchor = QFileInfo(anchor).absolutePath();
    }
    Descriptor folder(::open(QFile::encodeName(anchor).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        refuse(QStringLiteral("the folder %1 cannot be had (%2)").arg(anchor, systemError()), refusal);
        return Descriptor();
    }
    if (anchor == home) {
        if (const QString why = homeRefusal(folder.get(), home); !why.isEmpty()) {
            refuse(why, refusal);
            return Descriptor();
        }
    }
    if (path == anchor)
        return folder;
    QString at = anchor == QLatin1String("/") ? QString() : anchor;
    for (const QString &level : path.mid(anchor.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at += QLatin1Char('/') + level;
        folder = openOwnFolder(folder.get(), at, QFile::encodeName(level), refusal);
        if (!folder)
            return Descriptor();
    }
    return folder;
}

// Others who may write the home could put their own files, links and folders in place of the program's: the home is
// made the user's alone (0700), so that what they may have left can no longer be reached by them; each of it is
// then refused or removed where it is met.
QString OwnFolder::homeRefusal(int fd, const QString &home)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return QStringLiteral("the home folder %1 cannot be had").arg(home);
    if (info.st_uid != ::getuid())
        return QStringLiteral("the home folder %1 (TARN_HOME) belongs to another user; set TARN_HOME to a folder of "
                              "your own")
            .arg(home);
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        if (::fchmod(fd, S_IRWXU) != 0)
            return QStringLiteral("the home folder %1 (TARN_HOME) may be written by other users and cannot be made "
                                  "the user's only; make it so (chmod 700)")
                .arg(home);
        qWarning().noquote() << "the home folder" << home
                             << "could be written by other users; it is the user's alone now (0700)";
    }
    return {};
}

QString OwnFolder::linkTarget(int dir, const QByteArray &name)
{
    char target[4096];
    const ssize_t n = ::readlinkat(dir, name.constData(), target, sizeof target - 1);
    return n > 0 ? QFile::decodeName(QByteArray(target, n)) : QStringLiteral("?");
}

void OwnFolder::tellOnce(const QString &line)
{
    static QMutex mutex;
    static QSet<QString> told;
    const QMutexLocker lock(&mutex);
    if (!told.contains(line)) {
        told.insert(line);
        qWarning().noquote() << line;
    }
}

} // namespace fd
