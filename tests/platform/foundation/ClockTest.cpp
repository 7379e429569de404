// The program's clock: set and moved by tests, driving the repeating timers on the way.
#include "platform/foundation/Clock.h"
#include "platform/foundation/RepeatingTimer.h"
#include "platform/ui/DatePicker.h"

#include "support/TestSupport.h"

#include <QPointer>
#include <gtest/gtest.h>

using fd::Clock;
using fd::RepeatingTimer;

namespace {
// Thirty seconds before midnight, so advancing the set clock by 30 s lands on the next day.
const QDateTime kMoment(QDate(2015, 6, 1), QTime(23, 59, 30));

struct ClockTest : ::testing::Test
{
    // Runs after each test, so a clock set or moved in one test does not leak into the next.
    void TearDown() override { Clock::resetForTesting(); }
};
} // namespace

TEST_F(ClockTest, RunsInRealTimeUntilSet)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    // Read between two real readings, so an unset clock must fall between them.
    const qint64 read = Clock::msecsSinceEpoch();
    EXPECT_GE(read, before);
    EXPECT_LE(read, QDateTime::currentMSecsSinceEpoch());
    EXPECT_FALSE(Clock::isSetForTesting());

    Clock::advanceForTesting(3600 * 1000); // a running clock is shifted, by exactly that much
    const qint64 earliest = QDateTime::currentMSecsSinceEpoch();
    const qint64 shifted = Clock::msecsSinceEpoch();
    const qint64 latest = QDateTime::currentMSecsSinceEpoch();
    // The shift is bounded by real readings taken just before and after, each moved by the hour.
    EXPECT_GE(shifted, earliest + 3600 * 1000);
    EXPECT_LE(shifted, latest + 3600 * 1000);
}

TEST_F(ClockTest, SetClockStandsStillAndMovesOnlyWhenTold)
{
    Clock::setForTesting(kMoment);
    EXPECT_TRUE(Clock::isSetForTesting());
    EXPECT_EQ(Clock::now(), kMoment);
    EXPECT_EQ(Clock::nowUtc(), kMoment.toUTC());
    EXPECT_EQ(Clock::nowUtc().timeSpec(), Qt::UTC);
    // Running the event loop does not move a set clock.
    tarn::test::settle();
    EXPECT_EQ(Clock::now(), kMoment);
    Clock::advanceForTesting(30 * 1000);
    // 23:59:30 plus 30 s is midnight, so today() already gives the following day.
    EXPECT_EQ(Clock::today(), QDate(2015, 6, 2));
    Clock::resetForTesting();
    EXPECT_FALSE(Clock::isSetForTesting());
    // After the reset the clock reads the real date again, which lies in a later year than
    // kMoment.
    EXPECT_GT(Clock::today().year(), 2015);
}

TEST_F(ClockTest, MovingTheClockTicksDueTimersInOrderEachAtItsMoment)
{
    Clock::setForTesting(kMoment);
    QStringList ticks;
    // Each tick records how many milliseconds after kMoment the clock reads while the tick runs.
    RepeatingTimer fast(1.0, [&] { ticks << QStringLiteral("1s@%1").arg(kMoment.msecsTo(Clock::now())); });
    RepeatingTimer slow(2.5, [&] { ticks << QStringLiteral("2.5s@%1").arg(kMoment.msecsTo(Clock::now())); });
    fast.start();
    slow.start();
    EXPECT_TRUE(fast.isActive());
    tarn::test::settle();
    EXPECT_TRUE(ticks.isEmpty()); // the event loop does not drive them
    // One millisecond short of the first tick, so nothing fires yet.
    Clock::advanceForTesting(999);
    EXPECT_TRUE(ticks.isEmpty());
    Clock::advanceForTesting(4001);
    // 999 + 4001 = 5000 ms: the 1 s timer is due at 1000 to 5000, the 2.5 s timer at 2500 and
    // 5000; the clock reads each due moment during its tick, and at 5000 the 1 s tick comes first.
    EXPECT_EQ(ticks, (QStringList{"1s@1000", "1s@2000", "2.5s@2500", "1s@3000", "1s@4000", "1s@5000", "2.5s@5000"}));
    EXPECT_EQ(kMoment.msecsTo(Clock::now()), 5000);
}

TEST_F(ClockTest, ATickMayStopOrDeleteTimers)
{
    Clock::setForTesting(kMoment);
    int ticks = 0;
    // Made on the heap so that the other timer's tick can delete it; the QPointer shows when that
    // happens.
    auto *other = new RepeatingTimer(1.0, [] {});
    QPointer<RepeatingTimer> watch(other);
    RepeatingTimer *self = nullptr;
    self = RepeatingTimer::scheduled(1.0, [&] {
        // On the second tick it deletes the other timer and stops itself while the clock is still
        // moving through the 10 s.
        if (++ticks == 2) {
            delete other;
            self->invalidate();
        }
    });
    other->start();
    Clock::advanceForTesting(10 * 1000);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(watch.isNull());
    EXPECT_FALSE(self->isActive());
    // The timer made by scheduled is deleted here by the test.
    delete self;
}

TEST_F(ClockTest, ResettingHandsDrivenTimersBackToTheEventLoop)
{
    // Raised for this test and put back to 1 at its end.
    RepeatingTimer::setSpeedFactorForTests(100);
    Clock::setForTesting(kMoment);
    int ticks = 0;
    RepeatingTimer timer(1.0, [&] { ++ticks; });
    timer.start();
    // The timer started while the clock was set stays active after the reset.
    Clock::resetForTesting();
    EXPECT_TRUE(timer.isActive());
    // Ticks now come from the event loop in real time, so the test waits for two.
    TARN_WAIT_UNTIL(ticks >= 2, 30000);
    RepeatingTimer::setSpeedFactorForTests(1);
}

TEST_F(ClockTest, DatePickerStartsAtTheClocksNow)
{
    Clock::setForTesting(kMoment);
    tk::DatePicker picker;
    // The picker starts at the set clock's moment, not at real time.
    EXPECT_EQ(picker.date(), kMoment);
}
