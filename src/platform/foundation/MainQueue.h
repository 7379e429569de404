#pragma once
// The main queue: work handed to the GUI thread's event loop, run after whatever runs now.
#include <QObject>
#include <functional>

namespace fd {

class MainQueue
{
public:
    // Queues fn on the main event loop after the current work; skipped when `context` is destroyed before it runs.
    static void async(std::function<void()> fn, QObject *context = nullptr);
    // Runs fn on the main event loop once `delayMs` milliseconds have passed (same rule for `context`).
    static void after(int delayMs, std::function<void()> fn, QObject *context = nullptr);
    // Whether the caller runs on the main (GUI) thread.
    static bool isMainThread();
};

} // namespace fd
