#include "platform/foundation/Files.h"

#include "platform/foundation/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimeZone>

#include <plist/plist.h>

#include <QDebug>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fd {

namespace {

const QFileDevice::Permissions kOwnerOnlyDir = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Folders the program makes under its home are owner-only (0700), each missing level: they hold cookies, pictures
// and the user's data.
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

// A property list of the Library (the city list is the largest, about 300 KB).
constexpr qint64 kMaxPropertyListBytes = 16 * 1024 * 1024;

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

QString Files::makeDir(const QString &path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    ensureDir(clean);
    // A folder an earlier version made for others to read is made owner-only.
    QFileInfo info(clean);
    if (info.isDir() && !info.isSymLink() && info.ownerId() == uint(::getuid())) {
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        if (info.permissions() & others)
            QFile::setPermissions(clean, kOwnerOnlyDir);
    }
    return QFileInfo(clean).isDir() ? clean : QString();
}

QString Files::libraryDir()
{
    return ensureDir(QDir(homeDir()).filePath("Library"));
}

QString Files::documentsDir()
{
    return ensureDir(QDir(homeDir()).filePath("Documents"));
}

QString Files::cachesDir()
{
    return ensureDir(QDir(libraryDir()).filePath("Caches"));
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
    ensureDir(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner-only (0600), also when an older copy was readable by others.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QByteArray> Files::readOwnFile(const QString &path, qint64 maxBytes)
{
    const QByteArray encoded = QFile::encodeName(path);
    // No link is followed and nothing waits (a pipe put in the file's place): what is opened is then checked.
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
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
