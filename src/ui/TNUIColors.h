#pragma once
// The kit's greys, in one place so rows and placeholders agree.
#include <QColor>

namespace TNUIColors {
inline QColor titleGrey() { return QColor::fromRgb(0x666666); }
inline QColor textGrey() { return QColor::fromRgb(0x333333); }
inline QColor lineGrey() { return QColor::fromRgb(0xDDDDDD); }
inline QColor gapGrey() { return QColor::fromRgb(0xF2F2F2); }
inline QColor pageBackground() { return QColor::fromRgb(0xF0F2F5); }
inline QColor headerBlue() { return QColor::fromRgb(0x0091FF); }
} // namespace TNUIColors
