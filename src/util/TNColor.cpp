/*
 * Splits a 0xRRGGBB integer into three 0–1 channels and clamps alpha; for example, 0x336699 gives
 * 0.2, 0.4 and 0.6.
 */
#include "util/TNColor.h"

#include <algorithm>

namespace TNColor {

QColor colorWithRGB(quint32 rgb, qreal alpha)
{
    return QColor::fromRgbF(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                            std::clamp(alpha, 0.0, 1.0));
}

} // namespace TNColor
