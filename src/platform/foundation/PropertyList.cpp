/*
 * Finds, reads, parses and writes property lists through libplist, converting its node trees to
 * QVariant values and back. path() prefers a file in the library folder over the compiled-in
 * resource. read() loads the bytes with a size cap and hands them to parse(), which converts the
 * tree with toVariant(). xml() goes the other way through fromVariant() and gives up on the whole
 * value when any part has no property-list form.
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Resources.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace fd {

namespace {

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
    // fromVariant() stores every integer as its unsigned bit pattern, so a stored -1 arrives as
    // 0xFFFFFFFFFFFFFFFF and this cast restores -1.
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
        // Sub-millisecond microseconds are dropped: sec 0, usec 500999 gives 978307200000 + 500
        // ms, that is 2001-01-01 00:00:00.500 UTC.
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
            // Past the last entry the iterator yields a null key; each key is the caller's to free
            // once copied.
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
        // Division truncates toward zero, so 1250 ms after the epoch gives sec 1, usec 250000, and
        // -1500 ms gives sec -1, usec -500000.
        const qint64 ms = value.toDateTime().toMSecsSinceEpoch() - kPlistEpoch * 1000;
        return plist_new_date(int32_t(ms / 1000), int32_t((ms % 1000) * 1000));
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        for (const QVariant &item : value.toList()) {
            plist_t child = fromVariant(item);
            // One item without a property-list form drops the whole container, and so every
            // enclosing one, leaving xml() empty rather than partial.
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

QString PropertyList::path(const QString &name)
{
    // Keeps the name inside the library folder and resource root: "a/b" and "../x" are refused,
    // and so is "a..b".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return {};
    const QString file = name + QStringLiteral(".plist");
    const QString library = QDir(Files::libraryDir()).filePath(file);
    if (QFileInfo(library).isFile())
        return library;
    return Resources::path(file);
}

QVariant PropertyList::read(const QString &name)
{
    const QString found = path(name);
    if (found.isEmpty())
        return {};
    // Resources start with ":/". Files on disk go through Files::readOwnFile with the cap, while a
    // resource is read directly and cut to its first kMaxBytes bytes.
    if (!found.startsWith(QLatin1String(":/"))) {
        const std::optional<QByteArray> bytes = Files::readOwnFile(found, kMaxBytes);
        return bytes ? parse(*bytes) : QVariant();
    }
    QFile file(found);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.read(kMaxBytes));
}

QVariant PropertyList::parse(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    // Success is judged by whether a root node came back, not by the call's return value.
    if (!root)
        return {};
    const QVariant value = toVariant(root);
    plist_free(root);
    return value;
}

QByteArray PropertyList::xml(const QVariant &value)
{
    plist_t root = fromVariant(value);
    if (!root)
        return {};
    char *xml = nullptr;
    uint32_t length = 0;
    // The text is copied into the QByteArray before libplist's own free function releases it.
    plist_to_xml(root, &xml, &length);
    plist_free(root);
    if (!xml)
        return {};
    const QByteArray bytes(xml, qsizetype(length));
    plist_to_xml_free(xml);
    return bytes;
}

} // namespace fd
