#pragma once
// A keyring stand-in kept in one file that several processes share: a test and the programs it starts (the
// test-only program of tests/support/program) see the same entries. Each operation reads, changes and rewrites the
// whole file under an exclusive lock on it and answers at once. Tests only: the program itself has no such backend.
#include <QList>
#include <QString>
#include <optional>

#include "platform/foundation/SecureStore.h"

namespace tarn::test {

class FileKeyring : public fd::SecureStore::Backend
{
public:
    // What the file may hold; a larger one counts as unreadable.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;
    // The environment variable that names the file to the test-only program.
    static constexpr const char *kFileVariable = "TARN_TEST_KEYRING_FILE";

    struct Entry
    {
        QString service;
        QString account;
        QString secret;
        bool operator==(const Entry &) const = default;
    };

    explicit FileKeyring(QString path);

    void read(const QString &service, const QString &account, fd::SecureStore::ReadDone done) override;
    void save(const QString &service, const QString &account, const QString &secret,
              fd::SecureStore::WriteDone done) override;
    void remove(const QString &service, const QString &account, fd::SecureStore::WriteDone done) override;

    // Every entry the file holds, in the order they were first saved; nothing when it cannot be read.
    QList<Entry> entries() const;
    // The secret of one entry, read at once.
    std::optional<QString> secret(const QString &service, const QString &account) const;
    // Saves at once; answers whether the file took it.
    bool put(const QString &service, const QString &account, const QString &secret);

private:
    QString m_path;
};

} // namespace tarn::test
