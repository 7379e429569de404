#include "platform/foundation/RepeatingTimer.h"

#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using fd::RepeatingTimer;

TEST(RepeatingTimer, OneSecondCountdownRunsInRealTimeByDefault)
{
    int ticks = 0;
    RepeatingTimer timer(1.0, [&] { ++ticks; });
    EXPECT_EQ(timer.effectiveIntervalMs(), 1000);
    timer.start();
    tarn::test::spin(400);
    EXPECT_EQ(ticks, 0);
    TARN_WAIT_UNTIL(ticks >= 1, 2000);
}

TEST(RepeatingTimer, SpeedFactorDrivesTheCountdownFaster)
{
    RepeatingTimer::setSpeedFactorForTests(50);
    int ticks = 0;
    QElapsedTimer clock;
    clock.start();
    // A 60-second countdown, as the SMS-code button runs it, done in about 1.2 s.
    RepeatingTimer *timer = RepeatingTimer::scheduled(1.0, [&] { ++ticks; });
    EXPECT_EQ(timer->effectiveIntervalMs(), 20);
    TARN_WAIT_UNTIL(ticks >= 60, 5000);
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_GE(clock.elapsed(), 60 * 20 - 50);
    delete timer;
    RepeatingTimer::setSpeedFactorForTests(1);
}

TEST(RepeatingTimer, StopResumesButInvalidateEndsForGood)
{
    RepeatingTimer::setSpeedFactorForTests(100);
    int ticks = 0;
    RepeatingTimer timer(1.0, [&] { ++ticks; });
    timer.start();
    TARN_WAIT_UNTIL(ticks >= 2);
    timer.stop();
    const int stopped = ticks;
    tarn::test::spin(60);
    EXPECT_EQ(ticks, stopped);
    timer.start();
    TARN_WAIT_UNTIL(ticks > stopped);
    timer.invalidate();
    const int invalidated = ticks;
    timer.start();
    tarn::test::spin(60);
    EXPECT_EQ(ticks, invalidated);
    EXPECT_FALSE(timer.isValid());
    EXPECT_FALSE(timer.isActive());
}

TEST(RepeatingTimer, CallbackMayInvalidateItsOwnTimer)
{
    RepeatingTimer::setSpeedFactorForTests(100);
    int ticks = 0;
    RepeatingTimer *timer = nullptr;
    timer = RepeatingTimer::scheduled(1.0, [&] {
        if (++ticks == 3)
            timer->invalidate(); // the countdown reached zero
    });
    TARN_WAIT_UNTIL(!timer->isValid());
    tarn::test::spin(60);
    EXPECT_EQ(ticks, 3);
    delete timer;
}
