#pragma once
// Helpers shared by every test executable.
#include <QRect>
#include <QString>
#include <functional>
#include <iosfwd>

namespace tarn::test {

// Runs the event loop until `condition` holds or `timeoutMs` passes; answers whether it held. The time is a
// ceiling that only ends a hung test, generous for a machine busy with other work.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 30000);

// Runs the event loop until a turn of it delivers nothing: no posted event, queued call or deferred delete is
// left and no timer is due. Work on other threads (a network answer) is not waited for: wait for its result.
// Adds a test failure when the loop never settles within the ceiling, which only ends a hung test.
void settle(int ceilingMs = 30000);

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

// How gtest prints the Qt values that tests compare, in a failure's message (found by argument-dependent lookup).
void PrintTo(const QString &text, std::ostream *os);
void PrintTo(const QRect &rect, std::ostream *os);
