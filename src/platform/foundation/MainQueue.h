#pragma once
// The main queue: work handed to the GUI thread's event loop, run after whatever runs now. Every call is tied to
// a context object and is dropped when that object is destroyed before it runs; without a context nothing is
// queued (a call with nothing to outlive is still tied to something: the application, for work of the process).
#include <QObject>
#include <functional>

namespace fd {

class MainQueue
{
public:
    // Queues fn on the main event loop after the current work; skipped when `context` is destroyed before it runs.
    static void async(QObject *context, std::function<void()> fn);
    // Runs fn on the main event loop once `delayMs` milliseconds have passed (same rule for `context`).
    static void after(int delayMs, QObject *context, std::function<void()> fn);
    // The same with the context last, as earlier code writes it.
    static void async(std::function<void()> fn, QObject *context) { async(context, std::move(fn)); }
    static void after(int delayMs, std::function<void()> fn, QObject *context)
    {
        after(delayMs, context, std::move(fn));
    }
    // Whether the caller runs on the main (GUI) thread.
    static bool isMainThread();
};

} // namespace fd
