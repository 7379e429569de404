#pragma once
// The phone's screen: logical size and scale. One point of a layout is one logical pixel.
#include <QSize>

namespace tk {

class Screen
{
public:
    // 375 x 667 unless changed (tests may change it before windows are made).
    static QSize bounds();
    static void setBounds(const QSize &size);
    // Device pixels per logical pixel: the platform's, unless set.
    static qreal scale();
    static void setScale(qreal scale);
    // The thickness of a one-device-pixel line in logical pixels (1 / scale).
    static qreal hairline();
};

} // namespace tk
