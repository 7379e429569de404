#pragma once
// Strokes a polyline with a width (points) and a colour.
#include "platform/sdk/MapOverlayRenderer.h"
#include "platform/sdk/MapPolyline.h"

#include <QColor>
#include <functional>

namespace sdk {

class MapPolylineRenderer : public MapOverlayRenderer
{
public:
    // Takes any overlay that is a polyline or that carries one (the route classes' polylines).
    MapPolylineRenderer(std::shared_ptr<MapOverlay> overlay, QVector<Coordinate2D> coordinates)
        : MapOverlayRenderer(std::move(overlay)), m_coordinates(std::move(coordinates))
    {
    }
    explicit MapPolylineRenderer(const std::shared_ptr<MapPolyline> &polyline)
        : MapOverlayRenderer(polyline), m_coordinates(polyline->coordinates())
    {
    }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double w) { m_lineWidth = w; }
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor &c) { m_strokeColor = c; }
    void draw(QPainter &painter, const std::function<QPointF(const MapPoint &)> &project) const override;

private:
    QVector<Coordinate2D> m_coordinates;
    double m_lineWidth = 1;
    QColor m_strokeColor = Qt::black;
};

} // namespace sdk
