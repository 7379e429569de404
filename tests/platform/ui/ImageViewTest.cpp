// Picture views as screens use them: named pictures from the resources, highlighted pictures, content modes,
// the circular clip, and taps only when the view takes touches.
#include <gtest/gtest.h>

#include "platform/foundation/Resources.h"
#include "platform/ui/ImageView.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;

TEST(ImageView, NamedPicturesComeFromTheResourcesInPoints)
{
    // Given with or without ".png"; the "@2x" drawing is found and counts half its pixels.
    for (const QString &name : {QStringLiteral("btn_del"), QStringLiteral("btn_del.png")}) {
        const tk::Image image = tk::Image::named(name);
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.scale(), 2.0);
        EXPECT_EQ(image.size(), QSizeF(image.image().size()) / 2);
    }
    EXPECT_TRUE(tk::Image::named(QStringLiteral("no_such_picture")).isNull());
    EXPECT_TRUE(tk::Image::named(QStringLiteral("no_such_picture"), QStringLiteral("TNModule.bundle")).isNull());
    // The named bundle is searched too.
    EXPECT_FALSE(tk::Image::named(QStringLiteral("btn_del"), QStringLiteral("TNModule.bundle")).isNull());

    // Only the bundle: its own drawing or nothing, so a screen can fall back to the program's picture.
    const tk::Image fromBundle = tk::Image::inBundle(QStringLiteral("btn_del.png"), QStringLiteral("TNModule.bundle"));
    ASSERT_FALSE(fromBundle.isNull());
    EXPECT_EQ(fromBundle.name(), QStringLiteral("btn_del.png"));
    EXPECT_EQ(fromBundle.scale(), 2.0);
    EXPECT_TRUE(tk::Image::inBundle(QStringLiteral("btn_red"), QStringLiteral("TNModule.bundle")).isNull());
    EXPECT_FALSE(tk::Image::named(QStringLiteral("btn_red"), QStringLiteral("TNModule.bundle")).isNull());
    EXPECT_TRUE(tk::Image::inBundle(QStringLiteral("../images/btn_red"), QStringLiteral("TNModule.bundle")).isNull());

    tk::ImageView view;
    view.setImageNamed(QStringLiteral("btn_del"));
    EXPECT_EQ(view.imageName(), QStringLiteral("btn_del"));
    EXPECT_EQ(view.sizeHint(), view.image().size().toSize());
}

TEST(ImageView, ResourcePicturesAreDecodedOnceAndSharedByEveryUse)
{
    tk::Image::clearCache();
    // Two uses of one picture, by name or by its path, share the same pixels; a change to one copy stays its own.
    const tk::Image first = tk::Image::named(QStringLiteral("btn_del"));
    const tk::Image second = tk::Image::named(QStringLiteral("btn_del.png"));
    const tk::Image byPath = tk::Image::fromFile(fd::Resources::path(QStringLiteral("images/btn_del@2x.png")));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.image().cacheKey(), second.image().cacheKey());
    EXPECT_EQ(first.image().cacheKey(), byPath.image().cacheKey());
    const QColor before = first.image().pixelColor(0, 0);
    QImage changed = second.image();
    changed.fill(before == QColor(Qt::red) ? Qt::blue : Qt::red);
    EXPECT_EQ(tk::Image::named(QStringLiteral("btn_del")).image().pixelColor(0, 0), before);

    // Once dropped, the next use decodes anew.
    tk::Image::clearCache();
    EXPECT_NE(tk::Image::named(QStringLiteral("btn_del")).image().cacheKey(), first.image().cacheKey());
    EXPECT_EQ(tk::Image::named(QStringLiteral("btn_del")).image(), first.image());
    tk::Image::clearCache();
}

TEST(ImageView, HighlightedPictureAndCircularClip)
{
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(10, 10, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    tk::ImageView view{tk::Image(red)};
    view.setHighlightedImage(tk::Image(blue));
    EXPECT_EQ(view.currentImage().image(), red);
    view.setHighlighted(true);
    EXPECT_EQ(view.currentImage().image(), blue);

    // A circular avatar: the corners stay clear, the centre shows the picture.
    view.setHighlighted(false);
    view.setCircular(true);
    view.setContentMode(tk::ImageView::ContentMode::AspectFit);
    view.resize(60, 60);
    const QImage drawn = view.grab().toImage();
    EXPECT_EQ(QColor(drawn.pixel(drawn.width() / 2, drawn.height() / 2)), QColor(Qt::red));
    EXPECT_NE(QColor(drawn.pixel(1, 1)), QColor(Qt::red));
}

TEST(ImageView, TapsOnlyWhenUserInteractionIsOn)
{
    tk::ImageView view;
    view.resize(80, 80);
    view.show();
    int taps = 0;
    QObject::connect(&view, &tk::ImageView::tapped, [&] { ++taps; });
    EXPECT_FALSE(view.isUserInteractionEnabled());
    view.setUserInteractionEnabled(true);
    ASSERT_TRUE(ui::tap(&view));
    EXPECT_EQ(taps, 1);
}
