#pragma once
// Fonts sized in points as the phone's system font: one point is one logical pixel.
#include <QFont>

namespace tk {

class Font
{
public:
    static QFont system(qreal size);
    static QFont boldSystem(qreal size);
    // The size in points a font was made with (pixel size, or point size when set that way).
    static qreal sizeOf(const QFont &font);
    static QFont withSize(const QFont &font, qreal size);
    // Text that names no font is drawn in the system font too, as on the phone (one font file loaded, not two).
    static void makeSystemTheDefault();
};

} // namespace tk
