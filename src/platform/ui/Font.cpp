#include "platform/ui/Font.h"

#include <QApplication>
#include <cmath>

namespace tk {

QFont Font::system(qreal size)
{
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("DejaVu Sans")});
    font.setBold(false);
    return withSize(font, size);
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
