// Draws the demo service's banner and hot-line pictures: tools/demo-service/pictures/make-banners.sh.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// A 375 x 189 point banner at 2x: a gradient, a road, a lorry and two lines of text.
QImage banner(const QColor &top, const QColor &bottom, const QString &title, const QString &subtitle)
{
    // RGB32 without alpha works because the gradient covers every pixel before anything else is
    // drawn.
    QImage image(750, 378, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(image.rect(), sky);
    // Road.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 64, 72));
    // The road fills the bottom 78 pixels, from y 300 to the image's bottom edge at 378.
    p.drawRect(0, 300, 750, 78);
    p.setBrush(QColor(250, 250, 250));
    // Dashes start at x 10, 100 and so on up to 730, nine in all. The last one runs past 750 and
    // is clipped to 20 pixels.
    for (int x = 10; x < 750; x += 90)
        p.drawRect(x, 336, 50, 6);
    // Lorry: box, cab, wheels.
    p.setBrush(QColor(250, 250, 250, 235));
    // The box is white at alpha 235, so a trace of the road and sky shows through it.
    p.drawRoundedRect(QRectF(420, 190, 210, 110), 8, 8);
    p.setBrush(QColor(230, 90, 60));
    p.drawRoundedRect(QRectF(630, 225, 80, 75), 10, 10);
    p.setBrush(QColor(170, 220, 250));
    p.drawRoundedRect(QRectF(650, 235, 45, 30), 4, 4);
    p.setBrush(QColor(30, 30, 30));
    // Wheel centres sit at y 305 with radius 22, so the tyres reach up above the road edge at 300
    // into the lorry's box.
    for (int x : {460, 590, 675})
        p.drawEllipse(QPointF(x, 305), 22, 22);
    p.setBrush(QColor(200, 200, 200));
    // Hubs are drawn after the tyres, at the same centres, so they sit on top.
    for (int x : {460, 590, 675})
        p.drawEllipse(QPointF(x, 305), 9, 9);
    // Text, left, clear of the search field at the top.
    p.setPen(Qt::white);
    // Chosen to render the Chinese titles. If the family is missing, Qt substitutes another font.
    QFont big(QStringLiteral("WenQuanYi Micro Hei"));
    big.setPixelSize(44);
    big.setBold(true);
    p.setFont(big);
    p.drawText(QRectF(40, 120, 600, 70), Qt::AlignLeft | Qt::AlignVCenter, title);
    // Copied from big so it keeps the same family, then made smaller and regular weight.
    QFont small(big);
    small.setPixelSize(28);
    small.setBold(false);
    p.setFont(small);
    p.drawText(QRectF(40, 195, 600, 50), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    return image;
}

// A 60 x 60 point hot-line picture at 2x: a round badge with a lorry.
QImage linePicture(const QColor &colour)
{
    // ARGB32 filled transparent, so everything outside the 108-pixel disc stays clear.
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(6, 6, 108, 108));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(24, 42, 48, 32), 4, 4);
    p.drawRoundedRect(QRectF(74, 52, 22, 22), 4, 4);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(38, 78), 8, 8);
    p.drawEllipse(QPointF(84, 78), 8, 8);
    return image;
}

bool save(const QImage &image, const QString &path)
{
    // Reports the path on stderr and returns false, so main can finish the other pictures.
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Created before the argument check because QPainter text needs a QGuiApplication for its
    // fonts.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Each save is ANDed into ok, so a failure does not stop the remaining pictures, and any
    // failure exits with 1.
    bool ok = true;
    ok &= save(banner(QColor(30, 136, 229), QColor(100, 181, 246), QStringLiteral("整车零担 一键查价"),
                      QStringLiteral("全国干线 实时运价")),
               out.filePath(QStringLiteral("banner1.png")));
    ok &= save(banner(QColor(255, 143, 0), QColor(255, 202, 40), QStringLiteral("特价线路 限时优惠"),
                      QStringLiteral("武汉 ⇄ 广州 每吨立减")),
               out.filePath(QStringLiteral("banner2.png")));
    ok &= save(banner(QColor(67, 160, 71), QColor(129, 199, 132), QStringLiteral("运单全程可查"),
                      QStringLiteral("装货 运输 签收 随时掌握")),
               out.filePath(QStringLiteral("banner3.png")));
    ok &= save(linePicture(QColor(233, 85, 85)), out.filePath(QStringLiteral("line1.png")));
    ok &= save(linePicture(QColor(0, 145, 255)), out.filePath(QStringLiteral("line2.png")));
    return ok ? 0 : 1;
}
