/*
 * Paints the bar at the bottom of a navigation stack from a style and a translucency flag, both
 * copied from the global navigation-bar appearance when it is made. The views that screens add are
 * simply its direct child widgets.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/Screen.h"

#include <QPainter>

namespace tk {

Toolbar::Toolbar(QWidget *parent) : View(parent)
{
    const auto &a = NavigationBarAppearance::global();
    m_style = a.toolbarStyle;
    m_translucent = a.toolbarTranslucent;
    // Sized before it is shown, so views made with its bounds get the right frame.
    resize(Screen::bounds().width(), kHeight);
}

void Toolbar::setBarStyle(NavigationBarAppearance::BarStyle style)
{
    m_style = style;
    update();
}

void Toolbar::setTranslucent(bool translucent)
{
    m_translucent = translucent;
    update();
}

QList<QWidget *> Toolbar::customViews() const
{
    // Only direct children count, so a screen's view is listed but not that view's own subviews.
    return findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

void Toolbar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Only the Default style gets the light fill; every other style, BlackTranslucent included,
    // gets the dark one.
    QColor fill = m_style == NavigationBarAppearance::BarStyle::Default ? QColor(0xF7F7F7) : QColor(0x1C1C1C);
    if (m_translucent || m_style == NavigationBarAppearance::BarStyle::BlackTranslucent)
        fill.setAlphaF(0.94f);
    painter.fillRect(rect(), fill);
    painter.fillRect(QRect(0, 0, width(), 1), QColor(0xB2B2B2));
    painter.end();
    // The base View paints after the bar's own fill and top line, so any View decoration lies over
    // them.
    View::paintEvent(event);
}

} // namespace tk

#include "moc_Toolbar.cpp"
