// Pictures decoded beside the UI thread land in the cache that named() reads, decoded for the screen's density as
// it was when the warm-up started.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageWarmUp.h"
#include "platform/ui/Screen.h"

namespace {

struct ScreenScale
{
    explicit ScreenScale(qreal scale) { tk::Screen::setScale(scale); }
    ~ScreenScale()
    {
        tk::Screen::setScale(0);
        tk::Image::clearCache();
    }
};

} // namespace

TEST(ImageWarmUp, FillsTheCacheForTheScaleOfItsStartAndSkipsUnknownNames)
{
    tk::Image::clearCache();
    ScreenScale restore(1.0);
    {
        tk::ImageWarmUp warmUp({QStringLiteral("no_such_picture"), QStringLiteral("01.jpg"), QStringLiteral("btn_del")});
    }
    // A denser screen now: a JPEG decoded afresh would keep its full 750 pixels, the one decoded ahead has 375.
    tk::Screen::setScale(2.0);
    const tk::Image banner = tk::Image::named(QStringLiteral("01.jpg"));
    ASSERT_FALSE(banner.isNull());
    EXPECT_EQ(banner.image().width(), 375);
    EXPECT_EQ(banner.size(), QSizeF(375, 180));
    EXPECT_FALSE(tk::Image::named(QStringLiteral("btn_del")).isNull());

    tk::Image::clearCache();
    EXPECT_EQ(tk::Image::named(QStringLiteral("01.jpg")).image().width(), 750);
}
