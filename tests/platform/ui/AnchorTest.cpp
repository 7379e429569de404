// Views kept over or centred on another as it moves and resizes.
#include <gtest/gtest.h>

#include "platform/ui/Anchor.h"
#include "platform/ui/View.h"

#include "support/TestSupport.h"

TEST(Anchor, FillAndCentreFollowTheirTarget)
{
    tk::View screen;
    screen.resize(375, 667);
    auto *table = new tk::View(&screen);
    table->setGeometry(0, 64, 375, 500);
    // A placeholder over a sibling, with margins; a spinner centred on it, moved up a little.
    auto *placeholder = new tk::View(&screen);
    tk::Anchor::fill(placeholder, table, QMargins(10, 10, 10, 10));
    auto *spinner = new tk::View(&screen);
    tk::Anchor::centerIn(spinner, table, QSize(40, 40), QPoint(0, -20));
    // Shown: Qt delivers the moves and resizes the anchors follow.
    screen.show();
    EXPECT_EQ(placeholder->geometry(), QRect(10, 74, 355, 480));
    EXPECT_EQ(spinner->geometry(), QRect(168, 274, 40, 40));

    table->setGeometry(0, 0, 375, 300);
    EXPECT_EQ(placeholder->geometry(), QRect(10, 10, 355, 280));
    EXPECT_EQ(spinner->geometry(), QRect(168, 110, 40, 40));

    // Inside its target it covers the target's own rectangle.
    auto *inner = new tk::View(table);
    tk::Anchor::fill(inner, table);
    EXPECT_EQ(inner->geometry(), QRect(0, 0, 375, 300));

    // Removed, it stays where it is.
    tk::Anchor::remove(placeholder);
    table->setGeometry(0, 0, 200, 200);
    EXPECT_EQ(placeholder->geometry(), QRect(10, 10, 355, 280));
    EXPECT_EQ(inner->geometry(), QRect(0, 0, 200, 200));
    // A target that goes away leaves its anchored views alone.
    delete table;
    screen.resize(300, 300);
    EXPECT_EQ(spinner->size(), QSize(40, 40));
}
