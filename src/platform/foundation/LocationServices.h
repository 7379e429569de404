#pragma once
// The device's location services: whether they are on, the program's authorization, continuous position updates
// and reverse geocoding. This machine has no positioning hardware: the position comes from the setting
// TARN_LOCATION ("latitude,longitude"); without it the services report off. Reverse geocoding answers from the
// place data (the property list "Address"): the city whose centre lies nearest. Tests script every part.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace fd {

struct GeoCoordinate
{
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const GeoCoordinate &a, const GeoCoordinate &b)
    {
        return a.latitude == b.latitude && a.longitude == b.longitude;
    }
};

class LocationServices : public QObject
{
    Q_OBJECT
public:
    enum class AuthorizationStatus { NotDetermined, Restricted, Denied, AuthorizedAlways, AuthorizedWhenInUse };
    Q_ENUM(AuthorizationStatus)

    // One completion per request: the placemarks' address dictionaries ("State", "City"), last one the best;
    // empty with an error text when nothing was found.
    using GeocodeHandler = std::function<void(const QList<QVariantMap> &placemarks, const QString &error)>;

    // The process's services, created on first use from the settings.
    static LocationServices &instance();

    // Whether location services are switched on for the device.
    bool servicesEnabled() const;
    // The program's authorization (authorized always when a position is configured).
    AuthorizationStatus authorizationStatus() const;
    // Whether positions flow to the program: services on and authorized (always or when in use).
    bool canDeliverPositions() const;

    // Continuous updates: while started, every new position is announced by positionUpdated() on the main queue,
    // the current one shortly after the start. Without services or authorization, failed() is announced instead.
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return m_updating; }

    // The current position; none when services are off, not authorized or no position is known.
    std::optional<GeoCoordinate> currentPosition() const;

    // Reverse geocoding; the handler runs queued on the main loop, skipped when `context` is gone by then (without
    // a context there is no answer).
    void reverseGeocode(const GeoCoordinate &position, QObject *context, GeocodeHandler handler);
    // The address dictionary of the nearest place ({"State", "City"}), empty without place data.
    QVariantMap addressForPosition(const GeoCoordinate &position) const;

    // Tests: replace what the settings and the place data give.
    void setServicesEnabled(bool enabled);
    void setAuthorizationStatus(AuthorizationStatus status); // announces authorizationChanged() when it changes
    void setPosition(const std::optional<GeoCoordinate> &position); // announced to running updates
    // Replaces the places reverse geocoding answers from: entries {"State", "City", "lat", "lng"}.
    void setPlaces(const QVariantList &places);
    // Makes every following reverse geocoding fail with this error text ("" restores normal answers).
    void setGeocodeError(const QString &error);
    // Back to what the settings give now, as at start: position, switch and authorization from the setting, no
    // updates running, the shipped places, normal geocoding. Nothing is announced.
    void reset();
    // Tests: lets the process's services go; the next instance() makes them anew from the settings of that moment,
    // as the first use in a new process does.
    static void releaseForTesting();

signals:
    void positionUpdated(const fd::GeoCoordinate &position);
    void authorizationChanged(fd::LocationServices::AuthorizationStatus status);
    void failed(const QString &error);

private:
    LocationServices();
    void loadPlacesFromAddressData();
    void announcePosition();

    bool m_enabled = false;
    AuthorizationStatus m_authorization = AuthorizationStatus::NotDetermined;
    std::optional<GeoCoordinate> m_position;
    bool m_updating = false;
    bool m_placesLoaded = false;
    QVariantList m_places;
    QString m_geocodeError;
};

} // namespace fd
