// Work the first frame does not need waits for it: it runs after the window's first paint, at once (queued) when
// no window is coming or the frame is already up, not at all when its context goes first, and a window that is
// made but never shown holds it back only for a while.
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPointer>
#include <memory>

#include "platform/foundation/MainQueue.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

using fd::MainQueue;

namespace {

// Covers the window and notes its paints.
class PaintProbe : public QWidget
{
public:
    explicit PaintProbe(QWidget *parent) : QWidget(parent)
    {
        setGeometry(parent->rect());
        setAutoFillBackground(true);
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// The wait for a window's frame is far longer than any test: what has not run yet has not run because of it.
constexpr int kLongWaitMs = 10 * 60 * 1000;

struct FirstFrameTest : ::testing::Test
{
    void SetUp() override { MainQueue::forgetFirstFrameForTesting(kLongWaitMs); }
    void TearDown() override { MainQueue::forgetFirstFrameForTesting(); }
};

} // namespace

TEST_F(FirstFrameTest, WorkWaitsForTheWindowsFirstPaintAndLaterWorkIsOnlyQueued)
{
    auto window = std::make_unique<tk::Window>();
    auto *probe = new PaintProbe(window.get());
    int paintsSeen = -1;
    MainQueue::afterFirstFrame(window.get(), [&] { paintsSeen = probe->paints; });
    tarn::test::settle();
    EXPECT_EQ(paintsSeen, -1) << "ran before the window was even shown";

    window->makeKeyAndVisible();
    TARN_WAIT_UNTIL(paintsSeen != -1);
    EXPECT_GE(paintsSeen, 1) << "ran before the first frame was painted";

    // The frame is up: what comes now is queued, not run in the call.
    bool ran = false;
    MainQueue::afterFirstFrame(window.get(), [&] { ran = true; });
    EXPECT_FALSE(ran);
    TARN_WAIT_UNTIL(ran);
}

TEST_F(FirstFrameTest, WithoutAWindowComingTheWorkIsQueuedAndAGoneContextDropsIt)
{
    QStringList log;
    auto gone = std::make_unique<QObject>();
    QObject alive;
    MainQueue::afterFirstFrame(gone.get(), [&] { log << "gone"; });
    MainQueue::afterFirstFrame(&alive, [&] { log << "alive"; });
    log << "now";
    gone.reset();
    TARN_WAIT_UNTIL(log.contains("alive"));
    tarn::test::settle();
    EXPECT_EQ(log, (QStringList{"now", "alive"}));
}

TEST_F(FirstFrameTest, AGoneContextDropsTheWorkThatWaitedForTheFrame)
{
    auto window = std::make_unique<tk::Window>();
    new PaintProbe(window.get());
    auto gone = std::make_unique<QObject>();
    bool goneRan = false, aliveRan = false;
    MainQueue::afterFirstFrame(gone.get(), [&] { goneRan = true; });
    MainQueue::afterFirstFrame(window.get(), [&] { aliveRan = true; });
    gone.reset();
    window->makeKeyAndVisible();
    TARN_WAIT_UNTIL(aliveRan);
    tarn::test::settle();
    EXPECT_FALSE(goneRan);
}

TEST_F(FirstFrameTest, AWindowNeverShownHoldsTheWorkBackOnlyForAWhile)
{
    MainQueue::forgetFirstFrameForTesting(50);
    auto window = std::make_unique<tk::Window>();
    bool ran = false;
    MainQueue::afterFirstFrame(window.get(), [&] { ran = true; });
    EXPECT_FALSE(ran);
    // The wait ends by itself; the ceiling only ends a hung test.
    TARN_WAIT_UNTIL(ran);
    EXPECT_FALSE(window->isVisible());
}
