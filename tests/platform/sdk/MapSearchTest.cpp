// The map library's search client, map view and route overlay classes, answered from the device's place data.
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/sdk/CallLog.h"
#include "platform/sdk/ConnectorPolyline.h"
#include "platform/sdk/MapAnnotationView.h"
#include "platform/sdk/MapPointAnnotation.h"
#include "platform/sdk/MapPolylineRenderer.h"
#include "platform/sdk/MapSearchAPI.h"
#include "platform/sdk/MapSearchDelegate.h"
#include "platform/sdk/MapSearchServices.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/MapViewDelegate.h"
#include "platform/sdk/NaviAnnotation.h"
#include "platform/sdk/NaviPolyline.h"
#include "platform/sdk/NaviRoute.h"
#include "platform/sdk/RouteUtility.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace sdk;

namespace {

// Builds one place entry with its full name, short name, an empty pinyin list and a lat/lng
// location; "sub" is added only when child places are given, so leaf places carry no such key.
QVariantMap place(const QString &full, const QString &shortName, double lat, double lng, QVariantList sub = {})
{
    QVariantMap m{{"fullname", full}, {"name", shortName}, {"pinyin", QVariantList{}},
                  {"location", QVariantMap{{"lat", lat}, {"lng", lng}}}};
    if (!sub.isEmpty())
        m.insert("sub", sub);
    return m;
}

// A small place list in the library folder, which the place data is read from before the resources.
void writeSearchPlaces()
{
    // Three top-level places: Beijing with no children, Hubei with two cities and Guangdong with
    // one. The geocoding cases below expect Beijing to come back as both province and city, found
    // from this childless top-level entry.
    const QVariantMap root{
        {"address",
         QVariantList{place("北京市", "北京", 39.9042, 116.4074),
                      place("湖北省", "湖北", 30.5459, 114.3421,
                            {place("武汉市", "武汉", 30.5928, 114.3055), place("宜昌市", "宜昌", 30.6919, 111.2865)}),
                      place("广东省", "广东", 23.1317, 113.2663, {place("广州市", "广州", 23.1291, 113.2644)})}}};
    // ASSERT_TRUE in a void helper leaves only this function on failure; the calling test keeps
    // running with whatever place data is already there.
    ASSERT_TRUE(fd::Files::writeAtomically(QDir(fd::Files::libraryDir()).filePath("Address.plist"),
                                           fd::PropertyList::xml(root)));
}

// Records each delegate callback in arrival order. Geocode answers keep their request pointer so
// the test can check that the same object is handed back.
struct SearchRecorder : MapSearchDelegate
{
    QList<std::pair<std::shared_ptr<GeocodeSearchRequest>, GeocodeSearchResponse>> geocodes;
    QList<RouteSearchResponse> routes;
    QList<MapSearchError> errors;
    void onGeocodeSearchDone(const std::shared_ptr<GeocodeSearchRequest> &r, const GeocodeSearchResponse &a) override
    {
        geocodes.append({r, a});
    }
    void onRouteSearchDone(const std::shared_ptr<MapSearchRequest> &, const RouteSearchResponse &a) override
    {
        routes.append(a);
    }
    void didFailWithError(const std::shared_ptr<MapSearchRequest> &, const MapSearchError &e) override
    {
        errors.append(e);
    }
};

// The address defaults to empty, which the no-key test relies on.
std::shared_ptr<GeocodeSearchRequest> geocodeRequest(const QString &city, const QString &address = {})
{
    auto r = std::make_shared<GeocodeSearchRequest>();
    r->setCity(city);
    r->setAddress(address);
    return r;
}

} // namespace

TEST(MapSearchTest, GeocodingFindsTheCityOfThePlaceData)
{
    writeSearchPlaces();
    // The key is set on the shared services object, not on the client, so it applies to the
    // MapSearchAPI created below.
    MapSearchServices::sharedServices()->setApiKey("3feb87e62b30eda0236e97ac540e9aa6");
    MapSearchAPI api;
    SearchRecorder rec;
    api.setDelegate(&rec);
    // Short and full city names must resolve to the same city. A place missing from the list and
    // an empty city must both answer with a count of zero rather than an error.
    struct Case
    {
        QString city;
        int count;
        QString province;
        QString fullCity;
        double lat;
    } cases[] = {
        {"武汉", 1, "湖北省", "武汉市", 30.5928},
        {"武汉市", 1, "湖北省", "武汉市", 30.5928},
        {"北京市", 1, "北京市", "北京市", 39.9042}, // a municipality is its own city
        {"宜昌", 1, "湖北省", "宜昌市", 30.6919},
        {"拉萨", 0, {}, {}, 0},
        {"", 0, {}, {}, 0},
    };
    // All six requests go out before any answer arrives, each with the same street address.
    for (const auto &c : cases)
        api.searchGeocode(geocodeRequest(c.city, "光谷大道1号"));
    EXPECT_TRUE(rec.geocodes.isEmpty()); // answers come later, as from a server
    // Answers are then read by index, so this also checks that they come back in the order the
    // requests were made.
    TARN_WAIT_UNTIL(rec.geocodes.size() == int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto &c = cases[i];
        const auto &[request, answer] = rec.geocodes[i];
        EXPECT_EQ(request->city(), c.city); // the same request object comes back
        // ASSERT stops the test on a count mismatch, so geocodes[0] is never read from an empty
        // answer.
        ASSERT_EQ(answer.count, c.count) << c.city.toStdString();
        if (c.count == 0)
            continue;
        EXPECT_EQ(answer.geocodes[0].province, c.province);
        EXPECT_EQ(answer.geocodes[0].city, c.fullCity);
        EXPECT_DOUBLE_EQ(answer.geocodes[0].location.latitude, c.lat);
    }
    // The formatted address joins province, city and street: "湖北省" + "武汉市" + "光谷大道1号".
    EXPECT_EQ(rec.geocodes[0].second.geocodes[0].formattedAddress, QString("湖北省武汉市光谷大道1号"));
}

TEST(MapSearchTest, DrivingRouteIsAStraightLineBetweenThePoints)
{
    MapSearchServices::sharedServices()->setApiKey("3feb87e62b30eda0236e97ac540e9aa6");
    MapSearchAPI api;
    SearchRecorder rec;
    api.setDelegate(&rec);
    auto request = std::make_shared<DrivingRouteSearchRequest>();
    request->setOrigin(GeoPoint::locationWithLatitude(39.9042, 116.4074));
    request->setDestination(GeoPoint::locationWithLatitude(30.5928, 114.3055));
    // requireExtension is set only on this request, not on the broken one below.
    request->setRequireExtension(true);
    api.searchDrivingRoute(request);
    // This request has no destination, so it must fail through didFailWithError with
    // kErrorInvalidParams instead of producing a route.
    auto broken = std::make_shared<DrivingRouteSearchRequest>();
    broken->setOrigin(GeoPoint::locationWithLatitude(39.9, 116.4));
    api.searchDrivingRoute(broken);

    // Both outcomes are awaited together, because the test assumes no order between the route
    // answer and the error.
    TARN_WAIT_UNTIL(rec.routes.size() == 1 && rec.errors.size() == 1);
    const auto route = rec.routes[0].route;
    ASSERT_TRUE(route);
    ASSERT_EQ(route->paths.size(), 1);
    ASSERT_EQ(route->paths[0].steps.size(), 1);
    const auto &line = route->paths[0].steps[0].polyline;
    // A straight line has just two points: the origin first, then the destination.
    ASSERT_EQ(line.size(), 2);
    EXPECT_DOUBLE_EQ(line[0].latitude, 39.9042);
    EXPECT_DOUBLE_EQ(line[1].longitude, 114.3055);
    // Beijing to Wuhan is about 1050 km as the crow flies.
    EXPECT_NEAR(route->paths[0].distance, 1052000, 15000);
    EXPECT_EQ(rec.errors[0].code, MapSearchAPI::kErrorInvalidParams);
    // The last logged call is the broken request, which never set requireExtension, so the log
    // shows false.
    EXPECT_EQ(CallLog::instance().last("MapSearchAPI.searchDrivingRoute").args.value("requireExtension"), false);
}

TEST(MapSearchTest, WithoutKeyEverySearchFailsAndAGoneClientAnswersNothing)
{
    // The recorder outlives both clients, so any late callback would land here and be seen.
    SearchRecorder rec;
    {
        // No key is on the shared services at this point, so the search must fail with
        // kErrorInvalidKey.
        MapSearchAPI api;
        api.setDelegate(&rec);
        api.searchGeocode(geocodeRequest("武汉"));
        TARN_WAIT_UNTIL(rec.errors.size() == 1);
        EXPECT_EQ(rec.errors[0].code, MapSearchAPI::kErrorInvalidKey);
    }
    MapSearchServices::sharedServices()->setApiKey("3feb87e62b30eda0236e97ac540e9aa6");
    {
        // A heap client lets the test destroy it while its answer is still pending.
        auto api = std::make_unique<MapSearchAPI>();
        api->setDelegate(&rec);
        api->searchGeocode(geocodeRequest("武汉"));
        api.reset();
    }
    // Lets pending events run; because the client is gone, no geocode answer may reach the
    // recorder.
    tarn::test::settle();
    EXPECT_TRUE(rec.geocodes.isEmpty());
}

namespace {

struct RouteDrawer : MapViewDelegate
{
    std::shared_ptr<NaviRoute> route;
    // Counts renderer requests; the route test expects exactly one per overlay.
    int rendererAsks = 0;
    std::shared_ptr<MapOverlayRenderer> rendererForOverlay(MapView *, const std::shared_ptr<MapOverlay> &o) override
    {
        ++rendererAsks;
        // Connectors are tried before NaviPolyline. Any other overlay gets nullptr, meaning no
        // renderer.
        if (auto c = std::dynamic_pointer_cast<ConnectorPolyline>(o)) {
            auto r = std::make_shared<MapPolylineRenderer>(o, c->polyline()->coordinates());
            r->setLineWidth(7);
            r->setStrokeColor(QColor(0x0000FF));
            return r;
        }
        if (auto n = std::dynamic_pointer_cast<NaviPolyline>(o)) {
            auto r = std::make_shared<MapPolylineRenderer>(o, n->polyline()->coordinates());
            r->setLineWidth(8);
            // Type 1 is drawn in the route's walking colour; every other type uses its route
            // colour.
            r->setStrokeColor(n->type() == 1 ? route->walkingColor() : route->routeColor());
            return r;
        }
        return nullptr;
    }
    std::shared_ptr<MapAnnotationView> viewForAnnotation(MapView *map, const std::shared_ptr<MapAnnotation> &a) override
    {
        // Reuses a queued view under the shared identifier or makes a new one. The image is reset
        // to 10×10 red either way, which the annotation test reads at the view centre.
        auto view = map->dequeueReusableAnnotationViewWithIdentifier("RoutePlanningCellIdentifier");
        if (!view)
            view = std::make_shared<MapAnnotationView>(a, "RoutePlanningCellIdentifier");
        QImage image(10, 10, QImage::Format_ARGB32);
        image.fill(Qt::red);
        view->setImage(image);
        return view;
    }
};

} // namespace

TEST(MapViewTest, RouteOverlaysAreDrawnAndZoomedToAndRemovedTogether)
{
    RoutePath path;
    RouteStep a, b;
    a.polyline = {{30.0, 114.0}, {30.5, 114.5}};
    // Because of the gap, naviRouteForPath yields three polylines: step a, a connector, then step
    // b.
    b.polyline = {{30.6, 114.6}, {31.0, 115.0}}; // does not start where a ends: a connector joins them
    path.steps = {a, b};
    RouteDrawer drawer;
    drawer.route = NaviRoute::naviRouteForPath(path, NaviRoute::Drive);
    const auto polylines = drawer.route->routePolylines();
    ASSERT_EQ(polylines.size(), 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<NaviPolyline>(polylines[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<ConnectorPolyline>(polylines[1]));
    EXPECT_EQ(std::dynamic_pointer_cast<NaviPolyline>(polylines[2])->type(), 0);
    EXPECT_EQ(drawer.route->routeColor(), QColor(Qt::blue));
    EXPECT_EQ(std::dynamic_pointer_cast<NaviAnnotation>(drawer.route->naviAnnotations()[0])->type(), 0);

    MapView map;
    map.setDelegate(&drawer);
    // The view size must be set before the visible rect is fitted, since the padding is measured
    // inside it.
    map.resize(300, 300);
    drawer.route->addToMapView(&map);
    EXPECT_EQ(map.overlays().size(), 3);
    EXPECT_EQ(drawer.rendererAsks, 3);
    const MapRect all = RouteUtility::mapRectForOverlays(map.overlays());
    // The connector lies inside the span of the two steps, so the bounds of all overlays equal the
    // rect of the route's two corner points.
    EXPECT_EQ(all, mapRectForCoordinates({{30.0, 114.0}, {31.0, 115.0}}));
    // With 20 px margins in a 300 px view, the route fills the inner 260 px square, so its
    // south-west end lands at y = 300 − 20 = 280.
    map.setVisibleMapRect(all, QMarginsF(20, 20, 20, 20), true);

    QImage shot(map.size(), QImage::Format_ARGB32);
    map.render(&shot);
    // The route's south-west end sits at the padded corner; the line through the middle is blue.
    const QPointF start = map.pointForMapPoint(mapPointForCoordinate({30.0, 114.0}));
    EXPECT_NEAR(start.y(), 280, 1.0);
    // (30.25, 114.25) is the middle of step a, a NaviPolyline of type 0, so it is drawn in the
    // route colour, blue.
    const QPointF mid = map.pointForMapPoint(mapPointForCoordinate({30.25, 114.25}));
    EXPECT_EQ(shot.pixelColor(mid.toPoint()), QColor(Qt::blue));
    // (5, 5) lies inside the empty margin, away from every line.
    EXPECT_NE(shot.pixelColor(5, 5), QColor(Qt::blue));

    drawer.route->removeFromMapView();
    EXPECT_TRUE(map.overlays().isEmpty());
    EXPECT_TRUE(map.annotations().isEmpty());
    // A second removal with nothing left must do nothing and not fail.
    drawer.route->removeFromMapView(); // nothing left to remove
    // The annotation views left under the identifier are reused.
    EXPECT_TRUE(map.dequeueReusableAnnotationViewWithIdentifier("RoutePlanningCellIdentifier"));
}

TEST(MapViewTest, AnnotationsShowTheirViewsImage)
{
    MapView map;
    map.resize(200, 200);
    auto start = std::make_shared<MapPointAnnotation>();
    start->setCoordinate({30.5928, 114.3055});
    start->setTitle("起点");
    RouteDrawer drawer;
    map.setDelegate(&drawer);
    map.addAnnotation(start);
    // The visible rect comes from the single coordinate, so the check expects the annotation at
    // the centre (100, 100) of the 200 px view.
    map.setVisibleMapRect(mapRectForCoordinates({start->coordinate()}), false);
    // The view is made through RouteDrawer::viewForAnnotation, which is why its image is red.
    ASSERT_TRUE(map.viewForAnnotation(start));
    QImage shot(map.size(), QImage::Format_ARGB32);
    map.render(&shot);
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(Qt::red));
}
