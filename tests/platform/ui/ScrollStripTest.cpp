/*
 * Checks a horizontal strip that lays added views side by side at their given widths and scrolls
 * them by drag or in pages. It also checks a page-dot control that moves one page per tap, clamps
 * its page and hides when there is only one page.
 */
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollStrip.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(ScrollStripTest, ViewsSideBySideScrolledByDragAndPaged)
{
    tk::ScrollStrip strip;
    strip.resize(300, 90);
    strip.setShowsHorizontalScrollIndicator(false);
    EXPECT_EQ(strip.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < 4; ++i)
        strip.addView(new QWidget, 150);
    strip.show();
    QCoreApplication::processEvents();
    // Four views 150 wide give 600 of content at the strip's 90 height; view 2 starts at 2 × 150 =
    // 300.
    EXPECT_EQ(strip.contentSize(), QSize(600, 90));
    EXPECT_EQ(strip.views().at(2)->geometry(), QRect(300, 0, 150, 90));

    strip.setPagingEnabled(true);
    QWidget *content = strip.widget();
    // With paging on, a drag of 180 to the left on a strip 300 wide snaps forward to the next
    // page, offset 300.
    QTest::mousePress(content, Qt::LeftButton, {}, QPoint(280, 40));
    QTest::mouseMove(content, QPoint(270, 40));
    QTest::mouseMove(content, QPoint(100, 40));
    QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_EQ(strip.contentOffset().x(), 300);

    strip.setContentOffset(QPoint(1000, 0));
    // The furthest offset is content width minus strip width: 600 − 300 = 300.
    EXPECT_EQ(strip.contentOffset().x(), 300); // clamped to the content
}

TEST(ScrollStripTest, PageControlTapsMoveOnePage)
{
    tk::PageControl pages;
    pages.resize(100, 20);
    pages.setHidesForSinglePage(true);
    pages.setNumberOfPages(1);
    EXPECT_TRUE(pages.isHidden());
    pages.setNumberOfPages(3);
    EXPECT_FALSE(pages.isHidden());
    pages.show();
    QList<int> changes;
    QObject::connect(&pages, &tk::PageControl::valueChanged, [&](int p) { changes << p; });
    // Clicks on the right side step forward. From page 0 the three clicks give 1, then 2, and the
    // third stays on the last page without a signal.
    QTest::mouseClick(&pages, Qt::LeftButton, {}, QPoint(90, 10));
    QTest::mouseClick(&pages, Qt::LeftButton, {}, QPoint(90, 10));
    QTest::mouseClick(&pages, Qt::LeftButton, {}, QPoint(90, 10));
    EXPECT_EQ(changes, (QList<int>{1, 2}));
    QTest::mouseClick(&pages, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(pages.currentPage(), 1);
    // Values past the end clamp to the last page, index 2 of 3.
    pages.setCurrentPage(7);
    EXPECT_EQ(pages.currentPage(), 2);
}
