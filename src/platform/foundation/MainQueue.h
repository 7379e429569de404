#pragma once
// The main queue: work handed to the GUI thread's event loop, run after whatever runs now. Every call is tied to
// a context object and is dropped when that object is destroyed before it runs. A call written without a context
// (a literal nullptr) does not compile; a context pointer that turns out null ties the call to the application,
// so it runs.
#include <QObject>
#include <cstddef>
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
    static void async(std::nullptr_t, std::function<void()>) = delete;
    static void after(int, std::nullptr_t, std::function<void()>) = delete;
    static void async(std::function<void()>, std::nullptr_t) = delete;
    static void after(int, std::function<void()>, std::nullptr_t) = delete;
    // Whether the caller runs on the main (GUI) thread.
    static bool isMainThread();

    // Work the first frame does not need: queued once the program's window has shown its first frame, or at once
    // (queued) when it has or when no window is coming. Same rule for `context`.
    static void afterFirstFrame(QObject *context, std::function<void()> fn);
    // The window (main thread): its first frame is on its way (shown, not yet painted); afterFirstFrame waits for it, for at
    // most kFirstFrameWaitMs (a window minimised at start is never painted).
    static void expectFirstFrame();
    // The window (main thread): its first frame is painted; the waiting work is queued behind it.
    static void firstFrameShown();
    static constexpr int kFirstFrameWaitMs = 1000;
    // Tests: as before any window (work still waiting is dropped), with the wait for a frame set to `waitMs`.
    static void forgetFirstFrameForTesting(int waitMs = kFirstFrameWaitMs);
};

} // namespace fd
