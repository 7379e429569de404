// Test process entry: an offscreen application, a private home folder and the service's time zone.
#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QDir>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/foundation/Reachability.h"
#include "support/ProcessState.h"
#include "support/TestSupport.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    // Set before Qt starts: the platform plugin, the time zone and the home folder are read once.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    QTemporaryDir home(QDir::tempPath() + "/tarn-test-XXXXXX");
    if (!home.isValid())
        return 2;
    qputenv("TARN_HOME", home.path().toUtf8());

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
    return result;
}
