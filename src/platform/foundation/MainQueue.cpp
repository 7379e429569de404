/*
 * Posts each closure to the application object as a queued call, wrapped in a QPointer guard of
 * its context. Nothing is queued when there is no application or the function is empty. One
 * main-thread FirstFrame state holds work deferred until firstFrameShown(). expectFirstFrame()
 * arms a timer so that the wait ends even when no frame is ever painted, and a generation counter
 * keeps a timer armed before forgetFirstFrameForTesting() from ending a later wait.
 */
#include "platform/foundation/MainQueue.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <utility>

namespace fd {

namespace {
// Wraps fn so that it does nothing once its context object is gone (no context: the application).
std::function<void()> guarded(std::function<void()> fn, QObject *context)
{
    // A null context is guarded by the application, so the call still runs.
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

struct FirstFrame
{
    int generation = 0; // a wait armed before a reset does not end a later one
    int waitMs = MainQueue::kFirstFrameWaitMs;
    bool expected = false;
    bool shown = false;
    QList<std::function<void()>> waiting;
};

FirstFrame &firstFrame()
{
    static FirstFrame state;
    return state;
}
} // namespace

void MainQueue::async(QObject *context, std::function<void()> fn)
{
    if (!accepted(fn))
        return;
    // Queued even on the main thread, so fn never runs inside the caller.
    QMetaObject::invokeMethod(QCoreApplication::instance(), guarded(std::move(fn), context), Qt::QueuedConnection);
}

void MainQueue::after(int delayMs, QObject *context, std::function<void()> fn)
{
    if (!accepted(fn))
        return;
    QCoreApplication *app = QCoreApplication::instance();
    // Negative delays are clamped to zero when the timer is armed.
    auto run = guarded(std::move(fn), context);
    // singleShot must be armed on the main thread; hop there first when called from elsewhere.
    QMetaObject::invokeMethod(app, [delayMs, run, app] { QTimer::singleShot(qMax(0, delayMs), app, run); },
                              isMainThread() ? Qt::DirectConnection : Qt::QueuedConnection);
}

void MainQueue::afterFirstFrame(QObject *context, std::function<void()> fn)
{
    if (!accepted(fn))
        return;
    if (!isMainThread()) {
        // The state is the main thread's: ask from there.
        async(QCoreApplication::instance(), [fn = guarded(std::move(fn), context)] {
            afterFirstFrame(QCoreApplication::instance(), fn);
        });
        return;
    }
    FirstFrame &state = firstFrame();
    // With no window coming, or a frame already shown, work is queued at once.
    if (!state.expected || state.shown) {
        async(context ? context : QCoreApplication::instance(), std::move(fn));
        return;
    }
    state.waiting.append(guarded(std::move(fn), context));
}

void MainQueue::expectFirstFrame()
{
    FirstFrame &state = firstFrame();
    // Only the first expectation arms a timer, and none is armed once a frame has been shown.
    if (state.expected || state.shown)
        return;
    state.expected = true;
    // If the frame comes first, firstFrameShown() ignores the timer's later call because shown is
    // already set.
    after(state.waitMs, QCoreApplication::instance(), [generation = state.generation] {
        if (firstFrame().generation == generation)
            firstFrameShown();
    });
}

void MainQueue::forgetFirstFrameForTesting(int waitMs)
{
    FirstFrame &state = firstFrame();
    FirstFrame fresh;
    // The waiting work is dropped; raising the generation disarms the pending timer.
    fresh.generation = state.generation + 1;
    fresh.waitMs = waitMs;
    state = std::move(fresh);
}

void MainQueue::firstFrameShown()
{
    FirstFrame &state = firstFrame();
    if (state.shown)
        return;
    state.shown = true;
    // Shown is set before the list is emptied, so afterFirstFrame() calls from here on queue
    // directly; the waiting work keeps its order.
    const QList<std::function<void()>> waiting = std::move(state.waiting);
    state.waiting.clear();
    for (const std::function<void()> &fn : waiting)
        async(QCoreApplication::instance(), fn);
}

bool MainQueue::isMainThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    // Gives false when there is no application.
    return app && QThread::currentThread() == app->thread();
}

} // namespace fd
