#pragma once
// An identifier store: the secure store first (service "com.tarnApps"), the named pasteboard "com.tarnApps" as
// the fallback. Nothing in the system reaches it. The keyring is mirrored in memory: a write that the keyring
// refuses lands on the pasteboard when its answer comes.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <optional>

class AIFUDIDGenerator
{
public:
    static AIFUDIDGenerator *sharedInstance();

    // The stored identifier of "tarnAppsUDID": the secure store's, else the pasteboard's; "" when none.
    QString UDID();
    // Stores it in the secure store, or on the pasteboard when that fails.
    void saveUDID(const QString &udid);
    void deleteKeychainValue(const QString &identifier);

    // Store steps.
    QVariantMap newSearchDictionary(const QString &identifier) const;
    std::optional<QByteArray> searchKeychainCopyMatching(const QString &identifier);
    bool createKeychainValue(const QString &value, const QString &identifier);
    bool updateKeychainValue(const QString &value, const QString &identifier);
    void createPasteBoradValue(const QString &value, const QString &identifier);
    QString readPasteBoradforIdentifier(const QString &identifier);

    static constexpr const char *kIdentifier = "tarnAppsUDID";
    static constexpr const char *kService = "com.tarnApps";
    static constexpr const char *kPasteboardType = "tarnAppsContent";

private:
    AIFUDIDGenerator() = default;

    QHash<QString, QString> m_mirror; // what the keyring holds, as far as this run knows
    QSet<QString> m_asked;            // identifiers whose keyring entry has been asked for
    quint64 m_generation = 0;         // changes made in this run

};
