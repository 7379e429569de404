/*
 * Shows a driving route between two TNLocations on a map. searchRoutePlanningDrive uses the
 * coordinates directly when both are usable; otherwise it geocodes each place's city and address.
 * searchRoute runs only once both points are known, and presentCurrentCourse draws its answer. The
 * map and search objects are made lazily with this view as delegate of both, so answers come back
 * through the done and failure handlers, and the map asks rendererForOverlay and viewForAnnotation
 * how to draw.
 */
#include "lines/TNLineRoutePlanView.h"

#include <QDebug>
#include <QVBoxLayout>

#include "platform/sdk/ConnectorPolyline.h"
#include "platform/sdk/MapAnnotationView.h"
#include "platform/sdk/MapPolylineRenderer.h"
#include "platform/sdk/NaviAnnotation.h"
#include "platform/sdk/NaviPolyline.h"
#include "platform/sdk/RouteUtility.h"
#include "platform/ui/Image.h"

TNLineRoutePlanView::TNLineRoutePlanView(const QRect &frame, QWidget *parent) : tk::View(parent)
{
    if (frame.isValid())
        setGeometry(frame);
    initView();
}

void TNLineRoutePlanView::initView()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mapView());
}

sdk::MapView *TNLineRoutePlanView::mapView()
{
    if (!m_mapView) {
        m_mapView = new sdk::MapView(this);
        m_mapView->setObjectName(QStringLiteral("mapView"));
        m_mapView->setDelegate(this);
    }
    return m_mapView;
}

sdk::MapSearchAPI *TNLineRoutePlanView::searchAPI()
{
    if (!m_searchAPI) {
        m_searchAPI = new sdk::MapSearchAPI(this); // its answers die with this view
        m_searchAPI->setDelegate(this);
    }
    return m_searchAPI;
}

bool TNLineRoutePlanView::isUsable(const TNLocation::Coordinate &coordinate)
{
    // A latitude of zero or below is refused even when the coordinate is valid, so such a place
    // goes through geocoding instead. Both (0, 0) and any southern point fail here.
    return sdk::isValidCoordinate({coordinate.latitude, coordinate.longitude}) && coordinate.latitude > 0;
}

void TNLineRoutePlanView::searchRoutePlanningDrive(const TNLocation *startLocation, const TNLocation *endLocation)
{
    // The previous route is taken off the map first, so a search that returns early leaves no
    // route drawn.
    clear();
    if (!startLocation || !endLocation)
        return;
    const TNLocation::Coordinate start = startLocation->coordinate();
    const TNLocation::Coordinate end = endLocation->coordinate();
    // Both coordinates must pass. If one is usable and the other is not, both places are geocoded.
    if (isUsable(start) && isUsable(end)) {
        m_startPoint = sdk::GeoPoint::locationWithLatitude(start.latitude, start.longitude);
        m_endPoint = sdk::GeoPoint::locationWithLatitude(end.latitude, end.longitude);
        searchRoute();
        return;
    }
    // Any city text counts, also an empty one; a place without one (a null text) cannot be geocoded.
    if (startLocation->city().isNull() || endLocation->city().isNull())
        return;
    m_startCityRequest = std::make_shared<sdk::GeocodeSearchRequest>();
    m_startCityRequest->setCity(startLocation->city());
    m_startCityRequest->setAddress(startLocation->address());
    // The points are reset so that searchRoute waits for both new geocode answers, instead of
    // pairing one with a point from an earlier search.
    m_startPoint.reset();
    m_endCityRequest = std::make_shared<sdk::GeocodeSearchRequest>();
    m_endCityRequest->setCity(endLocation->city());
    m_endCityRequest->setAddress(endLocation->address());
    m_endPoint.reset();
    // Both lookups go out together, and the handler accepts their answers in either order.
    // Whichever answer arrives second finds both points set and starts the route search.
    searchAPI()->searchGeocode(m_startCityRequest);
    searchAPI()->searchGeocode(m_endCityRequest);
}

void TNLineRoutePlanView::searchRoute()
{
    // Returning while a point is missing is what makes the first geocode answer wait for the
    // second.
    if (!m_startPoint || !m_endPoint)
        return;
    auto request = std::make_shared<sdk::DrivingRouteSearchRequest>();
    request->setOrigin(m_startPoint);
    request->setDestination(m_endPoint);
    request->setRequireExtension(true);
    searchAPI()->searchDrivingRoute(request);
}

void TNLineRoutePlanView::onGeocodeSearchDone(const std::shared_ptr<sdk::GeocodeSearchRequest> &request,
                                              const sdk::GeocodeSearchResponse &response)
{
    std::optional<sdk::GeoPoint> *point = nullptr;
    // Answers are matched to the stored requests by pointer. An answer for a request replaced by a
    // later search matches neither and is dropped.
    if (request && request == m_startCityRequest)
        point = &m_startPoint;
    else if (request && request == m_endCityRequest)
        point = &m_endPoint;
    else
        return;
    if (response.geocodes.isEmpty()) {
        // If a place geocodes to nothing, its point stays empty, so no route is searched for this
        // pair.
        point->reset();
        return;
    }
    *point = response.geocodes.first().location;
    searchRoute();
}

void TNLineRoutePlanView::onRouteSearchDone(const std::shared_ptr<sdk::MapSearchRequest> &,
                                            const sdk::RouteSearchResponse &response)
{
    if (!response.route)
        return;
    // Only an answer that carries a route replaces m_route; an answer without one keeps the old
    // value and draws nothing.
    m_route = response.route;
    presentCurrentCourse();
}

void TNLineRoutePlanView::didFailWithError(const std::shared_ptr<sdk::MapSearchRequest> &,
                                           const sdk::MapSearchError &error)
{
    // Failures of either search are only logged; nothing on the map changes.
    qInfo().noquote() << QStringLiteral("error = %1 (%2)").arg(error.description).arg(error.code);
}

void TNLineRoutePlanView::presentCurrentCourse()
{
    // A route without a path has nothing to draw.
    if (!m_route || m_route->paths.isEmpty())
        return;
    // Only the first path of the route is drawn.
    m_naviRoute = sdk::NaviRoute::naviRouteForPath(m_route->paths.first(), sdk::NaviRoute::Drive);
    m_naviRoute->addToMapView(mapView());
    const sdk::MapRect area = sdk::RouteUtility::mapRectForOverlays(m_naviRoute->routePolylines());
    // The map is fitted to the route's polylines, with kEdgeInset kept free on every side.
    mapView()->setVisibleMapRect(area, QMarginsF(kEdgeInset, kEdgeInset, kEdgeInset, kEdgeInset), true);
}

void TNLineRoutePlanView::clear()
{
    // Only the drawn overlay is removed; m_route and m_naviRoute are kept.
    if (m_naviRoute)
        m_naviRoute->removeFromMapView();
}

std::shared_ptr<sdk::MapOverlayRenderer>
TNLineRoutePlanView::rendererForOverlay(sdk::MapView *, const std::shared_ptr<sdk::MapOverlay> &overlay)
{
    // Connector lines get kConnectorWidth in blue. Route lines get kRouteWidth, coloured by type
    // with the route's walking or route colour, or blue if no route is held. Any other overlay
    // gets no renderer.
    if (auto connector = std::dynamic_pointer_cast<sdk::ConnectorPolyline>(overlay)) {
        auto renderer = std::make_shared<sdk::MapPolylineRenderer>(overlay, connector->polyline()->coordinates());
        renderer->setLineWidth(kConnectorWidth);
        renderer->setStrokeColor(QColor(0x0000FF));
        return renderer;
    }
    if (auto polyline = std::dynamic_pointer_cast<sdk::NaviPolyline>(overlay)) {
        auto renderer = std::make_shared<sdk::MapPolylineRenderer>(overlay, polyline->polyline()->coordinates());
        renderer->setLineWidth(kRouteWidth);
        const QColor blue(0x0000FF);
        if (m_naviRoute)
            renderer->setStrokeColor(polyline->type() == sdk::NaviRoute::Walking ? m_naviRoute->walkingColor()
                                                                                 : m_naviRoute->routeColor());
        else
            renderer->setStrokeColor(blue);
        return renderer;
    }
    return nullptr;
}

std::shared_ptr<sdk::MapAnnotationView>
TNLineRoutePlanView::viewForAnnotation(sdk::MapView *mapView, const std::shared_ptr<sdk::MapAnnotation> &annotation)
{
    auto point = std::dynamic_pointer_cast<sdk::MapPointAnnotation>(annotation);
    if (!point)
        return nullptr;
    const QString identifier = QString::fromLatin1(kAnnotationIdentifier);
    // Views are reused under one shared identifier. A reused view is pointed at the new
    // annotation, and its callout and image are set again either way, since it may still carry
    // another annotation's image.
    std::shared_ptr<sdk::MapAnnotationView> view = mapView->dequeueReusableAnnotationViewWithIdentifier(identifier);
    if (view)
        view->setAnnotation(annotation);
    else
        view = std::make_shared<sdk::MapAnnotationView>(annotation, identifier);
    view->setCanShowCallout(true);
    QString image;
    // Navigation points get an image by travel type; other points are recognised only by the
    // titles 起点 and 终点. Anything else, including navigation types other than these three, ends up
    // with an empty image.
    if (auto navi = std::dynamic_pointer_cast<sdk::NaviAnnotation>(point)) {
        switch (navi->type()) {
        case sdk::NaviRoute::Drive: image = QStringLiteral("car"); break;
        case sdk::NaviRoute::Walking: image = QStringLiteral("man"); break;
        case sdk::NaviRoute::Bus: image = QStringLiteral("bus"); break;
        default: break;
        }
    } else if (point->title() == QStringLiteral("起点")) {
        image = QStringLiteral("startPoint");
    } else if (point->title() == QStringLiteral("终点")) {
        image = QStringLiteral("endPoint");
    }
    view->setImage(image.isEmpty() ? QImage() : tk::Image::named(image).image());
    return view;
}

#include "moc_TNLineRoutePlanView.cpp"
