#include "platform/foundation/Files.h"

#include "platform/foundation/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTimeZone>

#include <plist/plist.h>

#include <QDebug>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <utility>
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

// A refusal is told once, however often the program meets it.
void tellOnce(const QString &line)
{
    static QMutex mutex;
    static QSet<QString> told;
    const QMutexLocker lock(&mutex);
    if (!told.contains(line)) {
        told.insert(line);
        qWarning().noquote() << line;
    }
}

// Tells, or hands to the caller who tells it in its own words.
void refuse(const QString &line, QString *refusal)
{
    if (refusal)
        *refusal = line;
    else
        tellOnce(line);
}

// A descriptor closed when it goes.
class OpenFd
{
public:
    explicit OpenFd(int fd = -1) : m_fd(fd) {}
    ~OpenFd() { reset(); }
    OpenFd(const OpenFd &) = delete;
    OpenFd &operator=(const OpenFd &) = delete;
    OpenFd(OpenFd &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    OpenFd &operator=(OpenFd &&other) noexcept
    {
        reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Where the link `name` in the folder `dir` leads, for the line that tells it was removed.
QString linkTarget(int dir, const QByteArray &name)
{
    char target[4096];
    const ssize_t n = ::readlinkat(dir, name.constData(), target, sizeof target - 1);
    return n > 0 ? QFile::decodeName(QByteArray(target, n)) : QStringLiteral("?");
}

// Why the home folder open as `fd` may not be used ("" when it may). Others who may write there could put their
// own files, links and folders in place of the program's: the home is made the user's alone (0700), so that what
// they may have left can no longer be reached by them; each of it is then refused or removed where it is met.
QString homeFolderRefusal(int fd, const QString &home)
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

// Opens the folder `name` in the folder `dir` (at `path`) as one of the user's own that nobody else may enter,
// made (0700) when missing. A link in its place is removed and a folder made instead (what the link led to is
// left as it was); a folder of the user's that is not owner-only (0700) is made so; a folder of another user, or
// anything else that is no folder, is refused: nothing of the program goes into it.
OpenFd openOwnFolder(int dir, const QString &path, const QByteArray &name, QString *refusal)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        OpenFd folder(::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder) {
            struct stat info {};
            if (::fstat(folder.get(), &info) != 0)
                break;
            if (info.st_uid != ::getuid()) {
                refuse(QStringLiteral("the folder %1 belongs to another user and is not used; nothing is kept "
                                      "there until it is removed")
                           .arg(path),
                       refusal);
                return OpenFd();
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
            const QString target = linkTarget(dir, name);
            if (::unlinkat(dir, name.constData(), 0) != 0)
                break;
            qWarning().noquote() << "removed the link" << path << "->" << target
                                 << "(a folder of the user's own takes its place; what it led to is left as it was)";
            continue;
        }
        refuse(QStringLiteral("%1 is no folder and is not used; nothing is kept there until it is removed").arg(path),
               refusal);
        return OpenFd();
    }
    refuse(QStringLiteral("the folder %1 cannot be had (%2)").arg(path, QString::fromLocal8Bit(std::strerror(errno))),
           refusal);
    return OpenFd();
}

// Opens the folder at the clean absolute `path` for the program to keep files in. Under the home folder, every
// level below the home is opened as openOwnFolder() says; outside it (a folder a test or a tool names), what
// exists above the folder is taken as it is, and the folder and the missing levels are opened so.
OpenFd openFolderToKeep(const QString &path, QString *refusal)
{
    const QString home = QDir::cleanPath(QFileInfo(Files::homeDir()).absoluteFilePath());
    QString anchor = home;
    if (path != home && !path.startsWith(home + QLatin1Char('/'))) {
        anchor = QFileInfo(path).absolutePath();
        while (!QFileInfo(anchor).isDir() && anchor != QFileInfo(anchor).absolutePath())
            anchor = QFileInfo(anchor).absolutePath();
    }
    OpenFd folder(::open(QFile::encodeName(anchor).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        refuse(QStringLiteral("the folder %1 cannot be had").arg(anchor), refusal);
        return OpenFd();
    }
    if (anchor == home) {
        if (const QString why = homeFolderRefusal(folder.get(), home); !why.isEmpty()) {
            refuse(why, refusal);
            return OpenFd();
        }
    }
    if (path == anchor)
        return folder;
    QString at = anchor == QLatin1String("/") ? QString() : anchor;
    for (const QString &level : path.mid(anchor.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at += QLatin1Char('/') + level;
        folder = openOwnFolder(folder.get(), at, QFile::encodeName(level), refusal);
        if (!folder)
            return OpenFd();
    }
    return folder;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Property-list dates count seconds from 2001-01-01 UTC.
const qint64 kPlistEpoch = 978307200;

QVariant toVariant(plist_t node)
{
    if (!node)
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t v = 0;
        plist_get_bool_val(node, &v);
        return bool(v);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        return qint64(v); // negative integers come back in two's complement
    }
    case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(node, &v);
        return v;
    }
    case PLIST_STRING: {
        char *s = nullptr;
        plist_get_string_val(node, &s);
        const QString text = s ? QString::fromUtf8(s) : QString("");
        std::free(s);
        return text;
    }
    case PLIST_DATA: {
        char *d = nullptr;
        uint64_t len = 0;
        plist_get_data_val(node, &d, &len);
        const QByteArray bytes(d ? d : "", d ? qsizetype(len) : 0);
        std::free(d);
        return bytes;
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        return QDateTime::fromMSecsSinceEpoch((kPlistEpoch + sec) * 1000 + usec / 1000, QTimeZone::utc());
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t n = plist_array_get_size(node);
        for (uint32_t i = 0; i < n; ++i)
            list.append(toVariant(plist_array_get_item(node, i)));
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            if (!key)
                break;
            map.insert(QString::fromUtf8(key), toVariant(value));
            std::free(key);
        }
        std::free(it);
        return map;
    }
    case PLIST_UID: {
        uint64_t v = 0;
        plist_get_uid_val(node, &v);
        return qint64(v);
    }
    default:
        return {};
    }
}

plist_t fromVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        return plist_new_data(b.constData(), uint64_t(b.size()));
    }
    case QMetaType::QDateTime: {
        const qint64 ms = value.toDateTime().toMSecsSinceEpoch() - kPlistEpoch * 1000;
        return plist_new_date(int32_t(ms / 1000), int32_t((ms % 1000) * 1000));
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        for (const QVariant &item : value.toList()) {
            plist_t child = fromVariant(item);
            if (!child) {
                plist_free(array);
                return nullptr;
            }
            plist_array_append_item(array, child);
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            plist_t child = fromVariant(it.value());
            if (!child) {
                plist_free(dict);
                return nullptr;
            }
            plist_dict_set_item(dict, it.key().toUtf8().constData(), child);
        }
        return dict;
    }
    default:
        return nullptr; // no property-list form (null, pointers, other types)
    }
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
    const OpenFd folder(::open(QFile::encodeName(home).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder ? homeFolderRefusal(folder.get(), home) : QStringLiteral("the home folder %1 cannot be had").arg(home);
}

QString Files::makeDir(const QString &path, QString *refusal)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return openFolderToKeep(clean, refusal) ? clean : QString();
}

namespace {

// A folder of the home by name, made as makeDir() says; its path also when it is refused (what is written there
// is then refused, and only the user's own files are read from it).
QString homeFolder(const QString &relative)
{
    const QString path = QDir(Files::homeDir()).filePath(relative);
    Files::makeDir(path);
    return path;
}

} // namespace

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

QString Files::resourcePath(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return {};
    const QString path = name.startsWith(QLatin1String(":/")) ? name : QStringLiteral(":/") + name;
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? path : QString();
}

QString Files::resourcePath(const QString &name, const QString &type)
{
    return resourcePath(type.isEmpty() ? name : name + QLatin1Char('.') + type);
}

QString Files::imagePath(const QString &name, const QString &bundle)
{
    if (name.isEmpty())
        return {};
    // Candidates: as given, then with ".png", then the "@2x" drawing of the same name.
    QString stem = name;
    if (stem.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        stem.chop(4);
    const bool hasScale = stem.endsWith(QLatin1String("@2x")) || stem.endsWith(QLatin1String("@3x"));
    QStringList names{name};
    if (stem.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) {
        // A JPEG keeps its own extension: "a.jpg" is drawn as "a@2x.jpg".
        const QString base = stem.chopped(4), ext = stem.right(4);
        names << base + "@2x" + ext << base + "@3x" + ext;
    }
    if (name != stem + ".png")
        names << stem + ".png";
    if (!hasScale)
        names << stem + "@2x.png" << stem + "@3x.png";
    else
        names << stem.left(stem.size() - 3) + ".png";
    QStringList folders{QStringLiteral("images")};
    if (!bundle.isEmpty())
        folders << bundle;
    for (const QString &folder : folders)
        for (const QString &candidate : names) {
            const QString path = resourcePath(folder + QLatin1Char('/') + candidate);
            if (!path.isEmpty())
                return path;
        }
    return {};
}

QString Files::propertyListPath(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return {};
    const QString file = name + QStringLiteral(".plist");
    const QString library = QDir(libraryDir()).filePath(file);
    if (QFileInfo(library).isFile())
        return library;
    return resourcePath(file);
}

QVariant Files::readPropertyList(const QString &name)
{
    const QString path = propertyListPath(name);
    if (path.isEmpty())
        return {};
    if (!path.startsWith(QLatin1String(":/"))) {
        const std::optional<QByteArray> bytes = readOwnFile(path, kMaxPropertyListBytes);
        return bytes ? parsePropertyList(*bytes) : QVariant();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parsePropertyList(file.read(kMaxPropertyListBytes));
}

QVariant Files::parsePropertyList(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return {};
    const QVariant value = toVariant(root);
    plist_free(root);
    return value;
}

QByteArray Files::propertyListXml(const QVariant &value)
{
    plist_t root = fromVariant(value);
    if (!root)
        return {};
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    plist_free(root);
    if (!xml)
        return {};
    const QByteArray bytes(xml, qsizetype(length));
    plist_to_xml_free(xml);
    return bytes;
}

bool Files::writeAtomically(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty())
        return false;
    const OpenFd folder = openFolderToKeep(QDir::cleanPath(info.absolutePath()), nullptr);
    if (!folder)
        return false;
    // The bytes go to a fresh file that only this write can have made, which then takes the name: whatever stood
    // there (a link, a file of another user) is replaced, never written through.
    QByteArray temporary;
    OpenFd file;
    for (int attempt = 0; attempt < 8 && !file; ++attempt) {
        temporary = '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        file.reset(::openat(folder.get(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            S_IRUSR | S_IWUSR));
        if (!file && errno != EEXIST)
            return false;
    }
    if (!file)
        return false;
    // Owner-only (0600) whatever the umask, and on the disk before it takes the name.
    bool written = ::fchmod(file.get(), S_IRUSR | S_IWUSR) == 0 && writeAll(file.get(), bytes)
                   && ::fsync(file.get()) == 0;
    file.reset();
    struct stat old {};
    QString replaced;
    if (written && ::fstatat(folder.get(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(old.st_mode))
            replaced = QStringLiteral("a link to %1; what it led to is left as it was").arg(linkTarget(folder.get(), name));
        else if (S_ISDIR(old.st_mode))
            written = false;
        else if (old.st_uid != ::getuid())
            replaced = QStringLiteral("a file of another user");
        else if (!S_ISREG(old.st_mode))
            replaced = QStringLiteral("no regular file");
        else if ((old.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            replaced = QStringLiteral("a file others could write");
    }
    if (!written || ::renameat(folder.get(), temporary.constData(), folder.get(), name.constData()) != 0) {
        ::unlinkat(folder.get(), temporary.constData(), 0);
        if (S_ISDIR(old.st_mode))
            tellOnce(QStringLiteral("not written: %1 is a folder").arg(path));
        return false;
    }
    if (!replaced.isEmpty())
        qWarning().noquote() << "replaced" << path << "(" + replaced + ") by a file of the user's own";
    return true;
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
