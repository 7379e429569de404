#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/MainQueue.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QThread>

namespace fd {

UserDefaults &UserDefaults::standard()
{
    static UserDefaults *defaults = new UserDefaults(QDir(Files::homeDir()).filePath("UserDefaults.json"));
    return *defaults;
}

UserDefaults::UserDefaults(const QString &filePath) : m_path(filePath)
{
    load();
}

UserDefaults::~UserDefaults()
{
    if (m_unwritten)
        synchronize();
}

void UserDefaults::load()
{
    // Only the user's own file (it names the account and the settings).
    const std::optional<QByteArray> bytes = Files::readOwnFile(m_path, kMaxFileBytes);
    if (!bytes)
        return;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning() << "user defaults: unreadable file" << m_path << error.errorString();
        return;
    }
    m_values = doc.object().toVariantMap();
}

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        remove(key);
        return;
    }
    // Keep what the file will hold, so a value reads back the same before and after a restart.
    m_values.insert(key, QJsonValue::fromVariant(value).toVariant());
    changed();
}

QVariant UserDefaults::value(const QString &key) const
{
    return m_values.value(key);
}

QString UserDefaults::string(const QString &key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() == QMetaType::Double) {
        // A whole number read back from JSON is a double; show it without a fraction.
        const double d = v.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
    }
    return v.canConvert<QString>() ? v.toString() : QString();
}

qint64 UserDefaults::integer(const QString &key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() == QMetaType::Double)
        return qint64(v.toDouble());
    return v.toLongLong();
}

double UserDefaults::number(const QString &key) const
{
    return m_values.value(key).toDouble();
}

bool UserDefaults::boolean(const QString &key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == "1" || s == "true" || s == "yes";
    }
    return v.toBool();
}

QVariantList UserDefaults::list(const QString &key) const
{
    const QVariant v = m_values.value(key);
    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

QVariantMap UserDefaults::map(const QString &key) const
{
    const QVariant v = m_values.value(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

bool UserDefaults::contains(const QString &key) const
{
    return m_values.contains(key);
}

void UserDefaults::remove(const QString &key)
{
    if (m_values.remove(key) > 0)
        changed();
}

void UserDefaults::changed()
{
    // Outside a running event loop of the main thread a queued write might never run: written now.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !MainQueue::isMainThread() || QThread::currentThread()->loopLevel() == 0) {
        synchronize();
        return;
    }
    if (m_unwritten)
        return;
    m_unwritten = true;
    if (!m_writer) {
        m_writer = std::make_unique<QObject>();
        // The loop that ends takes no queued write with it.
        QObject::connect(app, &QCoreApplication::aboutToQuit, m_writer.get(), [this] {
            if (m_unwritten)
                synchronize();
        });
    }
    MainQueue::async(m_writer.get(), [this] {
        if (m_unwritten)
            synchronize();
    });
}

bool UserDefaults::synchronize()
{
    m_unwritten = false;
    const QByteArray bytes = QJsonDocument(QJsonObject::fromVariantMap(m_values)).toJson(QJsonDocument::Indented);
    // A failure is told by the write, with its cause; the same bytes are not written again.
    return Files::writeAtomically(m_path, bytes);
}

QVariantMap UserDefaults::dictionaryRepresentation() const
{
    return m_values;
}

QString UserDefaults::filePath() const
{
    return m_path;
}

} // namespace fd
