#pragma once
// A map with the driving route between two places. Places with usable coordinates are routed at once; otherwise
// both are first geocoded by city and address, and the route search goes out when both answers are in. The route
// is drawn in blue and the map zooms to it. A failed search is only logged.
#include <memory>
#include <optional>

#include "model/TNLocation.h"
#include "platform/sdk/MapSearchAPI.h"
#include "platform/sdk/MapSearchDelegate.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/MapViewDelegate.h"
#include "platform/sdk/NaviRoute.h"
#include "platform/ui/View.h"

class TNLineRoutePlanView : public tk::View, public sdk::MapViewDelegate, public sdk::MapSearchDelegate
{
    Q_OBJECT
public:
    static constexpr const char *kAnnotationIdentifier = "RoutePlanningCellIdentifier";
    static constexpr double kConnectorWidth = 7;
    static constexpr double kRouteWidth = 8;
    static constexpr double kEdgeInset = 20;

    explicit TNLineRoutePlanView(const QRect &frame = QRect(), QWidget *parent = nullptr);

    // Made on first use, this view as their delegate.
    sdk::MapView *mapView();
    sdk::MapSearchAPI *searchAPI();

    std::shared_ptr<sdk::Route> route() const { return m_route; }
    std::shared_ptr<sdk::NaviRoute> naviRoute() const { return m_naviRoute; }
    std::shared_ptr<sdk::GeocodeSearchRequest> startCityRequest() const { return m_startCityRequest; }
    std::shared_ptr<sdk::GeocodeSearchRequest> endCityRequest() const { return m_endCityRequest; }
    std::optional<sdk::GeoPoint> startPoint() const { return m_startPoint; }
    std::optional<sdk::GeoPoint> endPoint() const { return m_endPoint; }

    // Starts a new route between the two places; the drawn one is cleared first.
    void searchRoutePlanningDrive(const TNLocation *startLocation, const TNLocation *endLocation);
    // Sends the driving-route search when both points are known.
    void searchRoute();
    // Draws `route` (its first path) and zooms to it.
    void presentCurrentCourse();
    // Removes the drawn route from the map.
    void clear();

    void onRouteSearchDone(const std::shared_ptr<sdk::MapSearchRequest> &request,
                           const sdk::RouteSearchResponse &response) override;
    void onGeocodeSearchDone(const std::shared_ptr<sdk::GeocodeSearchRequest> &request,
                             const sdk::GeocodeSearchResponse &response) override;
    void didFailWithError(const std::shared_ptr<sdk::MapSearchRequest> &request,
                          const sdk::MapSearchError &error) override;
    std::shared_ptr<sdk::MapOverlayRenderer> rendererForOverlay(sdk::MapView *mapView,
                                                                const std::shared_ptr<sdk::MapOverlay> &overlay) override;
    std::shared_ptr<sdk::MapAnnotationView> viewForAnnotation(
        sdk::MapView *mapView, const std::shared_ptr<sdk::MapAnnotation> &annotation) override;

    // A coordinate counts only when it is valid and north of the equator.
    static bool isUsable(const TNLocation::Coordinate &coordinate);

private:
    void initView();

    sdk::MapView *m_mapView = nullptr;
    sdk::MapSearchAPI *m_searchAPI = nullptr;
    std::shared_ptr<sdk::Route> m_route;
    std::shared_ptr<sdk::NaviRoute> m_naviRoute;
    std::shared_ptr<sdk::GeocodeSearchRequest> m_startCityRequest;
    std::shared_ptr<sdk::GeocodeSearchRequest> m_endCityRequest;
    std::optional<sdk::GeoPoint> m_startPoint;
    std::optional<sdk::GeoPoint> m_endPoint;
};
