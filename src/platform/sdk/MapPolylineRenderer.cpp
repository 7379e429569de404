/*
 * Strokes the stored coordinates as one open path, passing each one through mapPointForCoordinate
 * and then `project`; with fewer than two points nothing is drawn.
 */
#include "platform/sdk/MapPolylineRenderer.h"

#include <QPainter>
#include <QPainterPath>

namespace sdk {

void MapPolylineRenderer::draw(QPainter &painter, const std::function<QPointF(const MapPoint &)> &project) const
{
    if (m_coordinates.size() < 2)
        return;
    QPainterPath path(project(mapPointForCoordinate(m_coordinates.first())));
    for (int i = 1; i < m_coordinates.size(); ++i)
        path.lineTo(project(mapPointForCoordinate(m_coordinates[i])));
    QPen pen(m_strokeColor, m_lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // Without this, a brush left on the painter by an earlier draw would fill the area enclosed by
    // the path.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace sdk
