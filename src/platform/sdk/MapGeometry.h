#pragma once
// Geographic coordinates and the map's flat plane (map points of a Mercator world 2^28 points wide).
#include <QVector>
#include <cmath>

namespace sdk {

struct Coordinate2D
{
    double latitude = 0;
    double longitude = 0;
};

// Latitude within ±90°, longitude within ±180°.
inline bool isValidCoordinate(const Coordinate2D &c)
{
    return std::isfinite(c.latitude) && std::isfinite(c.longitude) && c.latitude >= -90 && c.latitude <= 90
           && c.longitude >= -180 && c.longitude <= 180;
}

struct MapPoint
{
    double x = 0;
    double y = 0;
};

struct MapSize
{
    double width = 0;
    double height = 0;
};

struct MapRect
{
    MapPoint origin;
    MapSize size;
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    bool operator==(const MapRect &o) const
    {
        return origin.x == o.origin.x && origin.y == o.origin.y && size.width == o.size.width
               && size.height == o.size.height;
    }
};

constexpr double kMapWorldSize = 268435456.0;

MapPoint mapPointForCoordinate(const Coordinate2D &coordinate);
Coordinate2D coordinateForMapPoint(const MapPoint &point);
// The smallest rectangle holding both.
MapRect mapRectUnion(const MapRect &a, const MapRect &b);
// The bounding rectangle of the coordinates' map points.
MapRect mapRectForCoordinates(const QVector<Coordinate2D> &coordinates);
// Great-circle distance in metres.
double distanceBetween(const Coordinate2D &a, const Coordinate2D &b);

} // namespace sdk
