// The location-services stand-in: the configured position, continuous updates, authorization, and reverse
// geocoding from the place data.
#include <gtest/gtest.h>

#include <QObject>
#include <memory>

#include "platform/foundation/Settings.h"
#include "support/TestSupport.h"
#include "platform/foundation/LocationServices.h"

using fd::GeoCoordinate;
using fd::LocationServices;
using Auth = fd::LocationServices::AuthorizationStatus;

namespace {

// Collects one reverse-geocoding answer: `done` turns true when the callback runs, and
// `placemarks` and `error` hold what it was given.
struct Geocoded
{
    bool done = false;
    QList<QVariantMap> placemarks;
    QString error;
};

Geocoded geocode(const GeoCoordinate &position)
{
    // The callback holds this shared pointer by value, so the result outlives any copy of the
    // callback the service keeps after this function returns.
    auto result = std::make_shared<Geocoded>();
    // The context lives until the return, which is after the wait, so the answer arrives while it
    // exists. A context destroyed first gets no answer, as the last test shows.
    QObject context;
    LocationServices::instance().reverseGeocode(position, &context, [result](const QList<QVariantMap> &p, const QString &e) {
        result->done = true;
        result->placemarks = p;
        result->error = e;
    });
    EXPECT_FALSE(result->done); // answered later, never inside the call
    // If the 30 s ceiling passes, the result comes back with `done` false and no placemarks, so
    // the caller's size check fails instead of the test hanging.
    tarn::test::waitUntil([&] { return result->done; }, 30000);
    return *result;
}

} // namespace

TEST(LocationServices, WithoutAConfiguredPositionServicesAreOff)
{
    // `reset()` reads the setting, so the unset has to come before it.
    fd::Settings::unset("TARN_LOCATION");
    LocationServices &services = LocationServices::instance();
    services.reset();
    EXPECT_FALSE(services.servicesEnabled());
    EXPECT_FALSE(services.canDeliverPositions());
    EXPECT_FALSE(services.currentPosition().has_value());

    int failures = 0;
    QObject receiver;
    // The connection is tied to `receiver`, so it ends with this test and does not count failures
    // in later tests.
    QObject::connect(&services, &LocationServices::failed, &receiver, [&] { ++failures; });
    services.startUpdatingLocation();
    // The wait passes whether the signal comes inside the call or later, and then exactly one
    // failure must have been counted.
    TARN_WAIT_UNTIL(failures == 1);
}

TEST(LocationServices, ConfiguredPositionIsOnAndAuthorized)
{
    // Spaces around the numbers and the comma are tolerated: " 30.59 , 114.30 " must come out as
    // {30.59, 114.30}.
    fd::Settings::set("TARN_LOCATION", " 30.59 , 114.30 ");
    // As the services start: they read the setting then.
    LocationServices &services = LocationServices::instance();
    services.reset();
    EXPECT_TRUE(services.servicesEnabled());
    EXPECT_EQ(services.authorizationStatus(), Auth::AuthorizedAlways);
    ASSERT_TRUE(services.currentPosition().has_value());
    EXPECT_EQ(*services.currentPosition(), (GeoCoordinate{30.59, 114.30}));
}

TEST(LocationServices, MalformedPositionCountsAsNone)
{
    // Latitude 91 is beyond ±90 and longitude 200 is beyond ±180, so the pair counts as no
    // position at all.
    fd::Settings::set("TARN_LOCATION", "91,200");
    EXPECT_FALSE(LocationServices::instance().servicesEnabled());
}

TEST(LocationServices, UpdatesFlowWhileStartedAndAuthorized)
{
    // With the setting unset, the position comes only from the setters below, not from the
    // configuration.
    fd::Settings::unset("TARN_LOCATION");
    LocationServices &services = LocationServices::instance();
    services.setServicesEnabled(true);
    services.setAuthorizationStatus(Auth::NotDetermined);
    services.setPosition(GeoCoordinate{31.23, 121.47});

    QList<GeoCoordinate> seen;
    QObject receiver;
    QObject::connect(&services, &LocationServices::positionUpdated, &receiver,
                     [&](const GeoCoordinate &p) { seen.append(p); });
    services.startUpdatingLocation();
    tarn::test::settle();
    EXPECT_TRUE(seen.isEmpty()); // not authorized yet
    // A position set before authorization is neither delivered nor reported as current.
    EXPECT_FALSE(services.currentPosition().has_value());

    // Granting authorization while updates are started delivers the held position without another
    // start call.
    services.setAuthorizationStatus(Auth::AuthorizedWhenInUse);
    TARN_WAIT_UNTIL(seen.size() == 1);
    EXPECT_EQ(seen[0], (GeoCoordinate{31.23, 121.47}));

    services.setPosition(GeoCoordinate{30.59, 114.30});
    TARN_WAIT_UNTIL(seen.size() == 2);
    EXPECT_EQ(seen[1], (GeoCoordinate{30.59, 114.30}));

    // After the stop, `setPosition` still changes the current position but emits nothing. The
    // settle lets any queued emission run, so that it would be counted.
    services.stopUpdatingLocation();
    services.setPosition(GeoCoordinate{39.9, 116.4});
    tarn::test::settle();
    EXPECT_EQ(seen.size(), 2);
    EXPECT_EQ(*services.currentPosition(), (GeoCoordinate{39.9, 116.4}));
}

TEST(LocationServices, AuthorizationChangesAreAnnounced)
{
    LocationServices &services = LocationServices::instance();
    QList<Auth> seen;
    QObject receiver;
    QObject::connect(&services, &LocationServices::authorizationChanged, &receiver, [&](Auth a) { seen.append(a); });
    // The repeated Denied must be swallowed: only changes are announced. The expected list also
    // assumes the status left by earlier tests is not Denied.
    services.setAuthorizationStatus(Auth::Denied);
    services.setAuthorizationStatus(Auth::Denied);
    services.setAuthorizationStatus(Auth::AuthorizedAlways);
    // This is checked with no wait, so the signal is emitted inside the setter.
    EXPECT_EQ(seen, (QList<Auth>{Auth::Denied, Auth::AuthorizedAlways}));
}

TEST(LocationServices, ReverseGeocodingNamesTheNearestCityOfThePlaceData)
{
    struct Case { double lat, lng; const char *state, *city; };
    const Case cases[] = {
        {30.58, 114.29, "湖北省", "武汉市"},
        {30.29, 109.49, "湖北省", "恩施土家族苗族自治州"},
        {31.23, 121.47, "上海市", "上海市"}, // a municipality is its own city
        {39.91, 116.40, "北京市", "北京市"},
        {23.13, 113.27, "广东省", "广州市"},
    };
    for (const Case &c : cases) {
        // Each case goes through the asynchronous `reverseGeocode` path, not the direct lookup.
        const Geocoded g = geocode({c.lat, c.lng});
        // Exactly one placemark is expected. The city name labels whichever case fails.
        ASSERT_EQ(g.placemarks.size(), 1) << c.city;
        EXPECT_EQ(g.placemarks[0].value("State").toString(), QString::fromUtf8(c.state));
        EXPECT_EQ(g.placemarks[0].value("City").toString(), QString::fromUtf8(c.city));
        EXPECT_TRUE(g.error.isEmpty());
    }
}

TEST(LocationServices, ScriptedPlacesAndErrors)
{
    LocationServices &services = LocationServices::instance();
    // The place data is replaced with two entries. For (18,18), (20,20) is 8 away in squared
    // degrees and (10,10) is 128 away, so 乙市 is nearest.
    services.setPlaces({QVariantMap{{"State", "某省"}, {"City", "甲市"}, {"lat", 10.0}, {"lng", 10.0}},
                        QVariantMap{{"State", "某省"}, {"City", "乙市"}, {"lat", 20.0}, {"lng", 20.0}}});
    EXPECT_EQ(services.addressForPosition({18, 18}).value("City").toString(), QString("乙市"));

    // A scripted error makes geocoding fail with that exact text and no placemarks, even though
    // the places would give a match.
    services.setGeocodeError("network down");
    Geocoded failed = geocode({18, 18});
    EXPECT_TRUE(failed.placemarks.isEmpty());
    EXPECT_EQ(failed.error, QString("network down"));

    // An empty text clears the scripted error. With no places left, geocoding still fails, with an
    // error text of its own.
    services.setGeocodeError("");
    services.setPlaces({});
    Geocoded none = geocode({18, 18});
    EXPECT_TRUE(none.placemarks.isEmpty());
    EXPECT_FALSE(none.error.isEmpty());
}

TEST(LocationServices, AnswerIsDroppedWhenTheContextIsGone)
{
    bool called = false;
    {
        QObject context;
        // The context is destroyed at the end of this block, before the event loop runs. The
        // settle then gives a pending answer its chance, and it must not arrive.
        LocationServices::instance().reverseGeocode({30.58, 114.29}, &context,
                                                    [&](const QList<QVariantMap> &, const QString &) { called = true; });
    }
    tarn::test::settle();
    EXPECT_FALSE(called);
}
