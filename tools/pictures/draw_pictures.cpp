// Draws the kit's own button and bar pictures (at 2x) into resources/. Run by make-pictures.sh.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {
constexpr int kScale = 2;

QImage canvas(int w, int h)
{
    QImage image(w * kScale, h * kScale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool save(const QImage &image, const QString &path)
{
    QDir().mkpath(path.section('/', 0, -2));
    const bool ok = image.save(path, "PNG");
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// A flat button face with a slight top-to-bottom shade, square-cornered (the button clips its own corners).
QImage buttonFace(const QColor &top, const QColor &bottom)
{
    QImage image = canvas(40, 40);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, image.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    return image;
}

QImage backArrow()
{
    QImage image = canvas(12, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    QPen pen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath path;
    path.moveTo(9, 3);
    path.lineTo(2.5, 10);
    path.lineTo(9, 17);
    p.drawPath(path);
    return image;
}

QImage deleteBadge()
{
    QImage image = canvas(22, 22);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE5, 0x39, 0x35));
    p.drawEllipse(QRectF(1, 1, 20, 20));
    QPen pen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(7, 7), QPointF(15, 15));
    p.drawLine(QPointF(15, 7), QPointF(7, 15));
    return image;
}

QImage topBar()
{
    QImage image = canvas(32, 64);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, image.height());
    g.setColorAt(0, QColor(0x1E, 0x88, 0xE5));
    g.setColorAt(1, QColor(0x15, 0x65, 0xC0));
    p.fillRect(image.rect(), g);
    return image;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
    bool ok = true;
    ok &= save(buttonFace(QColor(0xFF, 0xB3, 0x00), QColor(0xF5, 0x9A, 0x00)), root + "/images/btn_yellow@2x.png");
    ok &= save(buttonFace(QColor(0xF0, 0x4B, 0x3F), QColor(0xD9, 0x30, 0x25)), root + "/images/btn_red@2x.png");
    ok &= save(backArrow(), root + "/images/top_back_normal@2x.png");
    ok &= save(topBar(), root + "/images/topbar@2x.png");
    const QImage del = deleteBadge();
    ok &= save(del, root + "/TNModule.bundle/btn_del@2x.png");
    ok &= save(del, root + "/images/btn_del@2x.png");
    return ok ? 0 : 1;
}
