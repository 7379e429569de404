/*
 * Keeps secrets in a JSON file as an array of service, account and secret objects. Each operation
 * opens the file through LockedKeyringFile, which holds an exclusive flock for its lifetime. It
 * reads the whole file and, for writes, changes the list and rewrites the file before the lock
 * goes, so concurrent writers cannot lose each other's entries. The SecureStore callbacks run
 * synchronously, before read, save or remove returns. A file that cannot be opened, locked or
 * parsed counts as a failure rather than as an empty keyring.
 */
#include "support/FileKeyring.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace tarn::test {

namespace {

// The keyring file, open and locked for as long as this lives.
class LockedKeyringFile
{
public:
    explicit LockedKeyringFile(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        // A failed lock closes the descriptor and leaves m_fd at -1, which makes entries() and
        // write() report failure.
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~LockedKeyringFile()
    {
        if (m_fd >= 0)
            ::close(m_fd); // also lets the lock go
    }
    LockedKeyringFile(const LockedKeyringFile &) = delete;
    LockedKeyringFile &operator=(const LockedKeyringFile &) = delete;

    // The entries; nothing when the file cannot be read or is over its bound (an empty file holds none).
    std::optional<QList<FileKeyring::Entry>> entries() const
    {
        if (m_fd < 0)
            return std::nullopt;
        QByteArray bytes;
        char chunk[8192];
        for (;;) {
            // Reads at offset bytes.size() with pread, so the file position never matters and each
            // round appends the next chunk.
            const ssize_t got = ::pread(m_fd, chunk, sizeof chunk, bytes.size());
            if (got < 0)
                return std::nullopt;
            if (got == 0)
                break;
            bytes.append(chunk, got);
            // Checked after each chunk, so an oversized file is refused after reading at most one
            // chunk past the bound.
            if (bytes.size() > FileKeyring::kMaxFileBytes)
                return std::nullopt;
        }
        QList<FileKeyring::Entry> list;
        // A freshly created, empty file is a valid keyring with no entries, unlike text that does
        // not parse as a JSON array.
        if (bytes.isEmpty())
            return list;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        if (!doc.isArray())
            return std::nullopt;
        for (const QJsonValue &value : doc.array()) {
            const QJsonObject o = value.toObject();
            // An element that is not an object, or lacks a key, gives an entry with empty strings
            // rather than failing the read.
            list.append({o.value("service").toString(), o.value("account").toString(), o.value("secret").toString()});
        }
        return list;
    }
    bool write(const QList<FileKeyring::Entry> &list)
    {
        QJsonArray array;
        for (const FileKeyring::Entry &e : list)
            array.append(QJsonObject{{"service", e.service}, {"account", e.account}, {"secret", e.secret}});
        const QByteArray bytes = QJsonDocument(array).toJson(QJsonDocument::Compact);
        // Truncating first means a shorter list leaves no old bytes after the new JSON.
        if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0)
            return false;
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::pwrite(m_fd, bytes.constData() + done, size_t(bytes.size() - done), done);
            // pwrite may write only part, so the loop resumes at the offset reached. A zero or
            // negative result fails the write.
            if (put <= 0)
                return false;
            done += put;
        }
        return true;
    }

private:
    int m_fd;
};

// First match only: with duplicate pairs in the file, the later ones are never read or changed.
qsizetype entryIndex(const QList<FileKeyring::Entry> &list, const QString &service, const QString &account)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).service == service && list.at(i).account == account)
            return i;
    }
    return -1;
}

} // namespace

FileKeyring::FileKeyring(QString path) : m_path(std::move(path)) {}

void FileKeyring::read(const QString &service, const QString &account, fd::SecureStore::ReadDone done)
{
    done(secret(service, account));
}

void FileKeyring::save(const QString &service, const QString &account, const QString &secret,
                       fd::SecureStore::WriteDone done)
{
    done(put(service, account, secret));
}

void FileKeyring::remove(const QString &service, const QString &account, fd::SecureStore::WriteDone done)
{
    LockedKeyringFile file(m_path);
    std::optional<QList<Entry>> list = file.entries();
    if (!list) {
        done(false);
        return;
    }
    const qsizetype at = entryIndex(*list, service, account);
    // Removing an absent entry succeeds without rewriting the file.
    if (at < 0) {
        done(true);
        return;
    }
    list->removeAt(at);
    done(file.write(*list));
}

QList<FileKeyring::Entry> FileKeyring::entries() const
{
    // The lock lasts only for this read, and an unreadable file gives an empty list.
    return LockedKeyringFile(m_path).entries().value_or(QList<Entry>());
}

std::optional<QString> FileKeyring::secret(const QString &service, const QString &account) const
{
    const std::optional<QList<Entry>> list = LockedKeyringFile(m_path).entries();
    const qsizetype at = list ? entryIndex(*list, service, account) : -1;
    // Gives no value both for a missing entry and for an unreadable file.
    return at < 0 ? std::nullopt : std::optional<QString>(list->at(at).secret);
}

bool FileKeyring::put(const QString &service, const QString &account, const QString &secret)
{
    LockedKeyringFile file(m_path);
    std::optional<QList<Entry>> list = file.entries();
    if (!list)
        return false;
    const qsizetype at = entryIndex(*list, service, account);
    // A new pair is appended; an existing one keeps its place and gets the new secret.
    if (at < 0)
        list->append({service, account, secret});
    else
        (*list)[at].secret = secret;
    return file.write(*list);
}

} // namespace tarn::test
