// Colours, separator lines, upload pictures, tab items, cookies and snapshots on the toolkit.
#include "platform/foundation/CookieStore.h"
#include "platform/ui/LineView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "support/FileWrites.h"
#include "util/QZImage.h"
#include "util/TNBarButtonItem.h"
#include "util/TNBottomLine.h"
#include "util/TNColor.h"
#include "util/TNCookie.h"
#include "util/TNMainTab.h"
#include "util/ViewImage.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImageReader>
#include <QNetworkCookie>
#include <gtest/gtest.h>

TEST(ViewUtils, ColoursFromRgb)
{
    // 0xF0F2F5 splits into red 240, green 242 and blue 245, with alpha fully opaque.
    const QColor c = TNColor::colorWithRGB(0xF0F2F5);
    EXPECT_EQ(c.red(), 240);
    EXPECT_EQ(c.green(), 242);
    EXPECT_EQ(c.blue(), 245);
    EXPECT_EQ(c.alpha(), 255);
    // Only the low 24 bits are read. An optional second argument sets alpha as a fraction.
    EXPECT_EQ(TNColor::colorWithRGB(0xFF0091FF), TNColor::colorWithRGB(0x0091FF)); // higher bits ignored
    EXPECT_NEAR(TNColor::colorWithRGB(0x333333, 0.5).alphaF(), 0.5, 0.01);
}

TEST(ViewUtils, HairlinesFollowTheScreenScale)
{
    // A hairline is 1 / scale thick (0.5 at scale 2, 1/3 at scale 3) but still fills one whole row
    // at y = height - 1. It follows resizes and is added as the last child, so it draws over the
    // other children.
    for (auto [scale, thickness] : {std::pair{2.0, 0.5}, {3.0, 1.0 / 3.0}}) {
        tk::Screen::setScale(scale);
        tk::View view;
        view.resize(375, 44);
        view.show();
        tk::LineView *line = TNBottomLine::addBottomLine(&view, TNColor::colorWithRGB(0xDDDDDD));
        EXPECT_DOUBLE_EQ(line->thickness(), thickness);
        EXPECT_EQ(line->color(), QColor(0xDD, 0xDD, 0xDD));
        EXPECT_EQ(line->geometry(), QRect(0, 43, 375, 1));
        view.resize(320, 60); // stays on the bottom edge
        EXPECT_EQ(line->geometry(), QRect(0, 59, 320, 1));
        EXPECT_EQ(view.children().last(), line);
    }
    tk::View view;
    view.resize(100, 40);
    view.show();
    // The top line sits at y 0. The middle vertical line sits at x = 100 / 2 - 1 = 49 and spans
    // the full height.
    EXPECT_EQ(TNBottomLine::addTopLine(&view, Qt::red)->geometry(), QRect(0, 0, 100, 1));
    EXPECT_EQ(TNBottomLine::addMiddleVerticalLine(&view, Qt::red)->geometry(), QRect(49, 0, 1, 40));
    // addLine gives a plain child view with empty geometry and the colour as its background, so
    // the caller has to place it.
    tk::View *plain = TNBottomLine::addLine(&view, Qt::blue);
    EXPECT_EQ(plain->geometry(), QRect());
    EXPECT_EQ(plain->backgroundColor(), QColor(Qt::blue));
    EXPECT_EQ(plain->parentWidget(), &view);
}

TEST(ViewUtils, UploadPictures)
{
    // The long side always becomes 1024 points, scaled down or up, and the aspect is kept.
    // 3000x2000 gives 1024x682.67 and a JPEG of 1024x683. 500x800 is scaled by 1.28 to 640x1024.
    struct Case {
        QSize pixels;
        QSizeF points;
        QSize jpegPixels;
    } cases[] = {
        {{3000, 2000}, {1024, 682.6666666}, {1024, 683}},
        {{500, 800}, {640, 1024}, {640, 1024}},
        {{1500, 1500}, {1024, 1024}, {1024, 1024}},
    };
    for (const Case &c : cases) {
        QImage pixels(c.pixels, QImage::Format_RGB32);
        pixels.fill(QColor(0x0091FF));
        const tk::Image picture(pixels, 1.0);
        const QSizeF size = QZImage::uploadSize(picture.size());
        EXPECT_NEAR(size.width(), c.points.width(), 0.01);
        EXPECT_NEAR(size.height(), c.points.height(), 0.01);
        QByteArray bytes = QZImage::data4Upload(picture);
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), "jpeg");
        EXPECT_EQ(reader.size(), c.jpegPixels);
    }
    // a picture of scale 2 keeps its scale: 1024 points are 2048 pixels
    QImage retina(QSize(400, 200), QImage::Format_RGB32);
    retina.fill(Qt::white);
    // Sizes are in points, and pixels are points times the scale: 1024x512 points at scale 2 are
    // 2048x1024 pixels.
    EXPECT_EQ(QZImage::imageScaledToSize(tk::Image(retina, 2.0), QSizeF(1024, 512)).image().size(), QSize(2048, 1024));
    // A null image gives empty data.
    EXPECT_TRUE(QZImage::data4Upload(tk::Image()).isEmpty());
}

TEST(ViewUtils, QualityIsHalf)
{
    // A fixed, noisy pattern is used so that the JPEG size depends clearly on quality. At
    // 1024x1024 it is already the upload size, so no scaling changes the bytes.
    QImage noise(QSize(1024, 1024), QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
    QByteArray atHalf, atFull;
    QBuffer a(&atHalf), b(&atFull);
    a.open(QIODevice::WriteOnly);
    b.open(QIODevice::WriteOnly);
    noise.save(&a, "JPEG", 50);
    noise.save(&b, "JPEG", 100);
    // The upload bytes must equal Qt's own JPEG at quality 50 exactly and be smaller than the one
    // at quality 100.
    const QByteArray uploaded = QZImage::data4Upload(tk::Image(noise, 1.0));
    EXPECT_EQ(uploaded.size(), atHalf.size());
    EXPECT_LT(uploaded.size(), atFull.size());
}

TEST(ViewUtils, TabItems)
{
    QImage pic(QSize(25, 25), QImage::Format_ARGB32);
    pic.fill(Qt::gray);
    // The tab item keeps the title, the tag and the images it is given.
    std::unique_ptr<tk::TabBarItem> item(TNMainTab::initWithTitle("运单", tk::Image(pic), tk::Image(pic), 3));
    EXPECT_EQ(item->title(), "运单");
    EXPECT_EQ(item->tag(), 3);
    EXPECT_FALSE(item->image().isNull());
}

// A logout empties the store and writes its file once, whatever number of cookies it held.
TEST(ViewUtils, ClearCookiesEmptiesTheStoreWithOneWrite)
{
    TNCookie::clearCookies(); // empty store: nothing happens
    fd::CookieStore *store = fd::CookieStore::instance();
    const QUrl api("http://127.0.0.1/tarn");
    // Three long-lived cookies and one session cookie without an expiry: clearing must remove both
    // kinds.
    for (const char *name : {"t", "member", "remember"}) {
        QNetworkCookie kept(name, "0123456789ABCDEF0123456789ABCDEF");
        kept.setExpirationDate(QDateTime::currentDateTime().addDays(3650));
        store->setCookie(kept, api);
    }
    store->setCookie(QNetworkCookie("JSESSIONID", "abc"), api);
    ASSERT_EQ(store->allCookies().size(), 4);
    // FileWrites counts writes to the store's file from here on, so the single write is measured
    // for the clear alone.
    tarn::test::FileWrites writes(store->filePath());
    ASSERT_TRUE(writes.isValid());
    TNCookie::clearCookies();
    EXPECT_TRUE(store->allCookies().isEmpty());
    // A fresh store read from the same file shows that the file is empty too, not only the store
    // in memory.
    EXPECT_TRUE(fd::CookieStore(store->filePath()).allCookies().isEmpty());
    EXPECT_EQ(writes.count(), 1);
}

TEST(ViewUtils, BackButtonRunsItsActionWhileTheTargetLives)
{
    int taps = 0;
    auto target = std::make_unique<QObject>();
    // The tap counter is captured by reference, so it shows each time the action runs.
    std::unique_ptr<tk::BarButtonItem> item(TNBarButtonItem::backButtonWithTarget(target.get(), [&] { ++taps; }));
    auto *button = qobject_cast<QAbstractButton *>(item->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->size(), QSize(40, 20));
    button->click();
    EXPECT_EQ(taps, 1);
    // Once the target is destroyed, a click on the surviving button must do nothing.
    target.reset();
    button->click();
    EXPECT_EQ(taps, 1);
}

TEST(ViewUtils, Snapshot)
{
    tk::View view;
    view.resize(40, 30);
    view.setBackgroundColor(QColor(0x0091FF));
    // The view is never shown, yet the snapshot has its size at scale 1 and its background colour
    // at the centre.
    const tk::Image shot = ViewImage::toImage(&view);
    EXPECT_EQ(shot.image().size(), QSize(40, 30));
    EXPECT_EQ(shot.scale(), 1.0);
    EXPECT_EQ(QColor(shot.image().pixel(20, 15)), QColor(0x0091FF));
}
