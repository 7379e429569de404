#pragma once
// The process's location singleton: follows the device's position, maps it to a city of the city list (the
// located city), keeps a chosen city (the selected one) and announces the outcome by notification. Its
// currentCityId() is the common request parameter "cid": "-1" while no city is selected.
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "net/AIFCityListManager.h"
#include "net/RTAPIBaseManager.h"
#include "platform/foundation/LocationServices.h"

inline constexpr const char *kAIFLocationDidSucceedNotification = "NUVEXLocationManagerDidSuccessedLocateNotification";
inline constexpr const char *kAIFLocationDidFailNotification = "NUVEXLocationManagerDidFailedLocateNotification";
inline constexpr const char *kAIFLocationDidSwitchCityNotification = "NUVEXLocationManagerDidSwitchCityNotification";

class AIFLocationManager : public RTAPIBaseManager,
                           public RTAPIManagerValidator,
                           public RTAPIManagerParamSourceDelegate,
                           public RTAPIManagerApiCallBackDelegate
{
    Q_OBJECT
public:
    enum LocationResult : unsigned { ResultInitial = 0, ResultStarted = 1, ResultNamed = 2, ResultFailed = 3 };
    enum LocationStatus : unsigned {
        StatusInitial = 0,
        StatusAuthorized = 1,     // services on, authorized always
        StatusReachable = 2,      // services on, restricted or when in use, network reachable
        StatusServicesOff = 3,
        StatusDenied = 4,
        StatusUnreachable = 5,    // services on, restricted or when in use, no network
        StatusNotDetermined = 6,
    };

    // Created on first call and started at once. A call made again on the same thread while the first one is
    // still creating (through the device context) answers the instance already stored.
    static AIFLocationManager *sharedInstance();
    // Tests: the shared pointer that keeps the singleton (for callers of the base that need one).
    static std::shared_ptr<AIFLocationManager> sharedPointer();
    // Lets the process's instance go; the next call makes and starts a new one.
    static void releaseShared();

    AIFLocationManager();

    // RTAPIManager: never sent.
    QString methodName() const override { return {}; }
    QString serviceType() const override { return {}; }
    RTAPIManagerRequestType requestType() const override { return RTAPIManagerRequestTypePOST; }
    QVariantMap paramsForApi(RTAPIBaseManager *) override { return {}; }
    bool isCorrectWithParamsData(RTAPIBaseManager *, const QVariantMap &) override { return true; }
    bool isCorrectWithCallBackData(RTAPIBaseManager *, const QVariant &) override { return true; }
    void managerCallAPIDidSuccess(RTAPIBaseManager *) override {}
    void managerCallAPIDidFailed(RTAPIBaseManager *) override {}

    QString currentCityId() const;
    QString currentCityName() const;
    std::optional<fd::GeoCoordinate> currentCityLocation() const;

    QString locatedCityId() const;
    QString locatedCityName() const { return m_locatedCityName; }
    std::optional<fd::GeoCoordinate> locatedCityLocation() const { return m_locatedCityLocation; }
    QString selectedCityId() const;
    QString selectedCityName() const { return m_selectedCityName; }
    std::optional<fd::GeoCoordinate> selectedCityLocation() const { return m_selectedCityLocation; }
    bool isUsingLocatedData() const { return m_isUsingLocatedData; }
    unsigned locationResult() const { return m_locationResult; }
    unsigned locationStatus() const { return m_locationStatus; }
    bool shouldNotifyOtherObjects() const { return m_shouldNotifyOtherObjects; }
    AIFCityListManager *cityListManager() const { return m_cityListManager.get(); }
    fd::LocationServices &locationManager() const { return fd::LocationServices::instance(); }

    void startLocation();
    void stopLocation();
    void restartLocation();
    // Whether locating can run (services on and status 1 or 6); records a failure when not.
    bool checkLocationAndShowingAlert(bool show);
    bool locationServiceEnabled();
    unsigned locationServiceStatus();
    void failedLocationWithResultType(unsigned result, unsigned status);
    void fetchCityInfoWithLocation(const fd::GeoCoordinate &location);

    // Location services' callbacks.
    void didUpdateLocations();
    void didFailWithError(const QString &error);
    void didChangeAuthorizationStatus(fd::LocationServices::AuthorizationStatus status);

    void switchToCityWithCityId(const QString &cityId);
    void loadCurrentCityDataFromPlist();
    bool isInLocatedCity() const;
    bool isInLocatedCityWithLocation(const fd::GeoCoordinate &location) const;

private:
    // The city name a placemark's address dictionary gives ("City", or a "State" holding "市"), last
    // character dropped; a null text when it gives none.
    static QString cityNameFromAddress(const QVariantMap &address);

    std::shared_ptr<AIFCityListManager> m_cityListManager;
    QString m_locatedCityId;
    QString m_locatedCityName;
    std::optional<fd::GeoCoordinate> m_locatedCityLocation;
    QString m_selectedCityId;
    QString m_selectedCityName;
    std::optional<fd::GeoCoordinate> m_selectedCityLocation;
    bool m_isUsingLocatedData = false;
    unsigned m_locationResult = ResultInitial;
    unsigned m_locationStatus = StatusInitial;
    bool m_shouldNotifyOtherObjects = true;
    bool m_connected = false;
};
