/*
 * Keeps screen size and scale in file-wide values the setters replace; a scale not above zero
 * falls back to the primary screen's ratio, then 1.0.
 */
#include "platform/ui/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace tk {

namespace {
QSize g_bounds(375, 667);
qreal g_scale = 0;
} // namespace

QSize Screen::bounds() { return g_bounds; }
void Screen::setBounds(const QSize &size) { g_bounds = size; }

qreal Screen::scale()
{
    if (g_scale > 0)
        return g_scale;
    if (auto *screen = QGuiApplication::primaryScreen())
        return screen->devicePixelRatio();
    return 1.0;
}

void Screen::setScale(qreal scale) { g_scale = scale; }

// At scale 2 this gives 0.5.
qreal Screen::hairline() { return 1.0 / scale(); }

} // namespace tk
