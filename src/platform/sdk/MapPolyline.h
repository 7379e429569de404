/*
 * Holds a list of coordinates for a polyline renderer to stroke, and reports its bounds by handing
 * that whole list to mapRectForCoordinates. The static factory wraps a copy of the coordinates in
 * a shared pointer, which is the form that overlays are passed around in.
 */
#pragma once
// A line through coordinates, drawn by a polyline renderer.
#include "platform/sdk/MapOverlay.h"

#include <memory>

namespace sdk {

class MapPolyline : public MapOverlay
{
public:
    explicit MapPolyline(QVector<Coordinate2D> coordinates) : m_coordinates(std::move(coordinates)) {}
    static std::shared_ptr<MapPolyline> polylineWithCoordinates(const QVector<Coordinate2D> &coordinates)
    {
        return std::make_shared<MapPolyline>(coordinates);
    }
    QVector<Coordinate2D> coordinates() const { return m_coordinates; }
    int pointCount() const { return int(m_coordinates.size()); }
    MapRect boundingMapRect() const override { return mapRectForCoordinates(m_coordinates); }

private:
    QVector<Coordinate2D> m_coordinates;
};

} // namespace sdk
