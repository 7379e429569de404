// The pictures the screens load by name: every one in the generator's table is compiled in at 2x with the size the
// table gives, is not blank, and an icon shows in its colour.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

namespace {

struct PictureRow
{
    QString name;
    int w = 0;
    int h = 0;
    QString kind;
    QColor fg;
};

QList<PictureRow> readTable()
{
    QList<PictureRow> rows;
    QFile file(QStringLiteral(TARN_PICTURE_TABLE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        EXPECT_EQ(f.size(), 8) << line.toStdString();
        if (f.size() == 8)
            rows.append({f[0], f[1].toInt(), f[2].toInt(), f[3], f[5] == "-" ? QColor() : QColor(f[5])});
    }
    return rows;
}

} // namespace

TEST(Pictures, EveryPictureOfTheTableLoadsAt2xWithItsSize)
{
    const QList<PictureRow> rows = readTable();
    ASSERT_GT(rows.size(), 50) << "table not read: " << TARN_PICTURE_TABLE;
    QStringList names;
    for (const PictureRow &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_FALSE(names.contains(row.name)) << "listed twice";
        names << row.name;
        const tk::Image image = tk::Image::named(row.name);
        ASSERT_FALSE(image.isNull());
        // A JPEG is decoded at the screen's density when that is below its own.
        const qreal scale = row.name.endsWith(QLatin1String(".jpg")) ? std::min(2.0, tk::Screen::scale()) : 2.0;
        EXPECT_EQ(image.scale(), scale);
        EXPECT_EQ(image.image().size(), QSize(qRound(row.w * scale), qRound(row.h * scale)));
        EXPECT_EQ(image.size(), QSizeF(row.w, row.h));

        // Something is drawn; an icon of the set is recoloured whole: its solid pixels all have the table's colour.
        const QImage pixels = image.image().convertToFormat(QImage::Format_ARGB32);
        const bool icon = row.kind == QLatin1String("icon") && row.fg.alpha() == 255;
        int visible = 0, solid = 0, offColour = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb px = pixels.pixel(x, y);
                visible += qAlpha(px) > 0;
                if (!icon || qAlpha(px) != 255)
                    continue;
                ++solid;
                offColour += (px & 0xFFFFFF) != (row.fg.rgb() & 0xFFFFFF);
            }
        EXPECT_GT(visible, pixels.width() * pixels.height() / 50);
        if (icon) {
            EXPECT_GT(solid, 0);
            EXPECT_EQ(offColour, 0);
        }
    }
}

TEST(Pictures, TheBannerPlaceholderIsAJpegAndTheQrCodeIsBlackOnWhite)
{
    const tk::Image banner = tk::Image::named(QStringLiteral("01.jpg"));
    ASSERT_FALSE(banner.isNull());
    EXPECT_EQ(banner.name(), QStringLiteral("01.jpg"));
    // Made at 2x, shown on a screen of 1x here: decoded at the screen's size, not made full size and scaled.
    ASSERT_EQ(tk::Screen::scale(), 1.0);
    EXPECT_EQ(banner.image().size(), QSize(375, 180));
    EXPECT_EQ(banner.size(), QSizeF(375, 180));
    // Still the picture, scaled whole: blue sky at the top left, the orange truck where it stands.
    const QColor sky = banner.image().pixelColor(20, 10), truck = banner.image().pixelColor(235, 125);
    EXPECT_GT(sky.blue(), sky.red() + 100);
    EXPECT_GT(truck.red(), truck.blue() + 100);
    EXPECT_NE(banner.image(), tk::Image::named(QStringLiteral("01.png")).image());

    // A QR code: only black and white modules, with a white quiet zone around the symbol.
    const QImage qr = tk::Image::named(QStringLiteral("about_qr.png")).image().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(qr.isNull());
    int black = 0;
    for (int y = 0; y < qr.height(); ++y)
        for (int x = 0; x < qr.width(); ++x) {
            const QRgb px = qr.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(px == 0 || px == 0xFFFFFF) << x << "," << y;
            black += px == 0;
        }
    EXPECT_GT(black, qr.width() * qr.height() / 5);
    for (int i = 0; i < qr.width(); ++i) {
        EXPECT_EQ(qr.pixel(i, 4) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(qr.pixel(4, i) & 0xFFFFFF, 0xFFFFFFu);
    }
}
