#include "platform/foundation/SecureStore.h"

#include <QDebug>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace fd {

namespace {

bool g_memory = false;
int g_timeoutMs = 2000;

QHash<QString, QString> &memoryStore()
{
    static QHash<QString, QString> store;
    return store;
}

QString memoryKey(const QString &service, const QString &account)
{
    return service + QChar(0x1f) + account;
}

// Runs a keyring job and waits for it, running the event loop, at most the time limit. Answers the job's error,
// or OtherError when it did not finish in time (the job is then left to delete itself when it ends).
QKeychain::Error runJob(QKeychain::Job *job, const std::function<void(QKeychain::Job *)> &onDone = {})
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false); // never a plain-text copy of the secret
    QEventLoop loop;
    bool done = false;
    QKeychain::Error error = QKeychain::OtherError;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *j) {
        done = true;
        error = j->error();
        if (error == QKeychain::NoError && onDone)
            onDone(j);
        loop.quit();
    });
    QTimer::singleShot(g_timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (done) {
        job->deleteLater();
    } else {
        qWarning() << "secure store: the keyring did not answer in time";
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
    }
    return error;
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
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(account);
    job->setTextData(secret);
    const QKeychain::Error error = runJob(job);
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
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(account);
    std::optional<QString> result;
    runJob(job, [&](QKeychain::Job *j) { result = static_cast<QKeychain::ReadPasswordJob *>(j)->textData(); });
    return result;
}

bool SecureStore::remove(const QString &service, const QString &account)
{
    if (g_memory) {
        memoryStore().remove(memoryKey(service, account));
        return true;
    }
    auto *job = new QKeychain::DeletePasswordJob(service);
    job->setKey(account);
    const QKeychain::Error error = runJob(job);
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

} // namespace fd
