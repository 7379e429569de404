#include "net/AIFUDIDGenerator.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/SecureStore.h"

AIFUDIDGenerator *AIFUDIDGenerator::sharedInstance()
{
    static AIFUDIDGenerator *generator = new AIFUDIDGenerator;
    return generator;
}

QVariantMap AIFUDIDGenerator::newSearchDictionary(const QString &identifier) const
{
    return QVariantMap{{"class", "genericPassword"},
                       {"service", QString::fromLatin1(kService)},
                       {"account", identifier.toUtf8()},
                       {"generic", identifier.toUtf8()}};
}

std::optional<QByteArray> AIFUDIDGenerator::searchKeychainCopyMatching(const QString &identifier)
{
    const std::optional<QString> secret = fd::SecureStore::instance().read(QString::fromLatin1(kService), identifier);
    if (!secret)
        return std::nullopt;
    return secret->toUtf8();
}

bool AIFUDIDGenerator::createKeychainValue(const QString &value, const QString &identifier)
{
    return fd::SecureStore::instance().save(QString::fromLatin1(kService), identifier, value);
}

bool AIFUDIDGenerator::updateKeychainValue(const QString &value, const QString &identifier)
{
    return fd::SecureStore::instance().save(QString::fromLatin1(kService), identifier, value);
}

void AIFUDIDGenerator::deleteKeychainValue(const QString &identifier)
{
    fd::SecureStore::instance().remove(QString::fromLatin1(kService), identifier);
}

void AIFUDIDGenerator::createPasteBoradValue(const QString &value, const QString &identifier)
{
    // An archived dictionary from the identifier to the text.
    const QJsonObject archive{{identifier, value}};
    fd::Pasteboard::named(QString::fromLatin1(kService))
        .setData(QString::fromLatin1(kPasteboardType), QJsonDocument(archive).toJson(QJsonDocument::Compact));
}

QString AIFUDIDGenerator::readPasteBoradforIdentifier(const QString &identifier)
{
    const QByteArray data =
        fd::Pasteboard::named(QString::fromLatin1(kService)).data(QString::fromLatin1(kPasteboardType));
    return QJsonDocument::fromJson(data).object().value(identifier).toString();
}

QString AIFUDIDGenerator::UDID()
{
    const QString identifier = QString::fromLatin1(kIdentifier);
    const std::optional<QByteArray> stored = searchKeychainCopyMatching(identifier);
    const QString value = stored ? QString::fromUtf8(*stored) : QString();
    if (!value.isEmpty())
        return value;
    return readPasteBoradforIdentifier(identifier);
}

void AIFUDIDGenerator::saveUDID(const QString &udid)
{
    const QString identifier = QString::fromLatin1(kIdentifier);
    const bool ok = searchKeychainCopyMatching(identifier) ? updateKeychainValue(udid, identifier)
                                                           : createKeychainValue(udid, identifier);
    if (!ok)
        createPasteBoradValue(udid, identifier);
}
