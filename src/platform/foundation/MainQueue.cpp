#include "platform/foundation/MainQueue.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace fd {

namespace {
// Wraps fn so that it does nothing once its context object is gone.
std::function<void()> guarded(std::function<void()> fn, QObject *context)
{
    if (!context)
        return fn;
    QPointer<QObject> guard(context);
    return [guard, fn = std::move(fn)] {
        if (guard)
            fn();
    };
}
} // namespace

void MainQueue::async(std::function<void()> fn, QObject *context)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !fn)
        return;
    QMetaObject::invokeMethod(app, guarded(std::move(fn), context), Qt::QueuedConnection);
}

void MainQueue::after(int delayMs, std::function<void()> fn, QObject *context)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !fn)
        return;
    auto run = guarded(std::move(fn), context);
    // singleShot must be armed on the main thread; hop there first when called from elsewhere.
    QMetaObject::invokeMethod(app, [delayMs, run, app] { QTimer::singleShot(qMax(0, delayMs), app, run); },
                              isMainThread() ? Qt::DirectConnection : Qt::QueuedConnection);
}

bool MainQueue::isMainThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace fd
