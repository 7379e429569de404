/*
 * Keeps one process-wide location service. Its position, switch and authorization come from the
 * TARN_LOCATION setting, and its reverse geocoding answers from a flat list of places read lazily
 * from the "Address" property list. Position announcements, failures and geocoding answers are
 * queued through MainQueue, and each checks the state again when it runs, so a stop or change made
 * in between takes effect. The test setters overwrite the same fields the setting filled, and
 * reset() restores them, marking the places unread so the next lookup reads them again.
 */
#include "platform/foundation/LocationServices.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Settings.h"

namespace fd {

namespace {

// "latitude,longitude" in degrees; none when malformed or out of range.
std::optional<GeoCoordinate> parsePosition(const QString &text)
{
    // Exactly one comma is needed: "35.0, 139.7" gives two parts, which are trimmed and parsed;
    // "1,2,3" or a part that is not a number gives none.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool okLat = false, okLng = false;
    const double lat = parts[0].trimmed().toDouble(&okLat);
    const double lng = parts[1].trimmed().toDouble(&okLng);
    // The bounds are inclusive, so a latitude of exactly 90 or a longitude of exactly -180 is
    // kept.
    if (!okLat || !okLng || std::abs(lat) > 90 || std::abs(lng) > 180)
        return std::nullopt;
    return GeoCoordinate{lat, lng};
}

// Squared distance on a local flat projection: enough to rank nearby centres.
double distance2(const GeoCoordinate &a, double lat, double lng)
{
    // Longitude differences shrink by the cosine of the mean latitude: at a mean of 60° the factor
    // is 0.5, so 2° east weighs as much as 1° north. The result is in squared degrees and only
    // serves to compare places.
    const double kx = std::cos((a.latitude + lat) / 2 * M_PI / 180);
    const double dx = (a.longitude - lng) * kx;
    const double dy = a.latitude - lat;
    return dx * dx + dy * dy;
}

// Builds an entry in the shape setPlaces() takes. A missing "location" leaves lat and lng invalid,
// and addressForPosition() then skips the entry.
QVariantMap placeEntry(const QString &state, const QVariantMap &node)
{
    const QVariantMap location = node.value(QStringLiteral("location")).toMap();
    return {{QStringLiteral("State"), state},
            {QStringLiteral("City"), node.value(QStringLiteral("fullname")).toString()},
            {QStringLiteral("lat"), location.value(QStringLiteral("lat"))},
            {QStringLiteral("lng"), location.value(QStringLiteral("lng"))}};
}

} // namespace

namespace {
LocationServices *&storedServices()
{
    // Created by the first instance() call and deleted only by releaseForTesting().
    static LocationServices *services = nullptr; // lives for the process
    return services;
}
} // namespace

LocationServices &LocationServices::instance()
{
    LocationServices *&services = storedServices();
    if (!services)
        services = new LocationServices;
    return *services;
}

void LocationServices::releaseForTesting()
{
    // Its queued announcements and geocoding answers are tied to it, so none of them runs after this.
    delete std::exchange(storedServices(), nullptr);
}

// Private, so instance() is the only maker; the starting state is whatever reset() derives from
// the setting.
LocationServices::LocationServices() { reset(); }

void LocationServices::reset()
{
    // A configured position switches the services on and authorizes them always; without one they
    // are off and undetermined.
    m_position = parsePosition(Settings::value("TARN_LOCATION"));
    m_enabled = m_position.has_value();
    m_authorization = m_enabled ? AuthorizationStatus::AuthorizedAlways : AuthorizationStatus::NotDetermined;
    m_updating = false;
    // Clearing the flag makes the next addressForPosition() read the shipped place data again,
    // dropping any places set by setPlaces().
    m_placesLoaded = false;
    m_places.clear();
    m_geocodeError.clear();
}

bool LocationServices::servicesEnabled() const
{
    return m_enabled;
}

LocationServices::AuthorizationStatus LocationServices::authorizationStatus() const
{
    return m_authorization;
}

bool LocationServices::canDeliverPositions() const
{
    return m_enabled
        && (m_authorization == AuthorizationStatus::AuthorizedAlways
            || m_authorization == AuthorizationStatus::AuthorizedWhenInUse);
}

void LocationServices::startUpdatingLocation()
{
    // The flag is set even on failure, so a later setAuthorizationStatus() or setPosition() still
    // announces. When the services are on but not yet authorized, announcePosition() is called but
    // stays silent until authorization arrives.
    m_updating = true;
    if (!m_enabled || m_authorization == AuthorizationStatus::Denied
        || m_authorization == AuthorizationStatus::Restricted) {
        // Queued, and checked again when it runs: a stopUpdatingLocation() before then suppresses
        // the failure.
        MainQueue::async([this] {
            if (m_updating)
                emit failed(QStringLiteral("location services unavailable"));
        }, this);
        return;
    }
    announcePosition();
}

void LocationServices::stopUpdatingLocation()
{
    m_updating = false;
}

std::optional<GeoCoordinate> LocationServices::currentPosition() const
{
    return canDeliverPositions() ? m_position : std::nullopt;
}

void LocationServices::announcePosition()
{
    // The position is read when the call runs, not when it is queued, so two quick setPosition()
    // calls announce the latest position twice.
    MainQueue::async([this] {
        if (m_updating && canDeliverPositions() && m_position)
            emit positionUpdated(*m_position);
    }, this);
}

void LocationServices::loadPlacesFromAddressData()
{
    // Marked loaded before reading, so empty or unreadable data is not read again on every lookup.
    m_placesLoaded = true;
    m_places.clear();
    const QVariantList divisions =
        PropertyList::read(QStringLiteral("Address")).toMap().value(QStringLiteral("address")).toList();
    for (const QVariant &d : divisions) {
        const QVariantMap division = d.toMap();
        const QString state = division.value(QStringLiteral("fullname")).toString();
        const QVariantList cities = division.value(QStringLiteral("sub")).toList();
        if (cities.isEmpty()) {
            // A municipality is its own city.
            m_places.append(placeEntry(state, division));
            continue;
        }
        for (const QVariant &c : cities)
            m_places.append(placeEntry(state, c.toMap()));
    }
}

QVariantMap LocationServices::addressForPosition(const GeoCoordinate &position) const
{
    // The places load lazily from a const method, hence the const_cast.
    if (!m_placesLoaded)
        const_cast<LocationServices *>(this)->loadPlacesFromAddressData();
    QVariantMap best;
    // The comparison is strict, so of two equally near places the earlier one in the list wins.
    // The result is empty when no place has both coordinates as numbers.
    double bestDistance = std::numeric_limits<double>::max();
    for (const QVariant &p : m_places) {
        const QVariantMap place = p.toMap();
        bool okLat = false, okLng = false;
        const double lat = place.value(QStringLiteral("lat")).toDouble(&okLat);
        const double lng = place.value(QStringLiteral("lng")).toDouble(&okLng);
        if (!okLat || !okLng)
            continue;
        const double d = distance2(position, lat, lng);
        if (d < bestDistance) {
            bestDistance = d;
            best.clear();
            // Only State and City are copied; the coordinates stay behind, and a key the place
            // lacks is left out.
            for (const char *key : {"State", "City"})
                if (place.contains(QLatin1String(key)))
                    best.insert(QLatin1String(key), place.value(QLatin1String(key)));
        }
    }
    return best;
}

void LocationServices::reverseGeocode(const GeoCoordinate &position, QObject *context, GeocodeHandler handler)
{
    // The error and the address are both taken now, so a setGeocodeError() made after this call
    // does not change the answer; the lookup runs even without a handler.
    const QString error = m_geocodeError;
    const QVariantMap address = error.isEmpty() ? addressForPosition(position) : QVariantMap();
    if (!handler)
        return;
    // A found address is answered as a one-element list with an empty error.
    MainQueue::async(context, [handler, address, error] {
        if (!error.isEmpty())
            handler({}, error);
        else if (address.isEmpty())
            handler({}, QStringLiteral("no place found"));
        else
            handler({address}, QString());
    });
}

void LocationServices::setServicesEnabled(bool enabled)
{
    m_enabled = enabled;
}

void LocationServices::setAuthorizationStatus(AuthorizationStatus status)
{
    // Setting the same status again announces nothing.
    if (status == m_authorization)
        return;
    m_authorization = status;
    emit authorizationChanged(status);
    if (m_updating)
        announcePosition();
}

void LocationServices::setPosition(const std::optional<GeoCoordinate> &position)
{
    m_position = position;
    // Clearing the position announces nothing; running updates simply stay silent.
    if (m_updating && position)
        announcePosition();
}

void LocationServices::setPlaces(const QVariantList &places)
{
    // Marked loaded so that the place data is not read over these entries.
    m_places = places;
    m_placesLoaded = true;
}

void LocationServices::setGeocodeError(const QString &error)
{
    m_geocodeError = error;
}

} // namespace fd

#include "moc_LocationServices.cpp"
