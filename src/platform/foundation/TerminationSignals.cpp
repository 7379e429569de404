/*
 * Turns SIGTERM and SIGINT into a normal quit with a self-pipe. The handler writes one byte to a
 * non-blocking pipe, and a QSocketNotifier owned by the application drains the pipe and calls
 * quit() on the main thread. The pipe's read end doubles as the installed-once flag.
 */
#include "platform/foundation/TerminationSignals.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace fd {

namespace {

int wakeUp[2] = {-1, -1};

void onSignal(int number)
{
    // The write may change errno, and the interrupted code may be examining errno, so it is
    // restored before returning.
    const int saved = errno;
    const char byte = 1;
    // The pipe is non-blocking, so the handler never blocks on a full pipe. A byte already waiting
    // is enough to wake the loop.
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
    // The next one is not ours to soften: a program stuck on its way out can still be ended.
    std::signal(number, SIG_DFL);
    errno = saved;
}

} // namespace

bool TerminationSignals::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    if (wakeUp[0] >= 0)
        return true;
    if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "cannot watch for SIGTERM and SIGINT:" << strerror(errno);
        return false;
    }
    auto *notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char bytes[16];
        // Draining every byte stops the notifier from firing again for signals already handled.
        while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes interrupted system calls instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

} // namespace fd
