/*
 * Checks RepeatingTimer in two modes. With real time it ticks at its interval, sped up by a test
 * speed factor. With a frozen clock, the timer is driven by clock advances. The tests also check
 * that `stop` pauses and `invalidate` ends for good, even from inside the timer's own callback.
 */
#include "platform/foundation/RepeatingTimer.h"
#include "platform/foundation/Clock.h"

#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using fd::RepeatingTimer;

namespace {
// Stands the clock still for one test; the timers started meanwhile are driven by its moves.
struct SetClock
{
    // Freezes the clock at a fixed moment. The destructor restores real time, so later tests are
    // not affected.
    SetClock() { fd::Clock::setForTesting(QDateTime(QDate(2026, 1, 5), QTime(9, 0))); }
    ~SetClock() { fd::Clock::resetForTesting(); }
};
} // namespace

TEST(RepeatingTimer, OneSecondCountdownRunsInRealTimeByDefault)
{
    int ticks = 0;
    RepeatingTimer timer(1.0, [&] { ++ticks; });
    EXPECT_EQ(timer.effectiveIntervalMs(), 1000);
    QElapsedTimer clock;
    clock.start();
    timer.start();
    TARN_WAIT_UNTIL(ticks >= 1, 10000); // a ceiling only
    // Allows 50 ms of slack below the 1000 ms interval.
    EXPECT_GE(clock.elapsed(), 950);    // not early
}

TEST(RepeatingTimer, SpeedFactorDrivesTheCountdownFaster)
{
    RepeatingTimer::setSpeedFactorForTests(50);
    int ticks = 0;
    QElapsedTimer clock;
    clock.start();
    // A 60-second countdown, as the SMS-code button runs it, done in about 1.2 s.
    RepeatingTimer *timer = RepeatingTimer::scheduled(1.0, [&] { ++ticks; });
    // 1000 ms divided by the factor 50 gives 20 ms. Sixty ticks take 1200 ms, so the lower bound
    // below is 1150 ms.
    EXPECT_EQ(timer->effectiveIntervalMs(), 20);
    const bool done = tarn::test::waitUntil([&] { return ticks >= 60; }, 15000); // a ceiling only
    const qint64 elapsed = clock.elapsed();
    // The timer is deleted and the factor restored before the ASSERT. A failing ASSERT returns
    // early and would otherwise leave the factor at 50 for later tests.
    delete timer;
    RepeatingTimer::setSpeedFactorForTests(1);
    ASSERT_TRUE(done);
    EXPECT_GE(elapsed, 60 * 20 - 50); // not early
}

TEST(RepeatingTimer, StopResumesButInvalidateEndsForGood)
{
    SetClock set;
    int ticks = 0;
    RepeatingTimer timer(1.0, [&] { ++ticks; });
    timer.start();
    // With the clock frozen, ticks fire inside the advance: 2000 ms at 1 s gives 2 ticks, checked
    // with no wait.
    fd::Clock::advanceForTesting(2000);
    EXPECT_EQ(ticks, 2);
    timer.stop();
    fd::Clock::advanceForTesting(5000);
    EXPECT_EQ(ticks, 2);
    timer.start();
    fd::Clock::advanceForTesting(1000);
    EXPECT_EQ(ticks, 3);
    timer.invalidate();
    // After `invalidate`, `start` has no effect: 5 s passes with no tick.
    timer.start();
    fd::Clock::advanceForTesting(5000);
    tarn::test::settle();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.isValid());
    EXPECT_FALSE(timer.isActive());
}

TEST(RepeatingTimer, CallbackMayInvalidateItsOwnTimer)
{
    SetClock set;
    int ticks = 0;
    RepeatingTimer *timer = nullptr;
    timer = RepeatingTimer::scheduled(1.0, [&] {
        if (++ticks == 3)
            timer->invalidate(); // the countdown reached zero
    });
    // Ten seconds would give 10 ticks, but the callback stops the timer at its third tick.
    fd::Clock::advanceForTesting(10 * 1000);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(ticks, 3);
    delete timer;
}
