/*
 * Turns a route path into map items. Each step that has points becomes a typed NaviPolyline plus a
 * NaviAnnotation at its first point, titled with the step's instruction, and a ConnectorPolyline
 * spans any gap between consecutive steps. addToMapView and removeFromMapView add and remove these
 * items as one group on the single map view that was last remembered.
 */
#include "platform/sdk/NaviRoute.h"

#include "platform/sdk/ConnectorPolyline.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/NaviAnnotation.h"
#include "platform/sdk/NaviPolyline.h"

namespace sdk {

namespace {
bool samePlace(const Coordinate2D &a, const Coordinate2D &b)
{
    // Points count as the same place when both latitude and longitude differ by less than 1e-7
    // degrees.
    return std::abs(a.latitude - b.latitude) < 1e-7 && std::abs(a.longitude - b.longitude) < 1e-7;
}
} // namespace

std::shared_ptr<NaviRoute> NaviRoute::naviRouteForPath(const RoutePath &path, int type)
{
    auto route = std::make_shared<NaviRoute>();
    const RouteStep *previous = nullptr;
    for (const auto &step : path.steps) {
        if (step.polyline.isEmpty())
            continue;
        // `previous` only ever points at a step that had points, so an empty step in between does
        // not hide a gap.
        if (previous && !samePlace(previous->polyline.last(), step.polyline.first())) {
            route->m_polylines.append(std::make_shared<ConnectorPolyline>(
                MapPolyline::polylineWithCoordinates({previous->polyline.last(), step.polyline.first()})));
        }
        route->m_polylines.append(
            std::make_shared<NaviPolyline>(MapPolyline::polylineWithCoordinates(step.polyline), type));
        auto annotation = std::make_shared<NaviAnnotation>();
        annotation->setCoordinate(step.polyline.first());
        annotation->setTitle(step.instruction);
        annotation->setType(type);
        route->m_annotations.append(annotation);
        previous = &step;
    }
    return route;
}

void NaviRoute::addToMapView(MapView *mapView)
{
    if (!mapView)
        return;
    // Removing first keeps the route on at most one view, and stops a second add to the same view
    // from creating duplicate entries.
    removeFromMapView();
    m_mapView = mapView;
    mapView->addOverlays(m_polylines);
    mapView->addAnnotations(m_annotations);
}

void NaviRoute::removeFromMapView()
{
    if (!m_mapView)
        return;
    m_mapView->removeOverlays(m_polylines);
    m_mapView->removeAnnotations(m_annotations);
    m_mapView = nullptr;
}

} // namespace sdk
