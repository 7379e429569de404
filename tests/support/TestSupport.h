#pragma once
// Helpers shared by every test executable.
#include <QString>
#include <functional>

namespace tarn::test {

// Runs the event loop until `condition` holds or `timeoutMs` passes; answers whether it held.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

// Runs the event loop for `ms` milliseconds (lets queued work and timers run).
void spin(int ms = 0);

// Hooks the test main runs once, after the application object exists and before the first test.
// Later code registers the same early set-up that the program's main performs.
void addStartHook(std::function<void()> hook);
void runStartHooks();

} // namespace tarn::test

// Fails the current test (and returns from it) when the condition does not hold in time.
#define TARN_WAIT_UNTIL(cond, ...)                                                                 \
    do {                                                                                          \
        if (!::tarn::test::waitUntil([&] { return static_cast<bool>(cond); }, ##__VA_ARGS__)) {   \
            FAIL() << "timed out waiting for: " #cond;                                            \
        }                                                                                         \
    } while (0)
