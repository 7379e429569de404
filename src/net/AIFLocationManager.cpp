/*
 * Follows the device position through the platform location services, reverse-geocodes each new
 * fix and matches it against the city list to find the located city. A selected city comes from
 * the user or from the saved record. sharedPointer() creates and starts the one process instance
 * under a recursive lock. startLocation() hooks the service signals to the did* callbacks, and
 * those callbacks feed fetchCityInfoWithLocation() or the failure path. m_locationResult and
 * m_locationStatus are rewritten on each check and decide in didFailWithError() whether a failure
 * is posted.
 */
#include "net/AIFLocationManager.h"

#include <QDebug>
#include <mutex>

#include "platform/foundation/NotificationCenter.h"

namespace {

// A function-local static, so the lock exists before the first sharedPointer() call whatever the
// order of static initialisation.
std::recursive_mutex &locationCreationLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// Kept for the process unless released.
std::shared_ptr<AIFLocationManager> *&storedInstance()
{
    static std::shared_ptr<AIFLocationManager> *instance = nullptr;
    return instance;
}

const QString kMinusOne = QStringLiteral("-1");

} // namespace

AIFLocationManager *AIFLocationManager::sharedInstance()
{
    return sharedPointer().get();
}

std::shared_ptr<AIFLocationManager> AIFLocationManager::sharedPointer()
{
    // Re-entrant for the creating thread: the start may reach the device context, whose creation asks for this
    // instance again; it then finds the one stored below.
    std::lock_guard<std::recursive_mutex> guard(locationCreationLock());
    if (!storedInstance()) {
        storedInstance() = new std::shared_ptr<AIFLocationManager>(std::make_shared<AIFLocationManager>());
        (*storedInstance())->startLocation();
    }
    // Answers a copy, so a caller holding it keeps the manager alive even after releaseShared().
    return *storedInstance();
}

void AIFLocationManager::releaseShared()
{
    std::lock_guard<std::recursive_mutex> guard(locationCreationLock());
    // The slot is cleared before the holder is deleted. Deleting it drops only this reference, so
    // the manager lives on while any copy from sharedPointer() exists, and raw pointers from
    // sharedInstance() do not keep it alive.
    std::shared_ptr<AIFLocationManager> *stored = storedInstance();
    storedInstance() = nullptr;
    delete stored;
}

AIFLocationManager::AIFLocationManager()
    : m_cityListManager(std::make_shared<AIFCityListManager>())
{
    // The manager serves as its own delegate, parameter source and validator, and its overrides
    // answer empty parameters and accept every result.
    setDelegate(this);
    setParamSource(this);
    setValidator(this);
}

QString AIFLocationManager::locatedCityId() const
{
    // Only a null id becomes "-1"; an empty but non-null id is answered as it is.
    return m_locatedCityId.isNull() ? kMinusOne : m_locatedCityId;
}

QString AIFLocationManager::selectedCityId() const
{
    return m_selectedCityId.isNull() ? kMinusOne : m_selectedCityId;
}

QString AIFLocationManager::currentCityId() const
{
    // m_isUsingLocatedData picks the side here, and currentCityName() and currentCityLocation()
    // follow the same flag.
    return m_isUsingLocatedData ? locatedCityId() : selectedCityId();
}

QString AIFLocationManager::currentCityName() const
{
    return m_cityListManager->cityNameWithCityId(currentCityId());
}

std::optional<fd::GeoCoordinate> AIFLocationManager::currentCityLocation() const
{
    return m_isUsingLocatedData ? m_locatedCityLocation : m_selectedCityLocation;
}

bool AIFLocationManager::locationServiceEnabled()
{
    const bool enabled = locationManager().servicesEnabled();
    // This also rewrites the status to 1 or 2. locationServiceStatus(), called after it by the
    // check, overwrites that again with the detailed value.
    m_locationStatus = enabled ? StatusAuthorized : StatusReachable;
    return enabled;
}

unsigned AIFLocationManager::locationServiceStatus()
{
    // Starting from 2 means that restricted or when-in-use authorization stays 2 when
    // isReachable() is true and becomes 5 otherwise. Services that are off give 3 before
    // authorization is even asked.
    m_locationStatus = StatusReachable;
    if (!locationManager().servicesEnabled()) {
        m_locationStatus = StatusServicesOff;
        return m_locationStatus;
    }
    using Auth = fd::LocationServices::AuthorizationStatus;
    switch (locationManager().authorizationStatus()) {
    case Auth::AuthorizedAlways:
        m_locationStatus = StatusAuthorized;
        break;
    case Auth::Denied:
        m_locationStatus = StatusDenied;
        break;
    case Auth::NotDetermined:
        m_locationStatus = StatusNotDetermined;
        break;
    case Auth::Restricted:
    case Auth::AuthorizedWhenInUse:
        if (!isReachable())
            m_locationStatus = StatusUnreachable;
        break;
    }
    return m_locationStatus;
}

bool AIFLocationManager::checkLocationAndShowingAlert(bool show)
{
    const bool enabled = locationServiceEnabled();
    const unsigned status = locationServiceStatus();
    // Example: services on but denied gives status 4, so passes is false. The failure is then
    // recorded as result 3 with status 4, which didFailWithError() posts while notifications are
    // still on.
    const bool passes = enabled && (status == StatusAuthorized || status == StatusNotDetermined);
    if (!passes) {
        failedLocationWithResultType(ResultFailed, m_locationStatus);
        // The framework has no screen of its own; the system never asks for the alert.
        if (show)
            qWarning().noquote() << QStringLiteral("当前定位服务不可用: 请到“设置->隐私->定位服务”中开启定位");
    }
    return passes;
}

void AIFLocationManager::startLocation()
{
    // Signals are connected once per instance, so restartLocation() does not stack duplicate
    // callbacks.
    if (!m_connected) {
        m_connected = true;
        fd::LocationServices &services = locationManager();
        connect(&services, &fd::LocationServices::positionUpdated, this, [this] { didUpdateLocations(); });
        connect(&services, &fd::LocationServices::failed, this, [this](const QString &e) { didFailWithError(e); });
        connect(&services, &fd::LocationServices::authorizationChanged, this,
                [this](fd::LocationServices::AuthorizationStatus s) { didChangeAuthorizationStatus(s); });
    }
    if (checkLocationAndShowingAlert(false)) {
        // Result 1 while updates run keeps didFailWithError() from posting errors the services
        // report.
        m_locationResult = ResultStarted;
        locationManager().startUpdatingLocation();
    } else {
        failedLocationWithResultType(ResultFailed, m_locationStatus);
    }
}

void AIFLocationManager::stopLocation()
{
    // Updates are stopped only when the check passes; otherwise the check itself has already
    // recorded the failure.
    if (checkLocationAndShowingAlert(false))
        locationManager().stopUpdatingLocation();
}

void AIFLocationManager::restartLocation()
{
    stopLocation();
    startLocation();
}

void AIFLocationManager::failedLocationWithResultType(unsigned result, unsigned status)
{
    m_locationResult = result;
    m_locationStatus = status;
    // Going through didFailWithError() with an empty error applies its posting rules to the
    // failures found here too.
    didFailWithError(QString());
}

void AIFLocationManager::didFailWithError(const QString &)
{
    // Errors of running updates (result 1) and of a pending authorization (status 6) are not announced.
    if (!m_shouldNotifyOtherObjects || m_locationStatus == StatusNotDetermined || m_locationResult == ResultStarted)
        return;
    // A posted failure also resets the located id to "-1", so currentCityId() answers "-1" while
    // the located side is in use.
    m_locatedCityId = kMinusOne;
    fd::NotificationCenter::instance().post(QString::fromLatin1(kAIFLocationDidFailNotification));
}

void AIFLocationManager::didChangeAuthorizationStatus(fd::LocationServices::AuthorizationStatus status)
{
    // Full authorization records status 1 and restarts locating at once.
    if (status == fd::LocationServices::AuthorizationStatus::AuthorizedAlways) {
        m_locationStatus = StatusAuthorized;
        restartLocation();
        return;
    }
    // Any other change records result 0 with status 4, unless authorization was still pending (6).
    // Result 0 is not 1, so this failure is posted while notifications are on.
    if (m_locationStatus != StatusNotDetermined)
        failedLocationWithResultType(ResultInitial, StatusDenied);
}

void AIFLocationManager::didUpdateLocations()
{
    const std::optional<fd::GeoCoordinate> location = locationManager().currentPosition();
    if (!location)
        return;
    // The same coordinate as the last located city skips another reverse geocode.
    // m_locatedCityLocation changes only when the city id changes, so any other coordinate, even
    // in the same city, is geocoded again.
    if (m_locatedCityLocation && *m_locatedCityLocation == *location)
        return;
    fetchCityInfoWithLocation(*location);
}

QString AIFLocationManager::cityNameFromAddress(const QVariantMap &address)
{
    for (auto it = address.begin(); it != address.end(); ++it) {
        const QString value = it.value().toString();
        // Map keys are visited in ascending order and the first matching key wins.
        if (it.key() == QLatin1String("City")
            || (it.key() == QLatin1String("State") && value.contains(QStringLiteral("市")))) {
            // An empty value names nothing.
            if (value.isEmpty())
                return {};
            // Example: a value of four characters yields its first three.
            return value.left(value.size() - 1);
        }
    }
    return {};
}

void AIFLocationManager::fetchCityInfoWithLocation(const fd::GeoCoordinate &location)
{
    locationManager().reverseGeocode(location, this, [this, location](const QList<QVariantMap> &placemarks,
                                                                      const QString &) {
        if (placemarks.isEmpty())
            return;
        // Only the last placemark is used.
        const QString name = cityNameFromAddress(placemarks.last());
        QVariantMap city;
        if (!name.isEmpty())
            city = m_cityListManager->cityInfoWithCityName(name);
        // When the name is missing or unknown to the city list, the coordinate itself is matched
        // against the list.
        if (city.isEmpty())
            city = m_cityListManager->cityWithLocation(location);
        if (city.isEmpty()) {
            failedLocationWithResultType(ResultFailed, m_locationStatus);
            return;
        }
        const QString cityId = city.value(QStringLiteral("id")).toString();
        // An unchanged city ends here, without updating the stored coordinate or posting again.
        if (cityId == locatedCityId())
            return;
        // The id and the coordinate are stored before the name is checked. A city without a name
        // therefore still becomes the located city, though the outcome is recorded as result 3.
        m_locatedCityLocation = location;
        m_locatedCityId = cityId;
        const QVariant cityName = city.value(QStringLiteral("name"));
        m_locatedCityName = cityName.toString();
        if (!cityName.isValid() || cityName.toString().isNull()) {
            failedLocationWithResultType(ResultFailed, m_locationStatus);
            return;
        }
        m_locationResult = ResultNamed;
        // Once a city is named this flag stays false, and didFailWithError() posts nothing more.
        m_shouldNotifyOtherObjects = false;
        fd::NotificationCenter::instance().post(QString::fromLatin1(kAIFLocationDidSucceedNotification),
                                                QVariant::fromValue(static_cast<QObject *>(this)));
    });
}

void AIFLocationManager::switchToCityWithCityId(const QString &cityId)
{
    // When the city is already current, nothing is saved or posted.
    if (cityId == currentCityId())
        return;
    if (cityId == locatedCityId()) {
        // Choosing the located id flips to the located side and leaves the selected city as it
        // was.
        m_isUsingLocatedData = true;
    } else {
        m_selectedCityId = cityId;
        m_selectedCityName = m_cityListManager->cityNameWithCityId(cityId);
        m_selectedCityLocation = m_cityListManager->cityLocationWithCityId(cityId);
        m_isUsingLocatedData = false;
    }
    // The saved record holds the now current city, whether located or selected.
    m_cityListManager->saveCityToPlistWithData(
        {{QStringLiteral("cityId"), currentCityId()}, {QStringLiteral("cityName"), currentCityName()}});
    fd::NotificationCenter::instance().post(QString::fromLatin1(kAIFLocationDidSwitchCityNotification));
}

void AIFLocationManager::loadCurrentCityDataFromPlist()
{
    const QVariantMap record = m_cityListManager->loadCurrentCityDataFromPlist();
    // Loading always returns to the selected side. A record without cityId leaves a null id, which
    // selectedCityId() answers as "-1", and the location lookup then uses "-1".
    m_isUsingLocatedData = false;
    const QVariant id = record.value(QStringLiteral("cityId"));
    m_selectedCityId = id.isValid() ? id.toString() : QString();
    m_selectedCityName = record.value(QStringLiteral("cityName")).toString();
    m_selectedCityLocation = m_cityListManager->cityLocationWithCityId(selectedCityId());
}

bool AIFLocationManager::isInLocatedCity() const
{
    return currentCityId() == locatedCityId();
}

bool AIFLocationManager::isInLocatedCityWithLocation(const fd::GeoCoordinate &location) const
{
    const std::optional<fd::GeoCoordinate> current = locationManager().currentPosition();
    if (!current)
        return false;
    const QVariantMap a = m_cityListManager->cityWithLocation(location);
    const QVariantMap b = m_cityListManager->cityWithLocation(*current);
    // Both coordinates must map to a city of the list, and to the same id. Without a current
    // device position the answer is false.
    return !a.isEmpty() && !b.isEmpty() && a.value(QStringLiteral("id")) == b.value(QStringLiteral("id"));
}

#include "moc_AIFLocationManager.cpp"
