/*
 * Converts between latitude/longitude and Web Mercator map points in a square world kMapWorldSize
 * points wide. It also builds bounding rectangles from those points and measures great-circle
 * distance with the haversine formula.
 */
#include "platform/sdk/MapGeometry.h"

#include <algorithm>
#include <numbers>

namespace sdk {

MapPoint mapPointForCoordinate(const Coordinate2D &c)
{
    // Latitude is clamped to the Mercator limit, where the square world ends; at ±90° the tangent
    // would make y infinite. Example: latitude 0 and longitude 0 give the center point (2^27,
    // 2^27).
    const double lat = std::clamp(c.latitude, -85.05112878, 85.05112878) * std::numbers::pi / 180.0;
    const double x = (c.longitude + 180.0) / 360.0 * kMapWorldSize;
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / std::numbers::pi) / 2.0 * kMapWorldSize;
    return {x, y};
}

Coordinate2D coordinateForMapPoint(const MapPoint &p)
{
    const double lng = p.x / kMapWorldSize * 360.0 - 180.0;
    const double n = std::numbers::pi * (1.0 - 2.0 * p.y / kMapWorldSize);
    const double lat = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
    return {lat, lng};
}

MapRect mapRectUnion(const MapRect &a, const MapRect &b)
{
    const double minX = std::min(a.minX(), b.minX());
    const double minY = std::min(a.minY(), b.minY());
    const double maxX = std::max(a.maxX(), b.maxX());
    const double maxY = std::max(a.maxY(), b.maxY());
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

MapRect mapRectForCoordinates(const QVector<Coordinate2D> &coordinates)
{
    if (coordinates.isEmpty())
        return {};
    const MapPoint first = mapPointForCoordinate(coordinates.first());
    // Starts from the first point with zero size, so a single coordinate gives a zero-sized
    // rectangle at its map point.
    MapRect rect{first, {0, 0}};
    for (const auto &c : coordinates)
        rect = mapRectUnion(rect, MapRect{mapPointForCoordinate(c), {0, 0}});
    return rect;
}

double distanceBetween(const Coordinate2D &a, const Coordinate2D &b)
{
    constexpr double earthRadius = 6371008.8;
    const double toRad = std::numbers::pi / 180.0;
    const double dLat = (b.latitude - a.latitude) * toRad;
    const double dLng = (b.longitude - a.longitude) * toRad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
                     + std::cos(a.latitude * toRad) * std::cos(b.latitude * toRad) * std::sin(dLng / 2)
                           * std::sin(dLng / 2);
    // Clamping to 1 keeps asin defined when rounding pushes h just above 1 for nearly antipodal
    // points.
    return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

} // namespace sdk
