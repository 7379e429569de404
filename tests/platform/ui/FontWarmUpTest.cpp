// The font configuration read beside the UI thread while that thread already lays out text: both end with the
// one configuration, and text is measured in the system font.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "platform/ui/Font.h"
#include "platform/ui/FontWarmUp.h"

TEST(FontWarmUp, TextLaidOutWhileTheConfigurationIsReadUsesTheSystemFont)
{
    {
        tk::FontWarmUp warmUp;
        const QFontMetrics metrics(tk::Font::boldSystem(17));
        EXPECT_GT(metrics.horizontalAdvance(QStringLiteral("待付款")), 0);
    }
    EXPECT_EQ(QFontInfo(tk::Font::system(15)).family(), QStringLiteral("WenQuanYi Micro Hei"));
}
