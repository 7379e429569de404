// The first screen's pictures, decoded beside the UI thread while that thread asks for them too: each name is one
// of the program's pictures, and whichever thread decoded it, every use gets the same whole picture.
#include <gtest/gtest.h>

#include <QStringList>

#include "app/AppDelegate.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageWarmUp.h"

TEST(ImageWarmUp, FirstScreenPicturesAskedForWhileTheThreadDecodesThemAreWhole)
{
    tk::Image::clearCache();
    const QStringList names = AppDelegate::firstScreenPictures();
    QList<tk::Image> asked;
    {
        tk::ImageWarmUp warmUp(names);
        for (const QString &name : names)
            asked << tk::Image::named(name);
    }
    ASSERT_EQ(asked.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        ASSERT_FALSE(asked[i].isNull());
        // Whichever thread decoded it, the picture is the one every later use gets.
        const tk::Image later = tk::Image::named(names[i]);
        EXPECT_EQ(later.image(), asked[i].image());
        EXPECT_EQ(later.size(), asked[i].size());
    }
    tk::Image::clearCache();
}
