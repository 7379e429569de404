#include "platform/foundation/MainQueue.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace fd {

namespace {
// Wraps fn so that it does nothing once its context object is gone (no context: the application).
std::function<void()> guarded(std::function<void()> fn, QObject *context)
{
    QPointer<QObject> guard(context ? context : QCoreApplication::instance());
    return [guard, fn = std::move(fn)] {
        if (guard)
            fn();
    };
}

bool accepted(const std::function<void()> &fn)
{
    return QCoreApplication::instance() && fn;
}
} // namespace

void MainQueue::async(QObject *context, std::function<void()> fn)
{
    if (!accepted(fn))
        return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), guarded(std::move(fn), context), Qt::QueuedConnection);
}

void MainQueue::after(int delayMs, QObject *context, std::function<void()> fn)
{
    if (!accepted(fn))
        return;
    QCoreApplication *app = QCoreApplication::instance();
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
