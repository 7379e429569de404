// The location singleton over a scripted location stand-in: status check, located-city state machine and its
// notifications, the selected city, and creation inside the device context.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/foundation/Settings.h"
#include "support/TestSupport.h"
#include "net/AIFAppContext.h"
#include "net/AIFLocationManager.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"

using fd::GeoCoordinate;
using fd::LocationServices;
using Auth = fd::LocationServices::AuthorizationStatus;

namespace {

void useSmallLocationCityList()
{
    const QString source = QDir(QStringLiteral(TARN_NET_FIXTURES)).filePath("CityListSmall.plist");
    const QString target = QDir(fd::Files::libraryDir()).filePath("CityList.plist");
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(source, target));
}

// Counts the three notifications and keeps the object of the success ones.
struct Recorder : QObject
{
    int successes = 0, failures = 0, switches = 0;
    QVariant lastObject;
    Recorder()
    {
        auto &nc = fd::NotificationCenter::instance();
        nc.addObserver(this, kAIFLocationDidSucceedNotification, [this](const fd::Notification &n) {
            ++successes;
            lastObject = n.object;
        });
        nc.addObserver(this, kAIFLocationDidFailNotification, [this](const fd::Notification &) { ++failures; });
        nc.addObserver(this, kAIFLocationDidSwitchCityNotification, [this](const fd::Notification &) { ++switches; });
    }
};

// Ends the process with a message when the guarded scope has not been left in time: a deadlock on the creation
// path would otherwise hold the test until the runner gives up.
class Watchdog
{
public:
    explicit Watchdog(int ms)
        : m_thread([this, ms] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_done; })) {
                  std::fprintf(stderr, "creation did not return within %d ms: deadlock\n", ms);
                  std::fflush(stderr);
                  std::_Exit(3);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    std::thread m_thread; // last: starts once the members above exist
};

void scriptServices(bool enabled, Auth auth, std::optional<GeoCoordinate> position = std::nullopt)
{
    LocationServices &s = LocationServices::instance();
    s.setServicesEnabled(enabled);
    s.setAuthorizationStatus(auth);
    s.setPosition(position);
}

} // namespace

TEST(AIFLocationManager, ServicesOffAtCreationAnnouncesFailure)
{
    Recorder recorder;
    scriptServices(false, Auth::NotDetermined);
    AIFLocationManager *manager = AIFLocationManager::sharedInstance();
    EXPECT_EQ(AIFLocationManager::sharedInstance(), manager);
    EXPECT_GE(recorder.failures, 1);
    EXPECT_EQ(manager->locatedCityId(), QString("-1"));
    EXPECT_EQ(manager->currentCityId(), QString("-1"));
    EXPECT_EQ(manager->locationStatus(), AIFLocationManager::StatusServicesOff);
    EXPECT_EQ(manager->locationResult(), AIFLocationManager::ResultFailed);
    EXPECT_FALSE(manager->locatedCityLocation().has_value());
}

TEST(AIFLocationManager, LocatesTheCityOfTheShippedDataAndKeepsCidAtMinusOne)
{
    Recorder recorder;
    scriptServices(true, Auth::AuthorizedAlways, GeoCoordinate{31.23, 121.47});
    AIFLocationManager *manager = AIFLocationManager::sharedInstance();
    EXPECT_EQ(manager->locationStatus(), AIFLocationManager::StatusAuthorized);
    EXPECT_EQ(manager->locationResult(), AIFLocationManager::ResultStarted);

    TARN_WAIT_UNTIL(recorder.successes == 1);
    EXPECT_EQ(manager->locatedCityId(), QString("310000"));
    EXPECT_EQ(manager->locatedCityName(), QString("上海"));
    EXPECT_EQ(manager->locatedCityLocation(), (GeoCoordinate{31.23, 121.47}));
    EXPECT_EQ(manager->locationResult(), AIFLocationManager::ResultNamed);
    EXPECT_EQ(recorder.lastObject.value<QObject *>(), manager);
    EXPECT_EQ(recorder.failures, 0);
    EXPECT_EQ(manager->currentCityId(), QString("-1"));
    EXPECT_EQ(AIFAppContext::sharedInstance()->cid(), QString("-1"));

    // Another position in the same city: geocoded again, no new announcement.
    LocationServices::instance().setPosition(GeoCoordinate{31.30, 121.50});
    tarn::test::settle();
    EXPECT_EQ(recorder.successes, 1);
    EXPECT_EQ(manager->locatedCityLocation(), (GeoCoordinate{31.23, 121.47}));

    // A new city is announced.
    LocationServices::instance().setPosition(GeoCoordinate{30.58, 114.29});
    TARN_WAIT_UNTIL(recorder.successes == 2);
    EXPECT_EQ(manager->locatedCityId(), QString("420100"));

    // After a success failures are no longer announced.
    LocationServices::instance().setAuthorizationStatus(Auth::Denied);
    EXPECT_EQ(manager->locationStatus(), AIFLocationManager::StatusDenied);
    EXPECT_EQ(manager->locationResult(), AIFLocationManager::ResultInitial);
    EXPECT_EQ(recorder.failures, 0);
    EXPECT_EQ(manager->locatedCityId(), QString("420100"));
}

// Which city a placemark leads to: its name first ("City", or a "State" naming a city), else the rectangle.
TEST(AIFLocationManager, PlacemarkNamesAndRectangles)
{
    useSmallLocationCityList();
    scriptServices(false, Auth::NotDetermined);
    struct Case { QVariantMap address; GeoCoordinate position; const char *id; };
    const GeoCoordinate inWuhan{30.5, 114.5}, nowhere{0.5, 0.5};
    const Case cases[] = {
        {{{"City", "上海市"}}, inWuhan, "3"},                        // name wins; the later of two entries
        {{{"State", "上海市"}}, inWuhan, "3"},                       // a State holding 市 names the city
        {{{"State", "湖北省"}}, inWuhan, "4"},                       // a State without 市 is passed over
        {{{"City", ""}, {"State", "上海市"}}, inWuhan, "4"},         // an empty City names nothing
        {{{"City", "北京市"}}, inWuhan, "4"},                        // an unknown name falls back to the rectangle
        {{{"City", "北京市"}}, nowhere, "-1"},                       // neither: failure
    };
    for (const Case &c : cases) {
        QVariantMap place = c.address;
        place.insert("lat", c.position.latitude);
        place.insert("lng", c.position.longitude);
        LocationServices::instance().setPlaces({place});
        Recorder recorder;
        auto manager = std::make_shared<AIFLocationManager>();
        manager->fetchCityInfoWithLocation(c.position);
        const bool expectFailure = QString(c.id) == "-1";
        const bool settled = tarn::test::waitUntil([&] { return recorder.successes + recorder.failures > 0; }, 30000);
        ASSERT_TRUE(settled) << c.id;
        EXPECT_EQ(manager->locatedCityId(), QString(c.id)) << c.address.value("City").toString().toStdString();
        EXPECT_EQ(recorder.failures, expectFailure ? 1 : 0);
        EXPECT_EQ(manager->locationResult(), expectFailure ? 3u : 2u);
    }
}

TEST(AIFLocationManager, NotDeterminedStartsQuietlyAndAuthorizationRestarts)
{
    useSmallLocationCityList();
    Recorder recorder;
    scriptServices(true, Auth::NotDetermined, GeoCoordinate{30.5, 114.5});
    LocationServices::instance().setPlaces({QVariantMap{{"City", "武汉市"}, {"lat", 30.5}, {"lng", 114.5}}});
    AIFLocationManager *manager = AIFLocationManager::sharedInstance();
    EXPECT_EQ(manager->locationStatus(), AIFLocationManager::StatusNotDetermined);
    EXPECT_EQ(manager->locationResult(), AIFLocationManager::ResultStarted);
    tarn::test::settle();
    EXPECT_EQ(recorder.failures, 0);
    EXPECT_EQ(recorder.successes, 0);

    LocationServices::instance().setAuthorizationStatus(Auth::AuthorizedAlways);
    TARN_WAIT_UNTIL(recorder.successes == 1);
    EXPECT_EQ(manager->locatedCityId(), QString("4"));
    EXPECT_EQ(manager->locationStatus(), AIFLocationManager::StatusAuthorized);
}

TEST(AIFLocationManager, DenialBeforeAnySuccessIsAnnounced)
{
    Recorder recorder;
    scriptServices(true, Auth::AuthorizedAlways);
    AIFLocationManager *manager = AIFLocationManager::sharedInstance();
    EXPECT_EQ(recorder.failures, 0);
    LocationServices::instance().setAuthorizationStatus(Auth::Denied);
    EXPECT_EQ(recorder.failures, 1);
    EXPECT_EQ(manager->locationStatus(), AIFLocationManager::StatusDenied);
    EXPECT_EQ(manager->locatedCityId(), QString("-1"));
}

TEST(AIFLocationManager, WhenInUseDependsOnTheNetwork)
{
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotReachable);
    Recorder recorder;
    scriptServices(true, Auth::AuthorizedWhenInUse);
    // Created first: its status check reaches the device context, whose creation asks for it again.
    AIFLocationManager *manager = nullptr;
    {
        Watchdog watchdog(20000);
        manager = AIFLocationManager::sharedInstance();
    }
    EXPECT_EQ(manager->locationStatus(), AIFLocationManager::StatusUnreachable);
    EXPECT_EQ(manager->errorType(), RTAPIManagerErrorTypeNotReachable);
    EXPECT_EQ(recorder.failures, 2); // the check and the start each record it
    EXPECT_EQ(AIFAppContext::sharedInstance()->cid(), QString("-1"));

    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::Reachable);
    EXPECT_FALSE(manager->checkLocationAndShowingAlert(false));
    EXPECT_EQ(manager->locationStatus(), AIFLocationManager::StatusReachable);
}

TEST(AIFLocationManager, CreatedInsideTheDeviceContextWithoutDeadlock)
{
    // No network, so the status the singleton ends with shows that its nested question reached the context
    // while the context was still being created.
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotReachable);
    scriptServices(true, Auth::AuthorizedWhenInUse);
    Recorder recorder;
    AIFAppContext *context = nullptr;
    {
        Watchdog watchdog(20000);
        context = AIFAppContext::sharedInstance();
    }
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(AIFAppContext::sharedInstance(), context);
    AIFLocationManager *manager = AIFLocationManager::sharedInstance();
    EXPECT_EQ(manager->locationStatus(), AIFLocationManager::StatusUnreachable);
    EXPECT_EQ(manager->errorType(), RTAPIManagerErrorTypeNotReachable);
    EXPECT_EQ(recorder.failures, 2);
    EXPECT_EQ(context->cid(), QString("-1"));
}

TEST(AIFLocationManager, SwitchingAndRestoringTheSelectedCity)
{
    useSmallLocationCityList();
    scriptServices(false, Auth::NotDetermined);
    Recorder recorder;
    auto manager = std::make_shared<AIFLocationManager>();
    manager->switchToCityWithCityId("-1"); // already current
    EXPECT_EQ(recorder.switches, 0);

    manager->switchToCityWithCityId("4");
    EXPECT_EQ(recorder.switches, 1);
    EXPECT_EQ(manager->currentCityId(), QString("4"));
    EXPECT_EQ(manager->currentCityName(), QString("武汉"));
    EXPECT_EQ(manager->currentCityLocation(), (GeoCoordinate{30.6, 114.3}));
    EXPECT_FALSE(manager->isUsingLocatedData());
    EXPECT_EQ(manager->cityListManager()->loadCurrentCityDataFromPlist(),
              (QVariantMap{{"cityId", "4"}, {"cityName", "武汉"}}));

    auto restored = std::make_shared<AIFLocationManager>();
    restored->loadCurrentCityDataFromPlist();
    EXPECT_EQ(restored->currentCityId(), QString("4"));
    EXPECT_EQ(restored->selectedCityName(), QString("武汉"));
    EXPECT_EQ(restored->selectedCityLocation(), (GeoCoordinate{30.6, 114.3}));

    // Switching to the located city uses the located data.
    LocationServices::instance().setPlaces({QVariantMap{{"City", "上海市"}, {"lat", 31.5}, {"lng", 121.5}}});
    manager->fetchCityInfoWithLocation({31.5, 121.5});
    TARN_WAIT_UNTIL(recorder.successes == 1);
    EXPECT_FALSE(manager->isInLocatedCity());
    manager->switchToCityWithCityId("3");
    EXPECT_TRUE(manager->isUsingLocatedData());
    EXPECT_TRUE(manager->isInLocatedCity());
    EXPECT_EQ(manager->currentCityId(), QString("3"));
    EXPECT_EQ(manager->currentCityLocation(), (GeoCoordinate{31.5, 121.5}));
    EXPECT_EQ(recorder.switches, 2);
}

TEST(AIFLocationManager, SameCityTestComparesTheCitiesOfBothPositions)
{
    useSmallLocationCityList();
    scriptServices(true, Auth::AuthorizedAlways, GeoCoordinate{30.5, 114.5}); // in 武汉
    auto manager = std::make_shared<AIFLocationManager>();
    struct Case { GeoCoordinate position; bool same; };
    const Case cases[] = {
        {{30.1, 114.9}, true},   // elsewhere in 武汉
        {{31.5, 121.5}, false},  // 上海
        {{0.5, 0.5}, false},     // in no city
    };
    for (const Case &c : cases)
        EXPECT_EQ(manager->isInLocatedCityWithLocation(c.position), c.same) << c.position.latitude;

    // The device's own position in no city, or none at all.
    LocationServices::instance().setPosition(GeoCoordinate{0.5, 0.5});
    EXPECT_FALSE(manager->isInLocatedCityWithLocation({0.5, 0.5}));
    LocationServices::instance().setPosition(std::nullopt);
    EXPECT_FALSE(manager->isInLocatedCityWithLocation({30.5, 114.5}));
}

// The shipped place data end to end: the stand-in names the nearest place, the list finds it by name or, for
// names it does not hold (districts, autonomous prefectures), by the tightest rectangle.
TEST(AIFLocationManager, ShippedPlaceDataLocatesTheRightCity)
{
    scriptServices(false, Auth::NotDetermined);
    struct Case { GeoCoordinate position; const char *id; };
    const Case cases[] = {
        {{22.28, 114.16}, "810000"}, // Hong Kong, Central
        {{22.19, 113.55}, "820000"}, // Macau
        {{22.54, 114.06}, "440300"}, // Shenzhen
        {{22.27, 113.57}, "440400"}, // Zhuhai
        {{30.58, 114.30}, "420100"}, // Wuhan
        {{30.28, 109.49}, "422800"}, // Enshi
        {{39.90, 116.40}, "110000"}, // Beijing
        {{31.23, 121.47}, "310000"}, // Shanghai
    };
    for (const Case &c : cases) {
        Recorder recorder;
        auto manager = std::make_shared<AIFLocationManager>();
        manager->fetchCityInfoWithLocation(c.position);
        ASSERT_TRUE(tarn::test::waitUntil([&] { return recorder.successes + recorder.failures > 0; }, 30000)) << c.id;
        EXPECT_EQ(manager->locatedCityId().toStdString(), std::string(c.id))
            << c.position.latitude << "," << c.position.longitude;
    }
}

TEST(AIFLocationManager, ConfiguredPositionIsLocatedWhenTheDeviceContextStarts)
{
    fd::Settings::set("TARN_LOCATION", "22.28,114.16");
    Recorder recorder;
    AIFAppContext *context = AIFAppContext::sharedInstance();
    TARN_WAIT_UNTIL(recorder.successes == 1);
    EXPECT_EQ(recorder.failures, 0);
    EXPECT_EQ(AIFLocationManager::sharedInstance()->locatedCityId().toStdString(), "810000");
    EXPECT_EQ(AIFLocationManager::sharedInstance()->locatedCityName(), QString("香港"));
    EXPECT_EQ(context->cid(), QString("-1"));
    fd::Settings::unset("TARN_LOCATION");
}
