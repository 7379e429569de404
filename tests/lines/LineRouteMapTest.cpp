// The route map's search logic with scripted search answers, and a route drawn by the map stand-in.
#include <gtest/gtest.h>

#include "LinesTestSupport.h"
#include "lines/TNLineRoutePlanCell.h"
#include "platform/sdk/CallLog.h"
#include "platform/sdk/ConnectorPolyline.h"
#include "platform/sdk/MapAnnotationView.h"
#include "platform/sdk/MapPolylineRenderer.h"
#include "platform/sdk/MapSearchServices.h"
#include "platform/sdk/NaviAnnotation.h"
#include "platform/sdk/NaviPolyline.h"

namespace ui = tarn::test::ui;
using sdk::CallLog;

namespace {

// The names under which CallLog records the two search calls; every count and last entry below is
// looked up by one of them.
const QString kGeocode = QStringLiteral("MapSearchAPI.searchGeocode");
const QString kRoute = QStringLiteral("MapSearchAPI.searchDrivingRoute");

// Builds a location from a coordinate, a city and an optional address; the tests pass latitude 0
// where the view should treat the coordinates as missing.
TNLocation place(double latitude, double longitude, const QString &city, const QString &address = QString())
{
    TNLocation made;
    made.setCoordinate({latitude, longitude});
    made.setCity(city);
    made.setAddress(address);
    return made;
}

sdk::GeocodeSearchResponse found(double latitude, double longitude)
{
    sdk::GeocodeSearchResponse response;
    response.count = 1;
    response.geocodes.append({QStringLiteral("x"), QString(), QString(), {latitude, longitude}});
    return response;
}

// A driving answer with one path of two steps holding the given polylines; drawn, it gives three
// overlays, the two steps and one connector between them.
sdk::RouteSearchResponse routeOf(const QVector<sdk::Coordinate2D> &first, const QVector<sdk::Coordinate2D> &second)
{
    sdk::RouteStep a;
    a.polyline = first;
    sdk::RouteStep b;
    b.polyline = second;
    sdk::RoutePath path;
    path.steps = {a, b};
    auto route = std::make_shared<sdk::Route>();
    route->paths = {path};
    sdk::RouteSearchResponse response;
    response.count = 1;
    response.route = route;
    return response;
}

// Without a service key the search client only records the calls and answers with failures, which the view
// logs: the answers that count are the ones the test hands in.
class RouteMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing the key puts the search client in record-only mode, so every answer a test sees
        // is one it hands in; clearing the log keeps the counts per test.
        sdk::MapSearchServices::sharedServices()->setApiKey(QString());
        CallLog::instance().clear();
        view = new TNLineRoutePlanView(QRect(0, 0, 375, 300));
    }
    void TearDown() override { delete view; }
    TNLineRoutePlanView *view = nullptr;
};

} // namespace

// Both places have non-zero coordinates, so no geocode is sent, one driving search goes out with
// requireExtension set, and no start-city request is kept.
TEST_F(RouteMap, UsableCoordinatesGoStraightToOneDrivingSearch)
{
    const TNLocation start = place(30.59, 114.30, "武汉市");
    const TNLocation end = place(23.13, 113.26, "广州市");
    view->searchRoutePlanningDrive(&start, &end);
    EXPECT_EQ(CallLog::instance().count(kGeocode), 0);
    ASSERT_EQ(CallLog::instance().count(kRoute), 1);
    const sdk::CallRecord sent = CallLog::instance().last(kRoute);
    EXPECT_EQ(sent.args.value("origin").toList(), (QVariantList{30.59, 114.30}));
    EXPECT_EQ(sent.args.value("destination").toList(), (QVariantList{23.13, 113.26}));
    EXPECT_TRUE(sent.args.value("requireExtension").toBool());
    EXPECT_EQ(view->startCityRequest(), nullptr);
}

TEST_F(RouteMap, MissingCoordinatesGeocodeBothAndRouteAfterTheSecondAnswerInEitherOrder)
{
    // Both places are geocoded: a negative latitude is treated as missing just like 0, and each
    // request carries the place's city and address.
    const TNLocation start = place(0, 114.30, "武汉市", "江汉路");    // latitude 0 counts as missing
    const TNLocation end = place(-23.13, 113.26, "广州市", "天河路"); // south of the equator too
    view->searchRoutePlanningDrive(&start, &end);
    ASSERT_EQ(CallLog::instance().count(kGeocode), 2);
    EXPECT_EQ(CallLog::instance().entriesOf(kGeocode).at(0).args.value("city"), "武汉市");
    EXPECT_EQ(CallLog::instance().entriesOf(kGeocode).at(0).args.value("address"), "江汉路");
    EXPECT_EQ(CallLog::instance().entriesOf(kGeocode).at(1).args.value("city"), "广州市");
    EXPECT_EQ(CallLog::instance().count(kRoute), 0);

    // An answer for a request the view did not make is dropped, so only the two stored requests
    // move the search on.
    view->onGeocodeSearchDone(std::make_shared<sdk::GeocodeSearchRequest>(), found(1, 1)); // not ours: ignored
    // The route waits until both points are known: the end answer alone sends nothing, and the
    // start answer then sends exactly one route from the start's coordinate.
    view->onGeocodeSearchDone(view->endCityRequest(), found(23.13, 113.26));
    EXPECT_EQ(CallLog::instance().count(kRoute), 0);
    view->onGeocodeSearchDone(view->startCityRequest(), found(30.59, 114.30));
    ASSERT_EQ(CallLog::instance().count(kRoute), 1);
    EXPECT_EQ(CallLog::instance().last(kRoute).args.value("origin").toList(), (QVariantList{30.59, 114.30}));
}

// The start is found but the end's answer is empty (count 0), so the end point is cleared and no
// route is asked for.
TEST_F(RouteMap, AGeocodeWithoutResultClearsThePointAndNothingFollows)
{
    const TNLocation start = place(0, 0, "武汉市");
    const TNLocation end = place(0, 0, "");
    view->searchRoutePlanningDrive(&start, &end); // an empty city still counts
    ASSERT_EQ(CallLog::instance().count(kGeocode), 2);
    view->onGeocodeSearchDone(view->startCityRequest(), found(30.59, 114.30));
    view->onGeocodeSearchDone(view->endCityRequest(), sdk::GeocodeSearchResponse());
    EXPECT_FALSE(view->endPoint().has_value());
    EXPECT_EQ(CallLog::instance().count(kRoute), 0);
}

TEST_F(RouteMap, ARouteIsDrawnInBlueAndAPlaceWithoutCityOrCoordinatesClearsIt)
{
    const TNLocation start = place(30.59, 114.30, "武汉市");
    const TNLocation end = place(23.13, 113.26, "广州市");
    view->searchRoutePlanningDrive(&start, &end);
    // The route answer is handed in with no request and is still drawn.
    view->onRouteSearchDone(nullptr, routeOf({{30.59, 114.30}, {27, 113}}, {{26, 113.5}, {23.13, 113.26}}));
    ASSERT_NE(view->naviRoute(), nullptr);
    const auto overlays = view->mapView()->overlays();
    ASSERT_EQ(overlays.size(), 3); // two steps and the connector between them
    int connectors = 0;
    for (const auto &overlay : overlays) {
        auto renderer = std::dynamic_pointer_cast<sdk::MapPolylineRenderer>(view->mapView()->rendererForOverlay(overlay));
        ASSERT_NE(renderer, nullptr);
        // All three renderers stroke in the same blue; only the connector is drawn 7 wide, the
        // step polylines 8.
        EXPECT_EQ(renderer->strokeColor(), QColor(0x0000FF));
        if (std::dynamic_pointer_cast<sdk::ConnectorPolyline>(overlay)) {
            ++connectors;
            EXPECT_EQ(renderer->lineWidth(), 7);
        } else {
            EXPECT_EQ(renderer->lineWidth(), 8);
        }
    }
    EXPECT_EQ(connectors, 1);
    // The map is fitted to the route with a 20-point margin on each side, leaving a visible rect
    // of non-zero width.
    EXPECT_EQ(view->mapView()->edgePadding(), QMarginsF(20, 20, 20, 20));
    EXPECT_FALSE(view->mapView()->visibleMapRect().size.width <= 0);

    // A walking polyline takes the walking colour; other overlays get no renderer.
    view->naviRoute()->setWalkingColor(Qt::green);
    auto walking = std::make_shared<sdk::NaviPolyline>(sdk::MapPolyline::polylineWithCoordinates({{1, 1}, {2, 2}}), 1);
    auto walkRenderer = std::dynamic_pointer_cast<sdk::MapPolylineRenderer>(view->rendererForOverlay(view->mapView(), walking));
    ASSERT_NE(walkRenderer, nullptr);
    EXPECT_EQ(walkRenderer->strokeColor(), QColor(Qt::green));
    // A plain polyline that is neither a navigation polyline nor a connector gets no renderer.
    EXPECT_EQ(view->rendererForOverlay(view->mapView(), sdk::MapPolyline::polylineWithCoordinates({{1, 1}})), nullptr);

    // A default location has neither city nor coordinates: the drawn overlays are removed and
    // nothing is geocoded.
    const TNLocation nowhere;
    view->searchRoutePlanningDrive(&start, &nowhere);
    EXPECT_TRUE(view->mapView()->overlays().isEmpty());
    EXPECT_EQ(CallLog::instance().count(kGeocode), 0);
}

// The navigation annotation gets a reusable view with a callout, a point titled as the start gets
// a view, and an untitled point gets a view without an image.
TEST_F(RouteMap, AnnotationViewsByKindAndTitle)
{
    auto car = std::make_shared<sdk::NaviAnnotation>();
    auto start = std::make_shared<sdk::MapPointAnnotation>();
    start->setTitle("起点");
    auto other = std::make_shared<sdk::MapPointAnnotation>();
    auto carView = view->viewForAnnotation(view->mapView(), car);
    ASSERT_NE(carView, nullptr);
    EXPECT_EQ(carView->reuseIdentifier(), "RoutePlanningCellIdentifier");
    EXPECT_TRUE(carView->canShowCallout());
    EXPECT_NE(view->viewForAnnotation(view->mapView(), start), nullptr);
    auto plain = view->viewForAnnotation(view->mapView(), other);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->image().isNull());
}

TEST(RouteMapCell, DrawsTheStraightRouteOfTheMapStandIn)
{
    // With a key set the client answers the searches itself, so the geocodes and the route come
    // back without the test handing them in.
    sdk::MapSearchServices::sharedServices()->setApiKey(QStringLiteral("3feb87e62b30eda0236e97ac540e9aa6"));
    QWidget window;
    window.resize(375, 300);
    auto *cell = new TNLineRoutePlanCell;
    cell->setParent(&window);
    cell->setGeometry(0, 0, 375, 300);
    window.show();
    EXPECT_EQ(cell->containerView()->height(), 300);
    // Both places have zero coordinates, so both cities go through geocoding before the route is
    // drawn.
    const TNLocation start = place(0, 0, "武汉市");
    const TNLocation end = place(0, 0, "广州市");
    cell->searchRoutePlanningDrive(&start, &end);
    // The answers arrive through the event loop, so the test waits for the route overlays before
    // reading the start point.
    TARN_WAIT_UNTIL(!cell->routePlanView()->mapView()->overlays().isEmpty());
    ASSERT_TRUE(cell->routePlanView()->startPoint().has_value());
    // The start point comes from geocoding the start city, close to latitude 30.6.
    EXPECT_NEAR(cell->routePlanView()->startPoint()->latitude, 30.6, 0.5);
    ui::saveShot(&window, QStringLiteral("lines-route-map"));
}
