#pragma once
// Secrets (passwords, tokens) by service and account, kept in the system keyring; never in a plain file.
// Every operation is asynchronous: the answer comes on the main thread, queued, after the call has returned, and
// is dropped when the given context object is gone. A keyring that does not answer in time counts as failed.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace fd {

class SecureStore
{
public:
    // The secret, or nothing when none is stored or no keyring answered.
    using ReadDone = std::function<void(std::optional<QString>)>;
    // Whether the keyring did what was asked (removing a secret that is not there counts as done).
    using WriteDone = std::function<void(bool)>;

    // Where secrets are kept. Answers each request at most once, from any thread, possibly late or never.
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual void read(const QString &service, const QString &account, ReadDone done) = 0;
        virtual void save(const QString &service, const QString &account, const QString &secret, WriteDone done) = 0;
        virtual void remove(const QString &service, const QString &account, WriteDone done) = 0;
    };

    // The process's store, created on first use.
    static SecureStore &instance();
    // Tests: keep secrets in this process's memory instead of the keyring.
    static void useMemoryBackend();
    // Whether the in-memory backend is in use.
    static bool usesMemoryBackend();
    // Tests: another backend (a keyring that answers late, say). The store takes it over.
    static void setBackend(std::unique_ptr<Backend> backend);
    // Time limit for one keyring operation, in milliseconds (about 2 s by default).
    static void setTimeoutMs(int ms);
    // Tests, at the process's end: stops the keyring's thread and waits for it (at most the given time), so no
    // thread is half-ended when the process checks its memory. The store does not work afterwards.
    static void endKeyringThreadForTesting(int waitMs);

    void read(const QString &service, const QString &account, QObject *context, ReadDone done);
    void save(const QString &service, const QString &account, const QString &secret, QObject *context = nullptr,
              WriteDone done = {});
    void remove(const QString &service, const QString &account, QObject *context = nullptr, WriteDone done = {});

private:
    SecureStore() = default;
};

} // namespace fd
