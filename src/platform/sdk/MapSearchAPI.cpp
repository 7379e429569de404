/*
 * Answers search requests from data on the device. Each method logs the call, checks the service
 * key, builds the response at once and posts the delegate call to the main queue, so no answer
 * arrives during the call itself. Geocoding asks PlaceFinder for the city; a driving route is
 * built from the two points alone.
 */
#include "platform/sdk/MapSearchAPI.h"

#include "platform/foundation/MainQueue.h"
#include "platform/sdk/CallLog.h"
#include "platform/sdk/MapSearchDelegate.h"
#include "platform/sdk/MapSearchServices.h"
#include "platform/sdk/PlaceFinder.h"

#include <QPointer>

namespace sdk {

namespace {
constexpr double kDrivingSpeed = 60.0 / 3.6; // metres per second on the road
}

MapSearchAPI::MapSearchAPI(QObject *parent) : QObject(parent) {}

bool MapSearchAPI::keyMissing(const std::shared_ptr<MapSearchRequest> &request)
{
    // A non-empty key is enough to pass; its value is not checked here.
    if (!MapSearchServices::sharedServices()->apiKey().isEmpty())
        return false;
    // The failure is posted rather than delivered at once, matching how answers arrive; returning
    // true tells the caller to stop.
    fd::MainQueue::async(
        this, [this, request] {
            // The delegate is read when the task runs, not when it is queued, so a delegate set or
            // gone in between is the one that counts.
            if (MapSearchDelegate *d = m_delegate.get())
                d->didFailWithError(request, {kErrorInvalidKey, QStringLiteral("INVALID_USER_KEY")});
        });
    return true;
}

void MapSearchAPI::searchGeocode(const std::shared_ptr<GeocodeSearchRequest> &request)
{
    if (!request)
        return;
    CallLog::instance().record(QStringLiteral("MapSearchAPI.searchGeocode"),
                               {{QStringLiteral("city"), request->city()}, {QStringLiteral("address"), request->address()}});
    if (keyMissing(request))
        return;
    GeocodeSearchResponse response;
    // When nothing is found, onGeocodeSearchDone still gets an answer, with count 0 and no
    // geocodes, rather than didFailWithError being called.
    if (const auto found = PlaceFinder::geocode(request->city(), request->address())) {
        response.geocodes.append(*found);
        response.count = 1;
    }
    fd::MainQueue::async(
        this, [this, request, response] {
            if (MapSearchDelegate *d = m_delegate.get())
                d->onGeocodeSearchDone(request, response);
        });
}

void MapSearchAPI::searchDrivingRoute(const std::shared_ptr<DrivingRouteSearchRequest> &request)
{
    if (!request)
        return;
    const auto origin = request->origin();
    const auto destination = request->destination();
    CallLog::instance().record(
        QStringLiteral("MapSearchAPI.searchDrivingRoute"),
        {{QStringLiteral("origin"), origin ? QVariantList{origin->latitude, origin->longitude} : QVariant()},
         {QStringLiteral("destination"),
          destination ? QVariantList{destination->latitude, destination->longitude} : QVariant()},
         {QStringLiteral("requireExtension"), request->requireExtension()}});
    if (keyMissing(request))
        return;
    // This runs after the key check, so a missing key is reported ahead of missing or invalid
    // points.
    if (!origin || !destination || !isValidCoordinate(origin->coordinate())
        || !isValidCoordinate(destination->coordinate())) {
        fd::MainQueue::async(
            this, [this, request] {
                if (m_delegate)
                    m_delegate->didFailWithError(request, {kErrorInvalidParams, QStringLiteral("INVALID_PARAMS")});
            });
        return;
    }
    // Offline there are no roads: the route is the straight line between the two points.
    RouteStep step;
    step.polyline = {origin->coordinate(), destination->coordinate()};
    step.distance = int(distanceBetween(origin->coordinate(), destination->coordinate()));
    // The distance is truncated to whole metres first; for example, 25000 m divided by about 16.67
    // m/s gives 1500 s.
    step.duration = int(step.distance / kDrivingSpeed);
    // Integer division gives whole kilometres, so 25000 m shows 25 and anything under 1000 m shows
    // 0.
    step.instruction = QStringLiteral("沿直线行驶%1公里到达终点").arg(step.distance / 1000);
    RoutePath path;
    path.distance = step.distance;
    path.duration = step.duration;
    path.steps = {step};
    auto route = std::make_shared<Route>();
    route->origin = *origin;
    route->destination = *destination;
    route->paths = {path};
    RouteSearchResponse response;
    response.count = 1;
    response.route = route;
    fd::MainQueue::async(
        this, [this, request, response] {
            if (MapSearchDelegate *d = m_delegate.get())
                d->onRouteSearchDone(request, response);
        });
}

} // namespace sdk

#include "moc_MapSearchAPI.cpp"
