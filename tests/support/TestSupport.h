#pragma once
// Helpers shared by every test executable.
#include <QString>
#include <functional>

namespace tarn::test {

// Runs the event loop until `condition` holds or `timeoutMs` passes; answers whether it held. The time is a
// ceiling that only ends a hung test, generous for a machine busy with other work.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 30000);

// Runs the event loop for `ms` milliseconds (lets queued work and timers run).
void spin(int ms = 0);

// Runs the event loop until a turn of it delivers nothing: no posted event, queued call or deferred delete is
// left and no timer is due. Work on other threads (a network answer) is not waited for: wait for its result.
// Adds a test failure when the loop never settles within the ceiling, which only ends a hung test.
void settle(int ceilingMs = 30000);

// Hooks the test main runs once, after the application object exists and before the first test.
// Later code registers the same early set-up that the program's main performs.
void addStartHook(std::function<void()> hook);
void runStartHooks();

// Process-wide state that outlives a test (remote configuration, login state, user defaults, cookies, caches,
// singletons of the platform layer) is put back after every test suite, so each suite starts from the same state
// alone, with its whole binary and shuffled (a test restores what it changes for the rest of its suite). A hook takes its piece's state as it is when the hook is added (from a start
// hook, that is the state before the first test) and answers the action that restores it.
void addResetHook(std::function<std::function<void()>()> keep);
void runResetHooks();
// The platform layer's pieces; the test main adds them after the start hooks.
void keepPlatformState();

} // namespace tarn::test

// Fails the current test (and returns from it) when the condition does not hold in time.
#define TARN_WAIT_UNTIL(cond, ...)                                                                 \
    do {                                                                                          \
        if (!::tarn::test::waitUntil([&] { return static_cast<bool>(cond); }, ##__VA_ARGS__)) {   \
            FAIL() << "timed out waiting for: " #cond;                                            \
        }                                                                                         \
    } while (0)
