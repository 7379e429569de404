#include "platform/foundation/SecureStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <atomic>

namespace fd {

namespace {

std::atomic<int> g_timeoutMs{2000};

QString memoryKey(const QString &service, const QString &account)
{
    return service + QChar(0x1f) + account;
}

class MemoryBackend : public SecureStore::Backend
{
public:
    void read(const QString &service, const QString &account, SecureStore::ReadDone done) override
    {
        const auto it = m_store.constFind(memoryKey(service, account));
        done(it == m_store.constEnd() ? std::nullopt : std::optional<QString>(*it));
    }
    void save(const QString &service, const QString &account, const QString &secret,
              SecureStore::WriteDone done) override
    {
        m_store.insert(memoryKey(service, account), secret);
        done(true);
    }
    void remove(const QString &service, const QString &account, SecureStore::WriteDone done) override
    {
        m_store.remove(memoryKey(service, account));
        done(true);
    }

private:
    QHash<QString, QString> m_store;
};

// Keyring jobs run on a thread of their own: a session bus that never answers blocks its client inside the D-Bus
// library, and that must not be the GUI thread. The thread is never stopped; it lives for the process.
QThread *g_keyringThread = nullptr;

QObject *keyringContext()
{
    static QObject *context = [] {
        g_keyringThread = new QThread;
        g_keyringThread->setObjectName(QStringLiteral("keyring"));
        g_keyringThread->start();
        auto *ctx = new QObject;
        ctx->moveToThread(g_keyringThread);
        return ctx;
    }();
    return context;
}

class KeychainBackend : public SecureStore::Backend
{
public:
    void read(const QString &service, const QString &account, SecureStore::ReadDone done) override
    {
        run([service, account] {
            auto *job = new QKeychain::ReadPasswordJob(service);
            job->setKey(account);
            return job;
        }, [done](QKeychain::Job *job) {
            auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job);
            if (job->error() != QKeychain::NoError || !read)
                done(std::nullopt);
            else
                done(read->textData());
        });
    }
    void save(const QString &service, const QString &account, const QString &secret,
              SecureStore::WriteDone done) override
    {
        run([service, account, secret] {
            auto *job = new QKeychain::WritePasswordJob(service);
            job->setKey(account);
            job->setTextData(secret);
            return job;
        }, [done](QKeychain::Job *job) {
            if (job->error() != QKeychain::NoError)
                qWarning() << "secure store: saving failed, error" << int(job->error());
            done(job->error() == QKeychain::NoError);
        });
    }
    void remove(const QString &service, const QString &account, SecureStore::WriteDone done) override
    {
        run([service, account] {
            auto *job = new QKeychain::DeletePasswordJob(service);
            job->setKey(account);
            return job;
        }, [done](QKeychain::Job *job) {
            done(job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound);
        });
    }

private:
    static void run(std::function<QKeychain::Job *()> makeJob, std::function<void(QKeychain::Job *)> finished)
    {
        QObject *context = keyringContext();
        QMetaObject::invokeMethod(context, [makeJob, finished, context] {
            QKeychain::Job *job = makeJob();
            job->setAutoDelete(true);
            job->setInsecureFallback(false); // never a plain-text copy of the secret
            QObject::connect(job, &QKeychain::Job::finished, context, finished);
            job->start();
        }, Qt::QueuedConnection);
    }
};

std::unique_ptr<SecureStore::Backend> &backendSlot()
{
    static std::unique_ptr<SecureStore::Backend> backend;
    return backend;
}

bool g_memory = false;

SecureStore::Backend &backend()
{
    auto &slot = backendSlot();
    if (!slot)
        slot = std::make_unique<KeychainBackend>();
    return *slot;
}

// One answer per request: the backend's or, when it is late, the time limit's failure; queued on the main thread
// and dropped when the caller's context is gone.
template <typename T>
std::function<void(T)> answerOnce(QObject *context, std::function<void(T)> done, T failure)
{
    struct State
    {
        std::atomic<bool> answered{false};
    };
    auto state = std::make_shared<State>();
    QObject *app = QCoreApplication::instance();
    const bool guarded = context != nullptr;
    QPointer<QObject> guard(context); // made here, on the main thread, and read only there
    auto deliver = [state, guard, guarded, done](T value) {
        if (state->answered.exchange(true))
            return;
        if (done && (!guarded || guard))
            done(std::move(value));
    };
    // Held on the heap: a copy of an empty optional text inside the lambda draws GCC's false "may be used
    // uninitialized" in optimised builds.
    auto failed = std::make_shared<const T>(std::move(failure));
    QTimer::singleShot(g_timeoutMs.load(), app, [state, deliver, failed] {
        if (state->answered.load())
            return;
        qWarning() << "secure store: the keyring did not answer in time";
        deliver(*failed);
    });
    return [deliver](T value) {
        // Looked up now: a keyring that answers only as the process ends finds no application to answer to.
        if (QCoreApplication *now = QCoreApplication::instance())
            QMetaObject::invokeMethod(now, [deliver, value] { deliver(value); }, Qt::QueuedConnection);
    };
}

} // namespace

SecureStore &SecureStore::instance()
{
    static SecureStore *store = new SecureStore;
    return *store;
}

void SecureStore::useMemoryBackend()
{
    g_memory = true;
    setBackend(std::make_unique<MemoryBackend>());
}

bool SecureStore::usesMemoryBackend()
{
    return g_memory;
}

void SecureStore::setBackend(std::unique_ptr<Backend> backend)
{
    if (!dynamic_cast<MemoryBackend *>(backend.get()))
        g_memory = false;
    backendSlot() = std::move(backend);
}

void SecureStore::setTimeoutMs(int ms)
{
    g_timeoutMs = qMax(1, ms);
}

void SecureStore::endKeyringThreadForTesting(int waitMs)
{
    if (!g_keyringThread)
        return;
    g_keyringThread->quit();
    g_keyringThread->wait(QDeadlineTimer(waitMs));
}

void SecureStore::read(const QString &service, const QString &account, QObject *context, ReadDone done)
{
    backend().read(service, account, answerOnce<std::optional<QString>>(context, std::move(done), std::nullopt));
}

void SecureStore::save(const QString &service, const QString &account, const QString &secret, QObject *context,
                       WriteDone done)
{
    backend().save(service, account, secret, answerOnce<bool>(context, std::move(done), false));
}

void SecureStore::remove(const QString &service, const QString &account, QObject *context, WriteDone done)
{
    backend().remove(service, account, answerOnce<bool>(context, std::move(done), false));
}

} // namespace fd
