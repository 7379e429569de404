// Draws the program's pictures at 2x. Run by make-pictures.sh:
//   draw_pictures OUT TABLE ICONS   the kit's buttons and bars, then every picture of TABLE (pictures.txt), under OUT
//                                   (OUT/images/..., OUT/TNModule.bundle/...); ICONS is the icon set's "icons" folder
//   draw_pictures --same A B        exit 0 when both files hold the same pixels
//   draw_pictures --sheet OUT RES   a contact sheet of every picture under RES (resources/) into OUT
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <qrencode.h>

#include "platform/foundation/Settings.h"

namespace {
// Every image is allocated at twice its point size by canvas, and painters scale by the same
// factor, so drawing code works in points.
constexpr int kScale = 2;
// The largest per-channel difference samePixels tolerates: a pixel 8 levels off still counts as
// the same, 9 does not.
constexpr int kSameLook = 8; // channel levels

QImage canvas(int w, int h)
{
    // Premultiplied ARGB, cleared to transparent, so whatever a kind leaves undrawn stays
    // see-through.
    QImage image(w * kScale, h * kScale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool save(const QImage &image, const QString &path)
{
    QDir().mkpath(path.section('/', 0, -2));
    const bool ok = image.save(path, "PNG");
    // Prints on success and on failure alike, so the run's output lists every file that was
    // written or failed.
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// A flat button face with a slight top-to-bottom shade, square-cornered (the button clips its own corners).
QImage buttonFace(const QColor &top, const QColor &bottom)
{
    // 40 by 40 points gives an 80 by 80 pixel image. The painter is not scaled here; the gradient
    // spans the pixel height.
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
    // The painter is scaled, so the path below is in points: a chevron from (9,3) to (2.5,10) and
    // back to (9,17), pointing left.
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
    // A red disc inset one point with a white cross, drawn in points under the scaled painter.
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
    // A 64 by 128 pixel gradient from lighter blue at the top to darker blue at the bottom.
    QImage image = canvas(32, 64);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, image.height());
    g.setColorAt(0, QColor(0x1E, 0x88, 0xE5));
    g.setColorAt(1, QColor(0x15, 0x65, 0xC0));
    p.fillRect(image.rect(), g);
    return image;
}
// --- the table's pictures ------------------------------------------------------------------------------------------

struct Entry
{
    // The picture's name as written in the table; fileFor turns it into the output path.
    QString name;
    // Width and height are in points, and readTable refuses zero or negative values.
    int w = 0;
    int h = 0;
    // Selects the branch of drawEntry. "kit" entries are skipped in main.
    QString kind;
    // "-" means no icon, and drawIcon then draws nothing.
    QString icon;
    // Colours given as "-" are invalid QColors.
    QColor fg;
    QColor bg;
    // Either the table's eighth column or a setting's built-in value when the column starts with
    // "$".
    QString text;
};

QColor colourOf(const QString &text)
{
    // "-" gives an invalid colour. Any other text is parsed as a colour name, so an unknown name
    // is also invalid.
    return text == QLatin1String("-") ? QColor() : QColor(text);
}

// "a.png" and "a" give "images/a@2x.png", "a.jpg" gives "images/a@2x.jpg".
QString fileFor(const QString &name)
{
    // "a.jpg" has its four-character extension chopped and put back after "@2x".
    for (const QString ext : {QStringLiteral(".png"), QStringLiteral(".jpg")})
        if (name.endsWith(ext))
            return QStringLiteral("images/") + name.chopped(ext.size()) + QStringLiteral("@2x") + ext;
    return QStringLiteral("images/") + name + QStringLiteral("@2x.png");
}

bool readTable(const QString &path, QList<Entry> &out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    QTextStream in(&file);
    int lineNo = 0;
    while (!in.atEnd()) {
        // Blank lines and "#" lines are still counted, so the line numbers in error messages match
        // the file.
        const QString line = in.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Splitting on runs of whitespace means no column, text included, can hold a space.
        // Exactly eight columns are required.
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (f.size() != 8) {
            std::fprintf(stderr, "%s:%d: 8 columns expected\n", qPrintable(path), lineNo);
            return false;
        }
        // "$NAME": the built-in value of the program's setting NAME, so the picture and the program share one value.
        QString text = f[7];
        if (text.startsWith(QLatin1Char('$'))) {
            // An empty result is treated as an unknown setting and stops the run.
            text = fd::Settings::builtInDefault(text.mid(1).toLatin1().constData());
            if (text.isEmpty()) {
                std::fprintf(stderr, "%s:%d: unknown setting %s\n", qPrintable(path), lineNo, qPrintable(f[7]));
                return false;
            }
        }
        // toInt gives 0 for a non-number, so a mistyped size is caught by the check that follows.
        Entry e{f[0], f[1].toInt(), f[2].toInt(), f[3], f[4], colourOf(f[5]), colourOf(f[6]), text};
        if (e.w <= 0 || e.h <= 0) {
            std::fprintf(stderr, "%s:%d: bad size\n", qPrintable(path), lineNo);
            return false;
        }
        out << e;
    }
    return true;
}

// An icon of the set, rendered into a square of `side` pixels and recoloured (the set draws in currentColor).
QImage iconImage(const QString &iconDir, const QString &icon, const QColor &colour, int side)
{
    // Names without a "filled/" prefix are read from the outline folder: "home" gives
    // ICONS/outline/home.svg.
    const QString rel = icon.startsWith(QLatin1String("filled/")) ? icon : QStringLiteral("outline/") + icon;
    QSvgRenderer renderer(iconDir + QLatin1Char('/') + rel + QStringLiteral(".svg"));
    // A missing or unreadable file returns a null image, which drawIcon reports.
    if (!renderer.isValid())
        return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(0, 0, side, side));
    // SourceIn keeps the icon's alpha and replaces its colour, so every stroke takes the entry's
    // fg colour whatever the SVG drew.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), colour);
    return image;
}

// The icon centred in `box` (points), `fraction` of the box's smaller side.
bool drawIcon(QPainter &p, const Entry &e, const QString &iconDir, const QRectF &box, qreal fraction)
{
    // "-" counts as success: the kind's shape is drawn without an icon.
    if (e.icon == QLatin1String("-"))
        return true;
    // The side is in points, but the glyph is rendered at side × kScale pixels, so the scaled
    // painter draws it at nearly one pixel per pixel. A 24-point disc at 0.58 gives 13.92 points
    // and 28 pixels.
    const qreal side = std::min(box.width(), box.height()) * fraction;
    const QImage glyph = iconImage(iconDir, e.icon, e.fg, qRound(side * kScale));
    if (glyph.isNull()) {
        std::fprintf(stderr, "no icon %s for %s\n", qPrintable(e.icon), qPrintable(e.name));
        return false;
    }
    const QRectF target(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    p.drawImage(target, glyph);
    return true;
}

// Two humps over a line: the mark of the login logo, in a square of side s at (x, y).
void drawMark(QPainter &p, qreal x, qreal y, qreal s, const QColor &colour)
{
    // Every coordinate is a fraction of s, so the mark scales with whatever square it is given.
    QPainterPath humps;
    humps.moveTo(x + 0.22 * s, y + 0.56 * s);
    humps.cubicTo(x + 0.27 * s, y + 0.36 * s, x + 0.33 * s, y + 0.30 * s, x + 0.38 * s, y + 0.32 * s);
    humps.cubicTo(x + 0.44 * s, y + 0.35 * s, x + 0.45 * s, y + 0.52 * s, x + 0.50 * s, y + 0.52 * s);
    humps.cubicTo(x + 0.54 * s, y + 0.52 * s, x + 0.56 * s, y + 0.34 * s, x + 0.62 * s, y + 0.35 * s);
    humps.cubicTo(x + 0.68 * s, y + 0.36 * s, x + 0.69 * s, y + 0.49 * s, x + 0.73 * s, y + 0.49 * s);
    humps.lineTo(x + 0.81 * s, y + 0.42 * s);
    p.setBrush(Qt::NoBrush);
    // The pen is 6.5% of the side with round caps, so the humps and the base line keep their
    // proportion at any size.
    p.setPen(QPen(colour, 0.065 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(humps);
    p.drawLine(QPointF(x + 0.22 * s, y + 0.68 * s), QPointF(x + 0.78 * s, y + 0.68 * s));
}

void drawLogo(QPainter &p, const Entry &e)
{
    // The smaller side sets the disc, and the disc is inset half a point so its edge is not
    // clipped.
    const qreal s = std::min(e.w, e.h);
    p.setPen(Qt::NoPen);
    p.setBrush(e.bg);
    p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
    drawMark(p, 0, 0, s, e.fg);
}

void drawWordmark(QPainter &p, const Entry &e)
{
    // The disc is as wide as the image is high and sits at the left, with the text to its right.
    const qreal s = e.h;
    p.setPen(Qt::NoPen);
    p.setBrush(e.bg);
    p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
    drawMark(p, 0, 0, s, Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qRound(s * 0.62));
    QPainterPath word;
    word.addText(0, 0, font, e.text);
    const QRectF r = word.boundingRect();
    p.setBrush(e.fg);
    // Moves the text path so its left edge starts 6 points after the disc and its box is centred
    // vertically. The top of the bounding box is negative above the baseline, which is why it is
    // subtracted.
    p.drawPath(word.translated(s + 6 - r.left(), (s - r.height()) / 2 - r.top()));
}

// Hills, a mountain lake and a road under a sky: the banner placeholder (with a lorry) and the home's backdrop.
void drawLandscape(QPainter &p, const Entry &e, bool lorry)
{
    const qreal w = e.w, h = e.h;
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, e.bg);
    // The banner kind fades the sky far lighter (160) than the backdrop (112).
    sky.setColorAt(1, e.bg.lighter(lorry ? 160 : 112));
    p.fillRect(QRectF(0, 0, w, h), sky);
    p.setPen(Qt::NoPen);
    // The sun fades from almost opaque white at its centre to fully transparent at radius 0.22 ×
    // height.
    QRadialGradient sun(QPointF(w * 0.8, h * 0.25), h * 0.22);
    sun.setColorAt(0, QColor(255, 255, 255, 230));
    sun.setColorAt(0.45, QColor(255, 255, 255, 200));
    sun.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(sun);
    p.drawEllipse(QPointF(w * 0.8, h * 0.25), h * 0.22, h * 0.22);
    // Far mountains, with snow.
    QPainterPath far;
    far.moveTo(0, h * 0.62);
    far.lineTo(w * 0.16, h * 0.30);
    far.lineTo(w * 0.28, h * 0.46);
    far.lineTo(w * 0.44, h * 0.22);
    far.lineTo(w * 0.62, h * 0.50);
    far.lineTo(w * 0.74, h * 0.38);
    far.lineTo(w, h * 0.60);
    far.lineTo(w, h);
    far.lineTo(0, h);
    far.closeSubpath();
    // The mountains are fainter on the banner (alpha 90) than on the backdrop (150).
    p.setBrush(QColor(255, 255, 255, lorry ? 90 : 150));
    p.drawPath(far);
    // Near hills.
    const QColor hill = lorry ? QColor(0x63, 0xC5, 0x75) : QColor(0xD6, 0xF0, 0xDC);
    QPainterPath hills;
    hills.moveTo(0, h * 0.70);
    hills.cubicTo(w * 0.20, h * 0.52, w * 0.38, h * 0.62, w * 0.55, h * 0.66);
    hills.cubicTo(w * 0.72, h * 0.70, w * 0.86, h * 0.56, w, h * 0.62);
    hills.lineTo(w, h);
    hills.lineTo(0, h);
    hills.closeSubpath();
    p.setBrush(hill);
    p.drawPath(hills);
    // The lake.
    p.setBrush(lorry ? QColor(0xB3, 0xE0, 0xFF) : QColor(0xE6, 0xF4, 0xFF));
    p.drawEllipse(QRectF(w * 0.10, h * 0.70, w * 0.34, h * 0.09));
    // The backdrop ends at the lake. Only the banner goes on to draw a road and a lorry.
    if (!lorry)
        return;
    // The road and a lorry on it.
    p.setBrush(QColor(0x55, 0x5E, 0x68));
    p.drawRect(QRectF(0, h * 0.82, w, h * 0.18));
    QPen dash(QColor(255, 255, 255, 200), 2);
    dash.setDashPattern({6, 5});
    p.setPen(dash);
    p.drawLine(QPointF(0, h * 0.91), QPointF(w, h * 0.91));
    p.setPen(Qt::NoPen);
    // u is 5% of the height, and each lorry part is a multiple of it, so the lorry scales with the
    // banner. The base at 88% puts the wheels inside the road band from 82% to 100%.
    const qreal x = w * 0.52, base = h * 0.88, u = h * 0.05;
    p.setBrush(QColor(0xFF, 0x98, 0x00));
    p.drawRoundedRect(QRectF(x, base - 6 * u, 9 * u, 5 * u), 0.5 * u, 0.5 * u); // box
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(x + 9.4 * u, base - 4.4 * u, 3.4 * u, 3.4 * u), 0.7 * u, 0.7 * u); // cab
    p.setBrush(QColor(0x8F, 0xD0, 0xFF));
    p.drawRect(QRectF(x + 10.8 * u, base - 3.8 * u, 1.6 * u, 1.3 * u)); // window
    p.setBrush(QColor(0x33, 0x33, 0x33));
    // The wheels sit at the box's two ends and under the cab, reaching 0.3 u below the base.
    for (const qreal cx : {x + 1.8 * u, x + 6.6 * u, x + 11.2 * u})
        p.drawEllipse(QPointF(cx, base - 0.6 * u), 0.9 * u, 0.9 * u);
}

bool drawQr(QImage &image, const Entry &e)
{
    const QByteArray text = e.text.toUtf8();
    // Version 0 lets libqrencode choose the smallest version that fits, with level M, 8-bit mode
    // and case kept. It returns null on failure, and that entry fails.
    QRcode *code = QRcode_encodeString(text.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return false;
    const int modules = code->width + 8; // a quiet zone of four modules on every side
    // A whole-pixel cell keeps every module sharp. A code 25 modules wide gives 33 with the quiet
    // zone, so in 120 pixels the cell is 3, the code is 75 pixels and both offsets are 22.
    const int cell = std::min(image.width(), image.height()) / modules;
    const int ox = (image.width() - cell * code->width) / 2, oy = (image.height() - cell * code->width) / 2;
    QPainter p(&image);
    // The QR code is drawn in pixels with an unscaled painter, over a background fill of the whole
    // image.
    p.fillRect(image.rect(), e.bg);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                p.fillRect(ox + x * cell, oy + y * cell, cell, cell, e.fg);
    QRcode_free(code);
    return true;
}

void drawTick(QPainter &p, const QRectF &box, const QColor &colour)
{
    // Sized from the box width alone. The pen is a tenth of that width, but never thinner than
    // 1.5.
    const qreal s = box.width();
    QPainterPath tick;
    tick.moveTo(box.left() + 0.26 * s, box.top() + 0.52 * s);
    tick.lineTo(box.left() + 0.43 * s, box.top() + 0.68 * s);
    tick.lineTo(box.left() + 0.75 * s, box.top() + 0.35 * s);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, std::max(1.5, s * 0.1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

QPainterPath starPath(const QRectF &box)
{
    const QPointF c = box.center();
    // Ten points alternate between the outer and inner radius, 36 degrees apart, starting straight
    // up. The 6% downward shift balances the star in its box.
    const qreal outer = std::min(box.width(), box.height()) * 0.48, inner = outer * 0.42;
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? inner : outer;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + 0.06 * outer + r * std::sin(a));
        // The first point starts the path and each later point extends it.
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    return star;
}

QImage drawEntry(const Entry &e, const QString &iconDir)
{
    QImage image = canvas(e.w, e.h);
    const QRectF box(0, 0, e.w, e.h);
    const QString &k = e.kind;
    // QR codes are drawn before this function's painter exists, because drawQr opens its own
    // painter on the same image and one device takes only one active painter.
    if (k == QLatin1String("qr"))
        return drawQr(image, e) ? image : QImage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on, coordinates are in points, and box covers the whole picture.
    p.scale(kScale, kScale);
    p.setPen(Qt::NoPen);
    bool ok = true;
    if (k == QLatin1String("icon")) {
        ok = drawIcon(p, e, iconDir, box, 1.0);
    } else if (k == QLatin1String("disc")) {
        p.setBrush(e.bg);
        p.drawEllipse(box.adjusted(0.25, 0.25, -0.25, -0.25));
        ok = drawIcon(p, e, iconDir, box, 0.58);
    } else if (k == QLatin1String("ring")) {
        // At least 1.5 points, thicker for wide rings: a 36-point ring gets 2.
        const qreal pen = std::max(1.5, e.w / 18.0);
        p.setPen(QPen(e.fg, pen));
        p.setBrush(Qt::white);
        // Inset by half the pen width so the whole stroke stays inside the image.
        p.drawEllipse(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
        ok = drawIcon(p, e, iconDir, box, 0.58);
    } else if (k == QLatin1String("tile")) {
        p.setBrush(e.bg);
        p.drawRoundedRect(box, e.w * 0.18, e.h * 0.18);
        ok = drawIcon(p, e, iconDir, box, 0.6);
    } else if (k == QLatin1String("tag")) {
        QPainterPath tab;
        // The rounded rectangle is stretched one height to the left and clipped to the box, so
        // only the right end is rounded and the left edge stays square.
        tab.addRoundedRect(box.adjusted(-e.h, 0, 0, 0), e.h / 2, e.h / 2);
        p.setClipRect(box);
        p.setBrush(e.bg);
        p.drawPath(tab);
        // The icon's box is shortened by a quarter of the height, so the icon centres left of the
        // rounded end.
        ok = drawIcon(p, e, iconDir, QRectF(0, 0, e.w - e.h / 4.0, e.h), 0.62);
    } else if (k == QLatin1String("banner") || k == QLatin1String("backdrop")) {
        drawLandscape(p, e, k == QLatin1String("banner"));
    } else if (k == QLatin1String("wordmark")) {
        drawWordmark(p, e);
    } else if (k == QLatin1String("logo")) {
        drawLogo(p, e);
    } else if (k == QLatin1String("navbar") || k == QLatin1String("face")) {
        // fg is the colour at the top and bg the colour at the bottom.
        QLinearGradient g(0, 0, 0, e.h);
        g.setColorAt(0, e.fg);
        g.setColorAt(1, e.bg);
        p.fillRect(box, g);
    } else if (k == QLatin1String("fill")) {
        p.fillRect(box, e.bg);
    } else if (k == QLatin1String("pill")) {
        QPainterPath pill;
        pill.addRoundedRect(box.adjusted(-e.h, 0, 0, 0), e.h / 2, e.h / 2);
        p.setClipRect(box);
        p.setBrush(e.bg);
        p.drawPath(pill);
    } else if (k == QLatin1String("panel")) {
        p.setPen(QPen(e.fg, 1));
        p.setBrush(e.bg);
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    } else if (k == QLatin1String("stepbg") || k == QLatin1String("stepbg_active")) {
        // The active step gets a 2-point ring, the plain one 1.5.
        const qreal pen = k == QLatin1String("stepbg") ? 1.5 : 2;
        p.setPen(QPen(e.fg, pen));
        p.setBrush(e.bg);
        p.drawEllipse(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
    } else if (k == QLatin1String("arrowup")) {
        p.setBrush(e.fg);
        // A triangle with its tip at the top centre and its base along the bottom edge.
        p.drawPolygon(QPolygonF({QPointF(0, e.h), QPointF(e.w / 2.0, 0), QPointF(e.w, e.h)}));
    } else if (k == QLatin1String("checkbox")) {
        p.setBrush(e.bg);
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 4, 4);
        drawTick(p, box, e.fg);
    } else if (k == QLatin1String("radio")) {
        p.setPen(QPen(e.fg, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box.adjusted(1.75, 1.75, -1.75, -1.75));
    } else if (k == QLatin1String("radio_checked")) {
        p.setBrush(e.bg);
        p.drawEllipse(box.adjusted(1, 1, -1, -1));
        drawTick(p, box, e.fg);
    } else if (k == QLatin1String("dot")) {
        p.setBrush(e.fg);
        p.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
    } else if (k == QLatin1String("star")) {
        p.setBrush(e.fg);
        p.drawPath(starPath(box));
    } else if (k == QLatin1String("pin")) {
        // The circle has radius w/2 − 1 at the top. United with the triangle that runs to the
        // bottom point, it fills as one outline, and the inner dot is drawn in fg on top.
        const qreal r = e.w / 2.0 - 1;
        const QPointF c(e.w / 2.0, r + 1);
        QPainterPath round;
        round.addEllipse(c, r, r);
        QPainterPath point;
        point.moveTo(e.w / 2.0, e.h - 1);
        point.lineTo(c.x() - r * 0.78, c.y() + r * 0.62);
        point.lineTo(c.x() + r * 0.78, c.y() + r * 0.62);
        point.closeSubpath();
        p.setBrush(e.bg);
        p.drawPath(round.united(point));
        p.setBrush(e.fg);
        p.drawEllipse(c, r * 0.38, r * 0.38);
    } else {
        // An unknown kind gives a null image, which main counts as a failure.
        std::fprintf(stderr, "unknown kind %s for %s\n", qPrintable(k), qPrintable(e.name));
        ok = false;
    }
    return ok ? image : QImage();
}

bool saveEntry(const QImage &image, const QString &path)
{
    QDir().mkpath(path.section('/', 0, -2));
    bool ok;
    // JPEG has no alpha, so the image is converted to RGB32 first and saved at quality 85. Every
    // other path is saved as PNG.
    if (path.endsWith(QLatin1String(".jpg")))
        ok = image.convertToFormat(QImage::Format_RGB32).save(path, "JPEG", 85);
    else
        ok = image.save(path, "PNG");
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// The same look: the same size and no channel of any pixel more than a few levels apart (edge smoothing differs a
// little between runs of the renderer; such a redraw keeps the committed file).
bool samePixels(const QString &a, const QString &b)
{
    // Both images are converted to one format so their pixel values compare directly. An
    // unreadable file gives a null image and the answer false.
    const QImage ia = QImage(a).convertToFormat(QImage::Format_ARGB32);
    const QImage ib = QImage(b).convertToFormat(QImage::Format_ARGB32);
    if (ia.isNull() || ib.isNull() || ia.size() != ib.size())
        return false;
    int worst = 0;
    for (int y = 0; y < ia.height(); ++y)
        for (int x = 0; x < ia.width(); ++x) {
            const QRgb pa = ia.pixel(x, y), pb = ib.pixel(x, y);
            // worst is the largest single-channel difference over every pixel and all four
            // channels.
            worst = std::max({worst, std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                              std::abs(qBlue(pa) - qBlue(pb)), std::abs(qAlpha(pa) - qAlpha(pb))});
        }
    // Any difference is printed, even one within kSameLook, so small drift still shows in the log.
    if (worst > 0)
        std::fprintf(stderr, "%s: at most %d levels apart\n", qPrintable(b), worst);
    return worst <= kSameLook;
}

// Every picture under the resources at its pixel size (smaller where it does not fit), on a grey chequer (white
// icons show), with its name and pixel size under it.
bool contactSheet(const QString &out, const QString &resources)
{
    QStringList files;
    // Subfolders are searched too, and the file list is sorted so the sheet's order is the same on
    // every run.
    QDirIterator it(resources, {QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    const int cols = 8, cellW = 190, cellH = 150, label = 28;
    // Rounds up: 17 files on 8 columns take 3 rows.
    const int rows = (files.size() + cols - 1) / cols;
    QImage sheet(cols * cellW, rows * (cellH + label), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    p.setFont(font);
    for (int i = 0; i < files.size(); ++i) {
        const QImage img(files[i]);
        const QRect cell((i % cols) * cellW, (i / cols) * (cellH + label), cellW, cellH);
        // Each cell gets a chequer of 10-pixel squares in two greys, so white and transparent
        // pictures remain visible.
        for (int y = cell.top(); y < cell.bottom(); y += 10)
            for (int x = cell.left(); x < cell.right(); x += 10)
                p.fillRect(x, y, 10, 10, ((x + y) / 10) % 2 ? QColor(0x9A, 0xA0, 0xA6) : QColor(0xB4, 0xB9, 0xBE));
        QSizeF size = QSizeF(img.size());
        // Fits the cell less a 12-pixel margin but never enlarges: 400×200 becomes 178×89, while
        // 40×40 stays 40×40.
        size = size.scaled(QSizeF(cell.size() - QSize(12, 12)).boundedTo(size), Qt::KeepAspectRatio);
        const QRectF target(cell.center().x() - size.width() / 2, cell.center().y() - size.height() / 2,
                            size.width(), size.height());
        p.drawImage(target, img);
        p.setPen(Qt::black);
        // This works because main passes an absolute resources path, and the iterator's paths
        // begin with it plus a slash.
        const QString name = files[i].mid(resources.size() + 1);
        // The label sits in the 28-pixel band below the cell: the relative name, then the pixel
        // size.
        p.drawText(QRect(cell.left(), cell.bottom(), cellW, label), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("%1\n%2x%3").arg(name).arg(img.width()).arg(img.height()));
    }
    p.end();
    return sheet.save(out, "PNG");
}
} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is created, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // The mode comes from the first of exactly three arguments. Any other three arguments are read
    // as OUT, TABLE and ICONS.
    if (args.size() == 3 && args[0] == QLatin1String("--same"))
        return samePixels(args[1], args[2]) ? 0 : 1;
    if (args.size() == 3 && args[0] == QLatin1String("--sheet"))
        return contactSheet(args[1], QDir(args[2]).absolutePath()) ? 0 : 1;
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: draw_pictures OUT TABLE ICONS | --same A B | --sheet OUT RESOURCES\n");
        return 2;
    }
    const QString root = args[0];
    bool ok = true;
    ok &= save(buttonFace(QColor(0xFF, 0xB3, 0x00), QColor(0xF5, 0x9A, 0x00)), root + "/images/btn_yellow@2x.png");
    ok &= save(buttonFace(QColor(0xF0, 0x4B, 0x3F), QColor(0xD9, 0x30, 0x25)), root + "/images/btn_red@2x.png");
    ok &= save(backArrow(), root + "/images/top_back_normal@2x.png");
    ok &= save(topBar(), root + "/images/topbar@2x.png");
    // The same badge is written to two places.
    const QImage del = deleteBadge();
    ok &= save(del, root + "/TNModule.bundle/btn_del@2x.png");
    ok &= save(del, root + "/images/btn_del@2x.png");

    QList<Entry> entries;
    if (!readTable(args[1], entries))
        return 1;
    for (const Entry &e : entries) {
        // "kit" entries are the pictures written just above.
        if (e.kind == QLatin1String("kit"))
            continue; // drawn above
        const QImage image = drawEntry(e, args[2]);
        // A failed picture is reported and counted, and the loop goes on with the rest.
        if (image.isNull()) {
            std::fprintf(stderr, "FAILED to draw %s\n", qPrintable(e.name));
            ok = false;
            continue;
        }
        ok &= saveEntry(image, root + QLatin1Char('/') + fileFor(e.name));
    }
    return ok ? 0 : 1;
}
