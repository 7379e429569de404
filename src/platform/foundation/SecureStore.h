#pragma once
// Secrets (passwords, tokens) by service and account, kept in the system keyring; never in a plain file.
#include <QString>
#include <optional>

namespace fd {

class SecureStore
{
public:
    // The process's store, created on first use.
    static SecureStore &instance();
    // Tests: keep secrets in this process's memory instead of the keyring (call before first use).
    static void useMemoryBackend();
    // Whether the in-memory backend is in use.
    static bool usesMemoryBackend();
    // Time limit for one keyring operation, in milliseconds (about 2 s by default).
    static void setTimeoutMs(int ms);

    // Saves the secret; answers false when no keyring answered in time or it refused.
    bool save(const QString &service, const QString &account, const QString &secret);
    // The secret, or nothing when none is stored or no keyring answered.
    std::optional<QString> read(const QString &service, const QString &account);
    // Deletes the secret; answers true when it is gone (also when there was none).
    bool remove(const QString &service, const QString &account);

private:
    SecureStore() = default;
};

} // namespace fd
