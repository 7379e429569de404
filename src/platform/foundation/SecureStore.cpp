#include "platform/foundation/SecureStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QEventLoop>
#include <QHash>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <atomic>
#include <functional>
#include <memory>

namespace fd {

namespace {

bool g_memory = false;
std::atomic<int> g_timeoutMs{2000};

QHash<QString, QString> &memoryStore()
{
    static QHash<QString, QString> store;
    return store;
}

QString memoryKey(const QString &service, const QString &account)
{
    return service + QChar(0x1f) + account;
}

struct JobState
{
    std::atomic<bool> done{false};
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
    QEventLoop *loop = nullptr; // touched on the main thread only
};

// Keyring jobs run on a thread of their own: a session bus that never answers blocks its client inside the D-Bus
// library, and that must not be the GUI thread. The thread is never stopped; it lives for the process.
QObject *keyringContext()
{
    static QObject *context = [] {
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("keyring"));
        thread->start();
        auto *ctx = new QObject;
        ctx->moveToThread(thread);
        return ctx;
    }();
    return context;
}

std::atomic<bool> g_busy{false};

// Runs a keyring job and waits for it, running the event loop, at most the time limit. Answers the job's error,
// or OtherError when it did not finish in time or an earlier job still hangs.
QKeychain::Error runJob(const std::function<QKeychain::Job *()> &makeJob, QString *text = nullptr)
{
    bool expected = false;
    if (!g_busy.compare_exchange_strong(expected, true)) {
        qWarning() << "secure store: the keyring has not answered an earlier request";
        return QKeychain::OtherError;
    }
    auto state = std::make_shared<JobState>();
    QObject *context = keyringContext();
    QMetaObject::invokeMethod(context, [state, makeJob, context] {
        QKeychain::Job *job = makeJob();
        job->setAutoDelete(true);
        job->setInsecureFallback(false); // never a plain-text copy of the secret
        QObject::connect(job, &QKeychain::Job::finished, context, [state](QKeychain::Job *j) {
            state->error = j->error();
            if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(j))
                state->text = read->textData();
            state->done = true;
            g_busy = false;
            // Wake the waiting main thread; the loop pointer is read there, so no race with its going away.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [state] {
                if (state->loop)
                    state->loop->quit();
            }, Qt::QueuedConnection);
        });
        job->start();
    }, Qt::QueuedConnection);

    QEventLoop loop;
    state->loop = &loop;
    QTimer::singleShot(g_timeoutMs.load(), &loop, &QEventLoop::quit);
    if (!state->done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    state->loop = nullptr;
    if (!state->done) {
        qWarning() << "secure store: the keyring did not answer in time";
        return QKeychain::OtherError;
    }
    if (text)
        *text = state->text;
    return state->error;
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
}

bool SecureStore::usesMemoryBackend()
{
    return g_memory;
}

void SecureStore::setTimeoutMs(int ms)
{
    g_timeoutMs = qMax(1, ms);
}

bool SecureStore::save(const QString &service, const QString &account, const QString &secret)
{
    if (g_memory) {
        memoryStore().insert(memoryKey(service, account), secret);
        return true;
    }
    const QKeychain::Error error = runJob([service, account, secret] {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setKey(account);
        job->setTextData(secret);
        return job;
    });
    if (error != QKeychain::NoError)
        qWarning() << "secure store: saving failed, error" << int(error);
    return error == QKeychain::NoError;
}

std::optional<QString> SecureStore::read(const QString &service, const QString &account)
{
    if (g_memory) {
        auto &store = memoryStore();
        const auto it = store.constFind(memoryKey(service, account));
        if (it == store.constEnd())
            return std::nullopt;
        return *it;
    }
    QString text;
    const QKeychain::Error error = runJob([service, account] {
        auto *job = new QKeychain::ReadPasswordJob(service);
        job->setKey(account);
        return job;
    }, &text);
    if (error != QKeychain::NoError)
        return std::nullopt;
    return text;
}

bool SecureStore::remove(const QString &service, const QString &account)
{
    if (g_memory) {
        memoryStore().remove(memoryKey(service, account));
        return true;
    }
    const QKeychain::Error error = runJob([service, account] {
        auto *job = new QKeychain::DeletePasswordJob(service);
        job->setKey(account);
        return job;
    });
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

} // namespace fd
