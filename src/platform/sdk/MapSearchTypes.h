#pragma once
// Requests and answers of the map library's search client (geocoding and driving routes).
#include "platform/sdk/MapGeometry.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace sdk {

// A geographic point as the search client takes and answers it.
struct GeoPoint
{
    double latitude = 0;
    double longitude = 0;
    static GeoPoint locationWithLatitude(double latitude, double longitude) { return {latitude, longitude}; }
    Coordinate2D coordinate() const { return {latitude, longitude}; }
};

class MapSearchRequest
{
public:
    virtual ~MapSearchRequest() = default;
};

class GeocodeSearchRequest : public MapSearchRequest
{
public:
    QString address() const { return m_address; }
    void setAddress(const QString &v) { m_address = v; }
    QString city() const { return m_city; }
    void setCity(const QString &v) { m_city = v; }

private:
    QString m_address, m_city;
};

class DrivingRouteSearchRequest : public MapSearchRequest
{
public:
    std::optional<GeoPoint> origin() const { return m_origin; }
    void setOrigin(const std::optional<GeoPoint> &p) { m_origin = p; }
    std::optional<GeoPoint> destination() const { return m_destination; }
    void setDestination(const std::optional<GeoPoint> &p) { m_destination = p; }
    bool requireExtension() const { return m_requireExtension; }
    void setRequireExtension(bool v) { m_requireExtension = v; }

private:
    std::optional<GeoPoint> m_origin, m_destination;
    bool m_requireExtension = false;
};

struct Geocode
{
    QString formattedAddress;
    QString province;
    QString city;
    GeoPoint location;
};

struct GeocodeSearchResponse
{
    int count = 0;
    QList<Geocode> geocodes;
};

// One leg of a path, its shape as coordinates.
struct RouteStep
{
    QString instruction;
    QVector<Coordinate2D> polyline;
    int distance = 0; // metres
    int duration = 0; // seconds
};

struct RoutePath
{
    int distance = 0;
    int duration = 0;
    QList<RouteStep> steps;
};

struct Route
{
    GeoPoint origin;
    GeoPoint destination;
    QList<RoutePath> paths;
};

struct RouteSearchResponse
{
    int count = 0;
    std::shared_ptr<Route> route; // null when no route was found
};

struct MapSearchError
{
    int code = 0;
    QString description;
};

} // namespace sdk
