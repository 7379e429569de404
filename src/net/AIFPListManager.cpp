#include "net/AIFPListManager.h"

#include <optional>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Resources.h"

namespace {

// A name is one file below the folder; anything that would climb out or into a subfolder has no path.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String("..") && name != QLatin1String(".");
}

// A list of the Library or the bundle; the city list, the largest, is about 300 KB.
constexpr qint64 kMaxListBytes = 16 * 1024 * 1024;

// The bytes of a bundled resource, or of a file of the Library that is the user's own.
std::optional<QByteArray> readList(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    if (!path.startsWith(QLatin1String(":/")))
        return fd::Files::readOwnFile(path, kMaxListBytes);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(kMaxListBytes);
}

QVariant parseFile(const QString &path)
{
    const std::optional<QByteArray> bytes = readList(path);
    return bytes ? fd::PropertyList::parse(*bytes) : QVariant();
}

bool isContainer(const QVariant &data)
{
    const int type = data.typeId();
    return type == QMetaType::QVariantList || type == QMetaType::QVariantMap || type == QMetaType::QStringList;
}

} // namespace

AIFPListManager::AIFPListManager(const QString &fileName, bool isBundle)
    : m_fileName(fileName), m_isBundle(isBundle)
{
    m_listData = parseFile(isBundle ? bundlePath(fileName) : libraryPath(fileName));
}

AIFPListManager AIFPListManager::initWithFileNameAutoCreate(const QString &fileName)
{
    AIFPListManager manager;
    manager.m_fileName = fileName;
    manager.m_isBundle = false;
    const QString path = libraryPath(fileName);
    if (!path.isEmpty()) {
        if (!QFileInfo(path).exists())
            fd::Files::writeAtomically(path, QByteArray());
        manager.m_listData = parseFile(path);
    }
    return manager;
}

QString AIFPListManager::libraryPath(const QString &name)
{
    if (!isPlainName(name))
        return {};
    return QDir(fd::Files::libraryDir()).filePath(name + QStringLiteral(".plist"));
}

QString AIFPListManager::bundlePath(const QString &name)
{
    if (!isPlainName(name))
        return {};
    return fd::Resources::path(name, QStringLiteral("plist"));
}

bool AIFPListManager::isExistWithFileNameInLibrary(const QString &name) const
{
    const QString path = libraryPath(name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool AIFPListManager::isExistWithFileNameInBundle(const QString &name) const
{
    return !bundlePath(name).isEmpty();
}

QVariant AIFPListManager::loadDataWithFileName(const QString &name) const
{
    const QString path = isExistWithFileNameInLibrary(name) ? libraryPath(name) : bundlePath(name);
    return parseFile(path);
}

bool AIFPListManager::saveData(const QVariant &data, const QString &name) const
{
    if (!isContainer(data))
        return false;
    const QString path = libraryPath(name);
    if (path.isEmpty())
        return false;
    // Serialise before touching the file, and replace it atomically: a failure keeps the old file.
    const QByteArray xml = fd::PropertyList::xml(data);
    if (xml.isEmpty())
        return false;
    return fd::Files::writeAtomically(path, xml);
}

bool AIFPListManager::deletePlistFile(const QString &name) const
{
    if (!isExistWithFileNameInLibrary(name))
        return true;
    return QFile::remove(libraryPath(name));
}

bool AIFPListManager::save() const
{
    const QByteArray xml = fd::PropertyList::xml(m_listData);
    if (xml.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Error saving plist: %1")
                                    .arg(QStringLiteral("the data has no property-list form"));
        return false;
    }
    const QString path = libraryPath(m_fileName);
    return !path.isEmpty() && fd::Files::writeAtomically(path, xml);
}

bool AIFPListManager::saveString(const QString &text, const QString &name) const
{
    const QString path = libraryPath(name);
    if (path.isEmpty())
        return false;
    // The atomic write replaces the old file only once the new one is complete, so nothing is deleted first.
    return fd::Files::writeAtomically(path, text.toUtf8());
}

QString AIFPListManager::loadStringWithFileName(const QString &name) const
{
    if (!isExistWithFileNameInLibrary(name))
        return {};
    const std::optional<QByteArray> bytes = readList(libraryPath(name));
    if (!bytes)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        return {};
    if (text.isNull())
        text = QStringLiteral("");
    return text;
}
