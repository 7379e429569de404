#include "platform/ui/Font.h"

#include <QApplication>
#include <cmath>

namespace tk {

namespace {

void makeSystem(QFont &font)
{
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("DejaVu Sans")});
    // Outlines unhinted, as the phone draws them: the widths are the font's own, and no glyph is hinted just to
    // learn its width.
    font.setHintingPreference(QFont::PreferNoHinting);
}

} // namespace

QFont Font::system(qreal size)
{
    QFont font = QApplication::font();
    makeSystem(font);
    font.setBold(false);
    return withSize(font, size);
}

void Font::makeSystemTheDefault()
{
    QFont font = QApplication::font();
    makeSystem(font);
    QApplication::setFont(font);
}

QFont Font::boldSystem(qreal size)
{
    QFont font = system(size);
    font.setBold(true);
    return font;
}

qreal Font::sizeOf(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF();
}

QFont Font::withSize(const QFont &font, qreal size)
{
    QFont out = font;
    // Pixel sizes are whole numbers; keep at least one pixel.
    out.setPixelSize(std::max(1, int(std::lround(size))));
    return out;
}

} // namespace tk
