// One-shot location with reverse geocoding, as the located-city row asks for it.
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/LocationServices.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/CallLog.h"
#include "platform/sdk/MapLocationManager.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace sdk;

namespace {

// This collects what the completion block received, and calls counts how often it ran, so a test
// can check that exactly one answer arrived.
struct Answer
{
    int calls = 0;
    std::optional<MapLocation> location;
    std::optional<MapLocationReGeocode> regeocode;
    std::optional<MapLocationError> error;
};

// The returned block captures answer by reference, so answer must outlive the request; each test
// keeps it on the stack until it has waited for the call.
MapLocationManager::LocatingCompletionBlock recordInto(Answer &answer)
{
    return [&answer](const auto &location, const auto &regeocode, const auto &error) {
        ++answer.calls;
        answer.location = location;
        answer.regeocode = regeocode;
        answer.error = error;
    };
}

void writePlaces()
{
    // This builds one place entry with its full name, a short name taken from the first two
    // characters (for example, "北京市" gives "北京"), its coordinates, and a sub list only when
    // sub-places are given.
    auto place = [](const QString &full, double lat, double lng, QVariantList sub = {}) {
        QVariantMap m{{"fullname", full}, {"name", full.left(2)}, {"location", QVariantMap{{"lat", lat}, {"lng", lng}}}};
        if (!sub.isEmpty())
            m.insert("sub", sub);
        return QVariant(m);
    };
    // There are two top-level entries: a municipality with no sub list, and a province whose two
    // sub entries are cities. The Wuhan test expects its position to resolve to that province and
    // to Wuhan.
    const QVariantMap root{{"address", QVariantList{place("北京市", 39.9042, 116.4074),
                                                    place("湖北省", 30.5459, 114.3421,
                                                          {place("武汉市", 30.5928, 114.3055),
                                                           place("宜昌市", 30.6919, 111.2865)})}}};
    // In gtest, an ASSERT inside a void helper returns only from the helper, so a failed write
    // ends writePlaces while the calling test still runs on.
    ASSERT_TRUE(fd::Files::writeAtomically(QDir(fd::Files::libraryDir()).filePath("Address.plist"),
                                           fd::PropertyList::xml(root)));
}

} // namespace

TEST(MapLocationTest, APositionInWuhanAnswersProvinceAndCity)
{
    writePlaces();
    // The position is given as "lat,lng" text in a setting, and the test expects the same
    // coordinate back in the answer.
    fd::Settings::set("TARN_LOCATION", "30.5801,114.2734");
    MapLocationManager manager;
    manager.setDesiredAccuracy(100);
    Answer answer;
    // The request is accepted but answered later, so calls stays 0 until the event loop runs the
    // completion.
    ASSERT_TRUE(manager.requestLocationWithReGeocode(true, qApp, recordInto(answer)));
    EXPECT_EQ(answer.calls, 0); // one answer, later
    TARN_WAIT_UNTIL(answer.calls == 1);
    // Settling lets any queued work run after the first answer, so the next check would catch a
    // second call.
    tarn::test::settle();
    EXPECT_EQ(answer.calls, 1);
    ASSERT_TRUE(answer.location);
    EXPECT_DOUBLE_EQ(answer.location->coordinate.latitude, 30.5801);
    EXPECT_DOUBLE_EQ(answer.location->coordinate.longitude, 114.2734);
    EXPECT_DOUBLE_EQ(answer.location->horizontalAccuracy, 100);
    ASSERT_TRUE(answer.regeocode);
    EXPECT_EQ(answer.regeocode->province, QString("湖北省"));
    EXPECT_EQ(answer.regeocode->city, QString("武汉市"));
    EXPECT_FALSE(answer.error);
    EXPECT_EQ(CallLog::instance().last("MapLocationManager.setDesiredAccuracy").args.value("metres"), 100.0);
}

TEST(MapLocationTest, WithoutAPositionTheServicesAreOff)
{
    // With the position setting removed, the test expects a locate failure with no location and no
    // regeocode.
    fd::Settings::unset("TARN_LOCATION");
    MapLocationManager manager;
    Answer answer;
    manager.requestLocationWithReGeocode(true, qApp, recordInto(answer));
    TARN_WAIT_UNTIL(answer.calls == 1);
    EXPECT_FALSE(answer.location);
    EXPECT_FALSE(answer.regeocode);
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->code, MapLocationManager::kErrorLocateFailed);
    EXPECT_EQ(answer.error->description, "location services off");
}

TEST(MapLocationTest, AFailedReverseGeocodingStillGivesThePosition)
{
    // This test configures the location services singleton directly: enabled, authorised, a fixed
    // position, and a geocode error.
    auto &services = fd::LocationServices::instance();
    services.setServicesEnabled(true);
    services.setAuthorizationStatus(fd::LocationServices::AuthorizationStatus::AuthorizedAlways);
    services.setPosition(fd::GeoCoordinate{39.91, 116.40});
    services.setGeocodeError("network down");
    Answer answer;
    MapLocationManager manager;
    // The expected result is partial: the location is present, the regeocode is absent, and the
    // error code marks only the reverse geocoding as failed.
    manager.requestLocationWithReGeocode(true, qApp, recordInto(answer));
    TARN_WAIT_UNTIL(answer.calls == 1);
    ASSERT_TRUE(answer.location);
    EXPECT_FALSE(answer.regeocode);
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->code, MapLocationManager::kErrorReGeocodeFailed);
}

TEST(MapLocationTest, OneRequestAtATimeAndTheAnswerOutlivesTheClient)
{
    auto &services = fd::LocationServices::instance();
    services.setServicesEnabled(true);
    services.setAuthorizationStatus(fd::LocationServices::AuthorizationStatus::AuthorizedAlways);
    services.setPosition(fd::GeoCoordinate{39.91, 116.40});
    services.setPlaces({QVariantMap{{"State", "北京市"}, {"City", "北京市"}, {"lat", 39.9042}, {"lng", 116.4074}}});
    // refused receives the completion of the second request, which must never be called.
    Answer answer, refused;
    {
        MapLocationManager manager;
        EXPECT_TRUE(manager.requestLocationWithReGeocode(true, qApp, recordInto(answer)));
        // A second request while the first is still pending is refused with false.
        EXPECT_FALSE(manager.requestLocationWithReGeocode(true, qApp, recordInto(refused)));
    }
    TARN_WAIT_UNTIL(answer.calls == 1);
    ASSERT_TRUE(answer.regeocode);
    EXPECT_EQ(answer.regeocode->province, QString("北京市"));
    EXPECT_EQ(answer.regeocode->city, QString("北京市"));
    // After settling, the check confirms that the refused request never answered, even late.
    tarn::test::settle();
    EXPECT_EQ(refused.calls, 0);
}
