#pragma once
// Program-wide defaults of navigation bars, toolbars and bar button items, set once at launch; bars made later
// start from them.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <optional>

#include "platform/ui/Image.h"

namespace tk {

class NavigationBarAppearance
{
public:
    static NavigationBarAppearance &global();

    Image backgroundImage;
    // Unset: the default hairline; set to a null Image: no shadow line.
    std::optional<Image> shadowImage;
    QColor barTintColor;
    QColor tintColor;
    QColor titleColor;
    std::optional<QFont> titleFont;
    QColor titleShadowColor;
    bool translucent = true;

    Image backButtonBackgroundImage;
    QPoint backButtonTitleOffset;

    Image barButtonBackgroundImage;
    QColor barButtonTitleColor;
    std::optional<QFont> barButtonTitleFont;

    enum class BarStyle { Default, Black, BlackTranslucent };
    BarStyle toolbarStyle = BarStyle::Default;
    bool toolbarTranslucent = true;
};

} // namespace tk
