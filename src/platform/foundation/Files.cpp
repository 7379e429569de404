#include "platform/foundation/Files.h"

#include "platform/foundation/Descriptor.h"
#include "platform/foundation/OwnFolder.h"
#include "platform/foundation/Settings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPair>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fd {

namespace {

const QFileDevice::Permissions kOwnerOnlyDir = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The levels above the home folder (and above a folder outside it) are the person's choice: missing ones are made
// owner-only (0700), the rest taken as they are.
QString ensureDir(const QString &path)
{
    if (QFileInfo(path).isDir())
        return path;
    const QString parent = QFileInfo(path).absolutePath();
    if (parent != path)
        ensureDir(parent);
    QDir().mkdir(path, kOwnerOnlyDir);
    return path;
}

// A folder of the home by name, made as makeDir() says; its path also when it is refused (what is written there
// is then refused, and only the user's own files are read from it).
QString homeFolder(const QString &relative)
{
    const QString path = QDir(Files::homeDir()).filePath(relative);
    Files::makeDir(path);
    return path;
}

} // namespace

QString Files::homeDir()
{
    QString home = Settings::value("TARN_HOME");
    if (home.isEmpty())
        home = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (home.isEmpty())
        home = QDir::home().filePath(".tarn");
    return ensureDir(QDir::cleanPath(home));
}

QString Files::homeRefusal()
{
    const QString home = homeDir();
    const Descriptor folder(::open(QFile::encodeName(home).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder ? OwnFolder::homeRefusal(folder.get(), home)
                  : QStringLiteral("the home folder %1 cannot be had").arg(home);
}

QString Files::makeDir(const QString &path, QString *refusal)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return OwnFolder::open(clean, refusal) ? clean : QString();
}

QString Files::libraryDir()
{
    return homeFolder(QStringLiteral("Library"));
}

QString Files::documentsDir()
{
    return homeFolder(QStringLiteral("Documents"));
}

QString Files::cachesDir()
{
    return homeFolder(QStringLiteral("Library/Caches"));
}

namespace {

// Where a write failed, with the system's reason.
QString failedAt(const char *step)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// The name of a write's new file beside `name` until it takes that name: ".<name>.<random>", the random part a
// 64-bit number in 13 base-36 digits.
QByteArray temporaryName(const QByteArray &name)
{
    const QByteArray random = QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    return '.' + name + '.' + random.rightJustified(13, '0');
}

// The names of the files the program writes in each folder (by the folder's device and inode), as this process
// has written them: the new files of these alone are the program's; a name of that form beside any other name is
// the user's. At most kMaxKeptNames a folder are kept in mind (a cache's pictures, say); the one being written
// always is.
class KeptNames
{
public:
    static constexpr qsizetype kMaxKeptNames = 4096;

    // Notes `name` as kept in the folder; answers the folder's kept names.
    QSet<QByteArray> keep(const struct stat &folder, const QByteArray &name)
    {
        const QMutexLocker lock(&m_mutex);
        QSet<QByteArray> &names = m_names[qMakePair(quint64(folder.st_dev), quint64(folder.st_ino))];
        if (names.size() < kMaxKeptNames)
            names.insert(name);
        QSet<QByteArray> kept = names;
        kept.insert(name);
        return kept;
    }

private:
    QMutex m_mutex;
    QHash<QPair<quint64, quint64>, QSet<QByteArray>> m_names;
};

KeptNames &keptNames()
{
    static KeptNames names;
    return names;
}

// The name whose write's new file `entry` would be, when it has that form: ".<name>.<random>". Earlier versions did
// not pad the random part: 10 to 13 digits are taken (fewer come once in 200 000 writes).
std::optional<QByteArray> temporaryOf(std::string_view entry)
{
    const size_t dot = entry.rfind('.');
    if (entry.empty() || entry.front() != '.' || dot == std::string_view::npos || dot < 2)
        return std::nullopt;
    const std::string_view random = entry.substr(dot + 1);
    const bool digits = random.size() >= 10 && random.size() <= 13
                        && std::all_of(random.begin(), random.end(), [](char c) {
                               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
                           });
    return digits ? std::optional(QByteArray(entry.data() + 1, qsizetype(dot - 1))) : std::nullopt;
}

// Removes from the folder the new files of writes that never gave them their names (the program ended between
// the two): only names of that form beside a name the program keeps there (`kept`), such as ".UserDefaults.json.
// <random>", never ".notes.txt.<random>"; and only regular files of the user's own that nobody else may read or
// write, as each write makes them; no link is followed. A write still under way holds a lock on its file, so its
// file is left to it.
void removeLeftovers(int folder, const QSet<QByteArray> &kept)
{
    // A descriptor of its own: reading a folder moves the offset of the descriptor read.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR *dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    const auto isLeftover = [](const struct stat &info) {
        return S_ISREG(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 07177) == 0;
    };
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN)
            continue;
        const std::optional<QByteArray> of = temporaryOf(entry->d_name);
        if (!of || !kept.contains(*of))
            continue;
        struct stat named {}, opened {};
        if (::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !isLeftover(named))
            continue;
        const Descriptor file(::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!file || ::fstat(file.get(), &opened) != 0 || !isLeftover(opened) || opened.st_ino != named.st_ino
            || opened.st_dev != named.st_dev || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Still that file under that name once locked: a write that made it has ended.
        if (::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino
            && named.st_dev == opened.st_dev)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

// Takes the lock of the new file `temporary` open as `file`, and answers whether it still has its name: the
// clean-up of another write may have taken it between its making and the lock, and then removes it. A file
// system without such locks makes no clean-up either.
bool holdsNewFile(int folder, const QByteArray &temporary, int file)
{
    if (::flock(file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    struct stat made {}, named {};
    return ::fstat(file, &made) == 0 && ::fstatat(folder, temporary.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
           && made.st_ino == named.st_ino && made.st_dev == named.st_dev;
}

// Whether the file `name` is a regular file of the user's own, owner-only, that holds exactly `bytes`: then it
// is not written again. No link is followed.
bool holdsAlready(int folder, const QByteArray &name, const QByteArray &bytes)
{
    const Descriptor file(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 07777) != (S_IRUSR | S_IWUSR) || info.st_nlink != 1 || info.st_size != bytes.size())
        return false;
    // One byte more than the size told, to see that it did not grow meanwhile.
    QByteArray held(bytes.size() + 1, Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        const ssize_t n = ::read(file.get(), held.data() + done, size_t(held.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
        if (done == held.size())
            return false;
    }
    return done == bytes.size() && std::equal(bytes.begin(), bytes.end(), held.begin());
}

// What a write met: nothing when the file holds the bytes, else why not.
struct Outcome
{
    QString cause;
    // The folder was refused: the cause is makeDir()'s refusal, told as it tells it.
    bool folderRefused = false;
};

Outcome writeFile(const QString &path, const QByteArray &bytes, Files::Durability durability)
{
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty())
        return {QStringLiteral("the path names no file")};
    QString refusal;
    const Descriptor folder = OwnFolder::open(QDir::cleanPath(info.absolutePath()), &refusal);
    if (!folder)
        return {refusal, true};
    struct stat folderInfo {};
    if (::fstat(folder.get(), &folderInfo) == 0)
        removeLeftovers(folder.get(), keptNames().keep(folderInfo, name));
    if (holdsAlready(folder.get(), name, bytes))
        return {};
    // The bytes go to a fresh file that only this write can have made, which then takes the name: whatever stood
    // there (a link, a file of another user) is replaced, never written through. Its lock keeps the clean-up of
    // another write from taking it until it has its name.
    QByteArray temporary;
    Descriptor file;
    for (int attempt = 0; attempt < 8 && !file; ++attempt) {
        temporary = temporaryName(name);
        file.reset(::openat(folder.get(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            S_IRUSR | S_IWUSR));
        if (!file && errno != EEXIST)
            return {failedAt("making a new file in its folder")};
        if (file && !holdsNewFile(folder.get(), temporary, file.get()))
            file.reset();
    }
    if (!file)
        return {QStringLiteral("making a new file in its folder: every name tried was taken")};
    // Owner-only (0600) whatever the umask, and on the disk before it takes the name.
    Outcome failed;
    if (::fchmod(file.get(), S_IRUSR | S_IWUSR) != 0)
        failed.cause = failedAt("making the new file owner-only");
    else if (!writeAll(file.get(), bytes))
        failed.cause = failedAt("writing the new file");
    else if (::fsync(file.get()) != 0)
        failed.cause = failedAt("syncing the new file to the disk");
    struct stat old {};
    QString replaced;
    if (failed.cause.isEmpty() && ::fstatat(folder.get(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(old.st_mode))
            replaced = QStringLiteral("a link to %1; what it led to is left as it was")
                           .arg(OwnFolder::linkTarget(folder.get(), name));
        else if (S_ISDIR(old.st_mode))
            failed.cause = QStringLiteral("a folder stands at its name");
        else if (old.st_uid != ::getuid())
            replaced = QStringLiteral("a file of another user");
        else if (!S_ISREG(old.st_mode))
            replaced = QStringLiteral("no regular file");
        else if ((old.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            replaced = QStringLiteral("a file others could write");
    }
    if (failed.cause.isEmpty() && ::renameat(folder.get(), temporary.constData(), folder.get(), name.constData()) != 0)
        failed.cause = failedAt("giving the new file its name");
    if (!failed.cause.isEmpty()) {
        ::unlinkat(folder.get(), temporary.constData(), 0);
        return failed;
    }
    file.reset();
    if (!replaced.isEmpty())
        qWarning().noquote() << "replaced" << path << "(" + replaced + ") by a file of the user's own";
    // The folder holds the new name: synced, so that after a power cut the old file cannot come back.
    if (durability == Files::Durability::State && ::fsync(folder.get()) != 0)
        return {failedAt("syncing its folder to the disk")};
    return {};
}

// The cause last told for each file that could not be written, so that a line is said once per cause.
class ToldFailures
{
public:
    // Answers whether the cause is new for the file (then it is to be told).
    bool note(const QString &path, const QString &cause)
    {
        const QMutexLocker lock(&m_mutex);
        const auto it = m_told.constFind(path);
        if (it != m_told.constEnd() && *it == cause)
            return false;
        m_told.insert(path, cause);
        return true;
    }
    void forget(const QString &path)
    {
        const QMutexLocker lock(&m_mutex);
        m_told.remove(path);
    }

private:
    QMutex m_mutex;
    QHash<QString, QString> m_told;
};

ToldFailures &toldFailures()
{
    static ToldFailures told;
    return told;
}

} // namespace

bool Files::writeAtomically(const QString &path, const QByteArray &bytes, Durability durability, QString *failure)
{
    const Outcome outcome = writeFile(path, bytes, durability);
    if (outcome.cause.isEmpty()) {
        toldFailures().forget(path);
        return true;
    }
    if (failure)
        *failure = outcome.cause;
    else if (toldFailures().note(path, outcome.cause)) {
        if (outcome.folderRefused)
            OwnFolder::tellOnce(outcome.cause);
        else
            qWarning().noquote() << "not written:" << path << "(" + outcome.cause + ")";
    }
    return false;
}

std::optional<QByteArray> Files::readOwnFile(const QString &path, qint64 maxBytes)
{
    const QByteArray encoded = QFile::encodeName(path);
    // No link is followed and nothing waits (a pipe put in the file's place): what is opened is then checked.
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ELOOP)
            qWarning().noquote() << "not read:" << path << "(a link, which is not followed)";
        else if (errno != ENOENT)
            qWarning().noquote() << "not read:" << path << "(no file of this user's, or unreadable)";
        return std::nullopt;
    }
    struct stat info {};
    QString refusal;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        refusal = QStringLiteral("no regular file");
    else if (info.st_uid != ::getuid())
        refusal = QStringLiteral("it belongs to another user");
    else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        refusal = QStringLiteral("others may write it");
    else if (info.st_size > maxBytes)
        refusal = QStringLiteral("larger than %1 bytes").arg(maxBytes);
    if (!refusal.isEmpty()) {
        ::close(fd);
        qWarning().noquote() << "not read:" << path << "(" + refusal + ")";
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            qWarning().noquote() << "not read:" << path << "(read failed)";
            return std::nullopt;
        }
        if (n == 0)
            break;
        if (bytes.size() + n > maxBytes) { // grew while being read
            ::close(fd);
            qWarning().noquote() << "not read:" << path << "(larger than" << maxBytes << "bytes)";
            return std::nullopt;
        }
        bytes.append(buffer, n);
    }
    ::close(fd);
    return bytes;
}

} // namespace fd
