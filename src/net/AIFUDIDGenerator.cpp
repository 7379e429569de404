/*
 * Keeps one identifier string per key in the platform secure store, with a named pasteboard as the
 * fallback. Reads go through an in-memory mirror that one asynchronous store read per identifier
 * fills, so the first lookup of a key finds nothing until the reply lands. Writes and deletes
 * change the mirror at once and bump a generation counter, so a slower earlier read cannot
 * overwrite them. A save the store reports as failed is written to the pasteboard as a one-entry
 * JSON object. UDID and saveUDID run these steps for the fixed identifier key.
 */
#include "net/AIFUDIDGenerator.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/SecureStore.h"

AIFUDIDGenerator *AIFUDIDGenerator::sharedInstance()
{
    // Created on first call and never deleted, so the store callbacks that capture this pointer
    // stay valid for the life of the process.
    static AIFUDIDGenerator *generator = new AIFUDIDGenerator;
    return generator;
}

QVariantMap AIFUDIDGenerator::newSearchDictionary(const QString &identifier) const
{
    // The identifier is stored as UTF-8 bytes under both the account and the generic key.
    return QVariantMap{{"class", "genericPassword"},
                       {"service", QString::fromLatin1(kService)},
                       {"account", identifier.toUtf8()},
                       {"generic", identifier.toUtf8()}};
}

// The keyring answers asynchronously: what it holds is mirrored in memory, read once on first use, and
// changes are written through in the background.
std::optional<QByteArray> AIFUDIDGenerator::searchKeychainCopyMatching(const QString &identifier)
{
    // Only the first lookup of an identifier asks the store. Later calls read the mirror alone,
    // and so do calls after a write or delete, because those also mark the identifier as asked.
    if (!m_asked.contains(identifier)) {
        m_asked.insert(identifier);
        // The generation at the time of asking: if a write or delete comes before the reply, the
        // counter has moved on and the reply is dropped.
        const quint64 generation = m_generation;
        fd::SecureStore::instance().read(QString::fromLatin1(kService), identifier, nullptr,
                                         [this, identifier, generation](std::optional<QString> secret) {
                                             if (m_generation == generation && secret)
                                                 m_mirror.insert(identifier, *secret);
                                         });
    }
    // Until the read's reply arrives the mirror has no entry, so the first call for an identifier
    // returns nullopt.
    const auto it = m_mirror.constFind(identifier);
    if (it == m_mirror.constEnd())
        return std::nullopt;
    return it->toUtf8();
}

bool AIFUDIDGenerator::createKeychainValue(const QString &value, const QString &identifier)
{
    return updateKeychainValue(value, identifier);
}

bool AIFUDIDGenerator::updateKeychainValue(const QString &value, const QString &identifier)
{
    // Bumping the generation drops any read still in flight, which would otherwise put the older
    // stored value back into the mirror.
    ++m_generation;
    m_asked.insert(identifier);
    m_mirror.insert(identifier, value);
    fd::SecureStore::instance().save(QString::fromLatin1(kService), identifier, value, nullptr,
                                     [this, value, identifier](bool saved) {
                                         // The pasteboard fallback runs later, from the store's
                                         // callback and only on a reported failure; the value
                                         // returned below does not wait for it.
                                         if (!saved)
                                             createPasteBoradValue(value, identifier);
                                     });
    return true;
}

void AIFUDIDGenerator::deleteKeychainValue(const QString &identifier)
{
    // Marking the identifier as asked keeps a later lookup from reading the store again, and the
    // new generation drops any read still pending.
    ++m_generation;
    m_asked.insert(identifier);
    m_mirror.remove(identifier);
    fd::SecureStore::instance().remove(QString::fromLatin1(kService), identifier);
}

void AIFUDIDGenerator::createPasteBoradValue(const QString &value, const QString &identifier)
{
    // An archived dictionary from the identifier to the text.
    const QJsonObject archive{{identifier, value}};
    // The pasteboard is named after the service, and each write replaces what that type held, so
    // it keeps one identifier at a time.
    fd::Pasteboard::named(QString::fromLatin1(kService))
        .setData(QString::fromLatin1(kPasteboardType), QJsonDocument(archive).toJson(QJsonDocument::Compact));
}

QString AIFUDIDGenerator::readPasteBoradforIdentifier(const QString &identifier)
{
    const QByteArray data =
        fd::Pasteboard::named(QString::fromLatin1(kService)).data(QString::fromLatin1(kPasteboardType));
    // Missing data, text that is not a JSON object, or an absent key all end as an empty string.
    return QJsonDocument::fromJson(data).object().value(identifier).toString();
}

QString AIFUDIDGenerator::UDID()
{
    const QString identifier = QString::fromLatin1(kIdentifier);
    const std::optional<QByteArray> stored = searchKeychainCopyMatching(identifier);
    // An empty stored value counts as none and falls through to the pasteboard.
    const QString value = stored ? QString::fromUtf8(*stored) : QString();
    if (!value.isEmpty())
        return value;
    return readPasteBoradforIdentifier(identifier);
}

void AIFUDIDGenerator::saveUDID(const QString &udid)
{
    const QString identifier = QString::fromLatin1(kIdentifier);
    // The mirror decides between update and create, so a call made before the first read has
    // returned takes the create path.
    const bool ok = searchKeychainCopyMatching(identifier) ? updateKeychainValue(udid, identifier)
                                                           : createKeychainValue(udid, identifier);
    if (!ok)
        createPasteBoradValue(udid, identifier);
}
