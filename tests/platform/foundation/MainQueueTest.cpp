/*
 * Checks the guarantees of MainQueue. Posted work runs later on the main thread's event loop, in
 * posting order. It runs only if its context object still lives, and `after()` waits at least the
 * delay. A null context still runs the work.
 */
#include "platform/foundation/MainQueue.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using fd::MainQueue;

TEST(MainQueue, RunsAfterTheCurrentWorkInOrder)
{
    QStringList log;
    // Neither task runs inside `async`, and the two run in the order they were posted.
    MainQueue::async(qApp, [&] { log << "a"; });
    MainQueue::async(qApp, [&] { log << "b"; });
    log << "now";
    EXPECT_EQ(log, QStringList{"now"});
    TARN_WAIT_UNTIL(log.size() == 3);
    EXPECT_EQ(log, (QStringList{"now", "a", "b"}));
}

TEST(MainQueue, SkippedWhenContextIsDestroyedFirst)
{
    int ran = 0, control = 0;
    auto context = std::make_unique<QObject>();
    QObject alive;
    // This is the other argument order, function first, context second.
    MainQueue::async([&] { ++ran; }, context.get());
    MainQueue::async([&] { ++control; }, &alive);
    context.reset();
    // The control task is posted after the dropped one, so once it has run, the queue has passed
    // the dropped task.
    TARN_WAIT_UNTIL(control == 1);
    tarn::test::settle();
    EXPECT_EQ(ran, 0);
}

TEST(MainQueue, FromAnotherThreadRunsOnTheMainThread)
{
    bool onMain = false, done = false;
    // The worker thread only posts. The test waits for `done` before joining the worker, so the
    // task itself ran on the main loop.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        MainQueue::async(qApp, [&] {
            onMain = MainQueue::isMainThread();
            done = true;
        });
    }));
    worker->start();
    TARN_WAIT_UNTIL(done);
    worker->wait();
    EXPECT_TRUE(onMain);
}

TEST(MainQueue, AfterWaitsTheDelay)
{
    QElapsedTimer clock;
    clock.start();
    qint64 at = -1;
    MainQueue::after(150, qApp, [&] { at = clock.elapsed(); });
    TARN_WAIT_UNTIL(at >= 0);
    // Allows 10 ms of timer slack below the 150 ms delay.
    EXPECT_GE(at, 140);
}

TEST(MainQueue, NullContextRunsTiedToTheApplication)
{
    int ran = 0;
    QObject *none = nullptr; // a literal nullptr does not compile
    MainQueue::async(none, [&] { ++ran; });
    MainQueue::after(1, none, [&] { ++ran; });
    TARN_WAIT_UNTIL(ran == 2);
}
