/*
 * Sets a separator's size from its thickness: the line's own axis is fixed to the rounded
 * thickness and the cross axis expands, so a layout stretches it along its length.
 */
#include "platform/ui/LineView.h"

#include "platform/ui/Screen.h"

#include <cmath>

namespace tk {

LineView::LineView(Qt::Orientation orientation, const QColor &color, qreal thickness, QWidget *parent)
    : View(parent), m_orientation(orientation)
{
    setBackgroundColor(color);
    setThickness(thickness);
}

void LineView::setThickness(qreal thickness)
{
    // Zero or negative takes the screen hairline; 0.4 then rounds to 0 and is lifted to one drawn
    // pixel.
    m_thickness = thickness > 0 ? thickness : Screen::hairline();
    const int drawn = std::max(1, int(std::lround(m_thickness)));
    if (m_orientation == Qt::Horizontal) {
        setFixedHeight(drawn);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(drawn);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

} // namespace tk

#include "moc_LineView.cpp"
