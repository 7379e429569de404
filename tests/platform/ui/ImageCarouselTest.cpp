/*
 * Checks ImageCarousel: it starts with no items and the placeholder in its first view, loads its
 * pictures from a FakeService once URLs are set, and reports taps to its delegate by index.
 * Automatic scrolling follows fd::Clock, so test-set time moves it in exact steps, including the
 * wrap from the last picture to the first; with looping off it stops at the last.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/ui/ImageCarousel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"

#include "support/FakeService.h"
#include "support/Pictures.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QTest>
#include <gtest/gtest.h>

using tarn::test::FakeService;
using tarn::test::Reply;
using tk::ImageCarousel;

namespace {

// A plain 20×10 PNG of one colour, so each loaded picture can be told apart by its first pixel.
QByteArray carouselPng(QColor color)
{
    return tarn::test::plainPng(color, QSize(20, 10));
}

// Records each tapped index in order.
struct Taps : QObject, tk::ImageCarouselDelegate
{
    QList<int> indexes;
    void didSelectItemAtIndex(ImageCarousel *, int index) override { indexes << index; }
};

class ImageCarouselTest : public ::testing::Test
{
protected:
    void TearDown() override { fd::NetworkAccess::manager()->clearConnectionCache(); }
    // Each test gets its own fake service; TearDown clears the shared manager's connection cache.
    FakeService service;
};

} // namespace

TEST_F(ImageCarouselTest, ShowsPlaceholderThenPicturesInOrderAndReportsTaps)
{
    service.on("a.png", Reply::text(carouselPng(Qt::red), 200, "image/png"));
    service.on("b.png", Reply::text(carouselPng(Qt::green), 200, "image/png"));
    service.on("c.png", Reply::text(carouselPng(Qt::blue), 200, "image/png"));
    QImage placeholderPixels(4, 4, QImage::Format_RGB32);
    placeholderPixels.fill(Qt::gray);
    const tk::Image placeholder(placeholderPixels);
    Taps taps;
    ImageCarousel carousel(QRect(0, 0, 375, 189), &taps, placeholder);
    carousel.show();

    EXPECT_EQ(carousel.autoScrollTimeInterval(), 4.0);
    EXPECT_EQ(carousel.numberOfItems(), 0);
    EXPECT_EQ(carousel.imageViewAt(0)->image(), placeholder);
    EXPECT_FALSE(carousel.pageControl()->isVisible());
    EXPECT_FALSE(carousel.isAutoScrolling());
    QTest::mouseClick(&carousel, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(taps.indexes.isEmpty()); // no pictures, nothing to tap

    const QString base = service.baseUrl();
    carousel.setImageURLStrings({base + "/a.png", base + "/b.png", base + "/c.png"});
    EXPECT_EQ(carousel.numberOfItems(), 3);
    EXPECT_EQ(carousel.pageControl()->numberOfPages(), 3);
    EXPECT_TRUE(carousel.pageControl()->isVisible());
    EXPECT_TRUE(carousel.isAutoScrolling());
    // the three loads run side by side and can finish in any order
    TARN_WAIT_UNTIL(!(carousel.imageViewAt(0)->image() == placeholder)
                    && !(carousel.imageViewAt(1)->image() == placeholder)
                    && !(carousel.imageViewAt(2)->image() == placeholder));
    EXPECT_EQ(carousel.imageViewAt(0)->image().image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(carousel.imageViewAt(1)->image().image().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(carousel.imageViewAt(2)->image().image().pixelColor(0, 0), QColor(Qt::blue));

    carousel.scrollToIndex(1);
    QTest::mouseClick(&carousel, Qt::LeftButton, {}, QPoint(100, 100));
    // After scrolling to index 1, a tap reports index 1.
    EXPECT_EQ(taps.indexes, QList<int>{1});
    EXPECT_EQ(carousel.pageControl()->currentPage(), 1);

    // A swipe to the left shows the next picture and is no tap.
    QTest::mousePress(&carousel, Qt::LeftButton, {}, QPoint(300, 100));
    QTest::mouseRelease(&carousel, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(carousel.currentIndex(), 2);
    EXPECT_EQ(taps.indexes.size(), 1);
}

TEST_F(ImageCarouselTest, MovesOnEveryFourSecondsInALoop)
{
    ImageCarousel carousel;
    carousel.resize(375, 189);
    carousel.show();
    // The carousel's time comes from fd::Clock, so the advances below drive its timer without real
    // waiting.
    fd::Clock::setForTesting(QDateTime(QDate(2015, 6, 1), QTime(10, 0))); // the carousel's time follows the clock
    carousel.setImageURLStrings({"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png"});
    EXPECT_EQ(carousel.currentIndex(), 0);
    // 3999 ms is one short of the default 4-second interval, so the index stays 0; the next
    // millisecond moves it to 1.
    fd::Clock::advanceForTesting(3999);
    EXPECT_EQ(carousel.currentIndex(), 0);
    fd::Clock::advanceForTesting(1);
    EXPECT_EQ(carousel.currentIndex(), 1);

    // Faster for the rest: after the last picture the first comes again.
    carousel.setAutoScrollTimeInterval(0.05);
    fd::Clock::advanceForTesting(50);
    EXPECT_EQ(carousel.currentIndex(), 0);
    EXPECT_EQ(carousel.pageControl()->currentPage(), 0);
    fd::Clock::advanceForTesting(50);
    EXPECT_EQ(carousel.currentIndex(), 1);
    fd::Clock::resetForTesting();

    // With looping off, scrollToNext at the last index, 1, stays there.
    carousel.setInfiniteLoop(false);
    carousel.scrollToIndex(1);
    carousel.scrollToNext();
    EXPECT_EQ(carousel.currentIndex(), 1);
}
