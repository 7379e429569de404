// Test process entry: an offscreen application, a private home folder and the service's time zone.
#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/Settings.h"
#include "support/ProcessState.h"
#include "support/TestSupport.h"

namespace {

// The process's threads whose name starts with the given one, as /proc names them.
QStringList threadsNamed(const QByteArray &name)
{
    QStringList ids;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(id + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith(name))
            ids << id;
    }
    return ids;
}

// Waits until none of the given threads is left (a ceiling keeps a stuck thread from hanging the run).
void waitUntilGone(const QStringList &ids)
{
    const auto ceiling = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (const QString &id : ids) {
        while (QFile::exists(QStringLiteral("/proc/self/task/") + id) && std::chrono::steady_clock::now() < ceiling)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The leak check stops every thread to read its stack; one that is still ending at that moment makes the check
// crash. Qt's pool (image scaling and conversion use it) lets its threads go without waiting for them, so wait here
// until they are gone (a ceiling keeps a stuck thread from hanging the run).
void endPoolThreads()
{
    // The application's end already waited for the pool's work; its threads may still be ending.
    if (QThreadPool *pool = QThreadPool::globalInstance())
        pool->waitForDone();
    waitUntilGone(threadsNamed("Thread (pooled)"));
}

// The shared network manager's thread lives for the process, and the leak check now and then misses what only that
// thread's stack holds. Its connection cache going ends it (the manager starts another on its next request); wait
// until it is gone.
void endNetworkThread()
{
    const qsizetype before = threadsNamed("QNetworkAccessM").size();
    fd::NetworkAccess::manager()->clearConnectionCache();
    const auto ceiling = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (before > 0 && threadsNamed("QNetworkAccessM").size() >= before && std::chrono::steady_clock::now() < ceiling)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int runTests(int argc, char **argv)
{
    QTemporaryDir home(QDir::tempPath() + "/tarn-test-XXXXXX");
    if (!home.isValid())
        return 2;
    fd::Settings::set("TARN_HOME", home.path().toUtf8());

    QApplication app(argc, argv);
    QApplication::setApplicationName("tarn");
    // Tests reach their services on loopback whatever the machine's network state; tests of the monitor turn it on.
    fd::Reachability::useSystemMonitor(false);
    tarn::test::runStartHooks();
    // What a test changes of the process's state goes back after it, whatever the order the tests run in.
    tarn::test::installStateKeepers();
    const int result = RUN_ALL_TESTS();
    // Screens a test's last step let go of are deleted a few turns of the loop later, as in the running program;
    // give them those turns before the process ends, so the leak check counts only what is really lost.
    for (int turn = 0; turn < 4; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    endNetworkThread();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    // Set before Qt starts: the platform plugin and the time zone are read once.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    // The payment stand-ins and the in-process demo share a key, as scripts/run hands the demo's to the program.
    if (qEnvironmentVariableIsEmpty("TARN_PAYMENT_NOTIFY_KEY"))
        fd::Settings::set("TARN_PAYMENT_NOTIFY_KEY", "tests-notify-key");
    const int result = runTests(argc, argv);
    endPoolThreads();
    // The keyring's thread lives for the process; end it here so the check below does not catch it mid-exit.
    fd::SecureStore::endKeyringThreadForTesting(30000);
#if defined(__SANITIZE_ADDRESS__)
    // The leak check runs here, with the application gone and no thread half-ended, rather than at exit while the
    // process's static objects end theirs.
    __lsan_do_leak_check();
#endif
    return result;
}
