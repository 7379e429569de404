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

// The darkest pixel of the placeholder as drawn: its text's colour where a glyph covers a pixel whole.
static QColor darkestPixel(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    QColor darkest = Qt::white;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.lightness() < darkest.lightness())
                darkest = c;
    return darkest;
}

TEST(TextViewTest, PlaceholderIsDrawnInItsOwnColourNotTheText)
{
    // As the feedback screen sets them: a dark text, the placeholder left in its light grey, and the reverse.
    struct Case
    {
        const char *name;
        QColor text;
        QColor placeholder; // invalid: the view's own
        QColor drawn;
    };
    const Case cases[] = {
        {"dark text, built-in placeholder colour", QColor(0x333333), QColor(), QColor(0xC7, 0xC7, 0xCD)},
        {"dark text, placeholder colour set", QColor(0x333333), QColor(0x999999), QColor(0x999999)},
        {"placeholder colour set before a light text", QColor(0xEEEEEE), QColor(0x222222), QColor(0x222222)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tk::TextView view;
        view.resize(300, 100);
        QFont font = view.font();
        font.setPixelSize(28);
        view.setFont(font);
        if (c.placeholder.isValid())
            view.setPlaceholderColor(c.placeholder);
        view.setTextColor(c.text);
        view.setPlaceholder("把您想说的告诉我们");
        view.show();
        ASSERT_TRUE(view.isPlaceholderShown());
        // Glyph strokes at 28 px cover whole pixels, so the darkest pixel is the colour itself, give or take a step
        // of blending.
        const QColor darkest = darkestPixel(view.placeholderLabel());
        EXPECT_LE(std::abs(darkest.lightness() - c.drawn.lightness()), 12)
            << "drawn " << darkest.name().toStdString() << ", expected " << c.drawn.name().toStdString();
    }
}
