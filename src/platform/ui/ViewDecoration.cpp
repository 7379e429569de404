/*
 * Paints a view's decoration in two passes around its content: paintBackground fills the outline
 * that shape gives, and paintForeground then draws the edge lines and the border over the content.
 * Both passes clamp the corner radius to half the shorter side, so a rounded outline never
 * overlaps itself. Both save and restore the painter, so the caller's pen, brush and hints are
 * left as they were.
 */
#include "platform/ui/ViewDecoration.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace tk {

QPainterPath ViewDecoration::shape(const QRect &rect) const
{
    QPainterPath path;
    // For example, a 40×20 rect with cornerRadius 15 gives r = min(15, 10) = 10, a fully round
    // end; a radius of 0 gives a plain rectangle.
    const qreal r = std::min<qreal>(cornerRadius, std::min(rect.width(), rect.height()) / 2.0);
    if (r > 0)
        path.addRoundedRect(QRectF(rect), r, r);
    else
        path.addRect(QRectF(rect));
    return path;
}

void ViewDecoration::paintBackground(QPainter &painter, const QRect &rect) const
{
    if (!backgroundColor.isValid() || backgroundColor.alpha() == 0)
        return;
    painter.save();
    // Antialiasing is only needed for round corners; square edges stay crisp on the pixel grid.
    painter.setRenderHint(QPainter::Antialiasing, cornerRadius > 0);
    painter.fillPath(shape(rect), backgroundColor);
    painter.restore();
}

void ViewDecoration::paintForeground(QPainter &painter, const QRect &rect) const
{
    painter.save();
    for (const Line &line : lines) {
        // A line thinner than a logical pixel is drawn one pixel wide: geometry is whole logical pixels.
        const int t = std::max(1, int(std::lround(line.thickness)));
        QRect r;
        switch (line.edge) {
        case Edge::Top:
            r = QRect(rect.left() + line.insetStart, rect.top(), rect.width() - line.insetStart - line.insetEnd, t);
            break;
        case Edge::Bottom:
            // QRect::bottom() is top + height - 1, so the +1 makes the line end on the last row:
            // with top 0, height 50 and t 2, y is 48 and the line covers rows 48 and 49.
            r = QRect(rect.left() + line.insetStart, rect.bottom() - t + 1,
                      rect.width() - line.insetStart - line.insetEnd, t);
            break;
        case Edge::Left:
            r = QRect(rect.left(), rect.top() + line.insetStart, t, rect.height() - line.insetStart - line.insetEnd);
            break;
        case Edge::Right:
            r = QRect(rect.right() - t + 1, rect.top() + line.insetStart, t,
                      rect.height() - line.insetStart - line.insetEnd);
            break;
        }
        painter.fillRect(r, line.color);
    }
    if (borderWidth > 0 && borderColor.isValid()) {
        painter.setRenderHint(QPainter::Antialiasing, cornerRadius > 0);
        QPen pen(borderColor, std::max<qreal>(1.0, borderWidth));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal half = pen.widthF() / 2.0;
        // A pen strokes centred on the path, so insetting by half its width keeps the whole stroke
        // inside rect (a width of 2 insets by 1 on each side).
        QRectF inner = QRectF(rect).adjusted(half, half, -half, -half);
        const qreal r = std::min<qreal>(cornerRadius, std::min(inner.width(), inner.height()) / 2.0);
        if (r > 0)
            painter.drawRoundedRect(inner, r, r);
        else
            painter.drawRect(inner);
    }
    painter.restore();
}

} // namespace tk
