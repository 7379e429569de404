#include "platform/ui/TextView.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

TEST(TextViewTest, PlaceholderShowsOnlyWhileEmpty)
{
    tk::TextView view;
    view.resize(300, 100);
    view.setPlaceholder("把您想说的告诉我们");
    view.show();
    EXPECT_EQ(view.placeholder(), "把您想说的告诉我们");
    EXPECT_TRUE(view.isPlaceholderShown());
    EXPECT_TRUE(view.placeholderLabel()->isVisible());

    QString changed;
    QObject::connect(&view, &tk::TextView::textDidChange, [&](const QString &t) { changed = t; });
    view.setFocus();
    QTest::keyClicks(&view, "ab");
    EXPECT_EQ(view.text(), "ab");
    EXPECT_EQ(changed, "ab");
    EXPECT_FALSE(view.isPlaceholderShown());
    EXPECT_FALSE(view.placeholderLabel()->isVisible());

    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_FALSE(view.isPlaceholderShown());
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_TRUE(view.text().isEmpty());
    EXPECT_TRUE(view.isPlaceholderShown());

    // Multi-line and text set in code.
    view.setText("line 1\nline 2");
    EXPECT_EQ(view.document()->blockCount(), 2);
    EXPECT_FALSE(view.isPlaceholderShown());
    view.setText("");
    EXPECT_TRUE(view.isPlaceholderShown());
}

TEST(TextViewTest, PlaceholderTakesTheFontSetLater)
{
    tk::TextView view;
    view.setPlaceholder("把您想说的告诉我们");
    QFont font = view.font();
    font.setPixelSize(14);
    view.setFont(font);
    EXPECT_EQ(view.placeholderLabel()->font().pixelSize(), 14);
    font.setPixelSize(20);
    view.setFont(font);
    EXPECT_EQ(view.placeholderLabel()->font().pixelSize(), 20);
    EXPECT_TRUE(view.isPlaceholderShown());
}
